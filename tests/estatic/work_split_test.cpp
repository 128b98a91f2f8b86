#include "estatic/work_split.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace zelko {
namespace {

// One pass as a slot does it: the pass number (1..16) and its lines.
struct Share {
    int Pass, Lo, Hi;
    bool operator==(const Share&) const = default;
};

// The shares `slot` takes in one cycle, asking the split rule at every pass
// exactly as the relaxation does (apron passes skipped without the apron).
std::vector<Share> CycleShares(RelaxSplit& split, const EstaticGrids& g, int slot) {
    std::vector<Share> out;
    SlotSlice& s = split.Slots[static_cast<std::size_t>(slot)];
    s.SliceDone = 0;
    s.SlicePos = 0;
    for (int pass = 1; pass <= 16; ++pass) {
        const PassPlan& plan = SweepPasses[static_cast<std::size_t>((pass - 1) % 8)];
        if (plan.Apron && !g.ApronOn) continue;
        int a = 0, b = 0;
        if (plan.Apron)
            b = (plan.Columns ? g.Awid : g.Ahei) - 1;
        else
            b = plan.Columns ? g.Cwid - 1 : g.Chei - 1;
        if (TakeShare(split, slot, a, b)) out.push_back({pass, s.SliceLo, s.SliceHi});
    }
    return out;
}

int Lines(const std::vector<Share>& shares) {
    int n = 0;
    for (const Share& s : shares) n += s.Hi - s.Lo + 1;
    return n;
}

// A grid of the given size whose node classes follow `classOf(x, y)`.
template <class ClassOf>
EstaticGrids Grids(int cwid, int chei, bool apron, ClassOf classOf) {
    EstaticGrids g;
    g.Cwid = cwid;
    g.Chei = chei;
    g.CoreClass.assign(static_cast<std::size_t>(cwid * chei), ClassInactive);
    for (int y = 0; y < chei; ++y)
        for (int x = 0; x < cwid; ++x) g.CoreClass[x + y * cwid] = classOf(x, y);
    g.ApronOn = apron;
    g.Awid = g.Ahei = apron ? 400 : 1;
    g.ApronClass.assign(static_cast<std::size_t>(g.Awid * g.Ahei), ClassUniform);
    return g;
}

RelaxSplit Split(const EstaticGrids& g, int slots) {
    RelaxSplit split;
    SetRelaxWindowToCoreGrid(split, g);
    BuildLineWeights(split, g);
    ComputeSplit(split, g, slots);
    return split;
}

TEST(WorkSplit, OneSlotSweepsTheFirstEightPassesAndSkipsTheRest) {
    const EstaticGrids g = Grids(33, 17, false, [](int, int) { return ClassUniform; });
    RelaxSplit split = Split(g, 1);
    EXPECT_EQ(split.CycleLines, 2 * (33 + 17));
    const std::vector<Share> expected = {{1, 0, 32}, {3, 0, 16}, {5, 0, 32}, {7, 0, 16}};
    EXPECT_EQ(CycleShares(split, g, 1), expected);
    // The counters start again with every cycle.
    EXPECT_EQ(CycleShares(split, g, 1), expected);
}

TEST(WorkSplit, TwoSlotsWithoutApronStartHalfASweepApart) {
    const EstaticGrids g = Grids(33, 17, false, [](int, int) { return ClassUniform; });
    RelaxSplit split = Split(g, 2);
    ASSERT_EQ(split.CycleLines, 100);
    EXPECT_EQ(split.Slots[2].SliceStart, 50);
    // Lines 50..99 of the sweep are the second half of passes 1..8 (pass 5
    // from column 0 + 50 - 50 on), then lines 0..49 of passes 9..16.
    const std::vector<Share> second = {{5, 0, 32}, {7, 0, 16}, {9, 0, 32}, {11, 0, 16}};
    EXPECT_EQ(CycleShares(split, g, 2), second);
    EXPECT_EQ(Lines(CycleShares(split, g, 1)), 100);
}

TEST(WorkSplit, AStartInsideAPassSplitsThatPassAtTheSameLine) {
    const EstaticGrids g = Grids(33, 17, false, [](int, int) { return ClassUniform; });
    RelaxSplit split = Split(g, 3);
    ASSERT_EQ(split.CycleLines, 100);
    EXPECT_EQ(split.Slots[2].SliceStart, 33);  // 100 / 3 rounded
    EXPECT_EQ(split.Slots[3].SliceStart, 66);
    // Slot 3 starts 66 lines in: 16 lines into pass 5 (33 + 17 = 50 before it).
    const std::vector<Share> third = {
        {5, 16, 32}, {7, 0, 16}, {9, 0, 32}, {11, 0, 16}, {13, 0, 15}};
    EXPECT_EQ(CycleShares(split, g, 3), third);
}

TEST(WorkSplit, EverySlotSweepsEachLineOncePerCycle) {
    // With any number of slots, and with the apron's weighted starts, the
    // slots together cover every line of a sweep exactly once each.
    for (bool apron : {false, true})
        for (int slots : {1, 2, 3, 5, 8}) {
            SCOPED_TRACE(std::to_string(slots) + (apron ? " with apron" : ""));
            const EstaticGrids g = Grids(65, 41, apron, [](int x, int y) {
                return x < 20 ? ClassEdge : (y < 5 ? ClassConductor : ClassUniform);
            });
            RelaxSplit split = Split(g, slots);
            std::map<std::pair<int, int>, int> visits;  // (pass of the sweep, line) -> count
            for (int s = 1; s <= slots; ++s) {
                const std::vector<Share> shares = CycleShares(split, g, s);
                EXPECT_EQ(Lines(shares), split.CycleLines);
                for (const Share& sh : shares)
                    for (int line = sh.Lo; line <= sh.Hi; ++line)
                        ++visits[{(sh.Pass - 1) % 8, line}];
            }
            EXPECT_EQ(static_cast<int>(visits.size()), split.CycleLines);
            for (const auto& [key, count] : visits) EXPECT_EQ(count, slots);
        }
}

// The start line of every slot by the rule itself: slot k starts at the
// first line, in the order of the sixteen passes, at which the running weight
// passes (k - 1) shares of one sweep's weight.
std::vector<int> WeightedStarts(const RelaxSplit& split, int slots) {
    // Every pass of a sweep visits each node once; two of each kind make a
    // sweep, so the weight of one sweep is twice the sum of the four arrays.
    long long sweep = 0;
    for (const auto* w : {&split.ColWeight, &split.RowWeight, &split.AColWeight, &split.ARowWeight})
        for (int v : *w) sweep += v;
    sweep *= 2;
    const long long share = (sweep + slots / 2) / slots;
    std::vector<int> starts;
    long long before = 0;
    int line = 0;
    for (int pass = 0; pass < 16; ++pass) {
        const PassPlan& plan = SweepPasses[static_cast<std::size_t>(pass % 8)];
        const std::vector<std::int32_t>& w =
            plan.Apron ? (plan.Columns ? split.AColWeight : split.ARowWeight)
                       : (plan.Columns ? split.ColWeight : split.RowWeight);
        const int n = static_cast<int>(w.size());
        for (int j = 0; j < n; ++j, ++line) {
            const long long next = before + w[plan.LinesDescending ? n - 1 - j : j];
            const long long threshold = static_cast<long long>(starts.size()) * share;
            if (static_cast<int>(starts.size()) < slots && before <= threshold && next > threshold)
                starts.push_back(line);
            before = next;
        }
    }
    return starts;
}

TEST(WorkSplit, TheApronBalancesStartsByLineWeight) {
    // Heavy class-2 lines at the left and top make the core's lines unequal:
    // each slot starts where the running weight of the sixteen passes, taken
    // in their order, first exceeds its share of one sweep's weight.
    const EstaticGrids g = Grids(
        401, 401, true, [](int x, int y) { return x < 100 || y < 50 ? ClassEdge : ClassUniform; });
    const int slots = 3;
    RelaxSplit split = Split(g, slots);
    EXPECT_EQ(split.ColWeight[0], 401 * 30);
    EXPECT_EQ(split.ColWeight[200], 50 * 30 + 351 * 8);
    EXPECT_EQ(split.RowWeight[0], 401 * 30);
    EXPECT_EQ(split.AColWeight[0], 400 * 8);

    const std::vector<int> starts = WeightedStarts(split, slots);
    ASSERT_EQ(static_cast<int>(starts.size()), slots);
    for (int k = 1; k <= slots; ++k) EXPECT_EQ(split.Slots[k].SliceStart, starts[k - 1]) << k;
    // Not the even spacing by line count.
    EXPECT_NE(split.Slots[2].SliceStart, (split.CycleLines + 1) / 3);
}

// A core near the node limit whose every node takes the costly update, with
// the apron: the running weight of a cycle passes a billion, and every slot
// must still get its start inside the slot table, and the table nothing
// beyond the slots in use. The weights are filled by hand; the grid itself
// is never allocated.
TEST(WorkSplitRobustnessTest, HeavyLinesNearTheNodeLimitStayInsideTheSlotTable) {
    constexpr int Nodes = 3193;
    EstaticGrids g;
    g.Cwid = g.Chei = Nodes;
    g.ApronOn = true;
    g.Awid = g.Ahei = ApronNodes;
    for (int slots : {1, 7, MaxSlots - 1, MaxSlots}) {
        SCOPED_TRACE(slots);
        RelaxSplit split;
        SetRelaxWindowToCoreGrid(split, g);
        split.ColWeight.assign(Nodes, Nodes * WeightEdge);
        split.RowWeight.assign(Nodes, Nodes * WeightEdge);
        split.AColWeight.assign(ApronNodes, ApronNodes * WeightEdge);
        split.ARowWeight.assign(ApronNodes, ApronNodes * WeightEdge);
        ComputeSplit(split, g, slots);
        EXPECT_EQ(split.CycleLines, 2 * (2 * Nodes + 2 * ApronNodes));
        const std::vector<int> starts = WeightedStarts(split, slots);
        ASSERT_EQ(static_cast<int>(starts.size()), slots);
        for (int k = 1; k <= slots; ++k) EXPECT_EQ(split.Slots[k].SliceStart, starts[k - 1]) << k;
        for (int k = slots + 1; k <= MaxSlots; ++k) EXPECT_EQ(split.Slots[k].SliceStart, 0) << k;
    }
}

}  // namespace
}  // namespace zelko
