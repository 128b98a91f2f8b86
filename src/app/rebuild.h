#pragma once
// The panel check and the rebuild of the map from the panel.
#include <string>

#include "app/program.h"

namespace zelko {

enum PanelCheck : int {
    PanelValid = 0,
    InvalidGeometry = 1,
    InvalidFrequency = 2,
    InvalidPixelTotal = 3,
    // The panel passed, but its map could not be built (too large for the
    // memory, or drawn past its edge); the build's box said why.
    BuildFailed = 4
};

// A failed panel check and why, as a sentence that names the box and its text.
struct PanelProblem {
    int Check = PanelValid;
    std::string Text;
};

// Reads the panel and checks it for the current map kind: the frequency
// (1e-20 to 1e20 MHz), the pixel total (2 or more) and the dimensions (see
// GeometryProblem).
PanelProblem CheckPanel(Program& prog);
int ValidatePanel(Program& prog);
// The box of a failed check: "Error in dimension: REASON" captioned "Invalid
// geometry", or "Invalid frequency: REASON" or "Invalid pixel total: REASON"
// with no caption; nothing for a valid panel.
void ShowPanelProblem(Program& prog, const PanelProblem& problem);
// The box of a failed check as "CAPTION: TEXT" ("Invalid geometry: Error in
// dimension: The wire diameter 0 in is not larger than 0."), or TEXT alone
// when it has no caption; empty when the panel is valid.
std::string PanelCheckText(Program& prog);
// Rebuilds the map from the panel; returns the panel check, 0 when rebuilt,
// BuildFailed when the build could not finish.
int RebuildFromPanel(Program& prog);
// Rebuilds when the map is stale; true when the panel is invalid or its map
// could not be built, and the command that asked must stop.
bool RebuildIfPending(Program& prog);
// Marks the map stale when the entered pixel width differs from the map's.
void CheckPixelWidthChange(Program& prog);
// Marks the map stale when the frequency box no longer holds the frequency
// the map was prepared at: a user map keeps its scale, so nothing else would
// carry a new frequency to its current solve.
void CheckFrequencyChange(Program& prog);

}  // namespace zelko
