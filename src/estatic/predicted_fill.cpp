#include "estatic/predicted_fill.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "core/worker_pool.h"
#include "estatic/conductor_potentials.h"
#include "estatic/convergence.h"
#include "estatic/field_at.h"
#include "estatic/island_walk.h"
#include "estatic/line_integration.h"
#include "support/number_text.h"

namespace zelko {

namespace {

constexpr int RampSteps = 10;
constexpr int RampPauseMs = 5;

void Refresh(PredictionRun& run) {
    if (!run.Stopped()) run.hook.Redraw();
}

// ---- Flood fill ----------------------------------------------------------

struct FloodFrame {
    std::int32_t x, y;
    std::int8_t next;  // next direction to try: right, left, down, up
    bool hasField;
    FieldVector e;
};
constexpr int FloodDx[4] = {1, -1, 0, 0};
constexpr int FloodDy[4] = {0, 0, 1, -1};

bool InBox(const EstaticGrids& g, int x, int y) {
    return x >= g.CBoxX0 && x <= g.CBoxX1 && y >= g.CBoxY0 && y <= g.CBoxY1;
}

bool FloodTakes(const PredictionRun& run, int x, int y, bool nearSurface) {
    if (!InBox(run.g, x, y) || !run.Free(x, y)) return false;
    const std::uint8_t c = run.g.CoreClass[run.At(x, y)];
    if (c & MarkReached) return false;
    return ((c & MarkNearSurface) != 0) == nearSurface;
}

// Depth first from a reached node, exactly in the order a recursive visit
// trying right, left, down, up would take; the stack is explicit because
// the depth can reach the number of free nodes in the box. Returns the
// number of nodes added.
long FloodFrom(PredictionRun& run, int x, int y, bool nearSurface, std::vector<FloodFrame>& stack) {
    EstaticGrids& g = run.g;
    long added = 0;
    stack.clear();
    stack.push_back({x, y, 0, false, {}});
    while (!stack.empty() && !run.Stopped()) {
        FloodFrame& f = stack.back();
        if (f.next == 4) {
            stack.pop_back();
            continue;
        }
        const int d = f.next++;
        const int nx = f.x + FloodDx[d], ny = f.y + FloodDy[d];
        if (!FloodTakes(run, nx, ny, nearSurface)) continue;
        if (!f.hasField) {
            f.e = FieldAt(run, f.x, f.y);
            f.hasField = true;
        }
        const std::size_t q = run.At(nx, ny);
        const FieldVector e = FieldAt(run, nx, ny);
        const double eps = run.options.PermittivityWalk ? g.PalEps[g.CoreMat[q]] : 1.0;
        g.Cvolts[q] = g.Cvolts[run.At(f.x, f.y)] -
                      ((f.e.Ex + e.Ex) * FloodDx[d] + (f.e.Ey + e.Ey) * FloodDy[d]) * eps;
        g.CoreClass[q] |= MarkReached;
        ++added;
        run.Pace();
        stack.push_back({nx, ny, 0, true, e});
    }
    return added;
}

// A reached node of the flood's scan with a neighbour the flood takes.
struct FloodSeed {
    std::int32_t x, y;
};

bool HasTakenNeighbour(const PredictionRun& run, int x, int y, bool nearSurface) {
    for (int d = 0; d < 4; ++d)
        if (FloodTakes(run, x + FloodDx[d], y + FloodDy[d], nearSurface)) return true;
    return false;
}

// The scan's seeds in its order (columns left to right, each top to bottom),
// found on the pool: the columns are read only, and each slot's share is a
// run of whole columns, so the shares joined in slot order keep the order.
std::vector<FloodSeed> FloodSeeds(const PredictionRun& run, WorkerPool& pool, bool nearSurface) {
    const EstaticGrids& g = run.g;
    std::vector<std::vector<FloodSeed>> shares(static_cast<std::size_t>(pool.Slots()) + 1);
    ParallelRange(pool, g.CBoxX0, g.CBoxX1, [&](int first, int last, int slot) {
        std::vector<FloodSeed>& mine = shares[static_cast<std::size_t>(slot)];
        for (int x = first; x < last; ++x)
            for (int y = g.CBoxY0 + 1; y <= g.CBoxY1 - 1; ++y)
                if ((g.CoreClass[run.At(x, y)] & MarkReached) &&
                    HasTakenNeighbour(run, x, y, nearSurface))
                    mine.push_back({x, y});
    });
    std::vector<FloodSeed> seeds;
    for (const std::vector<FloodSeed>& share : shares)
        seeds.insert(seeds.end(), share.begin(), share.end());
    return seeds;
}

// One scan of the box suffices, and only its seeds need a visit. A visit
// tries all four neighbours of every node it reaches, so it leaves none of
// them with a neighbour to take; and takeable nodes only ever become reached,
// so a node that was no seed when the scan began never becomes one. Visiting
// the seeds alone, in scan order, therefore reaches what repeated full scans
// would, in the same order. On most maps the box lines have reached every
// node and there is no seed at all.
void FloodPasses(PredictionRun& run, WorkerPool& pool, bool nearSurface,
                 std::vector<FloodFrame>& stack) {
    for (const FloodSeed& s : FloodSeeds(run, pool, nearSurface)) {
        if (run.Stopped()) return;
        FloodFrom(run, s.x, s.y, nearSurface, stack);
    }
}

// The two lines of box column k (or row k, `horizontal`): from either
// border of the box in to the nearest node that is not free, the far border
// first.
void BoxLinePair(PredictionRun& run, int k, bool horizontal, QuietLine& line) {
    const EstaticGrids& g = run.g;
    const int lo = horizontal ? g.CBoxX0 : g.CBoxY0, hi = horizontal ? g.CBoxX1 : g.CBoxY1;
    int nearHi = lo + 1, nearLo = hi - 1;
    bool any = false;
    for (int c = lo + 1; c < hi; ++c)
        if (!(horizontal ? run.Free(c, k) : run.Free(k, c))) {
            if (!any) nearLo = c;
            nearHi = c;
            any = true;
        }
    const auto from = [&](int c, int target) {
        if (horizontal)
            LineCoreGrid(run, c, k, target, true, line);
        else
            LineCoreGrid(run, k, c, target, false, line);
    };
    if (hi - nearHi > 1) from(hi, nearHi + 1);
    if (nearLo - lo > 1) from(lo, nearLo - 1);
}

// Runs line(k, quiet) for every k of `keys` on the pool, for lines that
// read nothing another line of the call writes. The window system gets its
// turn before the lines start, not while they run: a redraw then would read
// potentials the workers are writing. Slot 1 looks for a stop between its
// lines, and a stop ends the lines not yet begun. The first singular field
// evaluation in the order of `keys`, the order one thread takes, is
// reported as that thread would have met it.
void LinesOnPool(PredictionRun& run, WorkerPool& pool, const std::vector<int>& keys,
                 const std::function<void(int k, QuietLine& quiet)>& line) {
    run.Poll();
    if (run.Stopped()) return;
    std::atomic<bool> stop{false};
    std::vector<QuietLine> quiet(keys.size(), QuietLine{stop});
    ParallelRange(pool, 0, static_cast<int>(keys.size()), [&](int from, int to, int slot) {
        for (int i = from; i < to; ++i) {
            if (slot == 1 && run.Stopped()) stop.store(true, std::memory_order_relaxed);
            if (stop.load(std::memory_order_relaxed)) return;
            line(keys[static_cast<std::size_t>(i)], quiet[static_cast<std::size_t>(i)]);
        }
    });
    for (const QuietLine& q : quiet)
        if (q.Singular) {
            ReportSingularField(run, q.SingularX, q.SingularY);
            break;
        }
}

// first, first + 1, ..., last.
std::vector<int> Ascending(int first, int last) {
    std::vector<int> keys;
    for (int k = first; k <= last; ++k) keys.push_back(k);
    return keys;
}

// middle, middle - 1, ..., first, then middle + 1, ..., last.
std::vector<int> FromTheMiddle(int first, int middle, int last) {
    std::vector<int> keys;
    for (int k = middle; k >= first; --k) keys.push_back(k);
    for (int k = middle + 1; k <= last; ++k) keys.push_back(k);
    return keys;
}

// Straight lines from the box border to the first non-free node in, on every
// column and then every row strictly inside the box. A line reads only its
// border node, which no line writes, and the field; the lines of one
// direction write disjoint nodes, so they run on the pool, and a node on both
// a column and a row line ends with its row's value as when run one by one.
void BoxLines(PredictionRun& run, WorkerPool& pool) {
    const EstaticGrids& g = run.g;
    for (bool horizontal : {false, true}) {
        const int first = (horizontal ? g.CBoxY0 : g.CBoxX0) + 1;
        const int last = (horizontal ? g.CBoxY1 : g.CBoxX1) - 1;
        LinesOnPool(run, pool, Ascending(first, last),
                    [&](int k, QuietLine& quiet) { BoxLinePair(run, k, horizontal, quiet); });
    }
}

// ---- Outside the box -----------------------------------------------------

// Columns from the middle outward, then rows likewise: "D2" to "D5". Each
// stage's lines start on the box border or on a column an earlier stage
// wrote, and write only their own column or row beyond it: they run on the
// pool as the box lines do.
void FillOutsideBox(PredictionRun& run, WorkerPool& pool) {
    const EstaticGrids& g = run.g;
    const std::vector<int> columns = FromTheMiddle(g.CBoxX0, (g.CBoxX0 + g.CBoxX1) / 2, g.CBoxX1);
    const std::vector<int> rows = FromTheMiddle(0, (g.CBoxY0 + g.CBoxY1) / 2, g.Chei - 1);
    auto stage = [&](const char* name, const std::vector<int>& keys, bool horizontal, auto&& start,
                     int target) {
        if (run.Stopped()) return;
        run.hook.Stage(name);
        LinesOnPool(run, pool, keys, [&](int k, QuietLine& quiet) {
            const auto [x, y] = start(k);
            if (run.Free(x, y)) LineCoreGrid(run, x, y, target, horizontal, quiet);
        });
        Refresh(run);
    };
    using Node = std::pair<int, int>;
    stage(
        "D2", columns, false,
        [&](int x) {
            return Node{x, g.CBoxY0};
        },
        0);
    stage(
        "D3", columns, false,
        [&](int x) {
            return Node{x, g.CBoxY1};
        },
        g.Chei - 1);
    stage(
        "D4", rows, true,
        [&](int y) {
            return Node{g.CBoxX0, y};
        },
        0);
    stage(
        "D5", rows, true,
        [&](int y) {
            return Node{g.CBoxX1, y};
        },
        g.Cwid - 1);
}

// ---- The apron -----------------------------------------------------------

// The field of every free apron node in the rectangle, rows shared out
// among the slots in turn; slot 1 lets the window system run once a row.
void ApronFieldStep(PredictionRun& run, WorkerPool& pool, int x0, int x1, int y0, int y1) {
    const int n = pool.Slots();
    EstaticGrids& g = run.g;
    PredictionState& p = run.p;
    pool.Run([&](int slot) {
        for (int y = y0 + slot - 1; y <= y1; y += n) {
            if (slot == 1) run.Poll();
            for (int x = x0; x <= x1; ++x) {
                const std::size_t i = run.AtApron(x, y);
                if (!(g.ApronClass[i] & ClassFree)) continue;
                ApronFieldDirect(run, x, y, p.ApronEx[i], p.ApronEy[i]);
            }
        }
    });
}

// A free apron node on the covered rectangle's edge, optionally fed from its
// core node first, then a line outward.
void ApronLine(PredictionRun& run, int ax, int ay, bool feed, int cx, int cy, int target,
               bool horizontal) {
    EstaticGrids& g = run.g;
    if (run.Stopped() || !run.InApron(ax, ay)) return;
    const std::size_t i = run.AtApron(ax, ay);
    if (!(g.ApronClass[i] & ClassFree)) return;
    if (feed && run.InCoreGrid(cx, cy)) {
        g.Avolts[i] = g.Cvolts[run.At(cx, cy)];
        g.ApronClass[i] |= MarkReached;
    }
    LineApron(run, ax, ay, target, horizontal, false);
}

void FillApron(PredictionRun& run, WorkerPool& pool) {
    EstaticGrids& g = run.g;
    const int t = g.CoverX0, u = g.CoverX1, v = g.CoverY0, w = g.CoverY1;
    const int xm = (t + u) / 2, ym = (v + w) / 2;
    const int aw = g.Awid - 1, ah = g.Ahei - 1;
    auto coreX = [&](int ax) { return ax * ApronSpacing + g.AtoCX; };
    auto coreY = [&](int ay) { return ay * ApronSpacing + g.AtoCY; };
    auto columns = [&](const std::function<void(int)>& line) {
        for (int x = xm; x >= t; --x) line(x);
        for (int x = xm + 1; x <= u; ++x) line(x);
    };
    auto stage = [&](const char* name, int x0, int x1, int y0, int y1,
                     const std::function<void()>& lines) {
        if (run.Stopped()) return;
        run.hook.Stage(name);
        ApronFieldStep(run, pool, x0, x1, y0, y1);
        lines();
        Refresh(run);
    };
    stage("D6", t, u, 0, v,
          [&] { columns([&](int x) { ApronLine(run, x, v, true, coreX(x), 0, 0, false); }); });
    stage("D7", t, u, w, ah, [&] {
        columns([&](int x) { ApronLine(run, x, w, true, coreX(x), g.Chei - 1, ah, false); });
    });
    auto rowsLeft = [&](int from, int to) {
        for (int y = from; y >= to; --y)
            ApronLine(run, t, y, y >= v && y <= w, 0, coreY(y), 0, true);
    };
    auto rowsRight = [&](int from, int to) {
        for (int y = from; y >= to; --y)
            ApronLine(run, u, y, y >= v && y <= w, g.Cwid - 1, coreY(y), aw, true);
    };
    stage("D8", 0, t, ym + 1, ah, [&] { rowsLeft(ah, ym + 1); });
    stage("D9", 0, t, 0, ym, [&] { rowsLeft(ym, 0); });
    stage("D10", u, aw, ym + 1, ah, [&] { rowsRight(ah, ym + 1); });
    stage("D11", u, aw, 0, ym, [&] { rowsRight(ym, 0); });
}

// ---- After the fill ------------------------------------------------------

// The driven conductors and every node the fill reached move with Vo; ground
// stays at 0 V, as in the offset update between cycles.
void AddToDriven(PredictionRun& run, WorkerPool& pool, double step) {
    EstaticGrids& g = run.g;
    ParallelRange(pool, 0, g.Chei, [&](int first, int last, int) {
        for (std::size_t i = run.At(0, first); i < run.At(0, last); ++i) {
            const std::uint8_t c = g.CoreClass[i];
            if (((c & ClassConductor) && g.Cvolts[i] != 0.0) || (c & MarkReached))
                g.Cvolts[i] += step;
        }
    });
    ParallelRange(pool, 0, g.Ahei, [&](int first, int last, int) {
        for (std::size_t i = run.AtApron(0, first); i < run.AtApron(0, last); ++i) {
            const std::uint8_t c = g.ApronClass[i];
            if (((c & ClassConductor) && g.Avolts[i] != 0.0) || (c & ClassFree))
                g.Avolts[i] += step;
        }
    });
}

// Vo moves so the far potential is zero, in ten visible steps.
void RampOffset(PredictionRun& run, WorkerPool& pool) {
    EstaticGrids& g = run.g;
    if (!g.ApronOn || !run.PredictsVo() || run.options.HoldVo) return;
    EdgeStats(g, run.st.Edge);
    const double old = run.Vo;
    run.Vo = std::clamp(run.Vo - run.st.Edge.EdgeMeanV, -VoLimit, VoLimit);
    const double step = (run.Vo - old) / RampSteps;
    for (int k = 1; k <= RampSteps; ++k) {
        run.hook.Stage("E" + IntText(k));
        AddToDriven(run, pool, step);
        run.hook.Redraw();
        if (k < RampSteps) run.hook.Pause(RampPauseMs);
    }
}

void SetFloatingConductors(PredictionRun& run) {
    if (run.list.SurfFloat <= 0) return;
    MapGrid& map = run.map;
    for (int p = std::min(map.PalCount, PaletteCapacity) - 1; p >= 0; --p) {
        if (map.PalCode[static_cast<std::size_t>(p)] != PixFloat) continue;
        double sum = 0;
        int n = 0;
        for (const SurfaceRecord& s : run.list.Surfaces) {
            if (s.sM != p) continue;
            sum += run.g.Cvolts[run.At(s.insX, s.insY)];
            ++n;
        }
        if (n > 0) map.FloatV[static_cast<std::size_t>(p)] = sum / n;
        SetFloatNodes(run.g, map, p);
    }
}

}  // namespace

void BuildCoarseField(PredictionRun& run, WorkerPool& pool) {
    PredictionState& p = run.p;
    const EstaticGrids& g = run.g;
    p.UseCoarseField = false;
    p.CoarseW = g.Cwid / CoarseSpacing + 2;
    p.CoarseH = g.Chei / CoarseSpacing + 2;
    const std::size_t n = static_cast<std::size_t>(p.CoarseW) * p.CoarseH;
    p.CoarseEx.assign(n, 0.0);
    p.CoarseEy.assign(n, 0.0);
    p.CoarseOnConductor.assign(n, 0);
    ParallelRange(pool, 0, p.CoarseW, [&](int first, int last, int slot) {
        for (int i = first; i < last; ++i) {
            if (slot == 1) run.Poll();
            for (int j = 0; j < p.CoarseH; ++j) {
                const std::size_t k =
                    static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * p.CoarseW;
                const int x = i * CoarseSpacing, y = j * CoarseSpacing;
                if (run.InCoreGrid(x, y) && (g.CoreClass[run.At(x, y)] & ClassConductor)) {
                    p.CoarseOnConductor[k] = 1;
                    continue;
                }
                bool singular = false;
                const FieldVector e = FieldAtQuiet(run, x, y, singular);
                p.CoarseEx[k] = e.Ex;
                p.CoarseEy[k] = e.Ey;
            }
        }
    });
    // Conductor points repeat the value before them, column by column.
    double lastX = 0, lastY = 0;
    for (int i = 0; i < p.CoarseW; ++i)
        for (int j = 0; j < p.CoarseH; ++j) {
            const std::size_t k =
                static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * p.CoarseW;
            if (p.CoarseOnConductor[k]) {
                p.CoarseEx[k] = lastX;
                p.CoarseEy[k] = lastY;
            }
            lastX = p.CoarseEx[k];
            lastY = p.CoarseEy[k];
        }
}

namespace {

// "D1": the conductor box, from its border inward by straight lines, then by
// flood fill: first the nodes away from surfaces, then those next to them.
void FillConductorBox(PredictionRun& run, WorkerPool& pool) {
    run.hook.Stage("D1");
    BoxLines(run, pool);
    FloodFill(run, pool, false);
    FloodFill(run, pool, true);
    Refresh(run);
}

}  // namespace

void FloodFill(PredictionRun& run, WorkerPool& pool, bool nearSurface) {
    std::vector<FloodFrame> stack;
    FloodPasses(run, pool, nearSurface, stack);
}

void FillPredictedField(PredictionRun& run) {
    PredictionState& p = run.p;
    EstaticGrids& g = run.g;
    run.hook.Step("Predicting electric fields.  ");
    run.st.PotentialsValid = true;
    run.hook.Stage("D0");
    const int slots = RunnableSlots(run.options.Threads);
    {
        // The workers spin only while this block runs; the destructor stops
        // them on every way out, a stop included.
        WorkerPool pool(slots);
        const ChargesHeld held(run);
        BuildCoarseField(run, pool);
        p.UseCoarseField = !run.options.DirectField;
        WalkFrom(run, p.StartIsland);
        if (g.ApronOn) {
            p.ApronEx.assign(g.Avolts.size(), 0.0);
            p.ApronEy.assign(g.Avolts.size(), 0.0);
        }
        if (!run.Stopped()) FillConductorBox(run, pool);
        if (!run.Stopped()) FillOutsideBox(run, pool);
        if (g.ApronOn) FillApron(run, pool);
        p.ApronEx.assign(1, 0.0);
        p.ApronEy.assign(1, 0.0);
        p.FarEx.clear();
        p.FarEy.clear();
        p.FarStamp.clear();
        if (run.Stopped()) {
            run.hook.Stage("");
            return;
        }
        RampOffset(run, pool);
    }
    run.hook.Stage("");
    SetFloatingConductors(run);
    if (run.options.StopAfterFill)
        run.Halted = true;
    else
        for (std::uint8_t& c : g.CoreClass) c &= static_cast<std::uint8_t>(~WorkingMarks);
    ReportValue(run.hook, run.st.Convergence, run.map, 0, run.st.CycleCount);
}

}  // namespace zelko
