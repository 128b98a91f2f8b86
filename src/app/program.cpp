#include "app/program.h"

#include "app/refresh_display.h"

namespace zelko {

Program::Program(Ui& ui) : Core(ui) {
    // Every part of the engine asks for a redraw through Core; this is it.
    RefreshDisplay = [this] { zelko::RefreshDisplay(*this); };
}

}  // namespace zelko
