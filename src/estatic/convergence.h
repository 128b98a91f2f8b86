#pragma once
// The capacitance history of a run and the tests that end a run once C has
// converged. During a three-conductor prediction the same history follows
// the offset Vo instead.
#include <array>
#include <cstdint>

#include "map/map_grid.h"

namespace zelko {

class CgpHook;

// The values the history keeps, and the converging graph shows.
constexpr int HistoryLength = 70;
// A full history has settled when the mean absolute deviation of its values
// from the latest is below this fraction of it (the stop of slow cycles).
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

// The stop of a run. The relaxation brings its error down by a steady
// factor g per cycle, which the solve measures from the changes of its sweeps
// (relax/cycle_rate.h). When every cycle shrinks the error to below FastContraction
// of itself, C's last two changes carried on at that rate tell the distance
// still to go, and the run has converged once it is below
// ExtrapolatedTolerance of C. The aim is C within 1e-4 of the grid's answer;
// the tolerance keeps a margin of three for a rate that the last cycles
// overrate.
//
// Slower cycles (or none measured yet) need a long history, as C's own
// history may show a mode slower still: the distance is then at most about
// the largest change of C over the last RecentCycles cycles times
// g / (1 - g), with g the slower of the cycles' rate and the one C shows;
// while C's recent history shows a turn, no distance is told. The run has
// converged once that distance is below ExtrapolatedTolerance of C and the
// whole history (HistoryLength values) has settled within
// ConvergenceTolerance. Either way, changes of C at the level of rounding
// end a run.
constexpr double FastContraction = 0.6;
constexpr double ExtrapolatedTolerance = 3e-5;
// Relative changes of C this small are rounding: the run has arrived.
constexpr double RoundingLevel = 1e-13;
constexpr int RecentCycles = 10;
bool FastConverged(const ConvergenceState& state, double contraction);

// Records the value and hands it to the hook's Progress with the cycles
// done so far and the map (for the floating conductors' potentials).
void ReportValue(CgpHook& hook, ConvergenceState& state, const MapGrid& map, double value,
                 std::uint32_t cycles);

}  // namespace zelko
