#include "display/legend_values.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "support/number_text.h"
#include "support/value_parse.h"

namespace zelko {

namespace {

struct Prefix {
    double Factor;
    const char* Sign;
};
constexpr std::array<Prefix, 8> Prefixes{{{1e-12, "p"},
                                          {1e-9, "n"},
                                          {1e-6, "\u00b5"},
                                          {1e-3, "m"},
                                          {1, ""},
                                          {1e3, "k"},
                                          {1e6, "M"},
                                          {1e9, "G"}}};

// Three significant digits, no trailing zeros.
std::string ThreeDigits(double x) {
    const double a = std::fabs(x);
    const int decimals = a >= 99.95 ? 0 : a >= 9.995 ? 1 : 2;
    std::string text = FixedText(x, 0, decimals);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

}  // namespace

std::string PrefixedValue(double value, const std::string& unit) {
    const double a = std::fabs(value);
    if (!(a > 0) || !std::isfinite(a)) return (std::isfinite(value) ? "0 " : "? ") + unit;
    const Prefix* chosen = &Prefixes.front();
    for (const Prefix& p : Prefixes)
        if (a >= p.Factor * 0.9995) chosen = &p;
    return ThreeDigits(value / chosen->Factor) + " " + chosen->Sign + unit;
}

LengthUnit LengthUnitOf(const std::string& unitText) {
    // The size of one unit is the value parser's, so a length reads the
    // same in a box and on the scale bar; only the written name is ours.
    const LengthReading one = ParseLength("1" + unitText);
    if (!one.UnitKnown || unitText.empty() || unitText == "AWG" || !(one.Metres > 0)) return {};
    const char* name = unitText == "MM"   ? "mm"
                       : unitText == "CM" ? "cm"
                       : unitText == "M"  ? "m"
                       : unitText == "UM" ? "\u00b5m"
                       : unitText == "IN" ? "in"
                                          : "mil";  // MIL, MILS, THOU
    return {name, one.Metres};
}

double NiceBelow(double x) {
    const double decade = std::pow(10.0, std::floor(std::log10(x)));
    for (double m : {5.0, 2.0, 1.0})
        if (m * decade <= x * (1 + 1e-9)) return m * decade;
    return decade;
}

ScaleBar ScaleBarFor(double pixelsPerMetre, const LengthUnit& unit, int maxPixels,
                     double pixelsPerMapPixel) {
    ScaleBar bar;
    if (maxPixels <= 0) return bar;
    double pixelsPerUnit = pixelsPerMetre * unit.Metres;
    std::string name = unit.Name;
    if (!(pixelsPerMetre > 0) || !std::isfinite(pixelsPerMetre)) {
        pixelsPerUnit = pixelsPerMapPixel;
        name = "px";
    }
    if (!(pixelsPerUnit > 0)) return bar;
    bar.Length = NiceBelow(maxPixels / pixelsPerUnit);
    bar.Pixels = static_cast<int>(std::lround(bar.Length * pixelsPerUnit));
    // A nice length has one significant digit: as many decimals as its
    // power of ten is below one.
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(bar.Length) + 1e-9)));
    bar.Text = FixedText(bar.Length, 0, decimals) + " " + name;
    return bar;
}

std::vector<double> BarTicks(double top) {
    std::vector<double> ticks;
    if (!(top > 0) || !std::isfinite(top)) return ticks;
    double step = NiceBelow(top / 2);
    // No more than six ticks: a step of a fifth of the top at least.
    while (top / step > 5.0 + 1e-9) step = NiceBelow(step * 2.5);
    for (int k = 0; k * step <= top * (1 + 1e-9); ++k) ticks.push_back(k * step);
    return ticks;
}

}  // namespace zelko
