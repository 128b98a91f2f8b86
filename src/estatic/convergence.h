#pragma once
// The capacitance history of a run: the value labels, the convergence graph
// of the "converging" tab and the test that ends a run once C has settled.
#include <array>

#include "core/core.h"
#include "core/draw_list.h"
#include "map/map_grid.h"

namespace zelko {

constexpr int HistoryLength = 70;
// A run has settled when the mean absolute deviation of the last 70 values
// from the latest is below this fraction of it.
constexpr double ConvergenceTolerance = 9e-5;

// The graph: 350 x 108 units; the history runs from the right edge leftwards.
constexpr int GraphWidth = 350;
constexpr int GraphHeight = 108;
constexpr std::uint32_t GraphBackground = 15790320;
constexpr std::uint32_t GraphRed = 0x0000FF;    // gain 100: +-0.02 % full scale
constexpr std::uint32_t GraphBlack = 0x000000;  // gain 1: +-2 % full scale

struct ConvergenceState {
    // Entry 0 is the latest value, the others older in order of age; 0 means
    // the entry holds no value yet.
    std::array<double, HistoryLength> CHistory{};
    // The values are capacitances (shown in pF, and tested for convergence)
    // rather than offset voltages of the field prediction.
    bool CHistoryIsC = true;
    DrawList Graph;
};

// Value 0 starts a new history (empties it and the labels). A positive value
// is shown in Label24 and pushed into the history, and the floating
// potentials are shown in Label40; a negative value changes neither. Then the
// graph is redrawn and, unless "Unending run" is checked, a settled history
// of capacitances sets StopRequested. Messages are processed at the end.
void ShowProgress(Core& core, const MapGrid& map, ConvergenceState& state, double value);

// The convergence test alone: 70 non-zero entries whose mean absolute
// deviation from the latest is below ConvergenceTolerance of it.
bool HistorySettled(const ConvergenceState& state);

// Redraws the graph from the history: a red curve at gain 100, then a black
// one at gain 1, each segment drawn only between two non-zero entries.
void DrawHistoryGraph(ConvergenceState& state);

}  // namespace zelko
