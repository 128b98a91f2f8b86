#include <algorithm>

#include "display/cell_contour.h"
#include "display/field_colours.h"
#include "display/field_pass.h"
#include "display/row_split.h"

namespace zelko {

namespace {

// ApronMarks: every apron node's position is marked blue, green for a
// uniform free node, red for an edge node.
void MarkNode(const FieldPass& p, int ax, int ay) {
    const int x = p.At.ApronImageX(ax), y = p.At.ApronImageY(ay);
    if (!InImage(x, y)) return;
    const std::uint8_t cls = p.Grids.ApronClass[ApronIndex(p.Grids, ax, ay)];
    std::uint32_t colour = 0xFF0000;
    if (cls & ClassUniform) colour = 0x00FF00;
    if (cls & ClassEdge) colour = 0x0000FF;
    p.Image[ImageIndex(x, y)] = colour;
}

CornerValues CellCorners(const double* v, const EstaticGrids& g, int ax, int ay) {
    const std::size_t i = ApronIndex(g, ax, ay), w = static_cast<std::size_t>(g.Awid);
    return {v[i], v[i + 1], v[i + w], v[i + w + 1]};
}

void FillBlock(const FieldPass& p, int x0, int y0, std::uint32_t colour) {
    const int xBegin = std::max(0, x0), xEnd = std::min(ImageSide, x0 + ApronSpacing);
    const int yEnd = std::min(ImageSide, y0 + ApronSpacing);
    for (int y = std::max(0, y0); y < yEnd; ++y)
        std::fill(p.Image + ImageIndex(xBegin, y), p.Image + ImageIndex(0, y) + xEnd, colour);
}

enum class CellLevels { Potential, FieldLine };

// Level lines through one cell: levels lo+1 ... hi, drawn from the top one
// down. Values that change by more than a sixteenth across 8 pixels are
// too steep to be drawn this coarsely.
void CellLines(const FieldPass& p, const CornerValues& v, CellLevels kind, int x, int y) {
    const double mn = v.Min(), mx = v.Max();
    // The range test comes first: the level indices are only taken of
    // values that fit them.
    if (!(mn > -LineValueLimit && mx < LineValueLimit && mx - mn < CutSpread)) return;
    const bool potential = kind == CellLevels::Potential;
    const int a = p.Levels;
    const int lo = potential ? PotentialLevel(mn, a) : FieldLineLevel(mn, a);
    const int hi = potential ? PotentialLevel(mx, a) : FieldLineLevel(mx, a);
    const LineColours& c = p.Colours;
    const bool nearZero = potential && std::fabs(mn + mx) < 0.04;
    for (int z = hi; z > lo; --z) {
        std::uint32_t colour = z % 4 == 0 ? c.Major : c.Minor;
        if (colour == c.Major && nearZero) colour = c.Zero;
        const ContourPen pen{p.Image, colour, c.Major};
        DrawCellContour(pen, v, double(z - a) / a, x, y);
    }
}

void ApronCell(const FieldPass& p, int ax, int ay) {
    const EstaticGrids& g = p.Grids;
    if (p.ApronMarks) MarkNode(p, ax, ay);
    const int x = p.At.ApronImageX(ax), y = p.At.ApronImageY(ay);
    if (!p.Window.Holds(x, y) || !ApronCellLive(g, ax, ay)) return;
    const CornerValues v = CellCorners(g.Avolts.data(), g, ax, ay);
    switch (p.Mode) {
        case FieldMode::V: FillBlock(p, x, y, PotentialColour(v.Mean(), p.HighIntensity)); break;
        case FieldMode::E:
        case FieldMode::D:
        case FieldMode::Loss: {
            const double k = ModeFactor(p, g.ApronMat[ApronIndex(g, ax, ay)]);
            // The nodes are 8 pixels apart: the gradient per pixel is an eighth.
            const double b =
                k * CornerGradient(v.V00, v.V10, v.V01, v.V11) * p.Scale / ApronSpacing;
            FillBlock(p, x, y, StrengthColour(b, p.HighIntensity));
            break;
        }
        default:
            if (DrawsEquipotentials(p.Mode)) CellLines(p, v, CellLevels::Potential, x, y);
            if (DrawsFieldLines(p.Mode))
                CellLines(p, UnwrapCut(CellCorners(p.Lines.Apron.data(), g, ax, ay)),
                          CellLevels::FieldLine, x, y);
            break;
    }
}

void ApronRow(const FieldPass& p, int ay, int first, int last) {
    for (int ax = last; ax >= first; --ax) ApronCell(p, ax, ay);
}

// The cells whose top-left pixel lies in [lo, hi), clipped to the apron's
// cells (nodes 0 ... n - 2).
void CellRange(int lo, int hi, int origin, int n, int& first, int& last) {
    first = std::max(0, (lo - origin + ApronSpacing - 1) / ApronSpacing - 1);
    last = std::min(n - 2, (hi - origin) / ApronSpacing + 1);
}

}  // namespace

void ApronPass(const FieldPass& p, WorkerPool& pool) {
    const EstaticGrids& g = p.Grids;
    if (p.Mode == FieldMode::None && !p.ApronMarks) return;
    // The marks go on every node; without them only the cells in view count.
    int x0 = 0, x1 = g.Awid - 2, y0 = 0, y1 = g.Ahei - 2;
    if (!p.ApronMarks) {
        CellRange(p.Window.X0, p.Window.X1, p.At.ApronX0, g.Awid, x0, x1);
        CellRange(p.Window.Y0, p.Window.Y1, p.At.ApronY0, g.Ahei, y0, y1);
    }
    if (x1 < x0 || y1 < y0) return;
    const bool lines = DrawsEquipotentials(p.Mode) || DrawsFieldLines(p.Mode);
    if (lines) {
        // A line may end on the first pixel of the next cell to the right or
        // below; the cells go in their fixed order so the same one wins.
        for (int ay = y1; ay >= y0; --ay) ApronRow(p, ay, x0, x1);
        return;
    }
    // Blocks and marks stay inside their own cell: rows can go in parallel.
    ForRows(pool, y0, y1 + 1, [&](int first, int last, int) {
        for (int ay = last - 1; ay >= first; --ay) ApronRow(p, ay, x0, x1);
    });
}

}  // namespace zelko
