#include "gui/desktop_face.h"

#include <QApplication>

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
    window.show();
    panel.move(window.x() + window.width() + 8, window.y());
    panel.show();
    panel.Mirror();
    window.StartTimer();
    if (ui.TerminateRequested()) return 0;
    return app.exec();
}

}  // namespace zelko
