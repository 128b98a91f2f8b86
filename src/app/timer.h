#pragma once
#include <string>

#include "app/program.h"

namespace zelko {

// The 200 ms tick both faces call: countdowns, the pending rebuild (and the
// start-up script on the first one), the elapsed solve time and the expiry
// of the solver's notice. A tick that arrives while an earlier tick's work
// still runs further down the stack does nothing.
void TimerTick(Program& prog);

// Minutes, ":" and two-digit seconds: 187 gives 3:07.
std::string ElapsedText(int seconds);

}  // namespace zelko
