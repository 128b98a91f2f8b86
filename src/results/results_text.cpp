/*
 * Paints the results tab into a draw list from a solve's record and the map analysis. ShowResults
 * clears the list to the tab's size, draws the dividers and headings, and then fills up to three
 * columns through a Painter that scales design units to the panel. Each column is drawn only when
 * its half was solved, since a zero L or C means not solved. The combined column is drawn only
 * when both halves are known. FormatResult and RunTimeText shape every figure, and the same
 * extra-decimals setting widens them all alike.
 */
#include "results/results_text.h"

#include <cmath>

#include "results/line_answer.h"
#include "results/line_parameters.h"
#include "support/number_text.h"

namespace zelko {

namespace {

constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t Red = 0x0000FF;
constexpr std::uint32_t Grey = 0xAAAAAA;
// The tab's size in design units; Painter scales it, like every coordinate below.
constexpr int TabWidth = 621;
constexpr int TabHeight = 106;

// Places texts and lines in design units, scaled to the panel.
class Painter {
public:
    Painter(DrawList& list, double scale) : list_(list), scale_(scale) {}
    // Rounds to the nearest pixel: at scale 1.5, a design x of 20 becomes 30 and 7 becomes 11
    // (10.5 rounds to even under the default rounding mode).
    int S(double v) const { return static_cast<int>(std::lrint(v * scale_)); }
    void Text(int x, int y, std::string text, std::uint32_t colour = Black, bool bold = false) {
        list_.Texts.push_back({S(x), S(y), std::move(text), colour, bold});
    }
    void Line(int x1, int y1, int x2, int y2) {
        list_.Lines.push_back({S(x1), S(y1), S(x2), S(y2), Black});
    }

private:
    DrawList& list_;
    double scale_;
};

// Draws the L and Rs column. Zo and C here are derived from L alone, assuming the wave travels at
// the dielectric's velocity factor.
void LrsColumn(Painter& p, int extra, const MapGrid& map, const ResultRecord& r,
               const std::string& vf, std::uint32_t ifVf) {
    double l = r.InductanceL, dvf = r.DielectricVF;
    p.Text(20, 20, "L = " + FormatResult(extra, l * 1e6, 6, 3) + "  uH/m");
    p.Text(20, 34, "Rs = " + FormatResult(extra, r.ResistanceRs, 8, 5) + "  Ohms/m",
           r.RsWarning ? Red : Black);
    // When both halves are solved, ifVf greys these assumed figures, because the combined column
    // then gives Zo from the solved L and C.
    p.Text(20, 48, "Zo = " + FormatResult(extra, ZoFromL(l, dvf), 6, 1) + "  if vf=" + vf, ifVf);
    p.Text(20, 62,
           "C = " + FormatResult(extra, PicofaradsFromL(l, dvf), 7, 3) + "  pF/m if vf=" + vf,
           ifVf);
    // The offset of the +1 V group is shown only when the map has both driven polarities, and the
    // ground-return share only when all three kinds are present.
    if (map.HasPlus && map.HasMinus) {
        std::string text = "Vo = " + FormatResult(extra, r.PlusVoltError, 5, 3) + "  V";
        if (map.AllThree)
            text += "   Ignd = " + FormatResult(extra, r.GroundReturn * 100, 4, 1) + " %";
        p.Text(20, 76, text);
    }
    // An estimate from the conductor pixel count rather than a measurement: 2000 conductor pixels
    // give (2)^2 * 17 = 68 MB.
    double megabytes = std::pow(map.CondCount / 1000.0, 2) * 17;
    p.Text(20, 90,
           "Run time = " + RunTimeText(r.LrsSeconds) + ",  " + IntText(std::llrint(megabytes)) +
               " MB");
}

void CgpColumn(Painter& p, int extra, const MapGrid& map, const ResultRecord& r,
               const std::string& vf, std::uint32_t ifVf) {
    double c = r.CValue, dvf = r.DielectricVF;
    p.Text(220, 20, "C = " + FormatResult(extra, c * 1e12, 6, 2) + "  pF/m");
    // Gp uses FixedText directly, so the extra decimals do not apply to it; its 12 fixed decimals
    // keep small conductances visible.
    p.Text(220, 34, "Gp = " + FixedText(r.GValue, 12, 12) + "  S/m");
    p.Text(220, 48, "Zo = " + FormatResult(extra, ZoFromC(c, dvf), 6, 1) + "  Ohms if vf=" + vf,
           ifVf);
    p.Text(220, 62,
           "L = " + FormatResult(extra, MicrohenriesFromC(c, dvf), 5, 3) + "  uH/m if vf=" + vf,
           ifVf);
    p.Text(220, 76,
           "Vo = " + FormatResult(extra, r.Vo, 5, 3) +
               "  V       Qdif = " + FormatResult(extra, r.QDif, 4, 1) + " %");
    // Every floating potential lands on the same spot: the lowest palette
    // index is drawn last and stays visible.
    for (int i = map.PalCount - 1; i >= 0; --i)
        if (map.PalCode[static_cast<std::size_t>(i)] == PixFloat)
            p.Text(430, 76,
                   "Float = " + FormatResult(extra, map.FloatV[static_cast<std::size_t>(i)], 5, 3) +
                       "  volts");
    // Unlike the L and Rs column, this memory figure is what the solve reported, converted to
    // decimal megabytes.
    const double megabytes = static_cast<double>(r.CgpBytes) / 1e6;
    p.Text(220, 90,
           "Run time = " + RunTimeText(r.CgpSeconds) + ",  " + IntText(std::llrint(megabytes)) +
               " MB");
}

// Zo, the wave speed (from C and C_air when the vacuum solve ran, else from
// L C) and the loss of the line, as the answer gives them.
void CombinedColumn(Painter& p, int extra, const ResultRecord& r, bool hasFloat) {
    LineHalves h;
    h.L = r.InductanceL;
    h.Rs = r.ResistanceRs;
    h.C = r.CValue;
    h.Gp = r.GValue;
    // CAir is left unset when the vacuum solve gave none, so AnswerOf can fall back to the L C
    // product for the wave speed.
    if (r.CAirValue > 0) h.CAir = r.CAirValue;
    const LineAnswer a = AnswerOf(h);
    if (a.Zo) p.Text(430, 20, "Zo = " + FormatResult(extra, *a.Zo, 6, 1) + "  Ohms");
    if (a.Vf) p.Text(430, 34, "vf = " + FormatResult(extra, *a.Vf, 5, 3));
    if (a.EpsEff) p.Text(430, 48, "eps_eff = " + FormatResult(extra, *a.EpsEff, 5, 3));
    if (a.AlphaTotal)
        p.Text(430, 90, "loss = " + FormatResult(extra, *a.AlphaTotal, 6, 3) + "  dB/m");
    // A pair whose even drive was solved: the common-mode impedance beside
    // the differential one, which is the Zo above.
    // It takes the row of a floating conductor's potential, which the
    // answer of a pair with a floating conductor gives instead.
    const ResultRecord::Drive& e = r.EvenDrive;
    // Both even-drive constants must be positive, and the row is left free when the map has a
    // floating conductor.
    if (e.L > 0 && e.C > 0 && !hasFloat)
        p.Text(430, 76, "Zcomm = " + FormatResult(extra, ZoFromBoth(e.L, e.C), 6, 1) + "  Ohms");
}

}  // namespace

// With extra = 1, a field of width 6 and 3 decimals becomes width 7 and 4 decimals.
std::string FormatResult(int extra, double value, int width, int decimals) {
    return FixedText(value, width + extra, decimals + extra);
}

std::string RunTimeText(int seconds) {
    // A run of exactly 60 seconds still reads "60 seconds". A run of 90 seconds reads as 1.5
    // minutes.
    if (seconds <= 60) return IntText(seconds) + " seconds";
    return FixedText(seconds / 60.0, 6, 1) + " minutes";
}

void ShowResults(const ResultsLook& look, const MapGrid& map, const ResultRecord& r,
                 DrawList& list) {
    Painter p(list, look.Scale);
    const int extra = look.ExtraDecimals;
    // Clears the list to the scaled tab size on a white ground before anything is drawn, so
    // results from an earlier solve never show through.
    list.Clear(p.S(TabWidth), p.S(TabHeight), White);
    p.Line(200, 0, 200, TabHeight);
    // The third column is split at design height 66, leaving a lower strip of its own.
    p.Line(410, 0, 410, 66);
    p.Line(410, 66, TabWidth, 66);
    p.Text(10, 3, "L and Rs results :", Black, true);
    p.Text(210, 3, "C and Gp results :", Black, true);
    p.Text(420, 3, "Combined results :", Black, true);

    // The velocity factor text is capped at 8 characters, so an oversized value cannot widen the
    // "if vf=" labels.
    std::string vf = FixedText(r.DielectricVF, 5, 3).substr(0, 8);
    // Zero stands for "not solved", so a half is drawn only when its constant is nonzero.
    bool both = r.InductanceL != 0 && r.CValue != 0;
    std::uint32_t ifVf = both ? Grey : Black;
    if (r.InductanceL != 0) LrsColumn(p, extra, map, r, vf, ifVf);
    if (r.CValue != 0) CgpColumn(p, extra, map, r, vf, ifVf);
    if (both) CombinedColumn(p, extra, r, map.HasFloat);
}

}  // namespace zelko
