/*
 * Builds the main window and turns its Qt events into control-layer calls. A status strip of one
 * status label and six readout labels sits above a grid of the map view and its two scroll bars.
 * Menu items, keys, drags, scroll-bar moves and the 200 ms timer each run a control-layer command
 * inside Guarded, and keys first pass through KeyCodeOf. Mirror and MirrorPan copy the program's
 * state back into check marks and scroll bars; MirrorPan blocks the bars' signals so that
 * mirroring does not pan again.
 */
#include "gui/main_window.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QVBoxLayout>

#include "app/display_commands.h"
#include "app/exception_handler.h"
#include "app/file_outputs.h"
#include "app/line_model_export.h"
#include "app/new_map.h"
#include "app/open_map.h"
#include "app/solve_commands.h"
#include "app/timer.h"
#include "app/users_manual.h"
#include "app/window_keys.h"
#include "core/ui_helpers.h"
#include "core/version.h"
#include "display/view_layout.h"
#include "gui/shift_state_filter.h"
#include "script/interpreter.h"
#include "script/key_handler.h"

namespace zelko {

namespace {
// The timer interval in milliseconds; StartTimer must be called before any tick arrives.
constexpr int TickMs = 200;

// Virtual-key codes of the keys passed to the handler as special keys.
struct SpecialKey {
    // The Qt key to match.
    int Qt;
    // The code added to SpecialKeyBase when that key is pressed.
    int Code;
};
// Searched in order by KeyCodeOf; the F keys are not listed but computed from VkF1.
constexpr SpecialKey SpecialKeys[] = {
    {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},   {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},   {Qt::Key_Up, 38},       {Qt::Key_Right, 39}, {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
};
// F2 to F11 follow F1 one by one: F4 gives SpecialKeyBase + 115.
constexpr int VkF1 = 112;

// The same byte order as the draw lists: 0x00FF00 gives "color: rgb(0,255,0)".
QString ColourStyle(std::uint32_t rgb) {
    return QString("color: rgb(%1,%2,%3)")
        .arg(rgb & 0xFF)
        .arg((rgb >> 8) & 0xFF)
        .arg((rgb >> 16) & 0xFF);
}
}  // namespace

// Tried in order: the special-key table, F1 to F11, Return and Enter (both give '\r'), then one
// printable character from the event's text. The text rather than the key is used there, so Shift
// gives 'A' and not 'a'.
int KeyCodeOf(int qtKey, const QString& text) {
    for (const SpecialKey& k : SpecialKeys)
        if (k.Qt == qtKey) return SpecialKeyBase + k.Code;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F11)
        return SpecialKeyBase + VkF1 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) return '\r';
    // Control characters, 0x7F and above, and texts of more than one character all fall through to
    // 0.
    if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x7F)
        return text[0].unicode();
    return 0;
}

