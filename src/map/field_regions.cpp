#include "map/field_regions.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/program_errors.h"
#include "core/range_error.h"
#include "support/number_text.h"

namespace zelko {

namespace {

constexpr std::uint32_t RgbColour(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r + 256u * g + 65536u * b;
}
constexpr std::uint32_t VisitedColour = RgbColour(213, 160, 77);
constexpr std::uint32_t ActiveColour = RgbColour(100, 200, 255);

// Marks of the fill in MapCode. A fill enters pixels of one code and leaves
// them with another, `Done`. A pixel being expanded remembers the step by
// which it was entered; when its four neighbours are done, that step tells
// where its parent is and which of the parent's neighbours comes next. The
// start pixel carries Done, and every pixel gets Done once it is finished, so
// a completed fill leaves the region uniformly Done.
constexpr std::int8_t MarkRight = 9;  // entered by a step to +x
constexpr std::int8_t MarkLeft = 10;  // entered by a step to -x
constexpr std::int8_t MarkDown = 11;  // entered by a step to +y
constexpr std::int8_t MarkUp = 12;    // entered by a step to -y

struct FillCodes {
    std::int8_t Enter;
    std::int8_t Done;
};
constexpr FillCodes Marking{PixInsul, PixActive};
constexpr FillCodes Unmarking{PixActive, PixInsul};

// Where the fill stands and the step that brought it there.
struct FillCursor {
    int x = 0;
    int y = 0;
    std::int8_t state = PixActive;
};

std::size_t PixelAt(int x, int y, int width) {
    return static_cast<std::size_t>(x) +
           static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
}

void RequirePixelArrays(const MapGrid& map) {
    const std::size_t pixels = static_cast<std::size_t>(std::max(map.Uwid, 0)) *
                               static_cast<std::size_t>(std::max(map.Uhei, 0));
    if (map.MapCode.size() != pixels)
        ThrowRangeError("MapCode", static_cast<std::ptrdiff_t>(pixels) - 1, map.MapCode.size());
    if (map.MapColor.size() != pixels)
        ThrowRangeError("MapColor", static_cast<std::ptrdiff_t>(pixels) - 1, map.MapColor.size());
}

void NoteClass(RegionTouch& touch, std::int8_t code) {
    if (code == PixPlus)
        touch.TouchPlus = true;
    else if (code == PixMinus)
        touch.TouchMinus = true;
    else if (code == PixGround)
        touch.TouchGround = true;
    else if (code == PixFloat)
        touch.TouchFloat = true;
}

void Widen(RegionTouch& touch, int x, int y) {
    touch.MinX = std::min(touch.MinX, x);
    touch.MaxX = std::max(touch.MaxX, x);
    touch.MinY = std::min(touch.MinY, y);
    touch.MaxY = std::max(touch.MaxY, y);
}

// A fill abandoned half-way would leave its path behind; finishing those
// pixels keeps every later pass from reading them as a way back.
void SettleBackStepMarks(MapGrid& map, std::int8_t done) {
    for (std::int8_t& code : map.MapCode)
        if (code >= MarkRight && code <= MarkUp) code = done;
}

// Moves the cursor to the next neighbour worth testing, backing out of pixels
// whose four directions are exhausted. Neighbours are taken right, left,
// down, up; each case turns the position of one neighbour into that of the
// next. Returns false when the region is complete.
bool AdvanceToNextNeighbour(MapGrid& map, SolveHook& hook, FillCursor& at, bool paint,
                            std::int8_t done) {
    const int width = map.Uwid;
    const int height = map.Uhei;
    for (;;) {
        if (at.state == done) return false;
        switch (at.state) {
            case MarkRight:
                at.state = MarkLeft;
                at.x -= 2;
                if (at.x >= 0) return true;
                break;
            case MarkLeft:
                at.state = MarkDown;
                at.x += 1;
                at.y += 1;
                if (at.y < height) return true;
                break;
            case MarkDown:
                at.state = MarkUp;
                at.y -= 2;
                if (at.y >= 0) return true;
                break;
            case MarkUp: {
                // The pixel just below was filled, so it lies inside the map.
                at.y += 1;
                const std::size_t k = PixelAt(at.x, at.y, width);
                const std::int8_t entry = map.MapCode[k];
                map.MapCode[k] = done;
                if (paint) map.MapColor[k] = VisitedColour;
                at.state = entry;
                break;
            }
            default:
                // No core grid exists while the map is analysed: map coordinates
                // stand in for both pairs of the caption.
                hook.InternalFault(RegionWalkError, at.x, at.y, 0, 0);
                SettleBackStepMarks(map, done);
                return false;
        }
    }
}

// The fill of the pixels of code `codes.Enter` 4-connected to (x, y), which
// leaves them `codes.Done`.
void FillWith(MapGrid& map, FillCodes codes, bool paint, SolveHook& hook, int x, int y,
              RegionTouch* touch) {
    const int width = map.Uwid;
    if (x < 0 || x >= width || y < 0 || y >= map.Uhei) return;
    RequirePixelArrays(map);
    FillCursor at{x, y, codes.Done};
    // Each pass tests the pixel under the cursor, which AdvanceToNextNeighbour
    // and the bound test below only ever leave inside the map.
    for (;;) {
        const std::size_t k = PixelAt(at.x, at.y, width);
        const std::int8_t code = map.MapCode[k];
        if (touch) NoteClass(*touch, code);
        if (code == codes.Enter) {
            if (touch) Widen(*touch, at.x, at.y);
            if (paint) map.MapColor[k] = VisitedColour;
            map.MapCode[k] = at.state;
            at.state = MarkRight;
            if (++at.x < width) continue;
        }
        if (!AdvanceToNextNeighbour(map, hook, at, paint, codes.Done)) return;
    }
}

// A recorded fill from (x, y), as ProbeRegion, with what it learnt.
ProbeResult ProbeNoting(MapGrid& map, FieldRegions& regions, bool paintVisited, SolveHook& hook,
                        int x, int y, RegionTouch& touch) {
    FillRegion(map, paintVisited, hook, x, y, &touch);
    if (!touch.IsActive()) return ProbeResult::NotActive;
    const int i = regions.RegionCount;
    if (i < 0 || i >= RegionCapacity) return ProbeResult::TableFull;
    regions.RegionSeedX[i] = x;
    regions.RegionSeedY[i] = y;
    regions.RegionMaxX[i] = touch.MaxX;
    regions.RegionMaxY[i] = touch.MaxY;
    regions.RegionMinX[i] = touch.MinX;
    regions.RegionMinY[i] = touch.MinY;
    regions.RegionCount = i + 1;
    return ProbeResult::Recorded;
}

// What every probe of one search shares.
struct Search {
    MapGrid& Map;
    FieldRegions& Regions;
    bool PaintVisited;
    SolveHook& Hook;
    // A pixel of every region filled that is not active: the probe marked
    // those too.
    std::vector<std::pair<int, int>> Inactive;

