/*
 * Builds the field-line function on the core and apron grids and paints its developer view.
 * ComputeLineFunction resets both value arrays to the unset mark, walks the core from a free seed
 * near the map's centre, fills in nodes hidden behind conductors, sets the corners, then scans
 * square rings for jumps across the cut. The mean jump scales and folds the core; only after that
 * is the apron seeded from the core's border and walked, with ApronScale as its step factor.
 * LineFunctionState carries SetCount, FreeCount, the jump statistics and Scaled between these
 * steps, and PaintLineFunctionView reads Scaled to decide whether the core is painted.
 */
#include "display/line_function.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "display/grid_geometry.h"
#include "display/line_walks.h"
#include "display/view_layout.h"

namespace zelko {

namespace {

constexpr int SeedRings = 2000;
constexpr int FirstSetCount = 5;

// Jumps of the statistics: a jump well below the mean is a kink, not a cut;
// one well above it belongs to a stronger conductor and starts afresh.
constexpr double JumpKeep = 0.75;
// Example with a mean of 1.0: a jump of 0.7 is ignored, 1.2 joins the mean, and 1.5 replaces the
// statistics with 1.5 alone.
constexpr double JumpRestart = 1.44;

// The walks raise s.SetCount through the shared pointer. The core's factor of 0.25 is the mean of
// the four potential differences in each edge flux.
WalkGrid CoreWalkGrid(LineFunctionState& s, const EstaticGrids& g,
                      const std::array<double, 256>& eps) {
    WalkGrid w;
    w.V = g.Cvolts.data();
    w.F = s.Core.data();
    w.Class = g.CoreClass.data();
    w.Mat = g.CoreMat.data();
    w.Eps = &eps;
    w.W = g.Cwid;
    w.H = g.Chei;
    w.Factor = 0.25;
    w.SetCount = &s.SetCount;
    return w;
}

// ApronScale is set by ComputeLineFunction before any apron walk, so the apron grows directly in
// the core's scaled units.
WalkGrid ApronWalkGrid(LineFunctionState& s, const EstaticGrids& g,
                       const std::array<double, 256>& eps) {
    WalkGrid w;
    w.V = g.Avolts.data();
    w.F = s.Apron.data();
    w.Class = g.ApronClass.data();
    w.Mat = g.ApronMat.data();
    w.Eps = &eps;
    w.W = g.Awid;
    w.H = g.Ahei;
    w.Factor = s.ApronScale;
    w.SetCount = &s.SetCount;
    return w;
}

// Three cosines a third of a turn apart, each mapped from -1 ... 1 to 0 ... 255, are packed into
// the low, middle and high bytes. For i = 0 the low byte is 255 and the other two are about 64.
void BuildWheel(LineFunctionState& s) {
    constexpr double third = 2 * std::numbers::pi / 3;
    auto level = [](double c) {
        return static_cast<std::uint32_t>(RoundPixel((c / 2 + 0.5) * 255));
    };
    for (int i = 0; i < 256; ++i) {
        const double t = 2 * std::numbers::pi * i / 256;
        s.Wheel[static_cast<std::size_t>(i)] = level(std::cos(t)) +
                                               level(std::cos(t + third)) * 256u +
                                               level(std::cos(t + 2 * third)) * 65536u;
    }
}

// Resizes only when the size differs, so the memory is reused. Every entry is then marked unset,
// because walks skip nodes that already hold a value.
void ResetValues(std::vector<double>& values, std::size_t size) {
    if (values.size() != size) values.resize(size);
    std::fill(values.begin(), values.end(), LineFnUnset);
}

// Counts core nodes only. FillIn stops once SetCount reaches this number.
int CountFree(const EstaticGrids& g) {
    return static_cast<int>(std::count_if(g.CoreClass.begin(), g.CoreClass.end(),
                                          [](std::uint8_t c) { return (c & ClassFree) != 0; }));
}

// Rows and columns from the seed outwards, each to both edges.
void WalkFromSeed(const WalkGrid& w, int sx, int sy) {
    // The seed's own column and row go first because every other walk starts from a node on them
    // and does nothing from an unset node. The outermost rows and columns are reached only by the
    // column and row walks that end on them.
    WalkColumn(w, sx, sy, 0);
    WalkColumn(w, sx, sy, w.H - 1);
    WalkRow(w, sy, sx, 0);
    WalkRow(w, sy, sx, w.W - 1);
    auto row = [&](int r) {
        WalkRow(w, r, sx, 0);
        WalkRow(w, r, sx, w.W - 1);
    };
    auto column = [&](int c) {
        WalkColumn(w, c, sy, 0);
        WalkColumn(w, c, sy, w.H - 1);
    };
    for (int r = 1; r < sy; ++r) row(r);
    for (int r = w.H - 2; r > sy; --r) row(r);
    for (int c = 1; c < sx; ++c) column(c);
    for (int c = w.W - 2; c > sx; --c) column(c);
}

bool FreeAndSet(const WalkGrid& w, int x, int y) {
    return w.Free(x, y) && w.Set(x, y);
}

// Nodes that no straight walk from the seed reached (behind conductors) are
// reached from their set neighbours, sweeping in all four directions, for as
// long as a pass still sets nodes.
void FillIn(const WalkGrid& w, LineFunctionState& s) {
    // Each pass sweeps rightwards, leftwards, downwards and upwards, and each sweep restarts a
    // walk at any unset node next to a free, set one.
    while (s.SetCount < s.FreeCount) {
        const int before = s.SetCount;
        for (int y = 1; y <= w.H - 2; ++y)
            for (int x = 1; x <= w.W - 1; ++x)
                if (FreeAndSet(w, x - 1, y) && !w.Set(x, y)) WalkRow(w, y, x - 1, w.W - 1);
        for (int y = 1; y <= w.H - 2; ++y)
            for (int x = w.W - 2; x >= 0; --x)
                if (FreeAndSet(w, x + 1, y) && !w.Set(x, y)) WalkRow(w, y, x + 1, 0);
        for (int x = 1; x <= w.W - 2; ++x)
            for (int y = 1; y <= w.H - 1; ++y)
                if (FreeAndSet(w, x, y - 1) && !w.Set(x, y)) WalkColumn(w, x, y - 1, w.H - 1);
        for (int x = 1; x <= w.W - 2; ++x)
            for (int y = w.H - 2; y >= 0; --y)
                if (FreeAndSet(w, x, y + 1) && !w.Set(x, y)) WalkColumn(w, x, y + 1, 0);
        // A pass that set nothing means the remaining free nodes cannot be reached, so looping
        // further would not end.
        if (s.SetCount == before) return;
    }
}

// A free corner node continues the line of its two neighbours; the others get 0.
void ExtrapolateCorner(const WalkGrid& w, int x, int y, int dx, int dy) {
    // Linear extrapolation along (dx, dy): neighbours holding 3 and 5 give the corner 2*3 - 5 = 1.
    // A corner that is not free keeps its value.
    double& v = w.F[w.Index(x, y)];
    if (!w.Free(x, y)) return;
    if (!w.Inside(x + 2 * dx, y + 2 * dy)) return;
    v = 2 * w.F[w.Index(x + dx, y + dy)] - w.F[w.Index(x + 2 * dx, y + 2 * dy)];
}

// Corners that are not free get 0 first. The free ones are extrapolated along the top and bottom
// rows.
void CoreCorners(const WalkGrid& w) {
    const int r = w.W - 1, b = w.H - 1;
    const int corners[4][2] = {{0, 0}, {r, 0}, {0, b}, {r, b}};
    for (const auto& c : corners)
        if (!w.Free(c[0], c[1])) w.F[w.Index(c[0], c[1])] = 0;
    ExtrapolateCorner(w, 0, 0, 1, 0);
    ExtrapolateCorner(w, r, 0, -1, 0);
    ExtrapolateCorner(w, 0, b, 1, 0);
    ExtrapolateCorner(w, r, b, -1, 0);
}

// The first jump seeds the mean.
void RecordJump(LineFunctionState& s, double j) {
    if (s.JumpCount == 0) {
        s.JumpSum = j;
        s.JumpCount = 1;
        return;
    }
    const double mean = s.JumpSum / s.JumpCount;
    if (j <= JumpKeep * mean) return;
    s.JumpSum += j;
    ++s.JumpCount;
    if (j > JumpRestart * mean) {
        s.JumpSum = j;
        s.JumpCount = 1;
    }
}

// Along one line of nodes, a step of more than 1 between two free
// neighbours crosses the cut: the node is walked into afresh from its
// predecessor and the difference is one turn's flux.
void ScanForJump(const WalkGrid& w, LineFunctionState& s, int x, int y, Heading h, int count) {
    // A node is unset before WalkStep so that it is recomputed from its predecessor; WalkStep does
    // not overwrite a node that is already set. The recomputed value stays in the grid, and its
    // distance from the old value is the jump.
    if (!w.Inside(x, y)) return;
    double previous = w.F[w.Index(x, y)];
    bool previousFree = w.Free(x, y);
    for (int i = 0; i < count; ++i) {
        const int qx = x + h.Dx, qy = y + h.Dy;
        if (!w.Inside(qx, qy)) return;
        double& value = w.F[w.Index(qx, qy)];
        const double old = value;
        const bool free = w.Free(qx, qy);
        if (free && previousFree && std::fabs(old - previous) > 1) {
            value = LineFnUnset;
            WalkStep(w, x, y, h);
            RecordJump(s, std::fabs(value - old));
        }
        // The old value is kept, so the next node is compared with the value it was continuous
        // with.
        previous = old;
        previousFree = free;
        x = qx;
        y = qy;
    }
}

void ScanColumn(const WalkGrid& w, LineFunctionState& s, int column, int first, int last) {
    if (column < 0 || column >= w.W) return;
    ScanForJump(w, s, column, first, Heading{0, 1}, last - first);
}

void ScanRow(const WalkGrid& w, LineFunctionState& s, int row, int first, int last) {
    if (row < 0 || row >= w.H) return;
    ScanForJump(w, s, first, row, Heading{1, 0}, last - first);
}

// A square ring `inset` nodes in from each edge, scanned along all four sides.
void ScanInset(const WalkGrid& w, LineFunctionState& s, int inset) {
    const int right = w.W - 1 - inset, bottom = w.H - 1 - inset;
    ScanColumn(w, s, inset, inset, bottom);
    ScanColumn(w, s, right, inset, bottom);
    ScanRow(w, s, inset, inset, right);
    ScanRow(w, s, bottom, inset, right);
}

// Rings are scanned at insets 3, 33 and 73 where the grid is large enough. Only when none of them
// crossed the cut is every inner column and row scanned.
void FindJumps(const WalkGrid& w, LineFunctionState& s) {
    s.JumpSum = 0;
    s.JumpCount = 0;
    ScanInset(w, s, 3);
    if (w.W > 35 && w.H > 35) ScanInset(w, s, 33);
    if (w.W > 75 && w.H > 75) ScanInset(w, s, 73);
    if (s.JumpCount > 0) return;
    for (int c = 2; c <= w.W - 3; ++c) ScanColumn(w, s, c, 3, w.H - 4);
    for (int r = 2; r <= w.H - 3; ++r) ScanRow(w, s, r, 3, w.W - 4);
}

// Once around the dominant flux is 2; one fold brings a value into -1 ... 1.
double Fold(double v) {
    // Example: 1.6 becomes -0.4 and -1.3 becomes 0.7. A value beyond ±3 stays outside the range
    // after its one fold.
    if (v > 1) return v - 2;
    if (v < -1) return v + 2;
    return v;
}

// A jump of exactly the mean becomes 2. With a mean of 0.5, k is 4, so 0.4 becomes 1.6 and folds
// to -0.4. Unset nodes become 0.
void ScaleCore(LineFunctionState& s, double mean) {
    const double k = 2 / mean;
    for (double& v : s.Core) v = Fold((v == LineFnUnset ? 0.0 : v) * k);
}

// The core's outer nodes start the apron walks. Taken from the last node to
// the first, so that the core node on an apron node has the final say.
void CopyCoreBorder(LineFunctionState& s, const EstaticGrids& g) {
    // A core node maps to the apron node (c + offset) >> ApronShift, so several core nodes can
    // share one apron node. Core nodes that are not free, or that fall outside the apron, are
    // skipped.
    auto copy = [&](int cx, int cy) {
        if (!(g.CoreClass[CoreIndex(g, cx, cy)] & ClassFree)) return;
        const int ax = (cx + g.CtoAX) >> ApronShift, ay = (cy + g.CtoAY) >> ApronShift;
        if (ax < 0 || ay < 0 || ax >= g.Awid || ay >= g.Ahei) return;
        s.Apron[ApronIndex(g, ax, ay)] = s.Core[CoreIndex(g, cx, cy)];
    };
    for (int cx = g.Cwid - 1; cx >= 0; --cx) {
        copy(cx, 0);
        copy(cx, g.Chei - 1);
    }
    for (int cy = g.Chei - 1; cy >= 0; --cy) {
        copy(0, cy);
        copy(g.Cwid - 1, cy);
    }
}

// From the core's rectangle outwards: up and down along the columns, then
// left and right along every row, then onto the outermost rows.
void WalkApron(const WalkGrid& w, const EstaticGrids& g) {
    // The columns spanning the core's rectangle are walked up from CoverY0 and down from CoverY1.
    // Every row is then walked out from CoverX0 and CoverX1, and one-step column walks finally
    // reach rows 0 and H - 1. The side -1 or +1 lets an apron walk branch towards the edge beside
    // a conductor.
    const int midX = w.W / 2, midY = w.H / 2;
    auto columns = [&](int c, int side) {
        ApronWalkColumn(w, c, g.CoverY0, 1, side);
        ApronWalkColumn(w, c, g.CoverY1, w.H - 2, side);
    };
    auto rows = [&](int r, int side) {
        ApronWalkRow(w, r, g.CoverX0, 0, side);
        ApronWalkRow(w, r, g.CoverX1, w.W - 1, side);
    };
    for (int c = midX - 1; c >= g.CoverX0; --c) columns(c, -1);
    for (int c = midX; c <= g.CoverX1; ++c) columns(c, 1);
    for (int r = midY - 1; r >= 1; --r) rows(r, -1);
    for (int r = midY; r <= w.H - 2; ++r) rows(r, 1);
    for (int c = 1; c <= w.W - 2; ++c) {
        WalkColumn(w, c, w.H - 2, w.H - 1);
        WalkColumn(w, c, 1, 0);
    }
    const int r = w.W - 1, b = w.H - 1;
    ExtrapolateCorner(w, 0, 0, 1, 0);
    ExtrapolateCorner(w, r, 0, -1, 0);
    ExtrapolateCorner(w, 0, b, 0, -1);
    ExtrapolateCorner(w, r, b, 0, -1);
}

// When the core was never scaled, the apron still holds only unset marks, so it becomes all 0.
void FinishApron(LineFunctionState& s) {
    for (double& v : s.Apron) v = v == LineFnUnset ? 0.0 : Fold(v);
}

// The last slot is always 0.
std::array<std::int32_t, 16> GeometryOf(const EstaticGrids& g, const MapGrid& map) {
    return {
        g.Cwid,    g.Chei,    g.Awid,    g.Ahei,    g.UtoCX,  g.UtoCY,  g.CtoAX,           g.CtoAY,
        g.CoverX0, g.CoverX1, g.CoverY0, g.CoverY1, map.Uwid, map.Uhei, g.ApronOn ? 1 : 0, 0};
}

// Known is false until KeepInputs has run, so the first call always computes. The grids are
// compared element by element.
bool SameInputs(const LineFunctionState::Inputs& in, const EstaticGrids& g, const MapGrid& map,
                const std::array<double, 256>& eps) {
    return in.Known && in.Geometry == GeometryOf(g, map) && in.Eps == eps &&
           in.Cvolts == g.Cvolts && in.CoreClass == g.CoreClass && in.CoreMat == g.CoreMat &&
           in.Avolts == g.Avolts && in.ApronClass == g.ApronClass && in.ApronMat == g.ApronMat;
}

// Assigning into vectors of the same size reuses their memory.
void KeepInputs(LineFunctionState::Inputs& in, const EstaticGrids& g, const MapGrid& map,
                const std::array<double, 256>& eps) {
    in.Geometry = GeometryOf(g, map);
    in.Eps = eps;
    in.Cvolts = g.Cvolts;
    in.CoreClass = g.CoreClass;
    in.CoreMat = g.CoreMat;
    in.Avolts = g.Avolts;
    in.ApronClass = g.ApronClass;
    in.ApronMat = g.ApronMat;
    in.Known = true;
}

}  // namespace

// The wheel is built here, so ComputeLineFunction is told not to build it again. The inputs are
// stored only after a computation.
void UpdateLineFunction(LineFunctionState& s, const EstaticGrids& g, const MapGrid& map,
                        const std::array<double, 256>& eps, bool colourWheel) {
    if (colourWheel) BuildWheel(s);
    if (SameInputs(s.From, g, map, eps)) return;
    ComputeLineFunction(s, g, map, eps, false);
    KeepInputs(s.From, g, map, eps);
}

// Ring i tests the bottom and top rows of the square, then its right and left columns, for offsets
// e from -i to i. Ring 0 is the point itself. The outputs are written only by a successful test.
bool FindSeed(const EstaticGrids& g, int x, int y, int& seedX, int& seedY) {
    auto freeAt = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= g.Cwid || py >= g.Chei) return false;
        if (!(g.CoreClass[CoreIndex(g, px, py)] & ClassFree)) return false;
        seedX = px;
        seedY = py;
        return true;
    };
    for (int i = 0; i < SeedRings; ++i)
        for (int e = -i; e <= i; ++e)
            if (freeAt(x + e, y + i) || freeAt(x + e, y - i) || freeAt(x + i, y + e) ||
                freeAt(x - i, y + e))
                return true;
    return false;
}