MainWindow::MainWindow(Program& prog) : prog_(prog) {
    setWindowTitle("zelko  -  Twinlead");
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(4, 2, 4, 2);
    strip->setSpacing(0);
    status_ = new QLabel(central);
    // A long status text is cut rather than widening the window.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    strip->addWidget(status_, 1);
    strip->addSpacing(24);
    // The labels are made in readout_ order, which ShowReadout pairs with M1 to M5 and then
    // Material.
    for (QLabel*& label : readout_) {
        label = new QLabel(central);
        // The material name stands apart from the position read-out.
        if (&label == &readout_.back()) strip->addSpacing(24);
        strip->addWidget(label);
    }
    column->addLayout(strip);
    // The scroll bars stay shown, disabled while there is nowhere to pan, so
    // that the picture's size does not change with the zoom.
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    view_ = new MapView(central);
    panX_ = new QScrollBar(Qt::Horizontal, central);
    panY_ = new QScrollBar(Qt::Vertical, central);
    grid->addWidget(view_, 0, 0);
    grid->addWidget(panY_, 0, 1);
    grid->addWidget(panX_, 1, 0);
    // Stretch 1 gives every extra pixel of height to the picture; the strip keeps its own height.
    column->addLayout(grid, 1);
    setCentralWidget(central);

    // The engine lays out a client area whose top strip holds the labels;
    // here the strip is a row of its own above the picture.
    connect(view_, &MapView::Resized, this, [this](int w, int h) {
        Guarded(prog_, [&] { LayoutMainView(prog_, w, h + LabelStripHeight); });
    });
    connect(view_, &MapView::MouseMoved, this,
            [this](int x, int y) { Guarded(prog_, [&] { MouseMoved(prog_, x, y); }); });
    timer_.setInterval(TickMs);
    // Each tick runs inside Guarded, so an exception in TimerTick goes to the exception handler
    // and does not escape the event loop.
    connect(&timer_, &QTimer::timeout, this, [this] { Guarded(prog_, [&] { TimerTick(prog_); }); });
    BuildMenus();
    BuildPanning();
    // Key events of every window, the control panel's included.
    QCoreApplication::instance()->installEventFilter(new ShiftStateFilter(prog_, this));
}

// The command is copied into the connection; each trigger runs it on prog_ inside Guarded.
template <class Command>
QAction* MainWindow::Item(QMenu* menu, const QString& caption, Command command) {
    QAction* action = menu->addAction(caption);
    // The F keys stand in the captions, as the keys themselves go through
    // the key handler from every window rather than through menu shortcuts.
    connect(action, &QAction::triggered, this,
            [this, command] { Guarded(prog_, [&] { command(prog_); }); });
    return action;
}

template <class Command>
QAction* MainWindow::Choice(QMenu* menu, QActionGroup* group, const QString& caption,
                            Command command) {
    // With a group, checking one item unchecks the others; without one, the item toggles on its
    // own.
    QAction* action = Item(menu, caption, command);
    action->setCheckable(true);
    if (group) group->addAction(action);
    return action;
}

void MainWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    Item(file, "Open...", [](Program& p) {
        // A solve in progress refuses the open; a cancelled dialog only beeps.
        if (SolveBusy(p)) return SolveDenied(p);
        p.Map.MapKind = MapKindUser;
        const auto path = p.ui.OpenFileDialog(p.ProgDir,
                                              "Usermaps (Usermap*.bmp Usermap*.png Usermap*.dib "
                                              "Usermap*.tif Usermap*.tiff);;all maps (*.bmp *.dib "
                                              "*.png *.tif *.tiff);;all files (*)");
        if (!path) return p.ui.SystemBeep();
        OpenMapFile(p, *path);
    });
    Item(file, "New twinlead", [](Program& p) { NewStructure(p, MapKindRoundTwinlead); });
    Item(file, "New square twinlead", [](Program& p) { NewStructure(p, MapKindSquareTwinlead); });
    Item(file, "New coaxial", [](Program& p) { NewStructure(p, MapKindCoaxial); });
    Item(file, "New PCB line", [](Program& p) { NewStructure(p, MapKindPcbLine); });
    Item(file, "Save displayed bitmap as...      F2",
         [](Program& p) { SaveDisplayedImage(p, true); });
    Item(file, "Export line model...", [](Program& p) { PressExportModel(p); });
    Item(file, "Run script                                   F8", [](Program& p) { RunScript(p); });
    Item(file, "Control panel", [](Program& p) { ShowPanel(p, -1); });
    file->addSeparator();
    // Ends the program through the UI layer rather than by closing this window.
    Item(file, "E&xit", [](Program& p) { p.ui.Terminate(); });

    QMenu* fields = menuBar()->addMenu("F&ields");
    auto* modes = new QActionGroup(this);
    // Indexed by FieldMode value: item m sets mode m, and Mirror checks the item whose index
    // equals the current mode.
    const char* modeCaptions[FieldModeCount] = {"no fields",
                                                "V field",
                                                "E field",
                                                "D field   εE                &D",
                                                "Loss       εEtanδ        &T",
                                                "V field lines",
                                                "E and V field lines",
                                                "E field lines"};
    for (int m = 0; m < FieldModeCount; ++m)
        modeItems_[m] = Choice(fields, modes, QString::fromUtf8(modeCaptions[m]),
                               [m](Program& p) { SetFieldMode(p, static_cast<FieldMode>(m)); });
    fields->addSeparator();
    // No group, so these three check marks are independent of each other and of the modes.
    plotCurrents_ =
        Choice(fields, nullptr, "plot currents", [](Program& p) { TogglePlotCurrents(p); });
    highIntensity_ =
        Choice(fields, nullptr, "high intensity", [](Program& p) { ToggleHighIntensity(p); });
    annotate_ = Choice(fields, nullptr, "legend and outlines",
                       [](Program& p) { SetAnnotation(p, !p.Display.Settings.Annotate); });

    QMenu* zoom = menuBar()->addMenu("&Zoom");
    auto* zooms = new QActionGroup(this);
    // Ordered by zoom index, the same index Mirror compares with View.ZoomIndex.
    const char* zoomCaptions[] = {"25 %", "50 %", "100 %", "200 %", "400 %", "800 %"};
    for (int z = 0; z < ZoomCount; ++z)
        zoomItems_[z] = Choice(zoom, zooms, zoomCaptions[z], [z](Program& p) { SetZoom(p, z); });

    // User maps only: the New items disable it and an open enables it.
    rescale_ = menuBar()->addMenu("&Rescale");
    auto* scales = new QActionGroup(this);
    // Ordered by rescale index, compared with UserMap.RescaleIndex in Mirror.
    const char* scaleCaptions[] = {"50 %", "100 %", "200 %", "300 %"};
    for (int r = 0; r < RescaleCount; ++r)
        rescaleItems_[r] =
            Choice(rescale_, scales, scaleCaptions[r], [r](Program& p) { RescaleTo(p, r); });

    QMenu* solve = menuBar()->addMenu("&Solve");
    Item(solve, "Solve fully                  F4", [](Program& p) { SolveFully(p); });
    Item(solve, "Solve for L and Rs     F5", [](Program& p) { SolveForLRs(p); });
    Item(solve, "Solve for C and Gp    F6", [](Program& p) { SolveForCGp(p); });

    QMenu* help = menuBar()->addMenu("&Help");
    Item(help, "Users manual (show web page)    F1", [](Program& p) { OpenUsersManual(p); });
    Item(help, "About", [](Program& p) {
        InfoBox(p,
                std::string("zelko version ") + VersionText + ", a transmission-line field solver",
                "zelko");
    });

    // The check marks follow the program's state, which keys and scripts
    // change as well as the menus.
    for (QMenu* menu : {fields, zoom, rescale_})
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::Mirror);
    // Sets the first check marks before any menu has been opened.
    Mirror();
}

void MainWindow::Mirror() {
    // Replaces the title set in the constructor with the caption the program holds.
    setWindowTitle(QString::fromStdString(prog_.UserMap.WindowCaption));
    rescale_->setEnabled(prog_.UserMap.RescaleEnabled);
    const int mode = static_cast<int>(prog_.Display.Settings.Mode);
    for (int m = 0; m < FieldModeCount; ++m) modeItems_[m]->setChecked(m == mode);
    for (int z = 0; z < ZoomCount; ++z)
        zoomItems_[z]->setChecked(z == prog_.Display.View.ZoomIndex);
    for (int r = 0; r < RescaleCount; ++r)
        rescaleItems_[r]->setChecked(r == prog_.UserMap.RescaleIndex);
    plotCurrents_->setChecked(prog_.Display.Settings.PlotCurrents);
    highIntensity_->setChecked(prog_.Current.HighIntensityOn);
    annotate_->setChecked(prog_.Display.Settings.Annotate);
}

