/*
 * Turns a mouse position in the view's picture into the map pixel and core node under it, then
 * fills the read-out labels. CursorAt follows the view's sampling, so the names it gives match the
 * pixels the picture shows. ComputeReadout reads the potential from a core node or by
 * interpolation in the apron, or the field-line function instead. It also looks up the material's
 * standard colour name.
 */
#include "display/readout.h"

#include <algorithm>

#include "display/grid_geometry.h"
#include "support/number_text.h"

namespace zelko {

namespace {

// The label shows at most this many characters of a material name.
constexpr std::size_t ReadoutCapacity = 32;

int Round(double x) {
    return RoundPixel(x);
}

std::string PairText(int x, int y) {
    return IntText(x) + "," + IntText(y);
}

bool InsideMap(const MapGrid& map, int x, int y) {
    return x >= 0 && y >= 0 && x < map.Uwid && y < map.Uhei;
}

bool InsideCore(const EstaticGrids& g, int x, int y) {
    return x >= 0 && y >= 0 && x < g.Cwid && y < g.Chei;
}

// The material under the cursor: the map pixel's (the nearest edge pixel
// beyond the map), or beyond the core the apron cell's.
int MaterialUnderCursor(const MapGrid& map, const EstaticGrids& g, const CursorPosition& at) {
    const int ux = ClampInt(at.MapX, 0, map.Uwid - 1), uy = ClampInt(at.MapY, 0, map.Uhei - 1);
    int w = map.MapIndex[static_cast<std::size_t>(ux) + static_cast<std::size_t>(uy) * map.Uwid];
    // This converts to core coordinates. Outside the core, the apron cell holding the point
    // decides the material.
    const int cx = at.MapX + g.UtoCX, cy = at.MapY + g.UtoCY;
    if (!InsideCore(g, cx, cy) && g.ApronMat.size() > 2) {
        const int ax = ClampInt((cx + g.CtoAX) >> ApronShift, 0, g.Awid - 1);
        const int ay = ClampInt((cy + g.CtoAY) >> ApronShift, 0, g.Ahei - 1);
        const std::size_t i = ApronIndex(g, ax, ay);
        if (i < g.ApronMat.size()) w = g.ApronMat[i];
    }
    return w;
}

double LineFunctionAt(const LineFunctionState& lines, const EstaticGrids& g, int x, int y,
                      int apronIndex) {
    if (InsideCore(g, x, y)) {
        const std::size_t i = CoreIndex(g, x, y);
        return i < lines.Core.size() ? lines.Core[i] : 0.0;
    }
    if (apronIndex >= 0 && static_cast<std::size_t>(apronIndex) < lines.Apron.size())
        return lines.Apron[static_cast<std::size_t>(apronIndex)];
    return 0.0;
}

}  // namespace

CursorPosition CursorAt(const ViewLayout& view, const MapGrid& map, const EstaticGrids& g,
                        int mouseX, int mouseY, bool debugOverlay) {
    const double zoom = view.ZoomFactor();
    // s is half the magnification: 0 at 100 % and below, and 1, 2, 4 at 200, 400, 800 %.
    const int s = Round(0.49 * zoom);
    const int a = debugOverlay ? s : 0;  // offset of the map read-out
    const int b = debugOverlay ? 0 : s;  // offset of the node read-out
    CursorPosition at;
    if (zoom < 1.0) {
        // Example at 50 %: CentreX 400, centre column 1600, MapOffX 1000 give x0 = 1600 − 1000 −
        // 800 = −200. Mouse x 400 then reads 800 − 200 = 600, the centre column in map pixels.
        const int x0 = ViewCentreColumn(view) - map.MapOffX - Round(view.CentreX / zoom);
        const int y0 = ViewCentreRow(view) - map.MapOffY - Round(view.CentreY / zoom);
        at.MapX = Round((a + mouseX) / zoom) + x0;
        at.MapY = Round((a + mouseY) / zoom) + y0;
        at.CoreX = Round((mouseX - b) / zoom) + x0 + g.UtoCX;
        at.CoreY = Round((mouseY - b) / zoom) + y0 + g.UtoCY;
        return at;
    }
    // The first image column and row as the picture was sampled, so that for
    // every window size the read-out names the pixel the picture shows there.
    const int m = view.Magnification();
    const int x0 =
        (m == 1 ? FirstImageColumnReduced(view) : FirstImageColumnMagnified(view)) - map.MapOffX;
    const int y0 =
        (m == 1 ? FirstImageRowReduced(view) : FirstImageRowMagnified(view)) - map.MapOffY;
    // Integer division picks the m × m block under the mouse. At 400 %, node x = (10 + 2) / 4 = 3
    // from mouse x 10 on, in the right half of block 2.
    at.MapX = (a + mouseX) / m + x0;
    at.MapY = (a + mouseY) / m + y0;
    at.CoreX = (b + mouseX) / m + x0 + g.UtoCX;
    at.CoreY = (b + mouseY) / m + y0 + g.UtoCY;
    return at;
}

PotentialReading PotentialAt(const EstaticGrids& g, int x, int y, bool anywhereInCore) {
    PotentialReading r;
    const bool inCore =
        anywhereInCore ? InsideCore(g, x, y) : (x > 0 && y > 0 && x < g.Cwid - 1 && y < g.Chei - 1);
    if (inCore) {
        r.Volts = g.Cvolts[CoreIndex(g, x, y)];
        return r;
    }
    if (!g.ApronOn) return r;
    const int ax = (x + g.CtoAX) >> ApronShift, ay = (y + g.CtoAY) >> ApronShift;
    // Interpolation needs the cell's right and lower neighbours, so a point in the last apron row
    // or column reads 0.
    if (ax < 0 || ay < 0 || ax + 1 >= g.Awid || ay + 1 >= g.Ahei) return r;
    const std::size_t i = ApronIndex(g, ax, ay), w = static_cast<std::size_t>(g.Awid);
    r.ApronIndex = static_cast<int>(i);
    // Masking with ApronSpacing − 1 takes the fraction within the cell.
    const double fx = (x & (ApronSpacing - 1)) / double(ApronSpacing);
    const double fy = (y & (ApronSpacing - 1)) / double(ApronSpacing);
    const LargeArray<double>& A = g.Avolts;
    // This interpolates along x on the cell's top and bottom rows, then between them along y.
    const double top = A[i] + (A[i + 1] - A[i]) * fx;
    const double bottom = A[i + w] + (A[i + w + 1] - A[i + w]) * fx;
    r.Volts = top + (bottom - top) * fy;
    return r;
}

std::string MaterialName(const MapGrid& map, const ColourTable& table, int w) {
    const std::uint16_t entry =
        map.PalStd[static_cast<std::size_t>(ClampInt(w, 0, PaletteCapacity - 1))];
    if (entry == NotInStdTable || entry >= table.StdName.size()) return "unnamed " + IntText(w);
    return table.StdName[entry];
}

ReadoutLabels ComputeReadout(const DisplayState& state, const MapGrid& map, const EstaticGrids& g,
                             const ColourTable& table, const ReadoutInputs& in) {
    ReadoutLabels out;
    const CursorPosition at = CursorAt(state.View, map, g, in.MouseX, in.MouseY, in.DebugOverlay);
    out.M1.Text = IntText(Round(100 * state.View.ZoomFactor())) + " %   Usermap: ";
    out.M2.Text = PairText(at.MapX, at.MapY);
    out.M2.Colour = InsideMap(map, at.MapX, at.MapY) ? ReadoutInside : ReadoutOutside;
    if (in.PotentialsValid && g.Allocated()) {
        out.M3.Text = "  (";
        out.M4.Text = PairText(at.CoreX, at.CoreY);
        out.M4.Colour = InsideCore(g, at.CoreX, at.CoreY) ? ReadoutInside : ReadoutOutside;
        const PotentialReading r = PotentialAt(g, at.CoreX, at.CoreY, in.ReadAnywhereInCore);
        double value = r.Volts;
        // The line function replaces the potential at the same node, reusing the apron index
        // PotentialAt found.
        if (in.LineFunctionView && state.FieldLinesOn)
            value = LineFunctionAt(state.Lines, g, at.CoreX, at.CoreY, r.ApronIndex);
        out.M5.Text = ")   Voltage: " + FixedText(value, 8, 5);
    }
    const std::size_t pixels =
        static_cast<std::size_t>(map.Uwid) * static_cast<std::size_t>(map.Uhei);
    // MaterialUnderCursor indexes MapIndex with coordinates clamped to the map, so the index must
    // cover every map pixel.
    if (map.MapIndex.size() > 10 && map.MapIndex.size() == pixels)
        out.Material.Text =
            MaterialName(map, table, MaterialUnderCursor(map, g, at)).substr(0, ReadoutCapacity);
    return out;
}

}  // namespace zelko
