/*
 * Turns the final node classes into per-line relaxation costs, then uses them to give each worker
 * slot a start line and, pass by pass, a share of lines. BuildLineWeights fills the four weight
 * vectors. ComputeSplit resets every slot record and sets its start, evenly spaced or
 * weight-balanced when the apron is on. TakeShare is then asked by each slot at each pass and
 * moves that slot along the sequence, so it needs ComputeSplit's CycleLines and starts first.
 */
#include "estatic/work_split.h"

#include <algorithm>
#include <cmath>

namespace zelko {

namespace {

// A node carrying both class bits costs as uniform, since ClassUniform is tested first.
int NodeWeight(std::uint8_t cls) {
    if (cls & ClassUniform) return WeightUniform;
    if (cls & ClassEdge) return WeightEdge;
    return WeightSkipped;
}

int RoundHalfEven(double x) {
    return static_cast<int>(std::nearbyint(x));
}

const std::vector<std::int32_t>& LineWeights(const RelaxSplit& split, const PassPlan& pass) {
    if (pass.Apron) return pass.Columns ? split.AColWeight : split.ARowWeight;
    return pass.Columns ? split.ColWeight : split.RowWeight;
}

// Gives each slot the first line at which the running weight passes its
// share, walking the lines of the sixteen passes in the order they are taken.
// Slot k's threshold is (k - 1) shares; once the last slot has its start the
// walk ends, so the slot index never leaves 1..slots however large the sums.
void WeightBalancedStarts(RelaxSplit& split, const EstaticGrids& g, int slots) {
    // Each line set occurs in two of a sweep's eight passes, so twice the sum of the four vectors
    // is one sweep's weight; 4 slots and a doubled total of 1000 give a share of 250.
    std::int64_t total = 0;
    for (const auto* w : {&split.ColWeight, &split.RowWeight, &split.AColWeight, &split.ARowWeight})
        for (std::int32_t v : *w) total += v;
    total *= 2;
    const auto share = static_cast<std::int64_t>(std::nearbyint(double(total) / slots));

    // Slot 1's threshold is 0, so it starts at the first line with any weight. A slot whose
    // threshold the walk never passes keeps the even start ComputeSplit gave it.
    int k = 1;
    std::int32_t line = 0;
    std::int64_t sum = 0;
    for (int round = 0; round < 2; ++round)
        for (const PassPlan& pass : SweepPasses) {
            if (pass.Apron && !g.ApronOn) continue;
            const auto& weights = LineWeights(split, pass);
            const int n = static_cast<int>(weights.size());
            for (int j = 0; j < n; ++j) {
                // line counts positions in walk order, while index follows the pass's direction,
                // so weights add up in the order the lines are relaxed.
                const int index = pass.LinesDescending ? n - 1 - j : j;
                sum += weights[static_cast<std::size_t>(index)];
                if ((k - 1) * share < sum) {
                    split.Slots[static_cast<std::size_t>(k)].SliceStart = line;
                    if (++k > slots) return;
                }
                ++line;
            }
        }
}

}  // namespace

void SetRelaxWindowToCoreGrid(RelaxSplit& split, const EstaticGrids& g) {
    split.RelaxX0 = 0;
    split.RelaxX1 = g.Cwid - 1;
    split.RelaxY0 = 0;
    split.RelaxY1 = g.Chei - 1;
}

void BuildLineWeights(RelaxSplit& split, const EstaticGrids& g) {
    const int cols = split.RelaxX1 - split.RelaxX0 + 1;
    const int rows = split.RelaxY1 - split.RelaxY0 + 1;
    split.ColWeight.assign(static_cast<std::size_t>(std::max(0, cols)), 0);
    split.RowWeight.assign(static_cast<std::size_t>(std::max(0, rows)), 0);
    // Nodes are row-major with Cwid per row; each node adds its weight to both its column and its
    // row.
    for (int y = split.RelaxY0; y <= split.RelaxY1; ++y)
        for (int x = split.RelaxX0; x <= split.RelaxX1; ++x) {
            const int w = NodeWeight(
                g.CoreClass[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid]);
            split.ColWeight[static_cast<std::size_t>(x - split.RelaxX0)] += w;
            split.RowWeight[static_cast<std::size_t>(y - split.RelaxY0)] += w;
        }
    split.AColWeight.assign(static_cast<std::size_t>(g.Awid), 0);
    split.ARowWeight.assign(static_cast<std::size_t>(g.Ahei), 0);
    for (int y = 0; y < g.Ahei; ++y)
        for (int x = 0; x < g.Awid; ++x) {
            const int w = NodeWeight(
                g.ApronClass[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Awid]);
            split.AColWeight[static_cast<std::size_t>(x)] += w;
            split.ARowWeight[static_cast<std::size_t>(y)] += w;
        }
}

void ComputeSplit(RelaxSplit& split, const EstaticGrids& g, int slots) {
    slots = std::clamp(slots, 1, MaxSlots);
    // A 100 by 50 core without apron gives 2*(100+50) = 300 lines, and 4 slots then start at 0,
    // 75, 150 and 225.
    split.CycleLines =
        2 * ((split.RelaxX1 - split.RelaxX0 + 1) + (split.RelaxY1 - split.RelaxY0 + 1));
    if (g.ApronOn) split.CycleLines += 2 * (g.Awid + g.Ahei);
    const int spacing = RoundHalfEven(double(split.CycleLines) / slots);
    // Every record up to MaxSlots is reset, so unused slots stay zeroed; index 0 is never touched.
    for (int k = 1; k <= MaxSlots; ++k) {
        SlotSlice& s = split.Slots[static_cast<std::size_t>(k)];
        s = SlotSlice{};
        if (k <= slots) s.SliceStart = (k - 1) * spacing;
    }
    if (g.ApronOn) WeightBalancedStarts(split, g, slots);
}

bool TakeShare(RelaxSplit& split, int slot, int a, int b) {
    SlotSlice& s = split.Slots[static_cast<std::size_t>(slot)];
    const int h = b - a + 1;
    bool take = false;
    // A slot takes lines from its start, or from a once that start is behind, up to b, cut so
    // SliceDone never passes CycleLines. With CycleLines 300, start 75 and passes of 100 lines it
    // takes 25, 100, 100 and then 75 lines. A start of exactly SlicePos + h gives SliceLo = b + 1,
    // zero lines and false.
    if (s.SliceDone != split.CycleLines && s.SliceStart <= s.SlicePos + h) {
        s.SliceLo = a;
        if (s.SliceStart > s.SlicePos) s.SliceLo = a + s.SliceStart - s.SlicePos;
        s.SliceHi = b;
        const int remaining = split.CycleLines - s.SliceDone;
        if (remaining < h) s.SliceHi = b - (h - remaining);
        const int lines = s.SliceHi - s.SliceLo + 1;
        s.SliceDone += std::max(0, lines);
        take = lines > 0;
    }
    s.SlicePos += h;
    return take;
}

}  // namespace zelko
