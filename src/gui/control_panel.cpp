/*
 * Builds the control panel window as a Qt view of the program's PanelModel. Every widget is made
 * once per model object and recorded in placements_ with a group mask and base geometry. Layout
 * scales that geometry and shows only the header and the active tab. Mirror copies texts, checks
 * and enabled states from the model into the widgets. User actions run program commands through
 * Guarded. A resize only sets a new scale and a timer countdown, and the layout follows later.
 */
#include "gui/control_panel.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>
#include <cmath>

#include "app/convergence_view.h"
#include "app/exception_handler.h"
#include "app/fit_and_solve.h"
#include "app/line_model_export.h"
#include "app/materials_tab.h"
#include "app/panel_events.h"
#include "app/pcb_panel.h"
#include "app/solve_commands.h"
#include "app/thread_selector.h"
#include "app/window_keys.h"
#include "core/ui_helpers.h"
#include "gui/main_window.h"

namespace zelko {

namespace {
// Base geometry of the panel, in units that the panel scale multiplies.
constexpr int BaseWidth = 621;
constexpr int BaseHeight = 212;
constexpr int HeaderHeight = 80;
constexpr int TabBarHeight = 18;
constexpr int BaseFontPixels = 9;
constexpr int Row = 17;  // check boxes and labels
constexpr int Box = 21;  // edit boxes

// Bits 0 to 7 are the eight tabs and bit 8 is the header, so a group mask names every place a
// control appears.
constexpr unsigned Tab(int t) {
    return 1u << t;
}
constexpr unsigned HeaderGroup = 1u << 8;
constexpr unsigned Twinleads = Tab(TabRoundTwinlead) | Tab(TabSquareTwinlead);
constexpr unsigned Round = Tab(TabRoundTwinlead), Square = Tab(TabSquareTwinlead);
constexpr unsigned Coax = Tab(TabCoaxial), Pcb = Tab(TabPcbLine), Model = Tab(TabLineModel);

// The base positions of the tabs' controls. A box's caption stands left of
// it on the same row; Y counts from the tab's first row.
struct BoxPlace {
    const char* Caption;
    // Member pointers keep the table constexpr; the panel's model supplies the object at build
    // time.
    EditBox PanelModel::*Box;
    unsigned Groups;
    int CaptionX, CaptionW, X, W, Y;
};

// EditBoxVerticalSkew is listed under both Twinleads and Coax at different places. Edit reuses the
// one widget and gives it a second placement.
constexpr BoxPlace TabBoxes[] = {
    {"Wire separation", &PanelModel::EditBoxWireSeparation, Twinleads, 8, 100, 110, 70, 0},
    {"Wire diameter", &PanelModel::EditBoxWireDiameter, Round, 8, 100, 110, 70, 24},
    {"Insulation dia.", &PanelModel::EditBoxInsulationDiameter, Round, 8, 100, 110, 70, 48},
    {"Wire width", &PanelModel::EditBoxWireWidth, Square, 8, 100, 110, 70, 24},
    {"Wire height", &PanelModel::EditBoxWireHeight, Square, 8, 100, 110, 70, 48},
    {"Top distance", &PanelModel::EditBoxTopDistance, Twinleads, 190, 98, 290, 60, 0},
    {"Bottom distance", &PanelModel::EditBoxBottomDistance, Twinleads, 190, 98, 290, 60, 24},
    {"Side distance", &PanelModel::EditBoxSideDistance, Twinleads, 190, 98, 290, 60, 48},
    {"Vertical skew", &PanelModel::EditBoxVerticalSkew, Twinleads, 190, 98, 290, 60, 72},
    {"Centre conductor dia.", &PanelModel::EditBoxCenterConductorDia, Coax, 8, 130, 140, 70, 0},
    {"Shield inner dia.", &PanelModel::EditBoxShieldInnerDia, Coax, 8, 130, 140, 70, 24},
    {"Shield outer dia.", &PanelModel::EditBoxShieldOuterDia, Coax, 8, 130, 140, 70, 48},
    {"Vertical skew", &PanelModel::EditBoxVerticalSkew, Coax, 222, 90, 314, 60, 0},
    {"Trace width", &PanelModel::EditBoxTraceWidth, Pcb, 112, 104, 218, 70, 0},
    {"Trace thickness", &PanelModel::EditBoxTraceThickness, Pcb, 112, 104, 218, 70, 24},
    {"Substrate height", &PanelModel::EditBoxSubstrate, Pcb, 112, 104, 218, 70, 48},
    {"Above (stripline)", &PanelModel::EditBoxAbove, Pcb, 112, 104, 218, 70, 72},
    {"Gap", &PanelModel::EditBoxGap, Pcb, 300, 60, 362, 70, 0},
    {"εr", &PanelModel::EditBoxPcbPermittivity, Pcb, 300, 60, 362, 70, 24},
    {"tan δ", &PanelModel::EditBoxPcbTanDelta, Pcb, 300, 60, 362, 70, 48},
    {"Target Zo", &PanelModel::EditBoxTargetZo, Pcb, 300, 60, 362, 70, 72},
    {"Etch angle", &PanelModel::EditBoxEtchAngle, Pcb, 444, 76, 522, 60, 0},
    {"Solder mask", &PanelModel::EditBoxMaskThickness, Pcb, 444, 76, 522, 60, 24},
    {"Mask εr", &PanelModel::EditBoxMaskPermittivity, Pcb, 444, 76, 522, 60, 48},
    {"Line length", &PanelModel::EditBoxLineLength, Model, 8, 104, 114, 80, 0},
    {"Reference Zo", &PanelModel::EditBoxReference, Model, 8, 104, 114, 80, 24},
    {"Roughness (rms)", &PanelModel::EditBoxRoughness, Model, 8, 104, 114, 80, 48},
};

struct CheckPlace {
    CheckBox PanelModel::*Box;
    unsigned Groups;
    int X, Y, W;
};

// CheckBoxOneWire appears for the twinleads and for coax, so it is one widget with two placements.
constexpr CheckPlace TabChecks[] = {
    {&PanelModel::CheckBoxAddTopPlane, Twinleads, 362, 0, 130},
    {&PanelModel::CheckBoxAddBottomPlane, Twinleads, 362, Row, 130},
    {&PanelModel::CheckBoxAddSidePlanes, Twinleads, 362, 2 * Row, 130},
    {&PanelModel::CheckBoxInsulationVertical, Twinleads, 362, 3 * Row, 130},
    {&PanelModel::CheckBoxInsulationHorizontal, Twinleads, 362, 4 * Row, 130},
    {&PanelModel::CheckBoxOneWire, Twinleads, 362, 5 * Row, 130},
    {&PanelModel::CheckBoxAddFloatingWire, Round, 496, 0, 120},
    {&PanelModel::CheckboxAddGroundedWire, Round, 496, Row, 120},
    {&PanelModel::CheckBoxHalfGroundPlane, Square, 496, 0, 120},
    {&PanelModel::CheckBoxShortGroundPlane, Square, 496, Row, 120},
    {&PanelModel::CheckBoxAirDielectric, Coax, 390, 0, 130},
    {&PanelModel::CheckBoxOneWire, Coax, 390, Row, 130},
    {&PanelModel::CheckBoxPair, Pcb, 8, 3 * Row + 4, 100},
    {&PanelModel::CheckBoxWideband, Model, 214, 0, 160},
};

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
}  // namespace

ControlPanel::ControlPanel(Program& prog) : QWidget(nullptr, Qt::Window), prog_(prog) {
    setWindowTitle("Control panel");
    tabs_ = new QTabBar(this);
    for (const char* name : {"Round twinlead", "Square twinlead", "Coaxial", "PCB line",
                             "materials", "converging", "results", "model"})
        tabs_->addTab(name);
    // A tab chosen by hand only changes what is shown; the structure kind
    // changes through the File menu, the keys and scripts.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
        // Layout's setCurrentIndex also emits this signal; the equality test keeps that from
        // calling ShowPanel again.
        if (tab == prog_.Panel.TabIndex) return;
        Guarded(prog_, [&] { ShowPanel(prog_, tab); });
    });
    // Every control must be placed before Layout, and Layout must run before Mirror, which reads
    // the placements it shows.
    BuildHeader();
    BuildTabBoxes();
    BuildPcbTab();
    BuildMaterialsTab();
    BuildConvergingTab();
    BuildResultsTab();
    BuildModelTab();
    Layout();
    Mirror();
}

