#include "estatic/island_walk.h"

#include <vector>

#include "estatic/field_at.h"
#include "estatic/islands.h"

namespace zelko {

namespace {

struct WalkPoint {
    int x = 0, y = 0;
    double V = 0;
    double Vbefore = 0;  // potential of the node the last step came from
    FieldVector E;       // field at the node
};

// A branch to walk: from a point in a direction. A branch other than the
// continuation of a walk starts only if its first node is still available.
struct WalkTask {
    WalkPoint from;
    int dx = 0, dy = 0;
    bool branch = false;
};

enum class StepResult { Moved, Stayed, Outside };

class NetworkWalk {
public:
    NetworkWalk(PredictionRun& run, double startV) : run_(run), startV_(startV) {}

    void Run(const WalkPoint& start, int dx, int dy) {
        tasks_.push_back({start, dx, dy, false});
        while (!tasks_.empty() && !run_.Stopped()) {
            const WalkTask task = tasks_.back();
            tasks_.pop_back();
            if (task.branch && !Available(task.from.x + task.dx, task.from.y + task.dy)) continue;
            Branch(task.from, task.dx, task.dy);
        }
        tasks_.clear();
    }

private:
    bool Available(int x, int y) const {
        if (!run_.InCoreGrid(x, y)) return false;
        const std::uint8_t c = run_.g.CoreClass[run_.At(x, y)];
        return (c & MarkWalkPath) && !(c & MarkReached);
    }

    StepResult Step(WalkPoint& at, int dx, int dy) {
        ++steps_;
        if (steps_ == 3) {
            loopX_ = at.x, loopY_ = at.y, loopDx_ = dx, loopDy_ = dy;
        } else if (steps_ > 3 && at.x == loopX_ && at.y == loopY_ && dx == loopDx_ &&
                   dy == loopDy_) {
            return StepResult::Stayed;  // the walk has come round a closed loop
        }
        const int nx = at.x + dx, ny = at.y + dy;
        if (!run_.InCoreGrid(nx, ny)) return StepResult::Outside;
        const std::size_t n = run_.At(nx, ny);
        if (run_.g.CoreClass[n] & MarkReached) {
            at.Vbefore = at.V;
            at.x = nx, at.y = ny;
            at.V = run_.g.Cvolts[n];
            at.E = FieldAt(run_, nx, ny);
            return StepResult::Moved;
        }
        const FieldVector e = FieldAt(run_, nx, ny);
        const double eps = run_.options.PermittivityWalk ? run_.g.PalEps[run_.g.CoreMat[n]] : 1.0;
        double v = at.V - ((e.Ex + at.E.Ex) * dx + (e.Ey + at.E.Ey) * dy) * eps;
        at.Vbefore = at.V;
        // The first node gets twice the first increment: the field at the
        // conductor is taken as that of the first node.
        if (steps_ == 1) {
            v = 2 * v + startV_;
            at.Vbefore = startV_;
        }
        run_.g.Cvolts[n] = v;
        run_.g.CoreClass[n] |= MarkReached;
        at.x = nx, at.y = ny;
        at.V = v;
        at.E = e;
        run_.Pace();
        return StepResult::Moved;
    }

    void Branch(WalkPoint at, int dx, int dy) {
        for (;;) {
            if (run_.Stopped()) return;
            if (Step(at, dx, dy) == StepResult::Outside) break;
            const bool up = Available(at.x, at.y - 1), down = Available(at.x, at.y + 1);
            const bool left = Available(at.x - 1, at.y), right = Available(at.x + 1, at.y);
            // The continuation waits under its branches, which are taken
            // first in the order down, left, right.
            auto fork = [&](int cdx, int cdy, bool d, bool l, bool r) {
                if (!d && !l && !r) {
                    dx = cdx, dy = cdy;
                    return false;
                }
                tasks_.push_back({at, cdx, cdy, false});
                if (r) tasks_.push_back({at, 1, 0, true});
                if (l) tasks_.push_back({at, -1, 0, true});
                if (d) tasks_.push_back({at, 0, 1, true});
                return true;
            };
            if (up) {
                if (fork(0, -1, down, left, right)) return;
            } else if (down) {
                if (fork(0, 1, false, left, right)) return;
            } else if (left) {
                if (fork(-1, 0, false, false, right)) return;
            } else if (right) {
                dx = 1, dy = 0;
            } else {
                break;
            }
        }
        EndBranch(at);
    }

    // An island whose walk path starts next to this end gets the potential
    // one step further on.
    void EndBranch(const WalkPoint& at) {
        for (IslandRecord& i : run_.p.Islands) {
            const int side = i.iWalkSide;
            if (side < SideTop || side > SideRight) continue;
            int dx = 0, dy = 0;
            SideDirection(side, dx, dy);
            if (StartX(i, side) == at.x - dx && StartY(i, side) == at.y - dy) {
                i.iV = 2 * at.V - at.Vbefore;
                return;
            }
        }
    }

    PredictionRun& run_;
    double startV_;
    long steps_ = 0;
    int loopX_ = -1, loopY_ = -1, loopDx_ = 0, loopDy_ = 0;
    std::vector<WalkTask> tasks_;
};

}  // namespace

void ClearCoreMark(EstaticGrids& g, std::uint8_t mark) {
    const auto keep = static_cast<std::uint8_t>(~mark);
    for (std::uint8_t& c : g.CoreClass) c &= keep;
}

void WalkFrom(PredictionRun& run, int island, std::optional<double> startV) {
    const ChargesHeld held(run);
    if (island < 0 || island >= static_cast<int>(run.p.Islands.size())) return;
    const IslandRecord& i = run.p.Islands[static_cast<std::size_t>(island)];
    const double v0 =
        startV ? *startV : (i.iType == PixPlus || i.iType == PixMinus ? i.iType + run.Vo : i.iType);
    ClearCoreMark(run.g, MarkReached);
    const int side = i.iWalkSide;
    if (side < SideTop || side > SideRight) return;
    int dx = 0, dy = 0;
    SideDirection(side, dx, dy);
    WalkPoint start;
    start.x = StartX(i, side);
    start.y = StartY(i, side);
    NetworkWalk walk(run, v0);
    walk.Run(start, dx, dy);
}

}  // namespace zelko