    bool Probe(int x, int y) {
        RegionTouch touch;
        const ProbeResult result = ProbeNoting(Map, Regions, PaintVisited, Hook, x, y, touch);
        if (result == ProbeResult::NotActive && touch.MaxX >= 0) Inactive.emplace_back(x, y);
        return result != ProbeResult::TableFull;
    }
};

// Every insulator region reaching the border is filled here, once.
bool ProbeBorder(Search& search) {
    const MapGrid& map = search.Map;
    for (int x = map.Uwid - 1; x >= 0; --x) {
        if (!search.Probe(x, 0)) return false;
        if (!search.Probe(x, map.Uhei - 1)) return false;
    }
    for (int y = map.Uhei - 1; y >= 0; --y) {
        if (!search.Probe(0, y)) return false;
        if (!search.Probe(map.Uwid - 1, y)) return false;
    }
    return true;
}

// Inner regions can only be active if a conductor bounds them, so probing the
// neighbours of every conductor pixel reaches all of them. Regions filled
// earlier no longer carry PixInsul and cost one test each.
bool ProbeConductorNeighbours(Search& search) {
    const MapGrid& map = search.Map;
    for (int i = map.CondCount - 1; i >= 0; --i) {
        const int x = At(map.CondX, i, "CondX");
        const int y = At(map.CondY, i, "CondY");
        if (!search.Probe(x + 1, y)) return false;
        if (!search.Probe(x - 1, y)) return false;
        if (!search.Probe(x, y + 1)) return false;
        if (!search.Probe(x, y - 1)) return false;
    }
    return true;
}

void SetFloatPotentials(MapGrid& map) {
    for (int i = std::clamp(map.PalCount, 0, PaletteCapacity) - 1; i >= 0; --i) {
        const std::int8_t code = map.PalCode[i];
        map.FloatV[i] = code == PixPlus ? 1.0 : code == PixMinus ? -1.0 : 0.0;
    }
}

AnalysisOutcome RefuseTooManyRegions(MapGrid& map) {
    UnmarkRegions(map);
    return RefusedMap("Usermap too complex: more than " + IntText(RegionCapacity) +
                      " field regions.");
}

void PaintActivePixels(MapGrid& map) {
    const std::size_t pixels = std::min(map.MapCode.size(), map.MapColor.size());
    for (std::size_t k = 0; k < pixels; ++k)
        if (map.MapCode[k] == PixActive) map.MapColor[k] = ActiveColour;
}

}  // namespace

void FillRegion(MapGrid& map, bool paintVisited, SolveHook& hook, int x, int y,
                RegionTouch* touch) {
    FillWith(map, Marking, paintVisited, hook, x, y, touch);
}

ProbeResult ProbeRegion(MapGrid& map, FieldRegions& regions, bool paintVisited, SolveHook& hook,
                        int x, int y) {
    RegionTouch touch;
    return ProbeNoting(map, regions, paintVisited, hook, x, y, touch);
}

AnalysisOutcome FindFieldRegions(MapGrid& map, FieldRegions& regions, RegionPaint paint,
                                 SolveHook& hook) {
    SetFloatPotentials(map);
    hook.Step("Looking for field regions");
    regions.RegionCount = 0;
    regions.OpenField = false;

    Search search{map, regions, paint.VisitedPixels, hook, {}};
    if (!ProbeBorder(search)) return RefuseTooManyRegions(map);
    regions.OpenField = regions.RegionCount > 0;
    if (!ProbeConductorNeighbours(search)) return RefuseTooManyRegions(map);

    // The probes left every region they reached marked, active or not: the
    // regions that are not active are filled again, back to plain insulator.
    for (auto [x, y] : search.Inactive) FillWith(map, Unmarking, false, hook, x, y, nullptr);

    if (paint.ActiveRegions) PaintActivePixels(map);
    return AnalysisOutcome{};
}

void UnmarkRegions(MapGrid& map) {
    for (std::int8_t& code : map.MapCode)
        if (code == PixActive) code = PixInsul;
}

}  // namespace zelko