// Linear search by model address; the first placement of a control holds its widget, and later
// placements of the same control reuse it.
QWidget* ControlPanel::Reuse(const void* control) const {
    for (const Placement& p : placements_)
        if (p.Control == control) return p.Widget;
    return nullptr;
}

QWidget* ControlPanel::WidgetOf(const void* control) const {
    return Reuse(control);
}

void ControlPanel::Place(QWidget* widget, const void* control, unsigned groups, int x, int y, int w,
                         int h) {
    placements_.push_back({widget, control, groups, x, y, w, h});
}

QLineEdit* ControlPanel::Edit(EditBox& box, unsigned groups, int x, int y, int w) {
    // A box already built for another tab gets only a new placement, not a second widget or second
    // connections.
    auto* edit = static_cast<QLineEdit*>(Reuse(&box));
    if (edit == nullptr) {
        edit = new QLineEdit(this);
        edit->installEventFilter(this);
        // textEdited fires only on the user's typing, not on setText, so Mirror's updates do not
        // echo back into the model. The box is captured by reference, so the model member must
        // outlive the widget.
        connect(edit, &QLineEdit::textEdited, this, [this, &box](const QString& text) {
            Guarded(prog_, [&] { TypeEditText(prog_, box, text.toStdString()); });
        });
        connect(edit, &QLineEdit::editingFinished, this,
                [this, &box] { Guarded(prog_, [&] { EditBoxLeft(prog_, box); }); });
    }
    Place(edit, &box, groups, x, y, w, Box);
    return edit;
}

