/*
 * Paints the field overlay over the core, one image pixel for each square between four
 * neighbouring core nodes. CorePass hands blocks of rows to the pool's workers. CoreRow clips a
 * row to the view window and applies the mode's colour rule. LineRow draws level lines of the
 * potential and of the field-line function.
 */
#include <algorithm>
#include <array>

#include "display/field_colours.h"
#include "display/field_pass.h"
#include "display/row_split.h"

namespace zelko {

// The factor for palette entry m: permittivity in mode D, permittivity times loss tangent in Loss,
// and 1 in every other mode.
double ModeFactor(const FieldPass& pass, std::uint8_t m) {
    if (pass.Mode == FieldMode::D) return pass.Factors.Eps[m];
    if (pass.Mode == FieldMode::Loss) return pass.Factors.EpsTanD[m];
    return 1.0;
}

namespace {

struct CoreCorners {
    const double* top;     // row cy of the grid
    const double* bottom;  // row cy + 1
    // At(cx) reads nodes cx and cx + 1, so cx may go up to Cwid - 2 at most.
    CornerValues At(int cx) const { return {top[cx], top[cx + 1], bottom[cx], bottom[cx + 1]}; }
};

CoreCorners RowCorners(const double* v, const EstaticGrids& g, int cy) {
    return {v + CoreIndex(g, 0, cy), v + CoreIndex(g, 0, cy + 1)};
}

// Looks up the material of the map pixel under the core pixel, so D and Loss brighten by the local
// permittivity.
double PixelFactor(const FieldPass& p, int cx, int cy) {
    if (p.Mode != FieldMode::D && p.Mode != FieldMode::Loss) return 1.0;
    return ModeFactor(p, p.Map.MapIndex[CorePixelToMap(p.Grids, p.Map, cx, cy)]);
}

void LineRow(const FieldPass& p, std::uint32_t* row, int cy, int first, int last) {
    const CoreCorners volts = RowCorners(p.Grids.Cvolts.data(), p.Grids, cy);
    const bool equipotentials = DrawsEquipotentials(p.Mode);
    const bool fieldLines = DrawsFieldLines(p.Mode);
    // Without field lines, the potentials stand in here, so Lines.Core, which may be empty, is
    // never read.
    const CoreCorners lines = fieldLines ? RowCorners(p.Lines.Core.data(), p.Grids, cy) : volts;
    const LineColours& c = p.Colours;
    for (int cx = first; cx <= last; ++cx) {
        if (!CorePixelLive(p.Grids, cx, cy)) continue;
        std::uint32_t& pixel = row[p.At.CoreImageX(cx)];
        if (equipotentials) {
            const std::uint32_t colour = EquipotentialPixel(volts.At(cx), p.Levels, c);
            if (colour != c.Back) pixel = colour;
        }
        if (fieldLines) {
            const std::uint32_t colour = FieldLinePixel(UnwrapCut(lines.At(cx)), p.Levels, c);
            // A field line never covers a major equipotential already written to the pixel.
            if (colour != c.Back && pixel != c.Major) pixel = colour;
        }
    }
}

void CoreRow(const FieldPass& p, int cy) {
    const GridGeometry& at = p.At;
    const int y = at.CoreImageY(cy);
    if (y < p.Window.Y0 || y >= p.Window.Y1) return;
    const int first = std::max(0, p.Window.X0 - at.CoreX0);
    // With Cwid = 100, last stops at 98, whose square reads node 99; X1 is exclusive.
    const int last = std::min(p.Grids.Cwid - 2, p.Window.X1 - 1 - at.CoreX0);
    std::uint32_t* row = p.Image + ImageIndex(0, y);
    const CoreCorners volts = RowCorners(p.Grids.Cvolts.data(), p.Grids, cy);
    switch (p.Mode) {
        case FieldMode::V:
            for (int cx = first; cx <= last; ++cx)
                if (CorePixelLive(p.Grids, cx, cy))
                    row[at.CoreImageX(cx)] = PotentialColour(volts.At(cx).Mean(), p.HighIntensity);
            break;
        case FieldMode::E:
        case FieldMode::D:
        case FieldMode::Loss:
            for (int cx = first; cx <= last; ++cx) {
                if (!CorePixelLive(p.Grids, cx, cy)) continue;
                const CornerValues v = volts.At(cx);
                // Example: corners 0, 1, 0, 1 give gx = 1 and gy = 0, so the gradient is 1 before
                // the factor and Scale.
                const double g =
                    PixelFactor(p, cx, cy) * CornerGradient(v.V00, v.V10, v.V01, v.V11);
                row[at.CoreImageX(cx)] = StrengthColour(g * p.Scale, p.HighIntensity);
            }
            break;
        case FieldMode::Equipotentials:
        case FieldMode::BothLines:
        case FieldMode::FieldLines: LineRow(p, row, cy, first, last); break;
        case FieldMode::None: break;
    }
}

}  // namespace

void CorePass(const FieldPass& pass, WorkerPool& pool) {
    if (pass.Mode == FieldMode::None) return;
    // Rows stop at Chei - 2, because each row also reads row cy + 1.
    ForRows(pool, 0, pass.Grids.Chei - 1, [&](int first, int last, int) {
        for (int cy = last - 1; cy >= first; --cy) CoreRow(pass, cy);
    });
}

}  // namespace zelko
