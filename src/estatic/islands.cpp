#include "estatic/islands.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zelko {

namespace {

constexpr int IndexWindow = 3;  // the surfaces of one node are at most four in a row
constexpr std::int16_t FarLow = 10000, FarHigh = -10000;

struct Step {
    int dx, dy;
};
constexpr Step OutlineSteps[8] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                  {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

// Surface index tagged at (x, y), or -1.
int TagAt(const PredictionRun& run, int x, int y) {
    if (!run.InCoreGrid(x, y)) return -1;
    const double v = run.g.Cvolts[run.At(x, y)];
    if (v < SurfaceTagBase) return -1;
    const double t = v - SurfaceTagBase;
    if (t >= run.list.SurfCount() || t != std::floor(t)) return -1;
    return static_cast<int>(t);
}

// The code of the surface tagged at core node (x, y) during set-up, 6 for a
// node without a tag or outside the core grid.
std::int8_t NodeType(const PredictionRun& run, int x, int y) {
    const int t = TagAt(run, x, y);
    return t < 0 ? NoSurfaceType : run.list.Surfaces[static_cast<std::size_t>(t)].sType;
}

void TagSurfaceNodes(PredictionRun& run) {
    auto& s = run.list.Surfaces;
    for (std::size_t i = s.size(); i-- > 0;) {
        run.g.Cvolts[run.At(s[i].conX, s[i].conY)] = SurfaceTagBase + static_cast<double>(i);
        s[i].island = NoIsland;
    }
}

// Gives island `number` to every surface whose conductor node is joined to
// (x, y) through tagged neighbours (eight directions) not yet numbered. A
// single greedy walk along the outline can run into a dead end on a ring one
// pixel thick, whose inner and outer nodes interleave, and would then split
// one outline into several islands; visiting every joined node cannot.
void NumberOutline(PredictionRun& run, int x, int y, std::int8_t number,
                   std::vector<std::int32_t>& stack) {
    auto& s = run.list.Surfaces;
    const int count = run.list.SurfCount();
    // The surfaces of one node are neighbours in the list.
    auto numberNode = [&](int nx, int ny, int t) {
        for (int j = std::max(0, t - IndexWindow); j <= std::min(count - 1, t + IndexWindow); ++j) {
            SurfaceRecord& r = s[static_cast<std::size_t>(j)];
            if (r.conX == nx && r.conY == ny) r.island = number;
        }
    };
    numberNode(x, y, TagAt(run, x, y));
    stack.clear();
    stack.push_back(static_cast<std::int32_t>(run.At(x, y)));
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const int cx = at % run.g.Cwid, cy = at / run.g.Cwid;
        for (const Step& d : OutlineSteps) {
            const int nx = cx + d.dx, ny = cy + d.dy;
            const int t = TagAt(run, nx, ny);
            if (t < 0 || s[static_cast<std::size_t>(t)].island != NoIsland) continue;
            numberNode(nx, ny, t);
            stack.push_back(static_cast<std::int32_t>(run.At(nx, ny)));
        }
    }
}

int NumberIslands(PredictionRun& run) {
    auto& s = run.list.Surfaces;
    int count = 0;
    std::vector<std::int32_t> stack;
    for (std::size_t i = s.size(); i-- > 0;) {
        if (s[i].island != NoIsland) continue;
        // Island numbers are bytes; 127 means unassigned.
        const auto number = static_cast<std::int8_t>(std::min(count, NoIsland - 1));
        s[i].island = number;
        NumberOutline(run, s[i].conX, s[i].conY, number, stack);
        // More outlines than island numbers: the walk paths could not tell
        // them apart, so the prediction gives up and relaxation starts cold.
        if (count < NoIsland - 1)
            ++count;
        else
            run.p.Failed = true;
    }
    return count;
}

void WidenExtremes(IslandRecord& i, int x, int y) {
    const auto sx = static_cast<std::int16_t>(x), sy = static_cast<std::int16_t>(y);
    // Points on the current extremes widen their runs ...
    for (int side : {SideLeft, SideRight})
        if (x == i.iX[side]) {
            i.iLY[side] = std::min(i.iLY[side], sy);
            i.iHY[side] = std::max(i.iHY[side], sy);
        }
    for (int side : {SideTop, SideBottom})
        if (y == i.iY[side]) {
            i.iLX[side] = std::min(i.iLX[side], sx);
            i.iHX[side] = std::max(i.iHX[side], sx);
        }
    // ... and points beyond them start new ones.
    auto replaceColumn = [&](int side) {
        i.iX[side] = sx;
        i.iLY[side] = i.iHY[side] = sy;
    };
    auto replaceRow = [&](int side) {
        i.iY[side] = sy;
        i.iLX[side] = i.iHX[side] = sx;
    };
    if (x < i.iX[SideLeft]) replaceColumn(SideLeft);
    if (x > i.iX[SideRight]) replaceColumn(SideRight);
    if (y < i.iY[SideTop]) replaceRow(SideTop);
    if (y > i.iY[SideBottom]) replaceRow(SideBottom);
}

void FindExtremes(PredictionRun& run, int count) {
    IslandRecord blank;
    for (int side : {SideTop, SideLeft}) blank.iX[side] = blank.iY[side] = FarLow;
    for (int side : {SideBottom, SideRight}) blank.iX[side] = blank.iY[side] = FarHigh;
    run.p.Islands.assign(static_cast<std::size_t>(count), blank);
    const auto& s = run.list.Surfaces;
    for (std::size_t k = s.size(); k-- > 0;) {
        if (s[k].island < 0 || s[k].island >= count) continue;
        WidenExtremes(run.p.Islands[static_cast<std::size_t>(s[k].island)], s[k].conX, s[k].conY);
    }
}

// The middle of a side's extreme run when it belongs to the same conductor
// as the run's far end, else the run's low end.
void PlaceStartPoints(PredictionRun& run) {
    for (IslandRecord& i : run.p.Islands) {
        for (int side : {SideLeft, SideRight}) {
            const int x = i.iX[side];
            const int mid = (i.iLY[side] + i.iHY[side]) / 2;
            const bool same = NodeType(run, x, mid) == NodeType(run, x, i.iHY[side]);
            i.iY[side] = static_cast<std::int16_t>(same ? mid : i.iLY[side]);
        }
        for (int side : {SideTop, SideBottom}) {
            const int y = i.iY[side];
            const int mid = (i.iLX[side] + i.iHX[side]) / 2;
            const bool same = NodeType(run, mid, y) == NodeType(run, i.iHX[side], y);
            i.iX[side] = static_cast<std::int16_t>(same ? mid : i.iLX[side]);
        }
        i.iType = NodeType(run, i.iX[SideTop], i.iY[SideTop]);
    }
}

void RestoreConductorPotentials(PredictionRun& run) {
    for (const SurfaceRecord& s : run.list.Surfaces) run.g.Cvolts[run.At(s.conX, s.conY)] = s.sType;
}

}  // namespace

void BuildIslandOutlines(PredictionRun& run) {
    TagSurfaceNodes(run);
    const int count = NumberIslands(run);
    FindExtremes(run, count);
    PlaceStartPoints(run);
    RestoreConductorPotentials(run);
}

}  // namespace zelko
