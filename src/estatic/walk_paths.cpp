#include "estatic/walk_paths.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "estatic/island_walk.h"
#include "estatic/islands.h"

namespace zelko {

namespace {

constexpr int BendEvery = 4;    // a bent path tries to turn every fourth free step
constexpr int JoinEvery = 4;    // unreached ring runs try to join inward every fourth node
constexpr int SpokeMinRun = 8;  // free border runs longer than this get a spoke
constexpr int SpokeGrid = 8;    // spokes sit on multiples of 8 along the side

std::uint8_t& ClassAt(PredictionRun& run, int x, int y) {
    return run.g.CoreClass[run.At(x, y)];
}
bool Has(PredictionRun& run, int x, int y, std::uint8_t mark) {
    return run.InCoreGrid(x, y) && (ClassAt(run, x, y) & mark);
}

void MarkPath(PredictionRun& run, int x, int y) {
    ClassAt(run, x, y) |= MarkWalkPath;
    run.Poll();
}

bool OnBoxBorder(const EstaticGrids& g, int x, int y) {
    const bool inX = x >= g.CBoxX0 && x <= g.CBoxX1, inY = y >= g.CBoxY0 && y <= g.CBoxY1;
    return inX && inY && (x == g.CBoxX0 || x == g.CBoxX1 || y == g.CBoxY0 || y == g.CBoxY1);
}

// One node of the box border, with the direction that leads into the box and
// the one that leads out of it.
struct BorderNode {
    int x, y;
    int inDx, inDy;
};

// The border of the conductor box: top from left to right, right from top
// to bottom, bottom from right to left, left from bottom to top; sides[k] is
// the first node of side k in the list.
void ListBoxBorder(const EstaticGrids& g, std::vector<BorderNode>& nodes, int sides[5]) {
    nodes.clear();
    sides[0] = 0;
    for (int x = g.CBoxX0; x <= g.CBoxX1; ++x) nodes.push_back({x, g.CBoxY0, 0, 1});
    sides[1] = static_cast<int>(nodes.size());
    for (int y = g.CBoxY0; y <= g.CBoxY1; ++y) nodes.push_back({g.CBoxX1, y, -1, 0});
    sides[2] = static_cast<int>(nodes.size());
    for (int x = g.CBoxX1; x >= g.CBoxX0; --x) nodes.push_back({x, g.CBoxY1, 0, -1});
    sides[3] = static_cast<int>(nodes.size());
    for (int y = g.CBoxY1; y >= g.CBoxY0; --y) nodes.push_back({g.CBoxX0, y, 1, 0});
    sides[4] = static_cast<int>(nodes.size());
}

void MarkRing(PredictionRun& run) {
    const EstaticGrids& g = run.g;
    for (int y = g.CBoxY0; y <= g.CBoxY1; ++y)
        for (int x = g.CBoxX0; x <= g.CBoxX1; ++x)
            if (OnBoxBorder(g, x, y) && run.Free(x, y)) ClassAt(run, x, y) |= MarkWalkPath;
}

// Steps of a straight walk outward from a start point that reaches the
// network, or -1. After the first step the free nodes next to surfaces are
// avoided: their field is the least trustworthy.
int StraightSteps(PredictionRun& run, int x, int y, int dx, int dy) {
    for (int steps = 1;; ++steps) {
        x += dx, y += dy;
        if (!run.Free(x, y)) return -1;
        const std::uint8_t c = ClassAt(run, x, y);
        if (steps > 1 && (c & MarkNearSurface)) return -1;
        if ((c & MarkWalkPath) || OnBoxBorder(run.g, x, y)) return steps;
    }
}

void MarkStraight(PredictionRun& run, int x, int y, int dx, int dy, int steps) {
    for (int k = 1; k <= steps; ++k) MarkPath(run, x + k * dx, y + k * dy);
}

bool StraightPath(PredictionRun& run, IslandRecord& island) {
    int best = 0, bestSteps = std::numeric_limits<int>::max();
    for (int side = SideTop; side <= SideRight; ++side) {
        int dx = 0, dy = 0;
        SideDirection(side, dx, dy);
        const int steps = StraightSteps(run, StartX(island, side), StartY(island, side), dx, dy);
        if (steps > 0 && steps < bestSteps) best = side, bestSteps = steps;
    }
    if (best == 0) return false;
    int dx = 0, dy = 0;
    SideDirection(best, dx, dy);
    MarkStraight(run, StartX(island, best), StartY(island, best), dx, dy, bestSteps);
    island.iWalkSide = static_cast<std::int8_t>(best);
    return true;
}

// Steps of a perpendicular leg from (x, y) to a free network node, or -1.
int TurnSteps(PredictionRun& run, int x, int y, int dx, int dy) {
    for (int steps = 1;; ++steps) {
        x += dx, y += dy;
        if (!run.Free(x, y)) return -1;
        const std::uint8_t c = ClassAt(run, x, y);
        if (c & MarkNearSurface) return -1;
        if (c & MarkWalkPath) return steps;
    }
}

bool BentPathFromSide(PredictionRun& run, IslandRecord& island, int side) {
    int dx = 0, dy = 0;
    SideDirection(side, dx, dy);
    const int x0 = StartX(island, side), y0 = StartY(island, side);
    int x = x0, y = y0, freeSteps = 0;
    for (int k = 1;; ++k) {
        x += dx, y += dy;
        if (!run.Free(x, y)) return false;
        const std::uint8_t c = ClassAt(run, x, y);
        if (c & MarkNearSurface) continue;
        if (c & MarkWalkPath) {
            MarkStraight(run, x0, y0, dx, dy, k - 1);
            island.iWalkSide = static_cast<std::int8_t>(side);
            return true;
        }
        if (++freeSteps % BendEvery != 0) continue;
        for (int turn : {1, -1}) {
            const int tx = dy * turn, ty = dx * turn;
            const int legSteps = TurnSteps(run, x, y, tx, ty);
            if (legSteps < 0) continue;
            MarkStraight(run, x0, y0, dx, dy, k);
            MarkStraight(run, x, y, tx, ty, legSteps - 1);
            island.iWalkSide = static_cast<std::int8_t>(side);
            return true;
        }
    }
}

// An island whose path starts on the box border is walked from a link
// whose free node is on the network instead.
void MoveBorderStarts(PredictionRun& run) {
    for (int k = 0; k < static_cast<int>(run.p.Islands.size()); ++k) {
        IslandRecord& island = run.p.Islands[static_cast<std::size_t>(k)];
        const int side = island.iWalkSide;
        if (side == 0 || !OnBoxBorder(run.g, StartX(island, side), StartY(island, side))) continue;
        for (const SurfaceRecord& s : run.list.Surfaces) {
            if (s.island != k || !Has(run, s.insX, s.insY, MarkWalkPath)) continue;
            const int dx = s.insX - s.conX, dy = s.insY - s.conY;
            const int linkSide = dy < 0   ? SideTop
                                 : dy > 0 ? SideBottom
                                 : dx < 0 ? SideLeft
                                          : SideRight;
            island.iWalkSide = static_cast<std::int8_t>(linkSide);
            island.iX[linkSide] = s.conX;
            island.iY[linkSide] = s.conY;
        }
    }
}

void ChooseReferenceIsland(PredictionRun& run) {
    run.p.RefIsland = 0;
    if (run.list.SurfMinus <= 0) return;
    for (int k = 0; k < static_cast<int>(run.p.Islands.size()); ++k)
        if (run.p.Islands[static_cast<std::size_t>(k)].iType == PixMinus) {
            run.p.RefIsland = k;
            return;
        }
}

// Distance inward from a border node to a network node over free nodes
// away from surfaces, or -1.
int InwardSteps(PredictionRun& run, const BorderNode& b, int limit) {
    int x = b.x, y = b.y;
    for (int steps = 1; steps <= limit; ++steps) {
        x += b.inDx, y += b.inDy;
        if (!run.Free(x, y) || Has(run, x, y, MarkNearSurface)) return -1;
        if (Has(run, x, y, MarkWalkPath)) return steps;
    }
    return -1;
}

// Joins a run of ring nodes that the walk from the reference island did not
// reach to the nearest network node inward.
void JoinRun(PredictionRun& run, const std::vector<BorderNode>& ring, int first, int last) {
    const int limit = std::max(run.g.CBoxW, run.g.CBoxH);
    int bestAt = -1, bestSteps = std::numeric_limits<int>::max();
    for (int k = last; k >= first; k -= JoinEvery) {
        const int steps = InwardSteps(run, ring[static_cast<std::size_t>(k)], limit);
        if (steps > 0 && steps < bestSteps) bestAt = k, bestSteps = steps;
    }
    if (bestAt < 0) return;
    const BorderNode& b = ring[static_cast<std::size_t>(bestAt)];
    MarkStraight(run, b.x, b.y, b.inDx, b.inDy, bestSteps - 1);
}

void JoinUnreachedRing(PredictionRun& run) {
    run.p.FieldOff = true;
    WalkFrom(run, run.p.RefIsland);
    run.p.FieldOff = false;
    std::vector<BorderNode> ring;
    int sides[5];
    ListBoxBorder(run.g, ring, sides);
    int first = -1;
    bool reached = false;
    for (int k = 0; k < static_cast<int>(ring.size()); ++k) {
        const BorderNode& b = ring[static_cast<std::size_t>(k)];
        if (Has(run, b.x, b.y, MarkWalkPath)) {
            if (first < 0) first = k, reached = false;
            reached = reached || Has(run, b.x, b.y, MarkReached);
            continue;
        }
        if (first >= 0 && !reached) JoinRun(run, ring, first, k - 1);
        first = -1;
    }
    ClearCoreMark(run.g, MarkReached);
}

// A spoke from the border node at position `along` of a side, straight out
// to the core's edge; only free nodes are marked.
void Spoke(PredictionRun& run, const BorderNode& b) {
    int x = b.x - b.inDx, y = b.y - b.inDy;
    for (; run.InCoreGrid(x, y); x -= b.inDx, y -= b.inDy)
        if (run.Free(x, y)) MarkPath(run, x, y);
}

// The border node of a side nearest to the multiple of 8 around coordinate c
// along it.
BorderNode SpokeNode(const std::vector<BorderNode>& ring, int from, int to, int c) {
    const int snapped = (c + SpokeGrid / 2) & ~(SpokeGrid - 1);
    const BorderNode& a = ring[static_cast<std::size_t>(from)];
    const bool horizontal = a.inDy != 0;
    BorderNode best = a;
    int bestDistance = std::numeric_limits<int>::max();
    for (int k = from; k < to; ++k) {
        const BorderNode& n = ring[static_cast<std::size_t>(k)];
        const int d = std::abs((horizontal ? n.x : n.y) - snapped);
        if (d < bestDistance) best = n, bestDistance = d;
    }
    return best;
}

void AddSpokes(PredictionRun& run) {
    std::vector<BorderNode> ring;
    int sides[5];
    ListBoxBorder(run.g, ring, sides);
    bool wholeSideSpoke = false;
    for (int side = 0; side < 4; ++side) {
        const int from = sides[side], to = sides[side + 1];
        if (from >= to) continue;
        const bool horizontal = ring[static_cast<std::size_t>(from)].inDy != 0;
        auto along = [&](int k) {
            const BorderNode& n = ring[static_cast<std::size_t>(k)];
            return horizontal ? n.x : n.y;
        };
        int runStart = -1;
        bool allFree = true;
        for (int k = from; k < to; ++k) {
            const BorderNode& n = ring[static_cast<std::size_t>(k)];
            if (run.Free(n.x, n.y)) {
                if (runStart < 0) runStart = k;
                continue;
            }
            allFree = false;
            wholeSideSpoke = false;
            if (runStart >= 0 && k - runStart > SpokeMinRun)
                Spoke(run, SpokeNode(ring, from, to, (along(runStart) + along(k - 1)) / 2));
            runStart = -1;
        }
        if (allFree && !wholeSideSpoke) {
            Spoke(run, SpokeNode(ring, from, to, (along(from) + along(to - 1)) / 2));
            wholeSideSpoke = true;
        }
    }
}

// The ring, one path per island, the reference island, the inward joins and
// the spokes. Returns false, with Failed set, when some island has no path.
bool BuildWalkPaths(PredictionRun& run) {
    MarkRing(run);
    auto& islands = run.p.Islands;
    for (IslandRecord& island : islands) StraightPath(run, island);
    for (IslandRecord& island : islands) {
        if (island.iWalkSide != 0) continue;
        for (int side = SideTop; side <= SideRight; ++side)
            if (BentPathFromSide(run, island, side)) break;
    }
    for (const IslandRecord& island : islands)
        if (island.iWalkSide == 0) {
            run.p.Failed = true;
            return false;
        }
    MoveBorderStarts(run);
    ChooseReferenceIsland(run);
    JoinUnreachedRing(run);
    AddSpokes(run);
    return true;
}

}  // namespace

void BuildIslands(PredictionRun& run) {
    BuildIslandOutlines(run);
    if (run.p.Failed) return;
    BuildWalkPaths(run);
}

}  // namespace zelko
