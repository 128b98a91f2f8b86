#pragma once
// Map sizing and the surroundings shared by the round and square twinlead
// builders: the pixel quantities derived from the panel's lengths, a map just
// large enough for the pair, its extra wire, slabs and planes, and the
// drawing of the dielectric slabs and ground planes.
#include "map/build_outcome.h"
#include "map/builder_primitives.h"
#include "map/map_grid.h"
#include "map/map_options.h"

namespace zelko {

// The lengths a twinlead build needs, in metres, and the check boxes of the
// twinlead tabs that add to the map, copied from the panel at each rebuild.
struct TwinleadInputs {
    double WireSeparation = 0;  // centre to centre
    double WireDiameter = 0;    // round twinlead
    double InsulationDiameter = 0;
    double WireWidth = 0;  // square twinlead
    double WireHeight = 0;
    double SideDistance = 0;
    double TopDistance = 0;
    double BottomDistance = 0;
    double VerticalSkew = 0;
    int TotalConductorPixels = 0;
    bool OneWire = false;
    bool AddGroundedWire = false;  // round twinlead
    bool AddFloatingWire = false;
    bool AddTopPlane = false;
    bool AddBottomPlane = false;
    bool AddSidePlanes = false;
    bool InsulationVertical = false;
    bool InsulationHorizontal = false;
};

// The coil arrangements of the round twinlead (MapOptions CoilTurns and
// StackedPairs) stack this many pitches above and below the centre row.
constexpr int CoilTurnsEachSide = 4;

// Either coil arrangement is on: the side distance is then the pitch of the
// coil, not a distance to side planes.
bool CoilArrangement(const MapOptions& options);

// Pixel quantities of a twinlead map (all rounded half to even).
struct TwinLayout {
    int TopPx = 0;              // top distance
    int BotPx = 0;              // bottom distance
    int SidePx = 0;             // side distance; 0 under a coil arrangement
    int SkewPx = 0;             // vertical skew
    int HalfSkew = 0;           // half the skew, given to the left wire
    int ExtraSepPx = 0;         // drop of the extra grounded or floating wire
    int HalfExtraSep = 0;       // ExtraSepPx div 2
    int PairSepPx = 0;          // wire separation; 0 for a single wire
    int CoilPitch = 0;          // turn pitch under a coil arrangement
    int RowC = 0;               // row of the wire centres
    int TopY = 0, BotY = 0;     // rows of the top and bottom plane or slab edge
    int LeftX = 0, RightX = 0;  // columns of the side planes or slab edges
};

// The quantities above that follow from the lengths alone (RowC and the plane
// positions are left 0). `mapKind` tells round from square twinlead: only the
// round one keeps its pair apart for a floating wire with "1 wire" on, and
// drops its grounded wire below the left one. `coils`: CoilArrangement.
TwinLayout TwinPixels(const TwinleadInputs& in, bool coils, double pixelWidth, int mapKind);

// Allocates the map (SizeBuildMap) for a conductor (or its insulation) of
// half width `a` and half height `b` pixels at the pixel width already set,
// and sets RowC.
TwinLayout SizeTwinMap(MapGrid& map, const TwinleadInputs& in, const MapOptions& options,
                       int mapKind, int a, int b, BuildStep& reached);

// The fiberglass slabs of "Insulation vertical" and "Insulation horizontal".
// Sets LeftX, RightX, TopY and BotY clamped into the map.
void DrawSlabs(Painter& paint, const TwinleadInputs& in, TwinLayout& layout);

// Ground planes, one pixel thick, drawn last so that they lie over the slabs.
// Planes are not conductor pixels of the pixel budget: nothing is counted.
void DrawPlanes(Painter& paint, const TwinleadInputs& in, TwinLayout& layout);

}  // namespace zelko
