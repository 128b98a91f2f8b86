#include "gui/desktop_face.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>

#include "app/exception_handler.h"
#include "app/refresh_display.h"
#include "app/startup.h"
#include "gui/control_panel.h"
#include "gui/main_window.h"
#include "gui/qt_ui.h"

namespace zelko {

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
    window.setGeometry(screen.x() + (screen.width() - 620) / 2, screen.y(), 621, 475);
    window.show();
    panel.move(screen.x() + (screen.width() - 621) / 2,
               screen.y() + std::min(screen.height() - 252 - 30, 475));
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
