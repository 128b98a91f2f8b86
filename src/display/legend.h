#pragma once
// The legend drawn beside a field picture: the mode's name, a colour bar
// with values and units in the shaded modes, what the lines mean in the
// line modes, and, while the conductors show their currents, how to read
// those colours and which ring stands for which potential. Its content is
// worked out by value (LegendFor) and then drawn (DrawLegend), so the
// figures can be checked without pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "display/display_options.h"
#include "display/display_state.h"
#include "display/legend_values.h"
#include "display/rgb_canvas.h"

namespace zelko {

struct LegendInputs {
    FieldMode Mode = FieldMode::None;  // the overlay actually drawn
    bool HighIntensity = false;
    FieldScale Strength;        // modes 2 to 4, in grid units
    double PixelWidth = 0;      // metres; 0 when the map has no scale
    int LevelsPerVolt = 24;     // line modes
    bool ShowCurrents = false;  // conductors in their current colours
    bool Conductors[4] = {};    // +1 V, 0 V, -1 V and floating conductors are on the map
};

struct BarTick {
    double Value = 0;  // in the bar's unit
    std::string Text;
};

// A vertical bar: value Bottom at its foot, Top at its head, linear between;
// each position takes the colour the picture gives that value.
struct ColourBar {
    bool Shown = false;
    FieldMode Mode = FieldMode::None;
    bool HighIntensity = false;
    double Bottom = 0, Top = 0;  // in the unit
    std::vector<BarTick> Ticks;
    std::string Unit;

    // The picture's colour of a value (the mode's colour rule).
    std::uint32_t ColourOf(double value) const;
    // 0 at the foot, 1 at the head.
    double Fraction(double value) const;
};

struct RingKey {
    std::uint32_t Colour = 0;
    std::string Text;  // "+1 V", "0 V", "-1 V", "floating"
};

struct Legend {
    std::string Title;
    std::vector<std::string> Notes;  // under the title
    ColourBar Bar;
    std::vector<std::string> BarNotes;  // under the bar: saturation and peak
    bool Currents = false;
    std::vector<RingKey> Rings;
};

Legend LegendFor(const LegendInputs& in);

// The physical unit and factor of a field mode's strength: grid units times
// the factor give the value in the unit (V/m, C/m², or V/px without a scale).
struct StrengthUnit {
    double Factor = 1;
    std::string Unit;
};
StrengthUnit StrengthUnitOf(FieldMode mode, double pixelWidth);

// The colour the current picture gives phase `degrees` at full strength.
std::uint32_t PhaseColour(double degrees);

// Draws the legend in a box against the canvas's top-right corner; returns
// the box's width (0 when nothing was drawn).
int DrawLegend(const RgbCanvas& canvas, const Legend& legend, int textScale);

// Draws the scale bar in a box in the canvas's bottom-left corner.
void DrawScaleBar(const RgbCanvas& canvas, const ScaleBar& bar, int textScale);

// The colours of the boxes.
constexpr std::uint32_t LegendBack = 0x202020;
constexpr std::uint32_t LegendFrame = 0x909090;
constexpr std::uint32_t LegendText = 0xFFFFFF;
constexpr std::uint32_t LegendNote = 0xC8C8C8;

}  // namespace zelko
