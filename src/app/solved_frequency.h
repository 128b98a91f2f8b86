#pragma once
// The frequencies a solve ran at, in the digits the user typed them.
#include "app/program.h"

namespace zelko {

// Hz from MHz, by moving the decimal point.
double HertzOf(double mhz);
// The frequency in MHz the latest current solve ran at.
double SolvedMHz(const Program& prog);

}  // namespace zelko
