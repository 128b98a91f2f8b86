#include "estatic/convergence.h"

#include <algorithm>
#include <cmath>

#include "estatic/cgp_hook.h"

namespace zelko {

void RecordValue(ConvergenceState& state, double value) {
    auto& h = state.CHistory;
    if (value == 0) {
        state.CHistoryIsC = true;
        h.fill(0.0);
    } else if (value > 0) {
        std::copy_backward(h.begin(), h.end() - 1, h.end());
        h[0] = value;
    }
}

bool HistorySettled(const ConvergenceState& state) {
    const auto& h = state.CHistory;
    const double latest = h[0];
    int n = 0;
    double deviation = 0;
    for (double v : h) {
        if (v == 0) continue;
        ++n;
        deviation += std::fabs(v - latest);
    }
    return n == HistoryLength && deviation / (latest * HistoryLength) < ConvergenceTolerance;
}

bool Converged(const ConvergenceState& state) {
    return state.CHistoryIsC && HistorySettled(state);
}

double ExtrapolatedDistance(const ConvergenceState& state, double contraction) {
    const auto& h = state.CHistory;
    for (double v : h)
        if (v == 0) return -1;
    double change = 0;
    for (int i = 0; i < RecentCycles; ++i) change = std::max(change, std::fabs(h[i] - h[i + 1]));
    // Changes at the level of rounding: the sweeps have nothing left to do,
    // and their own rate can no longer be measured.
    if (change <= RoundingLevel * h[0]) return 0;
    if (!(contraction >= 0 && contraction < 1)) return -1;
    return change * contraction / (1 - contraction) / h[0];
}

bool ExtrapolationConverged(const ConvergenceState& state, double contraction) {
    if (!state.CHistoryIsC) return false;
    const double distance = ExtrapolatedDistance(state, contraction);
    return distance >= 0 && distance < ExtrapolatedTolerance && HistorySettled(state);
}

void ReportValue(CgpHook& hook, ConvergenceState& state, const MapGrid& map, double value,
                 std::uint32_t cycles) {
    RecordValue(state, value);
    hook.Progress({state, value, cycles, map});
}

}  // namespace zelko
