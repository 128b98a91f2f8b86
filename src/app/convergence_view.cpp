#include "app/convergence_view.h"

#include <algorithm>
#include <cmath>

#include "support/number_text.h"

namespace zelko {

namespace {

constexpr std::size_t FloatTextCapacity = 32;
constexpr int GraphMid = 50;
constexpr int GraphMax = 100;
constexpr double GraphScale = 2500;  // 2 % of the latest value spans the half height
constexpr int GraphStep = 5;         // units between history entries
constexpr int GraphRight = GraphWidth - 1;

int GraphY(double v, double latest, double gain) {
    const double y = GraphMid - gain * GraphScale * (v / latest - 1);
    return static_cast<int>(std::nearbyint(std::clamp(y, 0.0, double(GraphMax))));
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
        graph.Lines.push_back({GraphRight - GraphStep * i, GraphY(older, latest, gain),
                               GraphRight + GraphStep - GraphStep * i, GraphY(newer, latest, gain),
                               colour});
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

void DrawHistoryGraph(const ConvergenceState& history, DrawList& graph) {
    graph.Clear(GraphWidth, GraphHeight, GraphBackground);
    DrawCurve(history, graph, 100, GraphRed);
    DrawCurve(history, graph, 1, GraphBlack);
}

void ShowConvergence(PanelModel& panel, DrawList& graph, const ConvergenceState& history,
                     double value, const MapGrid& map) {
    if (value == 0) {
        panel.Label24.Text.clear();
        panel.Label40.Text.clear();
    } else if (value > 0) {
        panel.Label24.Text = history.CHistoryIsC ? FixedText(value * 1e12, 0, 4) + " pF"
                                                 : FixedText(value, 0, 4) + " Vo";
        const std::string floats = FloatLabel(map);
        if (!floats.empty()) panel.Label40.Text = floats;
    }
    DrawHistoryGraph(history, graph);
}

}  // namespace zelko