void ControlPanel::Caption(const char* text, unsigned groups, int x, int y, int w) {
    // Captions pass no control, so Reuse never returns them and Mirror skips them; the 3-unit drop
    // sets their text lower than the box's row.
    Place(new QLabel(QString::fromUtf8(text), this), nullptr, groups, x, y + 3, w, Row);
}

void ControlPanel::Check(CheckBox& box, unsigned groups, int x, int y, int w) {
    auto* check = static_cast<QCheckBox*>(Reuse(&box));
    if (check == nullptr) {
        check = new QCheckBox(this);
        // clicked, unlike toggled, is not emitted by setChecked, so only the user's click reaches
        // SetCheckBox.
        connect(check, &QCheckBox::clicked, this,
                [this, &box](bool on) { Guarded(prog_, [&] { SetCheckBox(prog_, box, on); }); });
    }
    Place(check, &box, groups, x, y, w, Row);
}

void ControlPanel::Radio(RadioButton& model, unsigned groups, int x, int y, int w,
                         std::function<void(Program&)> command) {
    // Radios are never reused, and with auto-exclusion off Qt leaves their checked states alone;
    // Mirror sets them from the model after the command.
    auto* radio = new QRadioButton(this);
    radio->setAutoExclusive(false);
    connect(radio, &QRadioButton::clicked, this,
            [this, command] { Guarded(prog_, [&] { command(prog_); }); });
    Place(radio, &model, groups, x, y, w, Row);
}

void ControlPanel::Text(TextLabel& label, unsigned groups, int x, int y, int w) {
    Place(new QLabel(this), &label, groups, x, y, w, Row);
}

void ControlPanel::BuildHeader() {
    PanelModel& p = prog_.Panel;
    const unsigned h = HeaderGroup;
    Caption("Name", h, 8, 8, 38);
    Edit(p.EditBoxName, h, 48, 8, 244);
    Text(p.Label31, h, 298, 11, 90);
    Check(p.CheckBoxRestrict, h, 8, 30, 129);
    Edit(p.EditBoxPixelWidth, h, 150, 31, 80);
    Caption("pixel width", h, 234, 31, 78);
    Edit(p.EditBoxTotalConductorPixels, h, 315, 31, 41);
    Text(p.Label5, h, 360, 34, 128);
    Check(p.CheckBoxUnending, h, 8, 46, 97);
    Check(p.CheckBoxNoPrediction, h, 8, 62, 97);
    Check(p.CheckBoxVoZero, h, 120, 62, 57);
    Edit(p.EditBoxFrequency, h, 200, 56, 60);
    Caption("MHz", h, 264, 56, 30);
    auto* threads = new QSpinBox(this);
    threads->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Mirror blocks this spin box's signals while setting it, and the position test also drops
    // values the model already holds.
    connect(threads, &QSpinBox::valueChanged, this, [this](int n) {
        if (n != prog_.Panel.UpDown1.Position) Guarded(prog_, [&] { SetThreadCount(prog_, n); });
    });
    Place(threads, &p.UpDown1, h, 360, 54, 58, Box);
    Text(p.Label43, h, 422, 57, 66);
    Text(p.Label37, h, 490, 57, 112);
    auto button = [&](Button& model, int x, int y, int w, auto command) {
        auto* b = new QPushButton(this);
        connect(b, &QPushButton::clicked, this,
                [this, command] { Guarded(prog_, [&] { command(prog_); }); });
        Place(b, &model, h, x, y, w, 22);
    };
    // Close only hides the window, so its widgets and placements stay for the next show.
    button(p.ButtonCloseWindow, 490, 5, 112, [this](Program&) { hide(); });
    button(p.ButtonStop, 490, 30, 55, [](Program& prog) { StopSolve(prog); });
    button(p.ButtonResume, 547, 30, 55, [](Program& prog) { PressResume(prog); });
}

