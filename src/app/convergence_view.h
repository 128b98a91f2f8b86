#pragma once
// The converging tab's read-outs of a C and Gp run: the latest value of the
// history (Label24), the floating conductors' potentials (Label40) and the
// convergence graph.
#include <cstdint>
#include <string>

#include "core/draw_list.h"
#include "core/panel.h"
#include "estatic/convergence.h"
#include "map/map_grid.h"

namespace zelko {

// The graph: 350 x 108 units; the history runs from the right edge leftwards.
constexpr int GraphWidth = 350;
constexpr int GraphHeight = 108;
constexpr std::uint32_t GraphBackground = 15790320;
constexpr std::uint32_t GraphRed = 0x0000FF;    // gain 100: +-0.02 % full scale
constexpr std::uint32_t GraphBlack = 0x000000;  // gain 1: +-2 % full scale

// After the history took `value`: 0 (a new history) empties both labels; a
// positive value is shown in Label24 (in pF, or as an offset "Vo" when the
// history follows Vo) and the floating potentials, when there are any, in
// Label40; a negative value changes neither. The graph is redrawn each time.
void ShowConvergence(PanelModel& panel, DrawList& graph, const ConvergenceState& history,
                     double value, const MapGrid& map);

// "Float: 0.012 -0.250  volts": the potential of every floating palette
// entry from the highest index down, cut to 32 characters before the unit;
// empty when the map has none.
std::string FloatLabel(const MapGrid& map);

// Redraws the graph from the history: a red curve at gain 100, then a black
// one at gain 1, each segment drawn only between two non-zero entries.
void DrawHistoryGraph(const ConvergenceState& history, DrawList& graph);

}  // namespace zelko
