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

namespace {

// HistoryLength non-zero entries whose mean absolute deviation from the
// latest is below ConvergenceTolerance of it.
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

// The contraction per cycle that C's own history shows, from its changes
// over the last two spans of RecentCycles cycles: their ratio while both go
// the same way and the later is the smaller; 1 while both go the same way
// and the later, larger than `level` per cycle, is not the smaller; 0
// (nothing to tell) otherwise.
double HistoryContraction(const std::array<double, HistoryLength>& h, double level) {
    const double later = h[0] - h[RecentCycles];
    const double earlier = h[RecentCycles] - h[2 * RecentCycles];
    if (later == 0 || earlier == 0 || (later > 0) != (earlier > 0)) return 0;
    if (std::fabs(later) < std::fabs(earlier)) return std::pow(later / earlier, 1.0 / RecentCycles);
    return std::fabs(later) > level * RecentCycles ? 1 : 0;
}

// C turned within the last 2 RecentCycles cycles: it moved one way by more
// than `level` in a single cycle and the other way by more than `rounding`.
bool TurnedRecently(const std::array<double, HistoryLength>& h, double level, double rounding) {
    double up = 0, down = 0;
    for (int i = 0; i < 2 * RecentCycles; ++i) {
        const double d = h[i] - h[i + 1];
        up = std::max(up, d);
        down = std::max(down, -d);
    }
    return (up > level && down > rounding) || (down > level && up > rounding);
}

// The change of C per cycle that would by itself leave it ExtrapolatedTolerance
// away for a contraction g per cycle.
double TellingChange(double latest, double g) {
    return g > 0 ? ExtrapolatedTolerance * latest * (1 - g) / g : HUGE_VAL;
}

// The distance still to go as a fraction of the latest value for a
// contraction g per cycle, or a negative number when the history is not
// full, g is not below 1 or C turned within the history.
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
    // The sweeps' rate is that of the potentials' slowest mode at large; a
    // mode that moves C more than the potentials (the far field of an open
    // map) can be slower still, and then C's history shows it.
    const double g = std::max(contraction, HistoryContraction(h, TellingChange(h[0], contraction)));
    if (!(g < 1)) return -1;
    // Two modes of opposite sign make C turn: near the turn its changes say
    // nothing of the slower mode, until that mode has shown its own rate.
    if (TurnedRecently(h, TellingChange(h[0], g), RoundingLevel * h[0])) return -1;
    return change * g / (1 - g) / h[0];
}

bool ExtrapolationConverged(const ConvergenceState& state, double contraction) {
    if (!state.CHistoryIsC) return false;
    const double distance = ExtrapolatedDistance(state, contraction);
    return distance >= 0 && distance < ExtrapolatedTolerance && HistorySettled(state);
}

}  // namespace

bool FastConverged(const ConvergenceState& state, double contraction) {
    const auto& h = state.CHistory;
    if (!state.CHistoryIsC || h[0] == 0 || h[1] == 0 || h[2] == 0) return false;
    const double last = std::fabs(h[0] - h[1]), before = std::fabs(h[1] - h[2]);
    if (std::max(last, before) <= RoundingLevel * h[0]) return true;
    if (!(contraction >= 0 && contraction < FastContraction))
        return ExtrapolationConverged(state, contraction);
    const double g = contraction;
    // The change before last, shrunk twice, must also be small: one small
    // change alone may be C passing a turn.
    const double distance = std::max(last * g, before * g * g) / (1 - g);
    return distance < ExtrapolatedTolerance * h[0];
}

void ReportValue(CgpHook& hook, ConvergenceState& state, const MapGrid& map, double value,
                 std::uint32_t cycles) {
    RecordValue(state, value);
    hook.Progress({state, value, cycles, map});
}

}  // namespace zelko