// Every tab's captioned boxes and check boxes, from the tables above.
void ControlPanel::BuildTabBoxes() {
    PanelModel& p = prog_.Panel;
    // Tab content starts 4 base units below the tab bar.
    const int y0 = HeaderHeight + TabBarHeight + 4;
    for (const BoxPlace& b : TabBoxes) {
        Caption(b.Caption, b.Groups, b.CaptionX, y0 + b.Y, b.CaptionW);
        Edit(p.*b.Box, b.Groups, b.X, y0 + b.Y, b.W);
    }
    for (const CheckPlace& c : TabChecks) Check(p.*c.Box, c.Groups, c.X, y0 + c.Y, c.W);
}

// The PCB tab's structure buttons and Fit width; its boxes are in TabBoxes.
void ControlPanel::BuildPcbTab() {
    PanelModel& p = prog_.Panel;
    const int y0 = HeaderHeight + TabBarHeight + 4;
    const struct {
        RadioButton* Model;
        PcbStructure Structure;
    } radios[] = {{&p.RadioMicrostrip, PcbStructure::Microstrip},
                  {&p.RadioStripline, PcbStructure::Stripline},
                  {&p.RadioCoplanar, PcbStructure::Coplanar}};
    for (int i = 0; i < 3; ++i) {
        const PcbStructure structure = radios[i].Structure;
        // structure is captured by value, so each radio keeps its own kind after the loop ends.
        Radio(*radios[i].Model, Pcb, 8, y0 + i * Row, 100,
              [structure](Program& prog) { SelectPcbStructure(prog, structure); });
    }
    auto* fit = new QPushButton(this);
    connect(fit, &QPushButton::clicked, this,
            [this] { Guarded(prog_, [&] { PressFitWidth(prog_); }); });
    Place(fit, &p.ButtonFitWidth, Pcb, 444, y0 + 72, 138, 22);
}

// The model tab's export button; its boxes are in TabBoxes.
void ControlPanel::BuildModelTab() {
    const int y0 = HeaderHeight + TabBarHeight + 4;
    auto* exportModel = new QPushButton(this);
    connect(exportModel, &QPushButton::clicked, this,
            [this] { Guarded(prog_, [&] { PressExportModel(prog_); }); });
    Place(exportModel, &prog_.Panel.ButtonExportModel, Model, 214, y0 + 48, 160, 22);
}

