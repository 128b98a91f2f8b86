#pragma once
// The node grids of the electrostatic solve. Nodes are the corners of map
// pixels. The fine core grid covers the conductors and their surroundings,
// one node per pixel corner; for an open cross section a coarse apron of
// 400 x 400 nodes, 8 pixels apart, lies under and around it and carries the
// field out to 3200 x 3200 pixels. All arrays are flat, x + y * width.
//
// Coordinates: core cX = uX + UtoCX; apron aX = (cX + CtoAX) >> 3, and back
// cX = aX * 8 + AtoCX. Node (x, y) of the core grid is the top-left corner
// of core pixel (x, y), which is the map pixel (x + CtoUX, y + CtoUY) clamped
// into the map.
#include <array>
#include <cstdint>
#include <vector>

#include "core/large_array.h"
#include "map/map_grid.h"

namespace zelko {

constexpr int ApronNodes = 400;     // apron width and height when the field is open
constexpr int ApronSpacing = 8;     // pixels between apron nodes
constexpr int ApronShift = 3;       // log2 of ApronSpacing
constexpr int MaxCoreNodes = 3200;  // a wider or taller core is refused

// Class bits of core and apron nodes.
constexpr std::uint8_t ClassUniform = 1;    // free, one permittivity around it: fast update
constexpr std::uint8_t ClassEdge = 2;       // free, needs the edge-aware weighted update
constexpr std::uint8_t ClassConductor = 4;  // fixed potential
constexpr std::uint8_t ClassInactive = 8;   // outside every field region, or covered by the core
constexpr std::uint8_t ClassFree = ClassUniform | ClassEdge;
constexpr std::uint8_t ClassLowBits = 0x0F;
// Working marks of the field prediction, cleared before relaxation.
constexpr std::uint8_t MarkReached = 0x10;
constexpr std::uint8_t MarkWalkPath = 0x20;
constexpr std::uint8_t MarkNearSurface = 0x40;

// The field beyond the apron's outer edge, where an open map's far
// surroundings are one material (estatic/relax/far_field.h). Outside a
// circle around every conductor and every change of material the potential
// is a sum of harmonics, fitted to the grids between cycles; the edge's
// neighbours beyond it take their harmonic part from that sum, and the
// energy beyond the edge is added to the grids'.
struct FarField {
    bool On = false;
    double CentreX = 0, CentreY = 0;  // core coordinates of the expansion's centre
    double Radius = 0;                // circle the harmonics are fitted on, in pixels
    int Terms = 0;                    // harmonics 1..Terms
    std::uint8_t Material = 0;        // palette entry of the far surroundings
    // cos and sin amplitudes of harmonic n on the circle, at index n - 1.
    std::vector<double> Cos, Sin;
    // What the harmonics add to the neighbour beyond each edge node, along
    // the top, left, right and bottom edges (the order of the links).
    std::array<std::vector<double>, 4> Beyond;
    // Energy terms of the field beyond the edge, in the energy sum's units.
    double Energy = 0;
    double Loss = 0;
};

struct EstaticGrids {
    // Sizes in nodes. A released grid is one node.
    std::int32_t Cwid = 1, Chei = 1;
    std::int32_t Awid = 1, Ahei = 1;
    // Offsets between map (u), core (c) and apron (a) coordinates.
    std::int32_t UtoCX = 0, UtoCY = 0, CtoUX = 0, CtoUY = 0;
    std::int32_t CtoAX = 0, CtoAY = 0, AtoCX = 0, AtoCY = 0;
    std::int32_t AtoUX = 0, AtoUY = 0;
    // Apron nodes covered by the core, inclusive.
    std::int32_t CoverX0 = 0, CoverX1 = 0, CoverY0 = 0, CoverY1 = 0;
    // Conductor box in core coordinates, inclusive.
    std::int32_t CBoxX0 = 0, CBoxX1 = 0, CBoxY0 = 0, CBoxY1 = 0, CBoxW = 0, CBoxH = 0;
    bool ApronOn = false;

    LargeArray<double> Cvolts = LargeArray<double>(1, 0.0);
    LargeArray<std::uint8_t> CoreClass = LargeArray<std::uint8_t>(1, 0);
    LargeArray<std::uint8_t> CoreMat = LargeArray<std::uint8_t>(1, 0);
    LargeArray<double> Avolts = LargeArray<double>(1, 0.0);
    LargeArray<std::uint8_t> ApronClass = LargeArray<std::uint8_t>(1, 0);
    LargeArray<std::uint8_t> ApronMat = LargeArray<std::uint8_t>(1, 0);

