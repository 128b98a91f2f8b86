#pragma once
// The second half of map analysis: finding the insulator regions in which a
// field can exist. A region is active when it touches conductors of at least
// two of the driven classes (+1 V, -1 V, 0 V); only active regions are
// relaxed by the electrostatic solver. After FindFieldRegions the pixels of
// the recorded active regions carry PixActive (8) in MapCode, every other
// insulator pixel PixInsul (6).
#include <array>
#include <cstdint>

#include "core/solve_hook.h"
#include "map/map_analysis_outcome.h"
#include "map/map_grid.h"

namespace zelko {

constexpr int RegionCapacity = 100;

// The active regions of the map, kept beside it for the electrostatic solver.
struct FieldRegions {
    int RegionCount = 0;
    // The pixel each region was found from, and its bounding box in map pixels.
    std::array<int, RegionCapacity> RegionSeedX{};
    std::array<int, RegionCapacity> RegionSeedY{};
    std::array<int, RegionCapacity> RegionMinX{};
    std::array<int, RegionCapacity> RegionMaxX{};
    std::array<int, RegionCapacity> RegionMinY{};
    std::array<int, RegionCapacity> RegionMaxY{};
    // True when an active region reaches the map border, so the field goes on
    // outside the map and the solver needs its outer apron grid.
    bool OpenField = false;
};

// What a recorded fill learns about its region: which conductor classes it
// touches and the box of its pixels (empty: maxima -1, minima 1000000).
struct RegionTouch {
    bool TouchPlus = false;
    bool TouchMinus = false;
    bool TouchGround = false;
    bool TouchFloat = false;
    int MinX = 1000000;
    int MaxX = -1;
    int MinY = 1000000;
    int MaxY = -1;

    // Touches conductors of at least two driven classes.
    bool IsActive() const {
        return (TouchPlus && TouchMinus) || (TouchPlus && TouchGround) ||
               (TouchMinus && TouchGround);
    }
};

// What the analysis paints into MapColor as it goes, for a developer to see
// how it found the regions. Neither changes what it finds.
struct RegionPaint {
    bool VisitedPixels = false;  // every pixel a fill passes
    bool ActiveRegions = false;  // the pixels of the recorded active regions, at the end
};

// Marks with PixActive the 4-connected region of PixInsul pixels containing
// (x, y); nothing when (x, y) lies outside the map or is not PixInsul. Uses
// no stack, queue or recursion: the way back is kept in MapCode itself, so a
// region of any size costs no memory. When `touch` is given, every tested
// pixel's conductor class and every filled pixel's position is noted in it.
// With `paintVisited` every filled pixel is painted in MapColor. A way back
// that MapCode cannot hold goes to the hook as internal fault 2 and ends the
// fill. Needs MapCode and MapColor sized to the map (IndexMap); otherwise a
// range error.
void FillRegion(MapGrid& map, bool paintVisited, SolveHook& hook, int x, int y,
                RegionTouch* touch = nullptr);

enum class ProbeResult {
    NotActive,  // nothing to record (also: seed not an unvisited insulator)
    Recorded,   // an active region was added to the table
    TableFull,  // an active region was found but the table holds RegionCapacity already
};

// A recorded fill from (x, y) that adds the region to the table when it is
// active. On TableFull the region is filled but nothing is written to the table.
ProbeResult ProbeRegion(MapGrid& map, FieldRegions& regions, bool paintVisited, SolveHook& hook,
                        int x, int y);

// Needs IndexMap to have run. Sets FloatV, finds the active regions, fills the
// table and OpenField and leaves exactly the recorded regions marked
// PixActive, painting in MapColor what `paint` asks for. Its numbered step
// goes to the hook. Refuses a map with more active regions than the table
// holds; MapCode then carries no region marks at all.
AnalysisOutcome FindFieldRegions(MapGrid& map, FieldRegions& regions, RegionPaint paint,
                                 SolveHook& hook);

// Every PixActive in MapCode back to PixInsul, so the current solver sees
// plain insulators.
void UnmarkRegions(MapGrid& map);

}  // namespace zelko