void ControlPanel::BuildMaterialsTab() {
    PanelModel& p = prog_.Panel;
    const unsigned mat = Tab(TabMaterials);
    // The materials, converging and results tabs start 2 units below the bar, for their drawn
    // images.
    const int y0 = HeaderHeight + TabBarHeight + 2;
    auto* swatches = new DrawListView(prog_.Materials.Swatches, this);
    swatches->Clicked = [this](int x, int y) {
        Guarded(prog_,
                [&] { SelectSwatchAt(prog_, prog_.Materials, prog_.Map, prog_.StdTable, x, y); });
    };
    drawn_.push_back(swatches);
    Place(swatches, &prog_.Materials.Swatches, mat, 2, y0, PanelImageWidth, PanelImageHeight);
    const struct {
        RadioButton* Model;
        int Code;
    } radios[] = {{&p.RadioButton1, PixPlus},
                  {&p.RadioButton2, PixGround},
                  {&p.RadioButton3, PixMinus},
                  {&p.RadioButton4, PixFloat},
                  {&p.RadioButton5, PixInsul}};
    for (int i = 0; i < 5; ++i) {
        const int code = radios[i].Code;
        // Five 48-wide radios run from x 362 to 602 on the tab's first row.
        Radio(*radios[i].Model, mat, 362 + 48 * i, y0, 48, [code](Program& prog) {
            SetSelectedCode(prog, prog.Materials, prog.Map, prog.StdTable, code);
        });
    }
    auto commit = [this](QLineEdit* edit) {
        // This slot is connected after the one Edit made, and Qt calls slots in connection order,
        // so EditBoxLeft runs before CommitMaterialEdit.
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            Guarded(prog_,
                    [&] { CommitMaterialEdit(prog_, prog_.Materials, prog_.Map, prog_.StdTable); });
        });
    };
    Text(p.LabelRhoSigma, mat, 362, y0 + 23, 36);
    commit(Edit(p.EditBoxRho, mat, 400, y0 + 20, 80));
    Caption("ε", mat, 490, y0 + 20, 40);
    commit(Edit(p.EditBoxEpsilon, mat, 532, y0 + 20, 70));
    Caption("tan δ", mat, 362, y0 + 43, 36);
    commit(Edit(p.EditBoxTd, mat, 400, y0 + 43, 80));
    Caption("μ", mat, 490, y0 + 43, 40);
    commit(Edit(p.EditBoxMu, mat, 532, y0 + 43, 70));
    Text(p.Label10, mat, 362, y0 + 68, 106);
    Text(p.Label7, mat, 470, y0 + 68, 30);
    Text(p.Label8, mat, 500, y0 + 68, 30);
    Text(p.Label9, mat, 530, y0 + 68, 30);
    Text(p.Label32, mat, 560, y0 + 68, 60);
    auto* rhoSigma = new QPushButton(this);
    connect(rhoSigma, &QPushButton::clicked, this, [this] {
        Guarded(prog_, [&] { ToggleRhoSigma(prog_, prog_.Materials, prog_.Map, prog_.StdTable); });
    });
    Place(rhoSigma, &p.ButtonRhoSigma, mat, 362, y0 + 88, 70, 20);
    Check(p.CheckBoxShowStandardColors, mat, 440, y0 + 90, 170);
}

void ControlPanel::BuildConvergingTab() {
    PanelModel& p = prog_.Panel;
    const unsigned conv = Tab(TabConverging);
    const int y0 = HeaderHeight + TabBarHeight + 2;
    auto* graph = new DrawListView(prog_.ConvergenceGraph, this);
    drawn_.push_back(graph);
    // The graph's whole height, its cycle numbers included, fits in the tab.
    static_assert(HeaderHeight + TabBarHeight + 2 + GraphHeight <= BaseHeight);
    Place(graph, &prog_.ConvergenceGraph, conv, 2, y0, GraphWidth, GraphHeight);
    Text(p.Label24, conv, 362, y0, 120);
    Text(p.Label16, conv, 362, y0 + Row, 250);
    Text(p.Label36, conv, 362, y0 + 2 * Row, 250);
    Text(p.Label40, conv, 362, y0 + 3 * Row, 250);
    Text(p.Label17, conv, 362, y0 + 4 * Row, 120);
    Text(p.Label18, conv, 484, y0 + 4 * Row, 120);
    Text(p.Label39, conv, 362, y0 + 5 * Row, 120);
}

void ControlPanel::BuildResultsTab() {
    auto* results = new DrawListView(prog_.ResultsImage, this);
    drawn_.push_back(results);
    // The results image fills the panel below the tab bar with a 2-unit margin: at base size 617
    // by 110.
    Place(results, &prog_.ResultsImage, Tab(TabResults), 2, HeaderHeight + TabBarHeight + 2,
          BaseWidth - 4, BaseHeight - HeaderHeight - TabBarHeight - 4);
}

void ControlPanel::Layout() {
    const double scale = prog_.PanelScale;
    // Each base value is multiplied and rounded to whole pixels; at scale 1.5 a 21-high box
    // becomes 32.
    auto s = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
    const unsigned shown = HeaderGroup | Tab(prog_.Panel.TabIndex);
    // The base geometry was drawn for a small 8-point sans font; pixels keep
    // the controls' texts inside their base widths whatever the screen's dpi.
    QFont font = this->font();
    // Very small scales still give a font of at least one pixel.
    font.setPixelSize(std::max(1, s(BaseFontPixels)));
    // A control listed on several tabs is placed by the entry of the active one.
    for (const Placement& p : placements_) p.Widget->hide();
    for (const Placement& p : placements_) {
        if (!(p.Groups & shown)) continue;
        p.Widget->setGeometry(s(p.X), s(p.Y), s(p.W), s(p.H));
        p.Widget->setFont(font);
        p.Widget->show();
    }
    tabs_->setFont(font);
    tabs_->setGeometry(0, s(HeaderHeight), s(BaseWidth) - 2, s(TabBarHeight));
    tabs_->setCurrentIndex(prog_.Panel.TabIndex);
    // The height laid out here is remembered so that resizeEvent can tell this resize from one
    // made by the user.
    laidOutHeight_ = s(BaseHeight);
    resize(s(BaseWidth), laidOutHeight_);
}

