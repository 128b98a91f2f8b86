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

// The graph: 350 x 108 units, its texts laid out for a font 9 units tall.
// The plot inside has the latest value on its centre line at the right edge
// and the older values leftwards, one relaxation cycle per history entry.
constexpr int GraphWidth = 350;
constexpr int GraphHeight = 108;
constexpr int GraphFontUnits = 9;
constexpr std::uint32_t GraphBackground = 15790320;
constexpr std::uint32_t GraphRed = 0x0000FF;    // gain 100: +-0.02 % full scale
constexpr std::uint32_t GraphBlack = 0x000000;  // gain 1: +-2 % full scale

// After the history took `value`: 0 (a new history) empties both labels; a
// positive value is shown in Label24 (in pF, or as an offset "Vo" when the
// history follows Vo) and the floating potentials, when there are any, in
// Label40; a negative value changes neither. The graph is redrawn each time.
// `cycles` is the relaxation cycle that gave the latest value.
void ShowConvergence(PanelModel& panel, DrawList& graph, const ConvergenceState& history,
                     double value, std::uint32_t cycles, const MapGrid& map);

// "Float: 0.012 -0.250  volts": the potential of every floating palette
// entry from the highest index down, cut to 32 characters before the unit;
// empty when the map has none.
std::string FloatLabel(const MapGrid& map);

// Redraws the graph from the history: a red curve at gain 100, then a black
// one at gain 1, each segment drawn only between two non-zero entries, over
// the axes. The left scale (black) and the right one (red) give each level
// as a deviation from the latest value; the ticks along the bottom number
// the cycles every ten (a history of the offset Vo, which the prediction
// corrects in steps rather than cycles, counts its entries back instead);
// the row above states the latest value, the cycle count and the key. An
// empty history leaves the graph blank.
void DrawHistoryGraph(const ConvergenceState& history, std::uint32_t cycles, DrawList& graph);

}  // namespace zelko
