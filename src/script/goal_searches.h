#pragma once
// The two goal searches, started by keys (& G, & K): they fit the L and Rs
// solver's surface constants of one letter (the last letter of the map
// name, A to F) to measured series resistances in "target X.txt", by a
// secant search on the solver's own resistance.
#include "app/program.h"

namespace zelko {

// & G: per target frequency, the skin correction that makes the computed
// resistance equal the target; one comma-separated line "Function X.txt"
// of 29 values, each cut to 0.1 .. 2.
void FunctionSearch(Program& prog);

// & K: the depth factor that makes the computed resistance at 10 GHz equal
// the last target value; the result is shown in the name box.
void TargetSearch(Program& prog);

}  // namespace zelko
