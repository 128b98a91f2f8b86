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

#include "app/exception_handler.h"
#include "app/fit_and_solve.h"
#include "app/line_model_export.h"
#include "app/materials_tab.h"
#include "app/pcb_panel.h"
#include "app/panel_events.h"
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

constexpr unsigned Tab(int t) { return 1u << t; }
constexpr unsigned HeaderGroup = 1u << 8;
constexpr unsigned Twinleads = Tab(TabRoundTwinlead) | Tab(TabSquareTwinlead);

QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

ControlPanel::ControlPanel(Program& prog) : QWidget(nullptr, Qt::Window), prog_(prog) {
    setWindowTitle("Control panel");
    tabs_ = new QTabBar(this);
    for (const char* name :
         {"Round twinlead", "Square twinlead", "Coaxial", "PCB line", "materials", "converging", "results", "model"})
        tabs_->addTab(name);
    // A tab chosen by hand only changes what is shown; the structure kind
    // changes through the File menu, the keys and scripts.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
        if (tab == prog_.Panel.TabIndex) return;
        Guarded(prog_, [&] { ShowPanel(prog_, tab); });
    });
    BuildHeader();
    BuildTwinleadTabs();
    BuildCoaxialTab();
    BuildPcbTab();
    BuildMaterialsTab();
    BuildConvergingTab();
    BuildResultsTab();
    BuildModelTab();
    Layout();
    Mirror();
}

QWidget* ControlPanel::Reuse(const void* control) const {
    for (const Placement& p : placements_)
        if (p.Control == control) return p.Widget;
    return nullptr;
}

QWidget* ControlPanel::WidgetOf(const void* control) const { return Reuse(control); }

void ControlPanel::Place(QWidget* widget, const void* control, unsigned groups, int x, int y, int w, int h) {
    placements_.push_back({widget, control, groups, x, y, w, h});
}

