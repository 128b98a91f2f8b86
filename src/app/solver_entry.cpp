#include "app/solver_entry.h"

namespace zelko {

// Neither solver is part of this build yet: a solve ends without results,
// which the result steps report as a failed line.
void SolveLRs(Program&) {}
void SolveCGp(Program&) {}

}  // namespace zelko
