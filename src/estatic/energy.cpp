/*
 * Sums the field energy and dielectric loss pixel by pixel, row by row, over the core's pixels and
 * the apron's cells outside the core, and turns the sums into C and G. Threads can fill separate
 * rows of EnergyRows; TermsOfRows then adds them in a fixed order. The apron's outer edge also
 * yields the far potential and the outward flux, from which ChargeImbalance and FarReturnShare are
 * derived.
 */
#include "estatic/energy.h"

#include <algorithm>

#include "core/constants.h"

namespace zelko {

namespace {

// Scale of the charge imbalance: edge flux against capacitance, in per cent.
constexpr double QDifScale = 4.6e-10;

struct Sums {
    double Energy = 0;  // sum of t
    double Loss = 0;    // sum of t tan delta
};

// The squared diagonal differences of the pixel whose top-left corner is node i in rows of `width`
// nodes; the caller keeps i off the last row and column. Corners 1, 0 above and 0, 0 below give d1
// = 1, d2 = 0 and a term of 1.
double PixelTerm(const double* v, std::size_t i, std::size_t width) {
    const double d1 = v[i] - v[i + width + 1];
    const double d2 = v[i + 1] - v[i + width];
    return d1 * d1 + d2 * d2;
}

// Core pixel row y.
Sums CoreRowSums(const EstaticGrids& g, const MapGrid& map, int y) {
    Sums s;
    const std::size_t w = static_cast<std::size_t>(g.Cwid);
    const double* v = g.Cvolts.data();
    // A core row outside the map takes the nearest map row's code and index.
    const int uy = ClampInt(y + g.CtoUY, 0, map.Uhei - 1);
    const std::size_t row = static_cast<std::size_t>(uy) * map.Uwid;
    // Each pixel is keyed by its top-left node, so the last node column starts no pixel.
    for (int x = 0; x < g.Cwid - 1; ++x) {
        const std::size_t u =
            row + static_cast<std::size_t>(ClampInt(x + g.CtoUX, 0, map.Uwid - 1));
        // Only active pixels carry energy; every other code adds nothing.
        if (map.MapCode[u] != PixActive) continue;
        const std::uint8_t m = map.MapIndex[u];
        const double t = PixelTerm(v, static_cast<std::size_t>(x) + y * w, w) * g.PalEps[m];
        s.Energy += t;
        s.Loss += t * g.PalTanD[m];
    }
    return s;
}

// Apron cell row y. Cells covered by the core have a corner that is not
// free, so they are left to the core's own terms.
Sums ApronRowSums(const EstaticGrids& g, const MapGrid& map, int y) {
    Sums s;
    const std::size_t w = static_cast<std::size_t>(g.Awid);
    const double* v = g.Avolts.data();
    const std::uint8_t* cls = g.ApronClass.data();
    // Apron cell (x, y) takes the map pixel under its top-left node, ApronSpacing pixels per cell,
    // clamped into the map.
    const int uy = ClampInt(y * ApronSpacing + g.AtoUY, 0, map.Uhei - 1);
    for (int x = 0; x < g.Awid - 1; ++x) {
        const std::size_t i = static_cast<std::size_t>(x) + y * w;
        // A cell needs all four corners free; one touching a conductor or the core is skipped.
        if (!(cls[i] & ClassFree) || !(cls[i + 1] & ClassFree) || !(cls[i + w] & ClassFree) ||
            !(cls[i + w + 1] & ClassFree))
            continue;
        const int ux = ClampInt(x * ApronSpacing + g.AtoUX, 0, map.Uwid - 1);
        const std::size_t u =
            static_cast<std::size_t>(ux) + static_cast<std::size_t>(uy) * map.Uwid;
        if (map.MapCode[u] != PixActive) continue;
        const std::uint8_t m = map.MapIndex[u];
        const double t = PixelTerm(v, i, w) * g.PalEps[m];
        s.Energy += t;
        s.Loss += t * g.PalTanD[m];
    }
    return s;
}

int CoreEnergyRows(const EstaticGrids& g) {
    // Chei node rows hold Chei - 1 pixel rows; an empty grid gives 0, not -1.
    return std::max(0, g.Chei - 1);
}
int ApronEnergyRows(const EstaticGrids& g) {
    return g.ApronOn ? std::max(0, g.Ahei - 1) : 0;
}

}  // namespace

int EnergyRowCount(const EstaticGrids& g) {
    return CoreEnergyRows(g) + ApronEnergyRows(g);
}

void SumEnergyRows(const EstaticGrids& g, const MapGrid& map, int first, int end,
                   EnergyRows& rows) {
    const int core = CoreEnergyRows(g);
    for (int r = first; r < end; ++r) {
        // Rows past the core's are apron rows counted from 0: with Chei = 5 there are 4 core rows,
        // and row 6 is apron row 2.
        const Sums s = r < core ? CoreRowSums(g, map, r) : ApronRowSums(g, map, r - core);
        rows.Energy[static_cast<std::size_t>(r)] = s.Energy;
        rows.Loss[static_cast<std::size_t>(r)] = s.Loss;
    }
}

CapacitanceTerms TermsOfRows(const EstaticGrids& g, const MapGrid& map, const EnergyRows& rows,
                             double frequencyMHz) {
    // Core and apron apart, each row after row: the same total however the
    // rows were shared.
    Sums inner, outer;
    const int core = CoreEnergyRows(g), all = EnergyRowCount(g);
    for (int r = 0; r < all; ++r) {
        Sums& s = r < core ? inner : outer;
        s.Energy += rows.Energy[static_cast<std::size_t>(r)];
        s.Loss += rows.Loss[static_cast<std::size_t>(r)];
    }
    // The far field's energy beyond the apron's edge, where it is fitted.
    if (g.ApronOn && g.Far.On) {
        outer.Energy += g.Far.Energy;
        outer.Loss += g.Far.Loss;
    }
    CapacitanceTerms t;
    t.CValue = (inner.Energy + outer.Energy) * Eps0 / 2;
    t.GValue = (inner.Loss + outer.Loss) * Eps0 * frequencyMHz * TwoPiMega / 2;
    // Both +1 V and -1 V conductors present means 2 V between them and four times the energy of 1
    // V, so C and G are each divided by 4.
    if (map.CountPlus > 0 && map.CountMinus > 0) {
        t.CValue /= 4;
        t.GValue /= 4;
    }
    return t;
}

CapacitanceTerms EnergySum(const EstaticGrids& g, const MapGrid& map, double frequencyMHz) {
    EnergyRows rows;
    const int count = EnergyRowCount(g);
    // Fresh zeroed arrays sized to the row count, so no stale rows from an earlier grid remain.
    rows.Energy.assign(static_cast<std::size_t>(count), 0.0);
    rows.Loss.assign(static_cast<std::size_t>(count), 0.0);
    SumEnergyRows(g, map, 0, count, rows);
    return TermsOfRows(g, map, rows, frequencyMHz);
}

int EdgeStats(const EstaticGrids& g, EdgeStatistics& edge) {
    // Fewer than two nodes either way leaves no inner neighbour; edge is untouched and 0 is
    // returned.
    if (!g.ApronOn || g.Awid < 2 || g.Ahei < 2) return 0;
    int n = 0;
    double outer = 0, inner = 0;
    auto pair = [&](int x, int y, int ix, int iy) {
        const std::size_t w = static_cast<std::size_t>(g.Awid);
        const std::size_t e = static_cast<std::size_t>(x) + y * w;
        // Edge nodes that are not free take no part in the mean or the flux.
        if (!(g.ApronClass[e] & ClassFree)) return;
        ++n;
        outer += g.Avolts[e];
        inner += g.Avolts[static_cast<std::size_t>(ix) + iy * w];
    };
    for (int y = 0; y < g.Ahei; ++y) {
        pair(0, y, 1, y);
        pair(g.Awid - 1, y, g.Awid - 2, y);
    }
    for (int x = 0; x < g.Awid; ++x) {
        pair(x, 0, x, 1);
        pair(x, g.Ahei - 1, x, g.Ahei - 2);
    }
    // EdgeFlux is written even when n = 0 (as 0), while EdgeMeanV then keeps its old value.
    edge.EdgeFlux = outer - inner;
    if (n > 0) edge.EdgeMeanV = outer / n;
    return n;
}

double ChargeImbalance(const EstaticGrids& g, EdgeStatistics& edge, double cValue) {
    if (!g.ApronOn) return 0.0;
    EdgeStats(g, edge);
    // A map without any field region has no capacitance to compare with.
    if (!(cValue > 0)) return 0.0;
    // An EdgeFlux of 1 against a cValue of 4.6e-11 F/m gives 10 per cent.
    return edge.EdgeFlux * QDifScale / cValue;
}

double FarReturnShare(const EstaticGrids& g, const MapGrid& map, double cValue) {
    // The negated test also turns away a NaN capacitance.
    if (!g.ApronOn || g.Awid < 2 || g.Ahei < 2 || !(cValue > 0)) return 0.0;
    const std::size_t w = static_cast<std::size_t>(g.Awid);
    auto v = [&](int x, int y) { return g.Avolts[static_cast<std::size_t>(x) + y * w]; };
    // The link from edge node (x, y) inward to (ix, iy) runs between the two
    // apron cells (c0x, c0y) and (c1x, c1y); cell (i, j) spans nodes i..i+1, j..j+1.
    double flux = 0;
    // A link's permittivity is the mean of the two cells beside it, as for the core's links.
    auto link = [&](int x, int y, int ix, int iy, int c0x, int c0y, int c1x, int c1y) {
        if (!(g.ApronClass[static_cast<std::size_t>(x) + y * w] & ClassFree)) return;
        const double eps = 0.5 * (ApronCellPermittivity(g, map, c0x, c0y) +
                                  ApronCellPermittivity(g, map, c1x, c1y));
        // Positive when the inner node is higher, that is, when the field points out through the
        // edge.
        flux += eps * (v(ix, iy) - v(x, y));
    };
    const int r = g.Awid - 1, b = g.Ahei - 1;
    // The loops run from 1 to one before the last, so the corner nodes, which have no link along
    // the edge they would cross, are left out.
    for (int y = 1; y < b; ++y) {
        link(0, y, 1, y, 0, y - 1, 0, y);
        link(r, y, r - 1, y, r - 1, y - 1, r - 1, y);
    }
    for (int x = 1; x < r; ++x) {
        link(x, 0, x, 1, x - 1, 0, x, 0);
        link(x, b, x, b - 1, x - 1, b - 1, x, b - 1);
    }
    const double drive = map.CountPlus > 0 && map.CountMinus > 0 ? 2.0 : 1.0;
    // Flux over C dV, with dV 2 when both polarities are present and 1 otherwise.
    return flux * Eps0 / (cValue * drive);
}

}  // namespace zelko
