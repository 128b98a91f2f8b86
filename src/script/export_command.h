#pragma once
// EXP keyword: writes the line's model to the file named, in the format its
// extension picks. A model the solves so far cannot make, or a file that
// cannot be written, fails the line.
#include "app/program.h"
#include "support/token_reader.h"

namespace zelko {

void ExportCommand(Program& prog, TokenReader& reader);

}  // namespace zelko
