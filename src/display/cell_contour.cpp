#include "display/cell_contour.h"

#include <cmath>

#include "display/view_layout.h"

namespace zelko {

namespace {

constexpr int CellSide = 8;

struct CellPoint {
    int X = 0, Y = 0;
    bool Found = false;
};

// Where the level crosses the edge from value p to value q, as the whole
// number of pixels from the edge's first corner; not found when the level
// does not lie strictly between them.
bool Crossing(double p, double q, double level, int& t) {
    if (!((level > p && q > level) || (p > level && level > q))) return false;
    t = RoundPixel((level - p) * CellSide / (q - p));
    return true;
}

CellPoint EdgePoint(double p, double q, double level, bool horizontal, int fixed) {
    CellPoint point;
    int t = 0;
    if (!Crossing(p, q, level, t)) return point;
    point.X = horizontal ? t : fixed;
    point.Y = horizontal ? fixed : t;
    point.Found = true;
    return point;
}

// A level that crosses only one edge passes through a corner that holds the
// level exactly: the segment runs to that corner.
CellPoint CornerOnLevel(const CornerValues& c, double level) {
    const double values[4] = {c.V00, c.V10, c.V01, c.V11};
    for (int i = 0; i < 4; ++i)
        if (values[i] == level) return {(i & 1) * CellSide, (i >> 1) * CellSide, true};
    return {};
}

void Plot(const ContourPen& pen, int x, int y) {
    if (!InImage(x, y)) return;
    std::uint32_t& pixel = pen.Image[ImageIndex(x, y)];
    if (pixel != pen.Protected) pixel = pen.Colour;
}

// n = round(1.5 x length) steps from the first point, each rounded to whole
// pixels, then the end point itself.
void DrawSegment(const ContourPen& pen, CellPoint a, CellPoint b, int x, int y) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const int n = RoundPixel(1.5 * std::sqrt(dx * dx + dy * dy));
    for (int i = 0; i < n; ++i)
        Plot(pen, x + RoundPixel(a.X + dx * i / n), y + RoundPixel(a.Y + dy * i / n));
    Plot(pen, x + b.X, y + b.Y);
}

}  // namespace

void DrawCellContour(const ContourPen& pen, const CornerValues& c, double level, int x, int y) {
    const CellPoint top = EdgePoint(c.V00, c.V10, level, true, 0);
    const CellPoint left = EdgePoint(c.V00, c.V01, level, false, 0);
    const CellPoint right = EdgePoint(c.V10, c.V11, level, false, CellSide);
    const CellPoint bottom = EdgePoint(c.V01, c.V11, level, true, CellSide);

    CellPoint first, second;
    if (top.Found) {
        first = top;
        second = left.Found ? left : (right.Found ? right : bottom);
    } else if (left.Found) {
        first = left;
        second = bottom.Found ? bottom : right;
    } else if (bottom.Found) {
        first = bottom;
        second = right;
    } else {
        return;
    }
    if (!second.Found) second = CornerOnLevel(c, level);
    if (!second.Found) return;
    DrawSegment(pen, first, second, x, y);
}

}  // namespace zelko
