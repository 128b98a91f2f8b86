/*
 * Builds a legend as plain data from the mode, the strength scale and the conductor flags, then
 * lays it out and paints it on an RgbCanvas. LegendFor fills in the title, the notes, the colour
 * bar and the current key. WidestLine and LegendHeight size the box from that data, and DrawLegend
 * draws its rows from the top with a BoxCursor, so the drawing order must match what LegendHeight
 * counts. The bar's colours come from the picture's own colour rules.
 */
#include "display/legend.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "display/field_colours.h"
#include "display/glyph_font.h"
#include "support/number_text.h"

namespace zelko {

namespace {

constexpr double VacuumPermittivity = 8.8541878128e-12;  // F/m

const char* TitleOf(FieldMode mode) {
    switch (mode) {
        case FieldMode::None: return "map";
        case FieldMode::V: return "V  potential";
        case FieldMode::E: return "E  field strength |E|";
        case FieldMode::D: return "D  flux density \u03b5|E|";
        case FieldMode::Loss: return "loss  \u03b5r tan\u03b4 |E|";
        case FieldMode::Equipotentials: return "V field lines";
        case FieldMode::BothLines: return "E and V field lines";
        case FieldMode::FieldLines: return "E field lines";
    }
    return "";
}

// "1/24 V": a fraction of a volt.
std::string PerVolt(int n) {
    return "1/" + IntText(n) + " V";
}

void AddLineNotes(Legend& legend, const LegendInputs& in) {
    // Levels below 1 count as 1, keeping the fractions and the line counts positive.
    const int a = std::max(1, in.LevelsPerVolt);
    if (DrawsEquipotentials(in.Mode)) {
        legend.Notes.push_back("equipotentials " + PerVolt(a) + " apart");
        // With a = 24 the bright lines are 1/6 V apart; with a = 10, which is not a multiple of 4,
        // the note says "every 4th line" instead.
        legend.Notes.push_back("bright: every " + (a % 4 == 0 ? PerVolt(a / 4) : "4th line"));
        legend.Notes.push_back("green: 0 V");
    }
    if (DrawsFieldLines(in.Mode))
        legend.Notes.push_back("E lines: " + IntText(2 * a) + " per turn");
}

void AddBar(Legend& legend, const LegendInputs& in) {
    ColourBar& bar = legend.Bar;
    bar.Mode = in.Mode;
    bar.HighIntensity = in.HighIntensity;
    if (in.Mode == FieldMode::V) {
        bar.Shown = true;
        bar.Bottom = -1;
        bar.Top = 1;
        bar.Unit = "V";
        // The V bar always spans -1 V to 1 V, with five fixed ticks.
        for (double v : {-1.0, -0.5, 0.0, 0.5, 1.0})
            bar.Ticks.push_back({v, PrefixedValue(v, "V")});
        return;
    }
    if (!DrawsFieldStrength(in.Mode)) return;
    const StrengthUnit unit = StrengthUnitOf(in.Mode, in.PixelWidth);
    bar.Shown = true;
    bar.Unit = unit.Unit;
    // Full is in grid units and unit.Factor converts it: Full 0.02 V/px with a pixel width of 1e-5
    // m gives a top of 2000 V/m.
    bar.Top = in.Strength.Full * unit.Factor;
    // A zero or NaN top leaves the bar marked shown but without ticks, so LegendHeight and
    // DrawLegend both skip it.
    if (!(bar.Top > 0)) {
        legend.BarNotes.push_back("no field");
        return;
    }
    for (double v : BarTicks(bar.Top)) bar.Ticks.push_back({v, PrefixedValue(v, unit.Unit)});
    legend.BarNotes.push_back("white: \u2265 " + PrefixedValue(bar.Top, unit.Unit));
    legend.BarNotes.push_back("peak " + PrefixedValue(in.Strength.Peak * unit.Factor, unit.Unit));
}

void AddCurrents(Legend& legend, const LegendInputs& in) {
    legend.Currents = true;
    // The keys follow the order of in.Conductors (+1 V, 0 V, -1 V, floating); only conductors
    // present on the map get a ring.
    const RingKey keys[4] = {
        {ColourRed, "+1 V"}, {0x00FF00, "0 V"}, {ColourBlue, "-1 V"}, {0xFFFF00, "floating"}};
    for (int k = 0; k < 4; ++k)
        if (in.Conductors[k]) legend.Rings.push_back(keys[k]);
}

}  // namespace

StrengthUnit StrengthUnitOf(FieldMode mode, double pixelWidth) {
    // A zero, negative, infinite or NaN width means the map has no scale: strengths stay in V/px
    // with factor 1.
    const bool scaled = pixelWidth > 0 && std::isfinite(pixelWidth);
    StrengthUnit u;
    u.Factor = scaled ? 1.0 / pixelWidth : 1.0;
    u.Unit = scaled ? "V/m" : "V/px";
    // Only with a scale does D get the vacuum permittivity, which turns the per-metre value into
    // C/m²; without one, D stays in V/px.
    if (mode == FieldMode::D && scaled) {
        u.Factor *= VacuumPermittivity;
        u.Unit = "C/m\u00b2";
    }
    return u;
}

Legend LegendFor(const LegendInputs& in) {
    Legend legend;
    legend.Title = TitleOf(in.Mode);
    // The root note goes only with the shaded modes, V and the strength modes.
    if (in.HighIntensity && (in.Mode == FieldMode::V || DrawsFieldStrength(in.Mode)))
        legend.Notes.push_back("high intensity: shade = root");
    AddLineNotes(legend, in);
    AddBar(legend, in);
    if (in.ShowCurrents) AddCurrents(legend, in);
    return legend;
}

double ColourBar::Fraction(double value) const {
    // A bar whose Top is not above Bottom maps every value to the foot.
    return Top > Bottom ? (value - Bottom) / (Top - Bottom) : 0.0;
}

std::uint32_t ColourBar::ColourOf(double value) const {
    if (Mode == FieldMode::V) return PotentialColour(value, HighIntensity);
    // Strengths are passed as a fraction of Top, so Top itself gives 1; a bar with no positive Top
    // passes 0.
    return StrengthColour(Top > 0 ? value / Top : 0.0, HighIntensity);
}

// The current picture's rule at full strength: red in phase with the
// reference, green a third of a turn later, blue two thirds.
std::uint32_t PhaseColour(double degrees) {
    // Example: at 0 degrees red gets cos 0 = 1, i.e. 255, while green and blue get cos = -0.5,
    // i.e. 63.75, rounded to 64; at 120 degrees d = -2π/3, so green's angle becomes 0 and green
    // reaches 255.
    const double d = -degrees * std::numbers::pi / 180;
    auto channel = [](double a) {
        return static_cast<std::uint32_t>(std::nearbyint(255.0 * (0.5 * std::cos(a) + 0.5)));
    };
    const double third = 2 * std::numbers::pi / 3;
    return channel(d + 2 * third) * 65536u + channel(d + third) * 256u + channel(d);
}

namespace {

// A box's inside is laid out from the top in rows of text.
struct BoxCursor {
    const RgbCanvas& Canvas;
    int Left, Y, Scale;
    // Each line is a glyph's height plus three scaled rows of gap.
    int Line() const { return (GlyphHeight + 3) * Scale; }
    void Text(const std::string& text, std::uint32_t colour) {
        DrawString(Canvas, Left, Y, text, colour, Scale);
        Y += Line();
    }
};

constexpr int BarCells = 100;  // bar height in text-scale units
constexpr int BarWidthCells = 8;

int WidestLine(const Legend& legend, int s) {
    int w = TextWidth(legend.Title, s);
    for (const std::string& n : legend.Notes) w = std::max(w, TextWidth(n, s));
    for (const std::string& n : legend.BarNotes) w = std::max(w, TextWidth(n, s));
    int labels = 0;
    for (const BarTick& t : legend.Bar.Ticks) labels = std::max(labels, TextWidth(t.Text, s));
    // The bar's width, the 5 s gap before the labels plus one spare cell, then the widest tick
    // label.
    if (legend.Bar.Shown) w = std::max(w, (BarWidthCells + 6) * s + labels);
    if (legend.Currents) {
        w = std::max(w, TextWidth("current density |J|", s));
        // Each ring row is an 8 s swatch and a 4 s gap before its text, as DrawCurrentKey draws
        // it.
        for (const RingKey& r : legend.Rings) w = std::max(w, 12 * s + TextWidth(r.Text, s));
    }
    return w;
}

int LegendHeight(const Legend& legend, int s) {
    const int line = (GlyphHeight + 3) * s;
    int h = line * (1 + static_cast<int>(legend.Notes.size()));
    // The bar adds its height plus one line, matching DrawBar's advance of height + Line().
    if (legend.Bar.Shown && !legend.Bar.Ticks.empty()) h += BarCells * s + line;
    h += line * static_cast<int>(legend.BarNotes.size());
    // Five lines of text, the phase strip, and a line per ring.
    if (legend.Currents) h += line * (5 + static_cast<int>(legend.Rings.size())) + 8 * s;
    return h;
}

void DrawBar(BoxCursor& at, const ColourBar& bar) {
    const int s = at.Scale, height = BarCells * s, width = BarWidthCells * s;
    // The bar starts half a line down, so the top tick label, which is centred on its tick, stays
    // clear of the text above.
    const int top = at.Y + at.Line() / 2;
    for (int r = 0; r < height; ++r) {
        // Row 0 gets Top and the last row gets Bottom: in V mode with s = 1 the height is 100, so
        // row 0 is 1 V and row 99 is -1 V.
        const double value = bar.Bottom + (bar.Top - bar.Bottom) * (height - 1 - r) / (height - 1);
        at.Canvas.Fill(at.Left, top + r, at.Left + width, top + r + 1, bar.ColourOf(value));
    }
    for (const BarTick& t : bar.Ticks) {
        const int y =
            top + static_cast<int>(std::lround((1 - bar.Fraction(t.Value)) * (height - 1)));
        // The tick lies inside the bar: outside it, next to the label, it
        // would read as a minus sign.
        at.Canvas.Fill(at.Left + width / 2, y, at.Left + width, y + s, LegendFrame);
        // The label is shifted up by half the glyph's height above the baseline so it centres on
        // the tick.
        DrawString(at.Canvas, at.Left + width + 5 * s, y - (GlyphHeight - 2) * s / 2, t.Text,
                   LegendText, s);
    }
    at.Y += height + at.Line();
}

void DrawCurrentKey(BoxCursor& at, const Legend& legend) {
    const int s = at.Scale;
    at.Text("current density |J|", LegendText);
    at.Text("bright = strong", LegendNote);
    at.Text("hue = phase:", LegendNote);
    // A strip of the phase colours from 0 to 360 degrees.
    const int width = 90 * s, top = at.Y;
    // Column x shows phase 360 x / width; with s = 1 the 90 columns step 4 degrees each.
    for (int x = 0; x < width; ++x)
        at.Canvas.Fill(at.Left + x, top, at.Left + x + 1, top + 6 * s,
                       PhaseColour(360.0 * x / width));
    at.Y += 8 * s;
    DrawString(at.Canvas, at.Left, at.Y, "0\u00b0", LegendNote, s);
    // The 120 and 240 degree labels sit at a third and two thirds of the strip, moved 3 s left so
    // they fall near their phases.
    DrawString(at.Canvas, at.Left + width / 3 - 3 * s, at.Y, "120\u00b0", LegendNote, s);
    DrawString(at.Canvas, at.Left + 2 * width / 3 - 3 * s, at.Y, "240\u00b0", LegendNote, s);
    at.Y += at.Line();
    at.Text("ring = potential:", LegendNote);
    for (const RingKey& r : legend.Rings) {
        const int side = 8 * s;
        at.Canvas.Fill(at.Left, at.Y, at.Left + side, at.Y + side, r.Colour);
        // An inner square in the background colour leaves a 2 s ring in the key's colour.
        at.Canvas.Fill(at.Left + 2 * s, at.Y + 2 * s, at.Left + side - 2 * s, at.Y + side - 2 * s,
                       LegendBack);
        DrawString(at.Canvas, at.Left + 12 * s, at.Y, r.Text, LegendText, s);
        at.Y += at.Line();
    }
}

void DrawBox(const RgbCanvas& canvas, int left, int top, int right, int bottom) {
    canvas.Fill(left, top, right, bottom, LegendFrame);
    canvas.Fill(left + 1, top + 1, right - 1, bottom - 1, LegendBack);
}

}  // namespace

int DrawLegend(const RgbCanvas& canvas, const Legend& legend, int textScale) {
    const int s = std::max(1, textScale), pad = 4 * s;
    const int width = WidestLine(legend, s) + 2 * pad;
    const int height = LegendHeight(legend, s) + 2 * pad;
    // A box larger than the canvas draws nothing and returns 0.
    if (width > canvas.Width || height > canvas.Height) return 0;
    // The box sits 2 s in from the right edge and from the top edge.
    const int left = canvas.Width - width - 2 * s, top = 2 * s;
    DrawBox(canvas, left, top, left + width, top + height);
    BoxCursor at{canvas, left + pad, top + pad, s};
    at.Text(legend.Title, LegendText);
    for (const std::string& n : legend.Notes) at.Text(n, LegendNote);
    if (legend.Bar.Shown && !legend.Bar.Ticks.empty()) DrawBar(at, legend.Bar);
    for (const std::string& n : legend.BarNotes) at.Text(n, LegendNote);
    if (legend.Currents) DrawCurrentKey(at, legend);
    return width;
}

void DrawScaleBar(const RgbCanvas& canvas, const ScaleBar& bar, int textScale) {
    // A bar of zero or negative length draws nothing, not even its box.
    if (bar.Pixels <= 0) return;
    const int s = std::max(1, textScale), pad = 4 * s;
    // The box is as wide as the bar or its text, whichever is longer, plus padding on both sides.
    const int width = std::max(bar.Pixels, TextWidth(bar.Text, s)) + 2 * pad;
    const int height = 6 * s + TextHeight(s) + 2 * pad;
    if (width > canvas.Width || height > canvas.Height) return;
    const int left = 2 * s, top = canvas.Height - height - 2 * s;
    DrawBox(canvas, left, top, left + width, top + height);
    const int x = left + pad, y = top + pad;
    // The bar with a tick at each end: its length is the length written.
    canvas.Fill(x, y + 2 * s, x + bar.Pixels, y + 3 * s, LegendText);
    canvas.Fill(x, y, x + s, y + 5 * s, LegendText);
    canvas.Fill(x + bar.Pixels - s, y, x + bar.Pixels, y + 5 * s, LegendText);
    DrawString(canvas, x, y + 6 * s, bar.Text, LegendText, s);
}

}  // namespace zelko
