/*
 * Tracks how fast each relaxation cycle shrinks its changes, keeping the last two ratios so the
 * larger can be used.
 */
#include "estatic/relax/cycle_rate.h"

#include <algorithm>
#include <cmath>

namespace zelko {

void RecordCycleChange(CycleRate& rate, double change) {
    rate.PreviousRatio = rate.Ratio;
    // Gives 1 on the first call or a negative change; a change of 0.04 after 1 gives 0.2.
    rate.Ratio = rate.LastChange > 0 && change >= 0 ? std::sqrt(change / rate.LastChange) : 1;
    rate.LastChange = change;
}

double CycleRateContraction(const CycleRate& rate) {
    return std::max(rate.Ratio, rate.PreviousRatio);
}

}  // namespace zelko
