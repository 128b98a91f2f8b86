#pragma once
// The "materials" tab of the control panel as a model: a grid of colour
// swatches (the current map's palette, or the whole colour table), the
// selected entry's name, colour and constants, and the edits the user makes
// to its class and constants.
#include "core/core.h"
#include "core/draw_list.h"
#include "map/colour_table.h"
#include "map/map_grid.h"

namespace zelko {

struct MaterialsTab {
    int Selected = 0;               // swatch number of the selected entry
    bool ShowConductivity = false;  // the rho/sigma button's state
    bool Repainting = false;        // set while the tab writes its own controls
    DrawList Swatches;              // Image1 of the tab
};

constexpr int SwatchLimit = 70;  // 5 rows of 14
// The swatch image (and the panel's other drawn images) in base units.
constexpr int PanelImageWidth = 350;
constexpr int PanelImageHeight = 101;

// Repaints the tab from the palette or, with "Show all standard colors"
// checked, from the colour table.
void ShowMaterials(Core& core, MaterialsTab& tab, const MapGrid& map, const ColourTable& table);

// A click at (x, y) on the swatch image, in panel pixels: commits a pending
// edit, selects the swatch under the point and repaints.
void SelectSwatchAt(Core& core, MaterialsTab& tab, MapGrid& map, ColourTable& table, int x, int y);

// The class radio buttons: writes the code (1, 0, -1, 2 or 6) into the
// selected entry and marks the map stale.
void SetSelectedCode(Core& core, MaterialsTab& tab, MapGrid& map, ColourTable& table, int code);

// Writes the edited value boxes back into the selected entry. Boxes still
// showing the stored value are not read, so that browsing the swatches does
// not round the constants to the shown decimals.
void CommitMaterialEdit(Core& core, MaterialsTab& tab, MapGrid& map, ColourTable& table);

// The rho/sigma button: commits a pending edit, then switches the resistivity
// box between resistivity and conductivity.
void ToggleRhoSigma(Core& core, MaterialsTab& tab, MapGrid& map, ColourTable& table);

// "Show all standard colors" was clicked: back to entry 0 of the new mode.
void ShowStandardColorsChanged(Core& core, MaterialsTab& tab, const MapGrid& map,
                               const ColourTable& table);

}  // namespace zelko