void ComputeLineFunction(LineFunctionState& s, const EstaticGrids& g, const MapGrid& map,
                         const std::array<double, 256>& eps, bool colourWheel) {
    if (colourWheel) BuildWheel(s);
    // SetCount does not start at 0, so FillIn's loop against FreeCount ends with that many fewer
    // nodes set.
    s.SetCount = FirstSetCount;
    s.Scaled = false;
    if (g.ApronOn) ResetValues(s.Apron, g.Avolts.size());
    ResetValues(s.Core, g.Cvolts.size());
    s.FreeCount = CountFree(g);

    const WalkGrid core = CoreWalkGrid(s, g, eps);
    int sx = 0, sy = 0;
    // The map's centre is turned into core coordinates by the UtoCX and UtoCY offsets.
    if (FindSeed(g, map.Uwid / 2 + g.UtoCX, map.Uhei / 2 + g.UtoCY, sx, sy)) {
        // The seed takes 0; the walks start only from set nodes.
        s.Core[CoreIndex(g, sx, sy)] = 0;
        WalkFromSeed(core, sx, sy);
        FillIn(core, s);
        CoreCorners(core);
        FindJumps(core, s);
    } else {
        // With no seed the core stays unset, Scaled stays false and the core is not painted.
        s.JumpCount = 0;
    }

    // The JumpSum test keeps the mean used in the divisions below from being zero.
    if (s.JumpCount > 0 && s.JumpSum != 0) {
        const double mean = s.JumpSum / s.JumpCount;
        // This is the core factor times the scale: 0.25 * 2 / mean = 0.5 / mean. Apron steps
        // therefore land directly in folded units.
        s.ApronScale = 0.5 / mean;
        ScaleCore(s, mean);
        s.Scaled = true;
        if (g.ApronOn) {
            std::fill(s.Apron.begin(), s.Apron.end(), LineFnUnset);
            CopyCoreBorder(s, g);
            WalkApron(ApronWalkGrid(s, g, eps), g);
        }
    }
    if (g.ApronOn) FinishApron(s);
}

