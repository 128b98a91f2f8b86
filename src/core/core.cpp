/*
 * Constructs Core with a steady-clock seconds source and a no-op display refresh until one is
 * wired.
 */
#include "core/core.h"

#include <chrono>

namespace zelko {

namespace {
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Core::Core(Ui& ui_) : ui(ui_), Clock(SteadySeconds), RefreshDisplay([] {}) {}

}  // namespace zelko
