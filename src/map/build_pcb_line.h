#pragma once
// Printed-circuit lines drawn from their dimensions: a microstrip (trace on a
// substrate over a ground plane, air above), a stripline (trace inside one
// dielectric between two planes) and a coplanar waveguide with a ground
// plane below (a trace between two coplanar grounds on the substrate); one
// trace, or an edge-coupled pair of equal traces.
//
// The substrate and the planes run out to the map's left and right edges, so
// that the solve carries them on as far as its field reaches: the planes are
// as good as unending. A pair is drawn +1 V and -1 V, the odd mode.
#include <cstdint>
#include <string>

#include "map/build_outcome.h"
#include "map/colour_table.h"
#include "map/map_grid.h"
#include "map/map_options.h"

namespace zelko {

enum class PcbStructure { Microstrip, Stripline, Coplanar };

// The lengths of a build, in metres, and the dielectric's constants.
struct PcbInputs {
    PcbStructure Structure = PcbStructure::Microstrip;
    double TraceWidth = 0;
    double TraceThickness = 0;
    double Substrate = 0;  // from the (lower) plane to the trace's underside
    double Above = 0;      // stripline: from the trace's top to the upper plane
    double Gap = 0;        // edge to edge: between a pair's traces, or trace to coplanar ground
    double Permittivity = 1;
    double TanDelta = 0;
    bool Pair = false;
    int TotalConductorPixels = 0;
    // Etching leaves a trace narrower at its top: the angle between its
    // sides and its base, in degrees; 90 draws upright sides. TraceWidth is
    // the base, and a pair's Gap is measured there.
    double EtchAngle = 90;
    // Solder mask over a microstrip or coplanar line, following the
    // traces, the grounds and the substrate: its thickness (0: none) and
    // permittivity. A stripline has none.
    double MaskThickness = 0;
    double MaskPermittivity = 3.5;
};

// The colour the builder gives the line's dielectric. Each build enters it
// in the colour table with the inputs' permittivity and loss tangent.
constexpr std::uint32_t ColourPcbDielectric = 0x8CC8AA;  // (170, 200, 140)
// The solder mask's colour, entered the same way with MaskPermittivity and
// a loss tangent of MaskTanDelta.
constexpr std::uint32_t ColourSolderMask = 0x50A050;  // (80, 160, 80)
constexpr double MaskTanDelta = 0.02;

// Fewest pixels across the trace's thickness, the substrate, the space
// above a stripline's trace and a gap: finer than the conductor budget asks
// where these need it.
constexpr int MinThicknessPx = 2;
constexpr int MinLayerPx = 4;
constexpr int MinGapPx = 3;

// What a build chose, in one line: the pixel width and the map's size.
// The planes and the dielectric run on beyond the map's sides.
std::string PcbBuildSummary(const MapGrid& map);

// The pixel width for the inputs and their conductor budget.
double PcbPixelWidth(const PcbInputs& in);

// Chooses the pixel width so that the traces cover TotalConductorPixels, or
// finer where a layer, the thickness or a gap needs it, then draws.
BuildOutcome BuildPcbLine(const MapOptions& options, const PcbInputs& in, MapGrid& map,
                          ColourTable& table);

}  // namespace zelko
