#pragma once
// The capacitance history of a run and the test that ends a run once C has
// settled. During a three-conductor prediction the same history follows the
// offset Vo instead.
#include <array>
#include <cstdint>

#include "map/map_grid.h"

namespace zelko {

class CgpHook;

constexpr int HistoryLength = 70;
// A run has settled when the mean absolute deviation of the last 70 values
// from the latest is below this fraction of it.
constexpr double ConvergenceTolerance = 9e-5;

struct ConvergenceState {
    // Entry 0 is the latest value, the others older in order of age; 0 means
    // the entry holds no value yet.
    std::array<double, HistoryLength> CHistory{};
    // The values are capacitances (in F/m, tested for convergence) rather
    // than offset voltages of the field prediction.
    bool CHistoryIsC = true;
};

// Value 0 starts a new history of capacitances (every entry 0); a positive
// value is pushed in as the latest; a negative value changes nothing.
void RecordValue(ConvergenceState& state, double value);

// The convergence test alone: 70 non-zero entries whose mean absolute
// deviation from the latest is below ConvergenceTolerance of it.
bool HistorySettled(const ConvergenceState& state);

// A run of capacitances whose history has settled: the run has converged.
bool Converged(const ConvergenceState& state);

// The accelerated relaxation brings its error down by a steady factor g per
// cycle, which the solve measures from the changes of its sweeps, and which
// C's own history may show to be slower still. The distance of C still to
// go is then at most about the largest change of C over the last
// RecentCycles cycles times g / (1 - g); while C's recent history shows a
// turn, no distance is told. Its run has
// converged once that distance is below ExtrapolatedTolerance of C and the
// history has settled as the classic test asks. The aim is C within 1e-4 of
// the grid's answer; the tolerance keeps a margin of three for a rate that
// the last checks overrate.
constexpr double ExtrapolatedTolerance = 3e-5;
// Relative changes of C this small are rounding: the run has arrived.
constexpr double RoundingLevel = 1e-13;
constexpr int RecentCycles = 10;

// The distance still to go as a fraction of the latest value for a
// contraction g per cycle, or a negative number when the history is not
// full, g is not below 1 or C turned within the history.
double ExtrapolatedDistance(const ConvergenceState& state, double contraction);
bool ExtrapolationConverged(const ConvergenceState& state, double contraction);

// A scheme whose every cycle shrinks the error by FastContraction or more
// needs no long history: C's last two changes, carried on at that rate,
// tell the distance still to go, and below ExtrapolatedTolerance of C the
// run has converged. A slower contraction leaves the decision to
// ExtrapolationConverged.
constexpr double FastContraction = 0.6;
bool FastConverged(const ConvergenceState& state, double contraction);

// Records the value and hands it to the hook's Progress with the cycles
// done so far and the map (for the floating conductors' potentials).
void ReportValue(CgpHook& hook, ConvergenceState& state, const MapGrid& map, double value,
                 std::uint32_t cycles);

}  // namespace zelko
