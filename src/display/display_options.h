#pragma once
// What the control layer tells the display for one redraw. The display never
// reads the panel or the switches itself: every choice that changes the
// picture arrives here by value.
#include <array>

#include "display/legend_values.h"

namespace zelko {

// The Fields menu, in menu order.
enum class FieldMode : int {
    None = 0,            // the map only
    V = 1,               // potential: magenta below 0 V, cyan above
    E = 2,               // field strength in grey
    D = 3,               // displacement (permittivity times E) in grey
    Loss = 4,            // permittivity times loss tangent times E, in grey
    Equipotentials = 5,  // level lines of V
    BothLines = 6,       // level lines of V and field lines of E
    FieldLines = 7,      // field lines of E
};
constexpr int FieldModeCount = 8;

constexpr bool DrawsEquipotentials(FieldMode m) {
    return m == FieldMode::Equipotentials || m == FieldMode::BothLines;
}
constexpr bool DrawsFieldLines(FieldMode m) {
    return m == FieldMode::BothLines || m == FieldMode::FieldLines;
}
constexpr bool DrawsFieldStrength(FieldMode m) {
    return m == FieldMode::E || m == FieldMode::D || m == FieldMode::Loss;
}

// Line levels per volt for LineDensity 1..9.
constexpr int MinLineDensity = 1;
constexpr int MaxLineDensity = 9;
constexpr int DefaultLineDensity = 4;
constexpr std::array<int, MaxLineDensity + 1> LevelsPerVolt{0, 8, 12, 16, 24, 32, 48, 64, 96, 128};

// The user's choices that persist between redraws; kept by the display state
// and changed by the Fields menu and the keys.
struct DisplaySettings {
    FieldMode Mode = FieldMode::Equipotentials;
    int LineDensity = DefaultLineDensity;
    bool PlotCurrents = true;  // the menu item is checked in a new window
    // Outlines, legend and scale bar over the picture and in saved pictures.
    bool Annotate = true;
};

struct DisplayOptions {
    FieldMode Mode = FieldMode::Equipotentials;
    int LineDensity = DefaultLineDensity;
    bool HighIntensity = false;  // square-root brightness
    // The conductors show their current density colours: plot currents is
    // on and an L and Rs solve has completed.
    bool ShowCurrents = false;
    // Developer views, all off in normal use.
    bool DebugOverlay = false;        // node classes, surfaces and conductor box over the map
    bool ApronMarks = false;          // every apron node's position marked
    bool ColourWheel = false;         // the field-line function in hues instead of grey
    bool LineFunctionView = false;    // the field-line function itself, painted under the lines
    bool ReadAnywhereInCore = false;  // the read-out takes the core's border nodes from the core
    // Outlines of the materials, the legend and the scale bar over the
    // picture, the scale bar in `MapUnit` (the unit the pixel width is typed in).
    bool Annotate = false;
    LengthUnit MapUnit;
    // Paint the whole image, not only the part the view shows (the export).
    bool FullImage = false;
    int Threads = 1;
};

}  // namespace zelko
