/*
 * Builds the list of conductor surfaces from the core node classes, one record per link between a
 * conductor node and a free neighbour. BuildSurfaces walks the nodes twice in the same order:
 * first to count the links and size the vector, then to fill each record with both nodes, the
 * conductor's code and palette entry, and a starting charge of +1, -1 or 0. CountSurfaceTypes then
 * tallies the records by code. MarkNearSurfaceNodes needs the finished list and writes into the
 * grids.
 */
#include "estatic/surfaces.h"

namespace zelko {

namespace {

constexpr std::int8_t Unassigned = 127;

struct Direction {
    int dx, dy;
};
// This order (right, left, down, up) fixes the order of a node's records within the list.
constexpr Direction LinkDirections[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

bool IsFree(const EstaticGrids& g, int x, int y) {
    // Nodes outside the core never count as free, so a conductor node on the core's edge gets no
    // link out of the grid.
    if (x < 0 || y < 0 || x >= g.Cwid || y >= g.Chei) return false;
    return g.CoreClass[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid] &
           ClassFree;
}

int FreeLinks(const EstaticGrids& g, int x, int y) {
    int n = 0;
    for (const Direction& d : LinkDirections) n += IsFree(g, x + d.dx, y + d.dy);
    return n;
}

// Code and palette entry of the conductor at node (x, y): the last
// conductor pixel among its four pixels in the order given.
void ConductorOfNode(const EstaticGrids& g, const MapGrid& map, int x, int y, std::int8_t& code,
                     int& palette) {
    constexpr Direction pixels[4] = {{0, 0}, {0, -1}, {-1, 0}, {-1, -1}};
    code = 0;
    palette = 0;
    for (const Direction& p : pixels) {
        const std::size_t u = CorePixelToMap(g, map, x + p.dx, y + p.dy);
        const std::uint8_t entry = map.MapIndex[u];
        const std::int8_t c = map.PalCode[entry];
        // Codes below PixInsul are conductor pixels. Later pixels overwrite earlier ones, and a
        // node with none keeps code and palette 0.
        if (c < PixInsul) {
            code = c;
            palette = entry;
        }
    }
}

// Calls visit(x, y, links) for every conductor node with free neighbours, in
// the order the list is built in.
template <class Visit>
void ForEachSurfaceNode(const EstaticGrids& g, Visit&& visit) {
    // Both passes of BuildSurfaces must see this same order: the first sizes the vector and the
    // second fills it by position.
    for (int x = g.Cwid - 1; x >= 0; --x)
        for (int y = g.Chei - 1; y >= 0; --y) {
            if (!(g.CoreClass[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid] &
                  ClassConductor))
                continue;
            const int links = FreeLinks(g, x, y);
            if (links > 0) visit(x, y, links);
        }
}

}  // namespace

void CountSurfaceTypes(SurfaceList& list) {
    list.SurfPlus = list.SurfMinus = list.SurfGround = list.SurfFloat = 0;
    for (const SurfaceRecord& s : list.Surfaces) {
        if (s.sType == PixPlus) ++list.SurfPlus;
        if (s.sType == PixMinus) ++list.SurfMinus;
        if (s.sType == PixGround) ++list.SurfGround;
        if (s.sType == PixFloat) ++list.SurfFloat;
    }
}

void BuildSurfaces(SurfaceList& list, const EstaticGrids& g, const MapGrid& map) {
    std::size_t count = 0;
    // Each link is one record; for example, a node with free neighbours right and up adds 2.
    ForEachSurfaceNode(g, [&](int, int, int links) { count += static_cast<std::size_t>(links); });
    list.Surfaces.assign(count, SurfaceRecord{});
    std::size_t next = 0;
    ForEachSurfaceNode(g, [&](int x, int y, int links) {
        std::int8_t code = 0;
        int palette = 0;
        ConductorOfNode(g, map, x, y, code, palette);
        for (const Direction& d : LinkDirections) {
            // Re-testing each direction writes exactly `links` records per node, matching the
            // count from the first pass.
            if (!IsFree(g, x + d.dx, y + d.dy)) continue;
            SurfaceRecord& s = list.Surfaces[next++];
            s.conX = static_cast<std::int16_t>(x);
            s.conY = static_cast<std::int16_t>(y);
            s.insX = static_cast<std::int16_t>(x + d.dx);
            s.insY = static_cast<std::int16_t>(y + d.dy);
            s.sType = code;
            s.sM = static_cast<std::uint8_t>(palette);
            s.surfaces = static_cast<std::int8_t>(links);
            s.island = Unassigned;
            // Plus conductors start at +1 and minus conductors at -1; every other code starts at
            // 0.
            s.sCharge = code == PixPlus ? 1.0 : (code == PixMinus ? -1.0 : 0.0);
        }
    });
    CountSurfaceTypes(list);
}

void MarkNearSurfaceNodes(const SurfaceList& list, EstaticGrids& g) {
    for (const SurfaceRecord& s : list.Surfaces) {
        const std::size_t i =
            static_cast<std::size_t>(s.insX) + static_cast<std::size_t>(s.insY) * g.Cwid;
        // A free node next to several conductor nodes appears in several records; zeroing and
        // marking it again changes nothing.
        g.Cvolts[i] = 0.0;
        g.CoreClass[i] |= MarkNearSurface;
    }
}

}  // namespace zelko