// The value range -1 ... 1 maps to 0 ... 255. Multiplying by 65793 (1 + 256 + 65536) copies the
// grey level into all three colour bytes.
std::uint32_t LineColourOf(const LineFunctionState& s, double value, bool colourWheel) {
    const int b = std::clamp(RoundPixel((value + 1) * 255 / 2), 0, 255);
    return colourWheel ? s.Wheel[static_cast<std::size_t>(b)]
                       : static_cast<std::uint32_t>(b) * 65793u;
}

// The core is painted only once it has been scaled. Each core index names the pixel whose top-left
// node it is, so the last row and column of nodes are not painted. An apron cell inside the core's
// rectangle is skipped; every other cell fills an ApronSpacing square clipped to the image.
void PaintLineFunctionView(std::uint32_t* image, const LineFunctionState& s, const EstaticGrids& g,
                           const MapGrid& map, bool colourWheel) {
    const GridGeometry at(g, map);
    if (s.Scaled)
        for (int cy = 0; cy < g.Chei - 1; ++cy)
            for (int cx = 0; cx < g.Cwid - 1; ++cx) {
                const int x = at.CoreImageX(cx), y = at.CoreImageY(cy);
                if (!InImage(x, y) || !CorePixelLive(g, cx, cy)) continue;
                image[ImageIndex(x, y)] =
                    LineColourOf(s, s.Core[CoreIndex(g, cx, cy)], colourWheel);
            }
    if (!g.ApronOn) return;
    for (int ay = 0; ay < g.Ahei; ++ay)
        for (int ax = 0; ax < g.Awid; ++ax) {
            if (ax >= g.CoverX0 && ax < g.CoverX1 && ay >= g.CoverY0 && ay < g.CoverY1) continue;
            const std::uint32_t c = LineColourOf(s, s.Apron[ApronIndex(g, ax, ay)], colourWheel);
            const int x0 = at.ApronImageX(ax), y0 = at.ApronImageY(ay);
            for (int y = std::max(0, y0); y < std::min(ImageSide, y0 + ApronSpacing); ++y)
                for (int x = std::max(0, x0); x < std::min(ImageSide, x0 + ApronSpacing); ++x)
                    image[ImageIndex(x, y)] = c;
        }
}

}  // namespace zelko
