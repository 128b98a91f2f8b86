#pragma once
// Redraws the results tab from the latest results, with the decimals the
// user asked for (option switch 29: three more instead of one) at the
// panel's scale.
#include "app/program.h"

namespace zelko {

void RedrawResults(Program& prog);

}  // namespace zelko
