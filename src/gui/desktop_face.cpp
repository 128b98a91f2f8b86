#include "gui/desktop_face.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>

#include "app/exception_handler.h"
#include "app/panel_scale.h"
#include "app/refresh_display.h"
#include "app/startup.h"
#include "gui/control_panel.h"
#include "gui/main_window.h"
#include "gui/qt_ui.h"

namespace zelko {

namespace {
// The windows were drawn for a 1024 x 768 screen: the main window 621 x 475
// at the top, centred, the control panel (621 x 212 at scale 1) below it.
// A larger screen gets both in the same proportions, scaled to its size.
constexpr int DesignScreenWidth = 1024, DesignScreenHeight = 768;
constexpr int MainWidth = 621, MainHeight = 475;

double WindowScale(const QRect& screen) {
    const double k = std::min(double(screen.width()) / DesignScreenWidth,
                              double(screen.height()) / DesignScreenHeight);
    return std::max(1.0, k);
}
}  // namespace

int RunDesktop(int& argc, char** argv, ImageCodec& codec) {
    QApplication app(argc, argv);
    QtUi ui;
    Program prog(ui);
    prog.Codec = &codec;
    MainWindow window(prog);
    ControlPanel panel(prog);
    ui.Attach(&window, &panel);
    Guarded(prog, [&] { StartProgram(prog, ProcessStartOptions()); });
    // The main window at the top, centred; the panel below it.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const double k = WindowScale(screen);
    const int width = static_cast<int>(MainWidth * k), height = static_cast<int>(MainHeight * k);
    Guarded(prog, [&] {
        prog.PanelScale = k;
        RelayoutPanel(prog);
    });
    window.setGeometry(screen.x() + (screen.width() - width) / 2, screen.y(), width, height);
    window.show();
    const int below = window.frameGeometry().bottom() + 1;
    panel.move(screen.x() + (screen.width() - panel.frameGeometry().width()) / 2,
               std::min(below, screen.bottom() - panel.frameGeometry().height()));
    panel.show();
    // Coming back to the program leaves the keys to the key handler.
    QObject::connect(&app, &QGuiApplication::applicationStateChanged,
                     [&prog](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive)
                             prog.Timer.DefocusCountdown = RepaintDelayTicks;
                     });
    panel.Mirror();
    window.StartTimer();
    if (ui.TerminateRequested()) return 0;
    return app.exec();
}

}  // namespace zelko
