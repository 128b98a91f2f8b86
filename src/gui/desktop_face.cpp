#include "gui/desktop_face.h"

#include <QApplication>

#include "app/exception_handler.h"
#include "app/refresh_display.h"
#include "app/startup.h"
#include "gui/main_window.h"
#include "gui/qt_ui.h"

namespace zelko {

int RunDesktop(int& argc, char** argv, ImageCodec& codec) {
    QApplication app(argc, argv);
    QtUi ui;
    Program prog(ui);
    prog.Codec = &codec;
    MainWindow window(prog);
    ui.Attach(&window);
    Guarded(prog, [&] { StartProgram(prog, ProcessStartOptions()); });
    window.show();
    window.StartTimer();
    if (ui.TerminateRequested()) return 0;
    return app.exec();
}

}  // namespace zelko
