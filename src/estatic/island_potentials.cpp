/*
 * Works out conductor potentials from the current charges. The potential is integrated outward
 * from the walk-path network's core-border nodes into the apron, then along the apron's outer
 * edge, and the free edge nodes are averaged into the far potential FarV. For a driven pair, one
 * network walk from the reference island gives every island's potential, and Vo may be set to
 * minus FarV. For three conductor classes, the combined charges are rescaled and the CoefRB,
 * CoefRG and CoefGB mixing coefficients are damped towards values that put the plus and reference
 * islands at Vo+1 and Vo-1.
 */
#include "estatic/island_potentials.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "estatic/charge_distribution.h"
#include "estatic/convergence.h"
#include "estatic/field_at.h"
#include "estatic/island_walk.h"
#include "estatic/line_integration.h"
#include "support/number_text.h"

namespace zelko {

namespace {

constexpr double StartCoefRB = 0.2;
constexpr double CorrectionDamping = 2.8;
constexpr double CoefLimit = 3.0;
// Corrections are damped by CorrectionDamping, and every coefficient is clamped to ±CoefLimit
// after each step.
constexpr int CoefRBSteps = 2;  // the +1/-1 coefficient is corrected in the first steps only

void ClearApronMark(EstaticGrids& g, std::uint8_t mark) {
    // Every bit except `mark` is kept, so the class bits survive.
    const auto keep = static_cast<std::uint8_t>(~mark);
    for (std::uint8_t& c : g.ApronClass) c &= keep;
}

// From a network node on the core border: into the apron node that contains
// it, straight out to the apron's outer edge, then along that edge both ways.
void IntegrateOutward(PredictionRun& run, int x, int y, int outDx, int outDy) {
    EstaticGrids& g = run.g;
    // The core node is mapped to its apron node by adding the core-to-apron offset and shifting
    // down by ApronShift.
    const int ax = (x + g.CtoAX) >> ApronShift, ay = (y + g.CtoAY) >> ApronShift;
    if (!run.InApron(ax, ay)) return;
    // A conductor's apron node keeps its own potential, which the relaxation
    // holds fixed: the line outward starts from that.
    const std::size_t start = run.AtApron(ax, ay);
    // A free apron node takes the core node's freshly walked potential; a conductor's apron node
    // keeps its own.
    if (g.ApronClass[start] & ClassFree) g.Avolts[start] = g.Cvolts[run.At(x, y)];
    g.ApronClass[start] |= MarkReached;
    const bool horizontal = outDx != 0;
    // Outward left or up ends at index 0, outward right or down at the last column or row.
    const int edge = outDx < 0 || outDy < 0 ? 0 : (horizontal ? g.Awid - 1 : g.Ahei - 1);
    LineApron(run, ax, ay, edge, horizontal, true);
    const int ex = horizontal ? edge : ax, ey = horizontal ? ay : edge;
    // LineApron stops at the first node that is not free, so an unmarked edge node means the line
    // never got there.
    if (!(g.ApronClass[run.AtApron(ex, ey)] & MarkReached)) return;
    const int far = horizontal ? g.Ahei - 1 : g.Awid - 1;
    LineApron(run, ex, ey, 0, !horizontal, true);
    LineApron(run, ex, ey, far, !horizontal, true);
}

struct ApronEdge {
    int x0, y0, x1, y1;
};

}  // namespace

IslandRecord* IslandAt(PredictionRun& run, int island) {
    // Negative or too-large indices give null, so callers must handle a missing island.
    if (island < 0 || island >= static_cast<int>(run.p.Islands.size())) return nullptr;
    return &run.p.Islands[static_cast<std::size_t>(island)];
}

double FarPotential(PredictionRun& run) {
    const ChargesHeld held(run);
    EstaticGrids& g = run.g;
    // FarV is reset first, so it stays 0 when the apron is off or narrower than two nodes.
    run.p.FarV = 0;
    if (!g.ApronOn || g.Awid < 2 || g.Ahei < 2) return 0;
    ClearApronMark(g, MarkReached);
    // Many border nodes lead into the same apron lines: each apron node's
    // field is summed once for the charges as they now are.
    PredictionState& p = run.p;
    if (p.FarStamp.size() != g.Avolts.size()) {
        p.FarEx.assign(g.Avolts.size(), 0.0);
        p.FarEy.assign(g.Avolts.size(), 0.0);
        p.FarStamp.assign(g.Avolts.size(), 0);
        p.FarGeneration = 0;
    }
    // When the generation counter wraps to 0, all stamps are cleared so that no old stamp can
    // match the new generation.
    if (++p.FarGeneration == 0) {
        std::fill(p.FarStamp.begin(), p.FarStamp.end(), 0u);
        p.FarGeneration = 1;
    }
    auto fromBorder = [&](int x, int y, int dx, int dy) {
        if (g.CoreClass[run.At(x, y)] & MarkWalkPath) IntegrateOutward(run, x, y, dx, dy);
    };
    // The four sides are visited clockwise, each with its outward direction; only nodes marked as
    // walk path start a line.
    for (int x = 0; x < g.Cwid; ++x) fromBorder(x, 0, 0, -1);
    for (int y = 0; y < g.Chei; ++y) fromBorder(g.Cwid - 1, y, 1, 0);
    for (int x = g.Cwid - 1; x >= 0; --x) fromBorder(x, g.Chei - 1, 0, 1);
    for (int y = g.Chei - 1; y >= 0; --y) fromBorder(0, y, -1, 0);

    const int w = g.Awid - 1, h = g.Ahei - 1;
    // These are the top and left edges from the top-left corner, and the right and bottom edges
    // from the bottom-right corner.
    const ApronEdge edges[4] = {{0, 0, w, 0}, {0, 0, 0, h}, {w, h, w, 0}, {w, h, 0, h}};
    auto marked = [&](int x, int y) {
        return (g.ApronClass[run.AtApron(x, y)] & MarkReached) != 0;
    };
    // Each edge is integrated from whichever end is already marked. A second pass reaches edges
    // whose start corner was first marked by another edge in the first pass.
    for (int pass = 0; pass < 2; ++pass)
        for (const ApronEdge& e : edges) {
            const bool horizontal = e.y0 == e.y1;
            if (marked(e.x1, e.y1))
                LineApron(run, e.x1, e.y1, horizontal ? e.x0 : e.y0, horizontal, true);
            if (marked(e.x0, e.y0))
                LineApron(run, e.x0, e.y0, horizontal ? e.x1 : e.y1, horizontal, true);
        }
    double sum = 0;
    int count = 0;
    for (const ApronEdge& e : edges) {
        const int dx = e.x1 > e.x0 ? 1 : (e.x1 < e.x0 ? -1 : 0);
        const int dy = e.y1 > e.y0 ? 1 : (e.y1 < e.y0 ? -1 : 0);
        for (int x = e.x0, y = e.y0; x != e.x1 || y != e.y1; x += dx, y += dy) {
            const std::size_t i = run.AtApron(x, y);
            // Conductor nodes on the edge keep their own potential and are left out of the mean.
            if (!(g.ApronClass[i] & ClassFree)) continue;
            sum += g.Avolts[i];
            ++count;
        }
    }
    // With no free edge node, FarV is 0.
    run.p.FarV = count > 0 ? sum / count : 0;
    return run.p.FarV;
}

void PairPotentials(PredictionRun& run) {
    // The charges are doubled only when both plus and minus surfaces exist, so the pair spans 2 V.
    if (run.list.SurfPlus > 0 && run.list.SurfMinus > 0)
        for (SurfaceRecord& s : run.list.Surfaces) s.sCharge *= 2;
    WalkFrom(run, run.p.RefIsland);
    if (run.st.SolveVo) run.Vo = -FarPotential(run);
}

namespace {

// factor = (target / measured - 1) / 2.8 + 1: a damped step towards the
// ratio that would put the island where it belongs; a measurement of 0
// gives no step.
double Correction(double target, double measured) {
    // For example, target 2 and measured 1.6 give (1.25 − 1) / 2.8 + 1 ≈ 1.089. A measurement of 0
    // gives an infinite value, which is replaced by 1.
    const double f = (target / measured - 1) / CorrectionDamping + 1;
    return std::isfinite(f) ? f : 1.0;
}

}  // namespace

void ThreeConductorPotentials(PredictionRun& run) {
    PredictionState& p = run.p;
    p.StartIsland = p.GroundIsland;
    p.CoefRB = StartCoefRB;
    p.CoefRG = p.CoefGB = 1;
    run.Vo = 0;
    CombineCharges(run);
    auto vOf = [&](int island) {
        const IslandRecord* i = IslandAt(run, island);
        return i ? i->iV : 0.0;
    };
    // Scales the mixture so that the plus and reference islands end up 2 V apart. For example, 0.7
    // and −0.3 give s = 2. Equal potentials make s infinite, and s is then set to 1.
    double s = 2 / (vOf(p.PlusIsland) - vOf(p.RefIsland));
    if (!std::isfinite(s)) s = 1;
    p.CoefRB *= s;
    p.CoefRG *= s;
    p.CoefGB *= s;
    if (run.PredictsVo()) run.Vo = -FarPotential(run) * s;
    p.CorrectionSteps = 0;
    for (int k = 1; k <= MaxCorrectionSteps && !run.Stopped(); ++k) {
        run.hook.Stage("F" + IntText(k));
        const double old = run.Vo;
        CombineCharges(run);
        const double far = FarPotential(run);
        if (run.PredictsVo()) run.Vo -= far;
        // Vo is pulled back to ±0.99 once it passes ±1.
        if (run.Vo > 1) run.Vo = 0.99;
        if (run.Vo < -1) run.Vo = -0.99;
        p.CoefRG *= Correction(run.Vo + 1, vOf(p.PlusIsland));
        p.CoefGB *= Correction(run.Vo - 1, vOf(p.RefIsland));
        // CoefRB is corrected only in the first CoefRBSteps steps; afterwards only the clamp
        // applies to it.
        if (k <= CoefRBSteps) p.CoefRB *= Correction(2, vOf(p.PlusIsland) - vOf(p.RefIsland));
        p.CoefRB = std::clamp(p.CoefRB, -CoefLimit, CoefLimit);
        p.CoefRG = std::clamp(p.CoefRG, -CoefLimit, CoefLimit);
        p.CoefGB = std::clamp(p.CoefGB, -CoefLimit, CoefLimit);
        p.CorrectionSteps = k;
        p.LastVoChange = std::fabs(run.Vo - old);
        // At least four steps are taken before a small change in Vo counts as settled.
        const bool settled = k > 3 && p.LastVoChange < VoSettled;
        run.st.Convergence.CHistoryIsC = false;
        ReportValue(run.hook, run.st.Convergence, run.map, run.Vo, run.st.CycleCount);
        if (settled) break;
    }
}

}  // namespace zelko
