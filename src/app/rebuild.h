#pragma once
// The panel check and the rebuild of the map from the panel.
#include <string>

#include "app/program.h"

namespace zelko {

enum PanelCheck : int {
    PanelValid = 0,
    InvalidGeometry = 1,
    InvalidFrequency = 2,
    InvalidPixelTotal = 3
};

// Reads the panel and checks it for the current map kind.
int ValidatePanel(Program& prog);
// The box of a failed check as "CAPTION: TEXT" ("Invalid geometry: Error in
// dimension", "Invalid frequency"); empty for PanelValid.
std::string PanelCheckText(int check);
// Rebuilds the map from the panel; returns the panel check, 0 when rebuilt.
int RebuildFromPanel(Program& prog);
// Rebuilds when the map is stale; true when the panel is invalid.
bool RebuildIfPending(Program& prog);
// Marks the map stale when the entered pixel width differs from the map's.
void CheckPixelWidthChange(Program& prog);
// Marks the map stale when the frequency box no longer holds the frequency
// the map was prepared at: a user map keeps its scale, so nothing else would
// carry a new frequency to its current solve.
void CheckFrequencyChange(Program& prog);

}  // namespace zelko