QLineEdit* ControlPanel::Edit(EditBox& box, unsigned groups, int x, int y, int w) {
    auto* edit = static_cast<QLineEdit*>(Reuse(&box));
    if (edit == nullptr) {
        edit = new QLineEdit(this);
        edit->installEventFilter(this);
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
    Place(new QLabel(QString::fromUtf8(text), this), nullptr, groups, x, y + 3, w, Row);
}

void ControlPanel::Check(CheckBox& box, unsigned groups, int x, int y, int w) {
    auto* check = static_cast<QCheckBox*>(Reuse(&box));
    if (check == nullptr) {
        check = new QCheckBox(this);
        connect(check, &QCheckBox::clicked, this, [this, &box](bool on) {
            Guarded(prog_, [&] { SetCheckBox(prog_, box, on); });
        });
    }
    Place(check, &box, groups, x, y, w, Row);
}

void ControlPanel::Radio(RadioButton& model, unsigned groups, int x, int y, int w,
                         std::function<void(Program&)> command) {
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
    connect(threads, &QSpinBox::valueChanged, this, [this](int n) {
        if (n != prog_.Panel.UpDown1.Position) Guarded(prog_, [&] { SetThreadCount(prog_, n); });
    });
    Place(threads, &p.UpDown1, h, 360, 54, 58, Box);
    Text(p.Label43, h, 422, 57, 66);
    Text(p.Label37, h, 490, 57, 112);
    auto button = [&](Button& model, int x, int y, int w, auto command) {
        auto* b = new QPushButton(this);
        connect(b, &QPushButton::clicked, this, [this, command] { Guarded(prog_, [&] { command(prog_); }); });
        Place(b, &model, h, x, y, w, 22);
    };
    button(p.ButtonCloseWindow, 490, 5, 112, [this](Program&) { hide(); });
    button(p.ButtonStop, 490, 30, 55, [](Program& prog) { StopSolve(prog); });
    button(p.ButtonResume, 547, 30, 55, [](Program& prog) { PressResume(prog); });
}

void ControlPanel::BuildTwinleadTabs() {
    PanelModel& p = prog_.Panel;
    const unsigned round = Tab(TabRoundTwinlead), square = Tab(TabSquareTwinlead);
    const int y0 = HeaderHeight + TabBarHeight + 4;
    Caption("Wire separation", Twinleads, 8, y0, 100);
    Edit(p.EditBoxWireSeparation, Twinleads, 110, y0, 70);
    Caption("Wire diameter", round, 8, y0 + 24, 100);
    Edit(p.EditBoxWireDiameter, round, 110, y0 + 24, 70);
    Caption("Insulation dia.", round, 8, y0 + 48, 100);
    Edit(p.EditBoxInsulationDiameter, round, 110, y0 + 48, 70);
    Caption("Wire width", square, 8, y0 + 24, 100);
    Edit(p.EditBoxWireWidth, square, 110, y0 + 24, 70);
    Caption("Wire height", square, 8, y0 + 48, 100);
    Edit(p.EditBoxWireHeight, square, 110, y0 + 48, 70);

    Caption("Top distance", Twinleads, 190, y0, 98);
    Edit(p.EditBoxTopDistance, Twinleads, 290, y0, 60);
    Caption("Bottom distance", Twinleads, 190, y0 + 24, 98);
    Edit(p.EditBoxBottomDistance, Twinleads, 290, y0 + 24, 60);
    Caption("Side distance", Twinleads, 190, y0 + 48, 98);
    Edit(p.EditBoxSideDistance, Twinleads, 290, y0 + 48, 60);
    Caption("Vertical skew", Twinleads, 190, y0 + 72, 98);
    Edit(p.EditBoxVerticalSkew, Twinleads, 290, y0 + 72, 60);

    Check(p.CheckBoxAddTopPlane, Twinleads, 362, y0, 130);
    Check(p.CheckBoxAddBottomPlane, Twinleads, 362, y0 + Row, 130);
    Check(p.CheckBoxAddSidePlanes, Twinleads, 362, y0 + 2 * Row, 130);
    Check(p.CheckBoxInsulationVertical, Twinleads, 362, y0 + 3 * Row, 130);
    Check(p.CheckBoxInsulationHorizontal, Twinleads, 362, y0 + 4 * Row, 130);
    Check(p.CheckBoxOneWire, Twinleads, 362, y0 + 5 * Row, 130);
    Check(p.CheckBoxAddFloatingWire, round, 496, y0, 120);
    Check(p.CheckboxAddGroundedWire, round, 496, y0 + Row, 120);
    Check(p.CheckBoxHalfGroundPlane, square, 496, y0, 120);
    Check(p.CheckBoxShortGroundPlane, square, 496, y0 + Row, 120);
}

void ControlPanel::BuildCoaxialTab() {
    PanelModel& p = prog_.Panel;
    const unsigned coax = Tab(TabCoaxial);
    const int y0 = HeaderHeight + TabBarHeight + 4;
    Caption("Centre conductor dia.", coax, 8, y0, 130);
    Edit(p.EditBoxCenterConductorDia, coax, 140, y0, 70);
    Caption("Shield inner dia.", coax, 8, y0 + 24, 130);
    Edit(p.EditBoxShieldInnerDia, coax, 140, y0 + 24, 70);
    Caption("Shield outer dia.", coax, 8, y0 + 48, 130);
    Edit(p.EditBoxShieldOuterDia, coax, 140, y0 + 48, 70);
    Caption("Vertical skew", coax, 222, y0, 90);
    Edit(p.EditBoxVerticalSkew, coax, 314, y0, 60);
    Check(p.CheckBoxAirDielectric, coax, 390, y0, 130);
    Check(p.CheckBoxOneWire, coax, 390, y0 + Row, 130);
}

void ControlPanel::BuildPcbTab() {
    PanelModel& p = prog_.Panel;
    const unsigned pcb = Tab(TabPcbLine);
    const int y0 = HeaderHeight + TabBarHeight + 4;
    const struct {
        RadioButton* Model;
        PcbStructure Structure;
    } radios[] = {{&p.RadioMicrostrip, PcbStructure::Microstrip},
                  {&p.RadioStripline, PcbStructure::Stripline},
                  {&p.RadioCoplanar, PcbStructure::Coplanar}};
    for (int i = 0; i < 3; ++i) {
        const PcbStructure structure = radios[i].Structure;
        Radio(*radios[i].Model, pcb, 8, y0 + i * Row, 100,
              [structure](Program& prog) { SelectPcbStructure(prog, structure); });
    }
    Check(p.CheckBoxPair, pcb, 8, y0 + 3 * Row + 4, 100);
    Caption("Trace width", pcb, 112, y0, 104);
    Edit(p.EditBoxTraceWidth, pcb, 218, y0, 70);
    Caption("Trace thickness", pcb, 112, y0 + 24, 104);
    Edit(p.EditBoxTraceThickness, pcb, 218, y0 + 24, 70);
    Caption("Substrate height", pcb, 112, y0 + 48, 104);
    Edit(p.EditBoxSubstrate, pcb, 218, y0 + 48, 70);
    Caption("Above (stripline)", pcb, 112, y0 + 72, 104);
    Edit(p.EditBoxAbove, pcb, 218, y0 + 72, 70);
    Caption("Gap", pcb, 300, y0, 60);
    Edit(p.EditBoxGap, pcb, 362, y0, 70);
    Caption("εr", pcb, 300, y0 + 24, 60);
    Edit(p.EditBoxPcbPermittivity, pcb, 362, y0 + 24, 70);
    Caption("tan δ", pcb, 300, y0 + 48, 60);
    Edit(p.EditBoxPcbTanDelta, pcb, 362, y0 + 48, 70);
    Caption("Target Zo", pcb, 300, y0 + 72, 60);
    Edit(p.EditBoxTargetZo, pcb, 362, y0 + 72, 70);
    auto* fit = new QPushButton(this);
    connect(fit, &QPushButton::clicked, this, [this] { Guarded(prog_, [&] { PressFitWidth(prog_); }); });
    Place(fit, &p.ButtonFitWidth, pcb, 444, y0 + 72, 138, 22);
    Caption("Etch angle", pcb, 444, y0, 76);
    Edit(p.EditBoxEtchAngle, pcb, 522, y0, 60);
    Caption("Solder mask", pcb, 444, y0 + 24, 76);
    Edit(p.EditBoxMaskThickness, pcb, 522, y0 + 24, 60);
    Caption("Mask εr", pcb, 444, y0 + 48, 76);
    Edit(p.EditBoxMaskPermittivity, pcb, 522, y0 + 48, 60);
}

void ControlPanel::BuildModelTab() {
    PanelModel& p = prog_.Panel;
    const unsigned model = Tab(TabLineModel);
    const int y0 = HeaderHeight + TabBarHeight + 4;
    Caption("Line length", model, 8, y0, 104);
    Edit(p.EditBoxLineLength, model, 114, y0, 80);
    Caption("Reference Zo", model, 8, y0 + 24, 104);
    Edit(p.EditBoxReference, model, 114, y0 + 24, 80);
    Caption("Roughness (rms)", model, 8, y0 + 48, 104);
    Edit(p.EditBoxRoughness, model, 114, y0 + 48, 80);
    Check(p.CheckBoxWideband, model, 214, y0, 160);
    auto* exportModel = new QPushButton(this);
    connect(exportModel, &QPushButton::clicked, this, [this] { Guarded(prog_, [&] { PressExportModel(prog_); }); });
    Place(exportModel, &p.ButtonExportModel, model, 214, y0 + 48, 160, 22);
}

void ControlPanel::BuildMaterialsTab() {
    PanelModel& p = prog_.Panel;
    const unsigned mat = Tab(TabMaterials);
    const int y0 = HeaderHeight + TabBarHeight + 2;
    auto* swatches = new DrawListView(prog_.Materials.Swatches, this);
    swatches->Clicked = [this](int x, int y) {
        Guarded(prog_, [&] { SelectSwatchAt(prog_, prog_.Materials, prog_.Map, prog_.StdTable, x, y); });
    };
    drawn_.push_back(swatches);
    Place(swatches, &prog_.Materials.Swatches, mat, 2, y0, PanelImageWidth, PanelImageHeight);
    const struct {
        RadioButton* Model;
        int Code;
    } radios[] = {{&p.RadioButton1, PixPlus}, {&p.RadioButton2, PixGround}, {&p.RadioButton3, PixMinus},
                  {&p.RadioButton4, PixFloat}, {&p.RadioButton5, PixInsul}};
    for (int i = 0; i < 5; ++i) {
        const int code = radios[i].Code;
        Radio(*radios[i].Model, mat, 362 + 48 * i, y0, 48, [code](Program& prog) {
            SetSelectedCode(prog, prog.Materials, prog.Map, prog.StdTable, code);
        });
    }
    auto commit = [this](QLineEdit* edit) {
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            Guarded(prog_, [&] { CommitMaterialEdit(prog_, prog_.Materials, prog_.Map, prog_.StdTable); });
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
    Place(graph, &prog_.ConvergenceGraph, conv, 2, y0, PanelImageWidth, PanelImageHeight);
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
    Place(results, &prog_.ResultsImage, Tab(TabResults), 2, HeaderHeight + TabBarHeight + 2, BaseWidth - 4,
          BaseHeight - HeaderHeight - TabBarHeight - 4);
}

void ControlPanel::Layout() {
    const double scale = prog_.PanelScale;
    auto s = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
    const unsigned shown = HeaderGroup | Tab(prog_.Panel.TabIndex);
    // The base geometry was drawn for a small 8-point sans font; pixels keep
    // the controls' texts inside their base widths whatever the screen's dpi.
    QFont font = this->font();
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
    laidOutHeight_ = s(BaseHeight);
    resize(s(BaseWidth), laidOutHeight_);
}

void ControlPanel::Mirror() {
    const PanelModel& p = prog_.Panel;
    for (const Placement& pl : placements_) {
        const void* c = pl.Control;
        if (c == nullptr) continue;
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
        if (tabs_->currentIndex() != p.TabIndex) Layout();
    }
    for (DrawListView* view : drawn_) view->update();
}

void ControlPanel::keyPressEvent(QKeyEvent* event) {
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
    prog_.PanelScale = static_cast<double>(height()) / BaseHeight;
    prog_.Timer.PanelLayoutCountdown = RepaintDelayTicks;
    prog_.ui.RemovePanelFocus();
}

}  // namespace zelko
