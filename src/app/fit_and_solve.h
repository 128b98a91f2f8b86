#pragma once
// FIT as a command of the program: the PCB line's dimension that gives the
// Target Zo box's impedance (Zdiff for a pair), written into the
// dimension's box in the unit it was typed in, announced as
// "Fit: TRW = 0.282981 mm gives Zo = 50.086 ohm", and then a full solve
// there. Scripts reach it with FIT, the desktop with the PCB tab's button.
#include <string>

#include "app/pcb_fit.h"
#include "app/program.h"

namespace zelko {

// The dimension's keyword: "TRW", "GAP", "SUB", "ABO", "EPS".
const char* FitKeywordOf(PcbFitDimension dimension);

// "" once the value was found and solved at; otherwise why not, with the
// box as it was: a map that is no PCB line, no target, a dimension the line
// does not have, a target out of reach (with the range reached), a stop, a
// trial that could not be solved.
std::string FitAndSolve(Program& prog, PcbFitDimension dimension);

// The tab's "Fit width" button: FIT TRW, its refusal shown in a box.
void PressFitWidth(Program& prog);

}  // namespace zelko
