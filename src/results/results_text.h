#pragma once
// The "results" tab: three columns for the L and Rs half, the C and Gp half
// and the combined line parameters, drawn as a draw list.
#include <string>

#include "core/draw_list.h"
#include "map/map_grid.h"
#include "results/result_record.h"

namespace zelko {

// How the tab is drawn: the decimals it adds to each figure's own (one, or
// three when the user asks for more) and the panel's scale.
struct ResultsLook {
    int ExtraDecimals = 1;
    double Scale = 1.0;
};

// The value with `extra` decimals more than its own, and as much wider.
std::string FormatResult(int extra, double value, int width, int decimals);
// Seconds up to a minute, else minutes with one decimal.
std::string RunTimeText(int seconds);
// Paints the results tab into `list` from the results and the map analysis.
void ShowResults(const ResultsLook& look, const MapGrid& map, const ResultRecord& results,
                 DrawList& list);

}  // namespace zelko