void ControlPanel::Mirror() {
    const PanelModel& p = prog_.Panel;
    // Placements without a model object are captions and are skipped.
    for (const Placement& pl : placements_) {
        const void* c = pl.Control;
        if (c == nullptr) continue;
        // QCheckBox and QRadioButton do not derive from QPushButton, so the casts match one kind
        // each; QLabel, tested last, is reached only by Text labels.
        if (auto* edit = qobject_cast<QLineEdit*>(pl.Widget)) {
            const auto* box = static_cast<const EditBox*>(c);
            // The box being typed in keeps its text; the model already has it.
            if (!edit->hasFocus() && edit->text() != Q(box->Text)) edit->setText(Q(box->Text));
            edit->setEnabled(box->Enabled);
        } else if (auto* radio = qobject_cast<QRadioButton*>(pl.Widget)) {
            const auto* r = static_cast<const RadioButton*>(c);
            radio->setText(Q(r->Caption));
            radio->setChecked(r->Checked);
        } else if (auto* check = qobject_cast<QCheckBox*>(pl.Widget)) {
            const auto* box = static_cast<const CheckBox*>(c);
            check->setText(Q(box->Caption));
            check->setChecked(box->Checked);
            check->setEnabled(box->Enabled);
        } else if (auto* button = qobject_cast<QPushButton*>(pl.Widget)) {
            const auto* b = static_cast<const Button*>(c);
            button->setText(Q(b->Caption));
            button->setEnabled(b->Enabled);
        } else if (auto* spin = qobject_cast<QSpinBox*>(pl.Widget)) {
            // Without the blocker, setValue would emit valueChanged and run SetThreadCount from
            // the model's own value.
            const QSignalBlocker quiet(spin);
            spin->setRange(p.UpDown1.Min, p.UpDown1.Max);
            spin->setValue(p.UpDown1.Position);
        } else if (auto* label = qobject_cast<QLabel*>(pl.Widget)) {
            const auto* t = static_cast<const TextLabel*>(c);
            label->setText(Q(t->Text));
            label->setEnabled(t->Enabled);
        }
    }
    {
        const QSignalBlocker quiet(tabs_);
        // The layout is redone only when the model's tab differs from the bar's; the blocker keeps
        // the index change from reaching the tab handler.
        if (tabs_->currentIndex() != p.TabIndex) Layout();
    }
    for (DrawListView* view : drawn_) view->update();
}

void ControlPanel::keyPressEvent(QKeyEvent* event) {
    // Keys without a code get Qt's default handling.
    const int code = KeyCodeOf(event->key(), event->text());
    if (code == 0) return QWidget::keyPressEvent(event);
    Guarded(prog_, [&] { WindowKey(prog_, code); });
}

bool ControlPanel::eventFilter(QObject* watched, QEvent* event) {
    // Edit boxes hand on only F1 ... F11, so that arrows and Delete still edit.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter ends the edit: the focus leaves the panel so that the next
        // keys are commands again, and the Enter itself goes nowhere.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Guarded(prog_, [&] { prog_.ui.RemovePanelFocus(); });
            return true;
        }
        // Function keys go on without their text, as KeyCodeOf is given none.
        if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F11) {
            Guarded(prog_, [&] { WindowKey(prog_, KeyCodeOf(key->key(), {})); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ControlPanel::resizeEvent(QResizeEvent*) {
    // A new height sets a new scale; a change of width alone keeps it. The
    // layout waits for the timer, so that dragging a frame edge does not lay
    // the panel out at every step.
    if (laidOutHeight_ == 0 || height() == laidOutHeight_) return;
    // A height of 318 gives a scale of 318 / 212 = 1.5.
    prog_.PanelScale = static_cast<double>(height()) / BaseHeight;
    prog_.Timer.PanelLayoutCountdown = RepaintDelayTicks;
    prog_.ui.RemovePanelFocus();
}

}  // namespace zelko
