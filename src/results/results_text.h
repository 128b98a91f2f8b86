#pragma once
// The "results" tab: three columns for the L and Rs half, the C and Gp half
// and the combined line parameters, drawn as a draw list.
#include <string>

#include "core/core.h"
#include "core/draw_list.h"
#include "map/map_grid.h"
#include "results/result_record.h"

namespace zelko {

// The value with one extra decimal on the panel, three with option switch 29.
std::string FormatResult(const OptionSwitches& switches, double value, int width, int decimals);
// Seconds up to a minute, else minutes with one decimal.
std::string RunTimeText(int seconds);
// Paints the results tab into `list` from the results and the map analysis.
void ShowResults(const Core& core, const MapGrid& map, const ResultRecord& results, DrawList& list);

}  // namespace zelko
