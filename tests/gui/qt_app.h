#pragma once
// The one QApplication of the widget tests, made on first use.
#include <QApplication>

namespace zelko::test {

inline QApplication& App() {
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at process exit Qt's own statics may already be gone.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace zelko::test
