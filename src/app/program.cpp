#include "app/program.h"

namespace zelko {

Program::Program(Ui& ui) : Core(ui) {}

}  // namespace zelko
