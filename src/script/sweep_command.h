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
// SWE: a geometric sweep of one panel value with an L and Rs solve per step.
void RunSweepCommand(Program& prog, ScriptRun& run, TokenReader& reader);

}  // namespace zelko
