#pragma once
// The cursor read-out: which map pixel and which solver node lie under the
// mouse, the potential there, and the material's name.
#include "core/readout_labels.h"
#include "display/display_state.h"
#include "estatic/grids.h"
#include "map/colour_table.h"
#include "map/map_grid.h"

namespace zelko {

struct CursorPosition {
    int MapX = 0, MapY = 0;    // map pixel under the cursor
    int CoreX = 0, CoreY = 0;  // core node under (or, magnified, nearest to) the cursor
};

// From a mouse position in picture pixels. Above 100 % the node read-out
// refers to the node nearest the cursor (an offset of half an image pixel),
// the map read-out to the pixel under it; with the debug overlay the other
// way round, since that overlay draws nodes as pixels.
CursorPosition CursorAt(const ViewLayout& view, const MapGrid& map, const EstaticGrids& g,
                        int mouseX, int mouseY, bool debugOverlay);

struct PotentialReading {
    double Volts = 0;
    int ApronIndex = -1;  // the apron node of the look-up; -1 when the core was used
};

// The potential at core coordinates (x, y): the node's own inside the core
// (its border excluded unless `anywhereInCore`), else interpolated in the
// apron cell that holds the point, else 0.
PotentialReading PotentialAt(const EstaticGrids& g, int x, int y, bool anywhereInCore);

struct ReadoutInputs {
    int MouseX = 0, MouseY = 0;
    bool PotentialsValid = false;
    bool DebugOverlay = false;        // see CursorAt
    bool LineFunctionView = false;    // show the field-line function
    bool ReadAnywhereInCore = false;  // see PotentialAt
};

// The texts and colours of LabelM1 ... LabelM5 and Label3.
ReadoutLabels ComputeReadout(const DisplayState& state, const MapGrid& map, const EstaticGrids& g,
                             const ColourTable& table, const ReadoutInputs& in);

// Name of palette entry w: its standard colour's name, or "unnamed w".
std::string MaterialName(const MapGrid& map, const ColourTable& table, int w);

}  // namespace zelko
