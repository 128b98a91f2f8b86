#pragma once
// FIT keyword: the PCB line's dimension that gives the target impedance in
// the TAR box, written into the dimension's box, followed by a full solve
// there. A target out of reach, a stop or a trial that cannot be solved
// fails the line and leaves the box as it was.
#include "app/program.h"
#include "script/script_commands.h"
#include "support/token_reader.h"

namespace zelko {

void FitCommand(Program& prog, ScriptRun& run, TokenReader& reader);

}  // namespace zelko
