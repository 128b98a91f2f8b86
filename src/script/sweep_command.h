#pragma once
#include <string>

#include "app/program.h"
#include "support/token_reader.h"

namespace zelko {

struct ScriptRun;

// The panel box a sweep may step, by its keyword; null for any other word.
EditBox* SweepableBox(PanelModel& panel, const std::string& keyword);
// The text a sweep step writes into its box: v with 10 decimals, cut to 11
// characters, then the unit word. The pixel-total box takes whole numbers.
std::string SweepStepText(double v, const std::string& unit, bool integerBox);
// Value of step `step` (0 for the first) of a sweep from `start` with
// `perDecade` steps a decade. A step a whole number of decades from the start
// is the start's own decimal moved by that many places, exact as typed (1 MHz
// gives 10 and 100 MHz, not 99999.99999 MHz after twenty steps); the others
// are start * 10^(step / perDecade), each computed afresh rather than
// multiplied up step by step, whose rounding would grow with the steps.
double SweepPoint(double start, int step, double perDecade);
// SWE: a geometric sweep of one panel value with an L and Rs solve per step.
void RunSweepCommand(Program& prog, ScriptRun& run, TokenReader& reader);

}  // namespace zelko
