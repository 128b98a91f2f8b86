#include "app/convergence_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "support/number_text.h"

namespace zelko {

namespace {

constexpr std::size_t FloatTextCapacity = 32;

// The plot: the latest value at the right edge, one entry every PlotStep
// units leftwards so that the whole history just fills the width, and its
// deviation from the latest upwards. The margins take the black scale on
// the left, the red one on the right, the cycle numbers below and a row of
// value, cycle count and key above.
constexpr int PlotStep = 4;
constexpr int PlotRight = 306;
constexpr int PlotLeft = PlotRight - PlotStep * (HistoryLength - 1);
constexpr int PlotTop = 15;
constexpr int PlotMid = 55;
constexpr int PlotBottom = 95;
static_assert(PlotLeft >= 28, "the black scale's labels need the left margin");
static_assert(PlotMid - PlotTop == PlotBottom - PlotMid, "the centre line halves the plot");
static_assert(PlotBottom + 3 + GraphFontUnits <= GraphHeight, "the cycle numbers fit below");

// At gain 1 a deviation of FullScale from the latest value reaches the top
// or bottom edge; gain 100 magnifies it a hundredfold.
constexpr double FullScale = 0.02;
constexpr double UnitsPerDeviation = (PlotMid - PlotTop) / FullScale;

constexpr int TickLength = 3;
constexpr int LabelGap = 4;  // from an axis to its labels
// A label whose top stands this far above a level has its digits centred on
// the level: they fill the lower two thirds of the text's line.
constexpr int DigitsMiddle = (GraphFontUnits + 1) / 2;
constexpr int EntriesPerCycleTick = 10;

// The row above the plot: where its texts start, spaced for the widest they
// get ("C = 1234.5678 pF/m" in bold, "cycle 1234567") in a sans font; each
// key is a swatch of its curve's colour before the gain.
constexpr int CountX = 150;
constexpr int KeyX[] = {222, 272};
constexpr int SwatchWidth = 8, SwatchTop = 5, SwatchBottom = 8;

constexpr std::uint32_t PlotPaper = 0xFFFFFF;
constexpr std::uint32_t GridGrey = 0xDCDCDC;
constexpr std::uint32_t AxisGrey = 0x808080;
constexpr std::uint32_t CycleTextGrey = 0x404040;

// The levels of the two scales, each the same fraction of its full scale.
struct ScaleTick {
    int Y;
    const char* Black;  // gain 1
    const char* Red;    // gain 100
};
constexpr ScaleTick ScaleTicks[] = {
    {PlotTop, "+2%", "+0.02%"},  // the top edge
    {(PlotTop + PlotMid) / 2, "+1%", "+0.01%"},
    {PlotMid, "0", "0"},  // the latest value
    {(PlotMid + PlotBottom) / 2, "-1%", "-0.01%"},
    {PlotBottom, "-2%", "-0.02%"},  // the bottom edge
};

int GraphY(double v, double latest, double gain) {
    const double y = PlotMid - gain * UnitsPerDeviation * (v / latest - 1);
    return static_cast<int>(std::nearbyint(std::clamp(y, double(PlotTop), double(PlotBottom))));
}

constexpr int EntryX(int k) {
    return PlotRight - PlotStep * k;
}

void AddLine(DrawList& graph, int x1, int y1, int x2, int y2, std::uint32_t colour) {
    graph.Lines.push_back({x1, y1, x2, y2, colour});
}

void AddText(DrawList& graph, int x, int y, std::string text, std::uint32_t colour, TextAlign align,
             bool bold = false) {
    graph.Texts.push_back({x, y, std::move(text), colour, bold, align});
}

// The recorded entries: the history fills from entry 0 without gaps.
int EntryCount(const ConvergenceState& history) {
    const auto& h = history.CHistory;
    return static_cast<int>(std::find(h.begin(), h.end(), 0.0) - h.begin());
}

void DrawCurve(const ConvergenceState& history, DrawList& graph, double gain,
               std::uint32_t colour) {
    const auto& h = history.CHistory;
    const double latest = h[0];
    if (latest == 0) return;
    for (int i = 1; i < HistoryLength; ++i) {
        const double older = h[static_cast<std::size_t>(i)];
        const double newer = h[static_cast<std::size_t>(i - 1)];
        if (older == 0 || newer == 0) continue;
        AddLine(graph, EntryX(i), GraphY(older, latest, gain), EntryX(i - 1),
                GraphY(newer, latest, gain), colour);
    }
}

// White paper, a grid line at every level of the scales, the two vertical
// axes with their ticks and labels, and the centre line: the latest value,
// the horizontal axis.
void DrawScales(DrawList& graph) {
    graph.Rects.push_back({PlotLeft, PlotTop, PlotRight + 1, PlotBottom + 1, PlotPaper});
    for (const ScaleTick& t : ScaleTicks) {
        if (t.Y != PlotMid) AddLine(graph, PlotLeft, t.Y, PlotRight, t.Y, GridGrey);
        AddLine(graph, PlotLeft - TickLength, t.Y, PlotLeft, t.Y, AxisGrey);
        AddLine(graph, PlotRight, t.Y, PlotRight + TickLength, t.Y, AxisGrey);
        AddText(graph, PlotLeft - LabelGap, t.Y - DigitsMiddle, t.Black, GraphBlack,
                TextAlign::Right);
        AddText(graph, PlotRight + LabelGap, t.Y - DigitsMiddle, t.Red, GraphRed, TextAlign::Left);
    }
    AddLine(graph, PlotLeft, PlotTop, PlotLeft, PlotBottom, AxisGrey);
    AddLine(graph, PlotRight, PlotTop, PlotRight, PlotBottom, AxisGrey);
    AddLine(graph, PlotLeft, PlotMid, PlotRight, PlotMid, AxisGrey);
}

// The number under entry k, or nothing: the first cycle of the run and
// every tenth, so that a run of a few cycles still shows where it began.
// The offset's steps are no cycles (and the cycle count stands still
// meanwhile): its ticks count entries back instead.
std::string CycleLabel(const ConvergenceState& history, std::uint32_t cycles, int k) {
    if (!history.CHistoryIsC) return k > 0 && k % EntriesPerCycleTick == 0 ? IntText(-k) : "";
    const long long cycle = static_cast<long long>(cycles) - k;
    if (cycle < 1) return {};
    return cycle == 1 || cycle % EntriesPerCycleTick == 0 ? IntText(cycle) : "";
}

// A small tick under every recorded entry, one a cycle; the numbered ones
// reach up through the plot as grid lines and cross the centre line.
void DrawCycleTicks(const ConvergenceState& history, std::uint32_t cycles, DrawList& graph) {
    const int entries = EntryCount(history);
    for (int k = 0; k < entries; ++k) {
        const int x = EntryX(k);
        AddLine(graph, x, PlotBottom, x, PlotBottom + 2, AxisGrey);
        std::string label = CycleLabel(history, cycles, k);
        if (label.empty()) continue;
        AddLine(graph, x, PlotTop, x, PlotBottom, GridGrey);
        AddLine(graph, x, PlotMid - 2, x, PlotMid + 2, AxisGrey);
        AddText(graph, x, PlotBottom + 3, std::move(label), CycleTextGrey, TextAlign::Centre);
    }
}

// The row above the plot: what the centre line stands for, the cycle count
// and which colour is which gain.
void DrawHeading(const ConvergenceState& history, std::uint32_t cycles, DrawList& graph) {
    const double latest = history.CHistory[0];
    if (history.CHistoryIsC) {
        AddText(graph, PlotLeft, 0, "C = " + FixedText(latest * 1e12, 0, 4) + " pF/m", GraphBlack,
                TextAlign::Left, true);
        AddText(graph, CountX, 0, "cycle " + IntText(cycles), GraphBlack, TextAlign::Left);
    } else {
        AddText(graph, PlotLeft, 0, "Vo = " + FixedText(latest, 0, 4) + " V", GraphBlack,
                TextAlign::Left, true);
        AddText(graph, CountX, 0, "prediction", GraphBlack, TextAlign::Left);
    }
    const struct {
        int X;
        const char* Text;
        std::uint32_t Colour;
    } keys[] = {{KeyX[0], "gain 1", GraphBlack}, {KeyX[1], "gain 100", GraphRed}};
    for (const auto& key : keys) {
        graph.Rects.push_back({key.X, SwatchTop, key.X + SwatchWidth, SwatchBottom, key.Colour});
        AddText(graph, key.X + SwatchWidth + 3, 0, key.Text, key.Colour, TextAlign::Left);
    }
}

}  // namespace

std::string FloatLabel(const MapGrid& map) {
    std::string text = "Float:";
    bool any = false;
    for (int p = std::min(map.PalCount, PaletteCapacity) - 1; p >= 0; --p) {
        if (map.PalCode[static_cast<std::size_t>(p)] != PixFloat) continue;
        any = true;
        text += ' ';
        text += FixedText(map.FloatV[static_cast<std::size_t>(p)], 0, 3);
    }
    if (!any) return {};
    if (text.size() > FloatTextCapacity) text.resize(FloatTextCapacity);
    return text + "  volts";
}

void DrawHistoryGraph(const ConvergenceState& history, std::uint32_t cycles, DrawList& graph) {
    graph.Clear(GraphWidth, GraphHeight, GraphBackground);
    graph.FontUnits = GraphFontUnits;
    if (history.CHistory[0] == 0) return;
    DrawScales(graph);
    DrawCycleTicks(history, cycles, graph);
    DrawCurve(history, graph, 100, GraphRed);
    DrawCurve(history, graph, 1, GraphBlack);
    DrawHeading(history, cycles, graph);
}

void ShowConvergence(PanelModel& panel, DrawList& graph, const ConvergenceState& history,
                     double value, std::uint32_t cycles, const MapGrid& map) {
    if (value == 0) {
        panel.Label24.Text.clear();
        panel.Label40.Text.clear();
    } else if (value > 0) {
        panel.Label24.Text = history.CHistoryIsC ? FixedText(value * 1e12, 0, 4) + " pF"
                                                 : FixedText(value, 0, 4) + " Vo";
        const std::string floats = FloatLabel(map);
        if (!floats.empty()) panel.Label40.Text = floats;
    }
    DrawHistoryGraph(history, cycles, graph);
}

}  // namespace zelko