void MainWindow::BuildPanning() {
    // A drag moves the map with the mouse: the pan goes the other way, in
    // image pixels, from where the drag began.
    connect(view_, &MapView::DragStarted, this, [this] {
        // The pan is saved once per drag, and Dragged always gives the distance from the drag's
        // start, so rounding never builds up over many moves.
        dragPanX_ = prog_.Display.View.PanX;
        dragPanY_ = prog_.Display.View.PanY;
    });
    connect(view_, &MapView::Dragged, this, [this](int dx, int dy) {
        // At zoom 2 a drag of 10 screen pixels to the right moves the pan 5 image pixels to the
        // left of where it began.
        const double zoom = prog_.Display.View.ZoomFactor();
        Guarded(prog_, [&] {
            PanViewTo(prog_, dragPanX_ - RoundPixel(dx / zoom), dragPanY_ - RoundPixel(dy / zoom));
        });
    });
    // Only the user's moves pan; MirrorPan sets the bars with their signals blocked.
    connect(panX_, &QScrollBar::valueChanged, this, [this](int x) {
        // Each bar sets only its own axis and keeps the other axis's current pan.
        Guarded(prog_, [&] { PanViewTo(prog_, x, prog_.Display.View.PanY); });
    });
    connect(panY_, &QScrollBar::valueChanged, this, [this](int y) {
        Guarded(prog_, [&] { PanViewTo(prog_, prog_.Display.View.PanX, y); });
    });
}

void MainWindow::MirrorPan() {
    const ViewLayout& view = prog_.Display.View;
    const PanRange limit = PanLimits(view);
    const double zoom = view.ZoomFactor();
    // The range is symmetric about zero; the page step is the visible width or height in image
    // pixels and the single step an eighth of it, e.g. ViewW 600 at zoom 2 gives 300 and 37. The
    // max(1, ...) keeps both steps positive for a tiny view.
    auto mirror = [](QScrollBar* bar, int range, int value, int page) {
        // Blocks the bar's signals only until this call returns.
        const QSignalBlocker quiet(bar);
        bar->setRange(-range, range);
        bar->setPageStep(std::max(1, page));
        bar->setSingleStep(std::max(1, page / 8));
        bar->setValue(value);
        bar->setEnabled(range > 0);
    };
    mirror(panX_, limit.X, view.PanX, RoundPixel(view.ViewW / zoom));
    mirror(panY_, limit.Y, view.PanY, RoundPixel(view.ViewH / zoom));
}

void MainWindow::ShowReadout(const ReadoutLabels& labels) {
    // Both arrays hold six entries in the same order, so index i pairs a label with its part.
    const ReadoutLabel* parts[] = {&labels.M1, &labels.M2, &labels.M3,
                                   &labels.M4, &labels.M5, &labels.Material};
    for (std::size_t i = 0; i < readout_.size(); ++i) {
        readout_[i]->setText(QString::fromStdString(parts[i]->Text));
        readout_[i]->setStyleSheet(ColourStyle(parts[i]->Colour));
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    const int code = KeyCodeOf(event->key(), event->text());
    // Keys the program does not take go to QMainWindow, so they keep their default handling.
    if (code == 0) return QMainWindow::keyPressEvent(event);
    Guarded(prog_, [&] { WindowKey(prog_, code); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A running solve stops at its next check without reporting, and the
    // program ends with its main window, control panel and all.
    prog_.Flags.Closing = true;
    prog_.Flags.StopRequested = true;
    event->accept();
    // Leaves the application's event loop, so app.exec in RunDesktop returns.
    QCoreApplication::quit();
}

void MainWindow::changeEvent(QEvent* event) {
    // While minimised, showing the panel does not bring it to the front.
    if (event->type() == QEvent::WindowStateChange) prog_.Flags.Minimized = isMinimized();
    QMainWindow::changeEvent(event);
}

}  // namespace zelko
