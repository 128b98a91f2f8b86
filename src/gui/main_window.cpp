#include "gui/main_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QVBoxLayout>

#include "app/display_commands.h"
#include "app/exception_handler.h"
#include "app/file_outputs.h"
#include "app/open_map.h"
#include "app/solve_commands.h"
#include "app/timer.h"
#include "app/window_keys.h"
#include "core/ui_helpers.h"
#include "display/view_layout.h"
#include "script/interpreter.h"
#include "script/key_handler.h"

namespace zelko {

namespace {
constexpr int TickMs = 200;

// Virtual-key codes of the keys passed to the handler as special keys.
struct SpecialKey {
    int Qt;
    int Code;
};
constexpr SpecialKey SpecialKeys[] = {
    {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},   {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},   {Qt::Key_Up, 38},       {Qt::Key_Right, 39}, {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
};
constexpr int VkF1 = 112;

QString ColourStyle(std::uint32_t rgb) {
    return QString("color: rgb(%1,%2,%3)").arg(rgb & 0xFF).arg((rgb >> 8) & 0xFF).arg((rgb >> 16) & 0xFF);
}
}  // namespace

int KeyCodeOf(int qtKey, const QString& text) {
    for (const SpecialKey& k : SpecialKeys)
        if (k.Qt == qtKey) return SpecialKeyBase + k.Code;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F11) return SpecialKeyBase + VkF1 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) return '\r';
    if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x7F) return text[0].unicode();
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
    strip->addWidget(status_);
    strip->addSpacing(24);
    for (QLabel*& label : readout_) {
        label = new QLabel(central);
        // The material name stands apart from the position read-out.
        if (&label == &readout_.back()) strip->addSpacing(24);
        strip->addWidget(label);
    }
    strip->addStretch();
    column->addLayout(strip);
    view_ = new MapView(central);
    column->addWidget(view_, 1);
    setCentralWidget(central);
    resize(1000, 700);

    // The engine lays out a client area whose top strip holds the labels;
    // here the strip is a row of its own above the picture.
    connect(view_, &MapView::Resized, this, [this](int w, int h) {
        Guarded(prog_, [&] { LayoutMainView(prog_, w, h + LabelStripHeight); });
    });
    connect(view_, &MapView::MouseMoved, this, [this](int x, int y) {
        Guarded(prog_, [&] { MouseMoved(prog_, x, y); });
    });
    timer_.setInterval(TickMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Guarded(prog_, [&] { TimerTick(prog_); }); });
    BuildMenus();
}

template <class Command>
QAction* MainWindow::Item(QMenu* menu, const QString& caption, Command command,
                          const QKeySequence& shortcut) {
    QAction* action = menu->addAction(caption);
    // Shortcuts are shown only: the keys themselves go through the key
    // handler, as typed keys in every window do.
    if (!shortcut.isEmpty()) action->setShortcut(shortcut), action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, [this, command] { Guarded(prog_, [&] { command(prog_); }); });
    return action;
}

void MainWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    Item(file, "Open...", [](Program& p) {
        if (SolveBusy(p)) return SolveDenied(p);
        const auto path = p.ui.OpenFileDialog(p.ProgDir, "Usermaps (Usermap*.bmp Usermap*.png Usermap*.dib "
                                                          "Usermap*.tif Usermap*.tiff);;all maps (*.bmp *.dib "
                                                          "*.png *.tif *.tiff);;all files (*)");
        if (!path) return p.ui.SystemBeep();
        OpenMapFile(p, *path);
    });
    Item(file, "Save displayed bitmap as...", [](Program& p) { SaveDisplayedImage(p, true); },
         QKeySequence(Qt::Key_F2));
    Item(file, "Run script", [](Program& p) { RunScript(p); }, QKeySequence(Qt::Key_F8));
    Item(file, "Control panel", [](Program& p) { ShowPanel(p, -1); });
    file->addSeparator();
    Item(file, "E&xit", [](Program& p) { p.ui.Terminate(); });

    QMenu* fields = menuBar()->addMenu("F&ields");
    const char* modes[] = {"no fields", "V field", "E field", "D field   εE", "Loss       εEtanδ",
                           "V field lines", "E and V field lines", "E field lines"};
    for (int m = 0; m < 8; ++m)
        Item(fields, QString::fromUtf8(modes[m]),
             [m](Program& p) { SetFieldMode(p, static_cast<FieldMode>(m)); });
    fields->addSeparator();
    Item(fields, "plot currents", [](Program& p) { TogglePlotCurrents(p); });
    Item(fields, "high intensity", [](Program& p) { ToggleHighIntensity(p); });

    QMenu* zoom = menuBar()->addMenu("&Zoom");
    const char* zooms[] = {"25 %", "50 %", "100 %", "200 %", "400 %", "800 %"};
    for (int z = 0; z < 6; ++z) Item(zoom, zooms[z], [z](Program& p) { SetZoom(p, z); });

    QMenu* solve = menuBar()->addMenu("&Solve");
    Item(solve, "Solve fully", [](Program& p) { SolveFully(p); }, QKeySequence(Qt::Key_F4));
    Item(solve, "Solve for L and Rs", [](Program& p) { SolveForLRs(p); }, QKeySequence(Qt::Key_F5));
    Item(solve, "Solve for C and Gp", [](Program& p) { SolveForCGp(p); }, QKeySequence(Qt::Key_F6));

    QMenu* help = menuBar()->addMenu("&Help");
    Item(help, "About", [](Program& p) { p.ui.MessageBox("zelko version 1.03, a transmission-line field solver", "zelko", MsgButtons::Ok); });
}

void MainWindow::ShowReadout(const ReadoutLabels& labels) {
    const ReadoutLabel* parts[] = {&labels.M1, &labels.M2, &labels.M3, &labels.M4, &labels.M5, &labels.Material};
    for (std::size_t i = 0; i < readout_.size(); ++i) {
        readout_[i]->setText(QString::fromStdString(parts[i]->Text));
        readout_[i]->setStyleSheet(ColourStyle(parts[i]->Colour));
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    const int code = KeyCodeOf(event->key(), event->text());
    if (code == 0) return QMainWindow::keyPressEvent(event);
    Guarded(prog_, [&] { WindowKey(prog_, code); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    prog_.Flags.Closing = true;
    prog_.Flags.StopRequested = true;
    event->accept();
}

}  // namespace zelko
