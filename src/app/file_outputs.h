#pragma once
// Files written on request (script lines VMA, JMA, SAV and their keys).
#include "app/program.h"

namespace zelko {

// The potentials of the last C and Gp solve: name + " Cvolts.txt".
void WriteVoltageDump(Program& prog);
// The current in every conductor pixel of the last L and Rs solve.
void WriteCurrentsFile(Program& prog);
// The displayed image under its default name.
void SaveDisplayedImage(Program& prog);

}  // namespace zelko
