#pragma once
// Files written on request (script lines VMA, JMA, SAV and their keys). A
// file that cannot be written is reported with its reason and sets ErrorFlag.
#include "app/program.h"

namespace zelko {

// The potentials of the last C and Gp solve: name + " Cvolts.txt".
void WriteVoltageDump(Program& prog);
// The current in every conductor pixel of the last L and Rs solve.
void WriteCurrentsFile(Program& prog);
// The whole display image as a picture file named after the field mode and
// the map ('Vlines Default.bmp'), in the format of the map file's extension:
// with `ask` where the save dialog says (nothing when it is cancelled),
// otherwise at once into SaveFolder.
void SaveDisplayedImage(Program& prog, bool ask);

}  // namespace zelko