    // Soft outer boundary of the apron: a neighbour beyond the edge is the
    // node's own potential times this factor (indexed along the edge).
    std::array<double, ApronNodes> EdgeFactor{};
    FarField Far;

    // Per palette entry, copied from the map's materials when a solve starts,
    // so the kernels read one small table instead of the material records.
    std::array<double, PaletteCapacity> PalEps{};
    std::array<double, PaletteCapacity> PalTanD{};
    std::array<std::int8_t, PaletteCapacity> PalCodeOf{};

    // True when the arrays hold the grids their sizes describe.
    bool Allocated() const {
        const auto core = static_cast<std::size_t>(Cwid) * static_cast<std::size_t>(Chei);
        const auto apron = static_cast<std::size_t>(Awid) * static_cast<std::size_t>(Ahei);
        return Cvolts.size() == core && CoreClass.size() == core && CoreMat.size() == core &&
               Avolts.size() == apron && ApronClass.size() == apron && ApronMat.size() == apron;
    }
};

// 1 - 0.006 cosh((i - 200) / 200) / cosh(1) for i = 0..399: about 0.9961 in the
// middle of an apron edge, 0.994 at the corners.
void FillEdgeFactor(EstaticGrids& g);

// Copies permittivity, loss tangent and pixel code of every palette entry;
// with `vacuum`, every insulator gets permittivity 1 and no loss.
void LoadPaletteTables(EstaticGrids& g, const MapGrid& map, bool vacuum = false);

inline int ClampInt(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Index into the map's per-pixel arrays of core pixel (x, y); pixels beyond
// the map edge repeat the nearest edge pixel.
inline std::size_t CorePixelToMap(const EstaticGrids& g, const MapGrid& map, int x, int y) {
    const int ux = ClampInt(x + g.CtoUX, 0, map.Uwid - 1);
    const int uy = ClampInt(y + g.CtoUY, 0, map.Uhei - 1);
    return static_cast<std::size_t>(ux) + static_cast<std::size_t>(uy) * map.Uwid;
}

// Relative permittivity of core pixel (x, y): the material of its top-left
// node; a negative coordinate selects node row or column 0.
double CorePixelPermittivity(const EstaticGrids& g, int x, int y);
// Relative permittivity of apron cell (x, y) during relaxation. A cell covered
// by the core takes the map pixel near its middle.
double ApronCellPermittivity(const EstaticGrids& g, const MapGrid& map, int x, int y);
// The palette entry of that cell.
std::uint8_t ApronCellMaterial(const EstaticGrids& g, const MapGrid& map, int x, int y);

// The bilinear interpolation at core coordinates (x, y) of values on the
// apron nodes, `at(i, j)`, in the apron cell that holds the point. The cell
// indices are clamped into the apron so that a core filling the whole apron
// still reads only apron nodes.
template <class At>
double ApronBilinear(const EstaticGrids& g, int x, int y, At&& at) {
    const int ax = x + g.CtoAX;
    const int ay = y + g.CtoAY;
    const int i0 = ClampInt(ax >> ApronShift, 0, g.Awid - 1);
    const int j0 = ClampInt(ay >> ApronShift, 0, g.Ahei - 1);
    const int i1 = i0 + 1 < g.Awid ? i0 + 1 : g.Awid - 1;
    const int j1 = j0 + 1 < g.Ahei ? j0 + 1 : g.Ahei - 1;
    const double fx = (ax & (ApronSpacing - 1)) / double(ApronSpacing);
    const double fy = (ay & (ApronSpacing - 1)) / double(ApronSpacing);
    const double top = at(i0, j0) + (at(i1, j0) - at(i0, j0)) * fx;
    const double bottom = at(i0, j1) + (at(i1, j1) - at(i0, j1)) * fx;
    return top + (bottom - top) * fy;
}

// Potential at core coordinates (x, y) as a core node sees it: Cvolts inside
// the core, the bilinear interpolation of the apron outside.
double CoreNeighbour(const EstaticGrids& g, int x, int y);
// Potential at apron node (x, y) as an apron node sees it: 0 outside the
// apron; a node that is not free reads the coincident core node when that
// lies inside the core grid.
double ApronNeighbour(const EstaticGrids& g, int x, int y);

// The four pixels around core node (x, y) have one permittivity.
bool CoreNodeUniform(const EstaticGrids& g, int x, int y);

}  // namespace zelko
