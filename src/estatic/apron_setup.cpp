/*
 * Builds the apron's materials, classes and starting potentials in a fixed order of passes that
 * share the Apron helper's references to the grids and map. The apron is filled with the
 * background palette entry, the rectangle covered by the core becomes inactive, and the core
 * border is copied onto that rectangle's border. Material changes along the border become edge
 * nodes, and every outside node copies its nearest rectangle node. Outside conductor nodes then
 * take a neighbouring dielectric, and outside edge nodes whose four cells agree in permittivity
 * become uniform. Last, the outer edge and the rectangle border are forced to the edge update.
 */
#include "estatic/apron_setup.h"

#include <algorithm>

namespace zelko {

namespace {

struct Apron {
    EstaticGrids& g;
    const MapGrid& map;

    std::size_t At(int x, int y) const {
        return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Awid;
    }
    std::size_t CoreAt(int x, int y) const {
        return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid;
    }
    bool InRect(int x, int y) const {
        return x >= g.CoverX0 && x <= g.CoverX1 && y >= g.CoverY0 && y <= g.CoverY1;
    }
    bool StrictlyInRect(int x, int y) const {
        return x > g.CoverX0 && x < g.CoverX1 && y > g.CoverY0 && y < g.CoverY1;
    }
    // InRect includes the border and StrictlyInRect excludes it, so this is just the ring of
    // rectangle nodes.
    bool OnRectBorder(int x, int y) const { return InRect(x, y) && !StrictlyInRect(x, y); }

    // Set-up permittivity of a material: a conductor counts as 0, so the
    // dielectric next to it wins every comparison.
    double SetupEps(std::uint8_t mat) const {
        return g.PalCodeOf[mat] < PixInsul ? 0.0 : g.PalEps[mat];
    }
    double CellSetupEps(int x, int y) const {
        // Clamping makes a cell off the apron read the nearest edge cell; RelaxUniformOutside
        // relies on this when x - 1 or y - 1 is -1.
        return SetupEps(g.ApronMat[At(ClampInt(x, 0, g.Awid - 1), ClampInt(y, 0, g.Ahei - 1))]);
    }

    // Picks the first palette entry whose colour equals the background, or entry 0 when none
    // matches.
    std::uint8_t BackgroundIndex() const {
        for (int i = 0; i < map.PalCount && i < PaletteCapacity; ++i)
            if (map.PalColor[static_cast<std::size_t>(i)] == map.BackColor)
                return static_cast<std::uint8_t>(i);
        return 0;
    }

    void MarkCoveredNodes() {
        g.CoverX0 = g.CtoAX >> ApronShift;
        // CoverX1 is the apron column of core column Cwid - 1, the same mapping CopyCoreBorder
        // uses. For example, with CtoAX 6, Cwid 9 and a shift of 2, the rectangle spans apron
        // columns 6 >> 2 = 1 to 14 >> 2 = 3.
        g.CoverX1 = (g.Cwid + g.CtoAX - 1) >> ApronShift;
        g.CoverY0 = g.CtoAY >> ApronShift;
        g.CoverY1 = (g.Chei + g.CtoAY - 1) >> ApronShift;
        for (int y = g.CoverY0; y <= g.CoverY1; ++y)
            for (int x = g.CoverX0; x <= g.CoverX1; ++x) g.ApronClass[At(x, y)] = ClassInactive;
    }

    // Copies core border node (cx, cy) onto apron node (ax, ay) of the
    // rectangle. Nodes are taken in descending order, so the core node that
    // coincides with the apron node comes last and has the final say.
    void CopyBorderNode(int cx, int cy, int ax, int ay) {
        const std::size_t c = CoreAt(cx, cy);
        const std::size_t a = At(ax, ay);
        std::uint8_t& coreCls = g.CoreClass[c];
        const std::uint8_t apronCls = g.ApronClass[a];
        // A free core node proposes uniform or edge, but an apron node already marked conductor
        // stays a conductor, and an existing edge mark downgrades uniform to edge.
        std::uint8_t cls = 0;
        if (coreCls & ClassFree) cls = CoreNodeUniform(g, cx, cy) ? ClassUniform : ClassEdge;
        if (apronCls & ClassConductor) cls = ClassConductor;
        if (cls == ClassUniform && (apronCls & ClassEdge)) cls = ClassEdge;
        const bool conductorPixel = map.MapCode[CorePixelToMap(g, map, cx, cy)] < PixInsul;
        // The node is made a conductor only when both the core class and its map pixel are
        // conductors.
        if ((coreCls & ClassConductor) && conductorPixel) {
            g.ApronMat[a] = g.CoreMat[c];
            g.Avolts[a] = g.Cvolts[c];
            cls = ClassConductor;
        } else if (cls == ClassUniform || cls == ClassEdge) {
            g.Avolts[a] = g.Cvolts[c];
            // The first free or conductor write sets the material; later writes keep whichever has
            // the higher permittivity.
            const bool unset = (apronCls & (ClassFree | ClassConductor)) == 0;
            if (unset || g.PalEps[g.CoreMat[c]] > g.PalEps[g.ApronMat[a]])
                g.ApronMat[a] = g.CoreMat[c];
        }
        // Material differences along the rectangle are found afterwards.
        g.ApronClass[a] = cls == ClassEdge ? ClassUniform : cls;
        // A free core border node reads its outside neighbours from the apron.
        if (coreCls & ClassUniform)
            coreCls = static_cast<std::uint8_t>((coreCls & ~ClassUniform) | ClassEdge);
    }

    void CopyCoreBorder() {
        // Several core nodes share one apron node. The side columns skip core rows 0 and Chei - 1,
        // which the row pass has already copied.
        for (int cx = g.Cwid - 1; cx >= 0; --cx) {
            const int ax = (cx + g.CtoAX) >> ApronShift;
            CopyBorderNode(cx, 0, ax, g.CoverY0);
            CopyBorderNode(cx, g.Chei - 1, ax, g.CoverY1);
        }
        for (int cy = g.Chei - 2; cy >= 1; --cy) {
            const int ay = (cy + g.CtoAY) >> ApronShift;
            CopyBorderNode(0, cy, g.CoverX0, ay);
            CopyBorderNode(g.Cwid - 1, cy, g.CoverX1, ay);
        }
    }

    void MarkMaterialSteps() {
        auto mark = [&](int x, int y, int px, int py) {
            // Each border node is compared with the node before it along the row or column; the
            // check is skipped only when that index is negative.
            if (px < 0 || py < 0) return;
            const std::size_t a = At(x, y);
            if ((g.ApronClass[a] & ClassFree) && g.ApronMat[a] != g.ApronMat[At(px, py)])
                g.ApronClass[a] = ClassEdge;
        };
        for (int x = g.CoverX0; x <= g.CoverX1; ++x) {
            mark(x, g.CoverY0, x - 1, g.CoverY0);
            mark(x, g.CoverY1, x - 1, g.CoverY1);
        }
        for (int y = g.CoverY0; y <= g.CoverY1; ++y) {
            mark(g.CoverX0, y, g.CoverX0, y - 1);
            mark(g.CoverX1, y, g.CoverX1, y - 1);
        }
    }

    void ExtendOutward() {
        for (int y = 0; y < g.Ahei; ++y)
            for (int x = 0; x < g.Awid; ++x) {
                // Clamping to the rectangle copies its border rows and columns straight outward,
                // and each corner region copies the rectangle's corner node.
                if (InRect(x, y)) continue;
                const std::size_t from =
                    At(ClampInt(x, g.CoverX0, g.CoverX1), ClampInt(y, g.CoverY0, g.CoverY1));
                const std::size_t to = At(x, y);
                g.ApronMat[to] = g.ApronMat[from];
                g.ApronClass[to] = g.ApronClass[from];
                g.Avolts[to] = g.Avolts[from];
            }
    }

    // A conductor node gives its cell the dielectric next to it, so that the
    // cell does not count as a conductor in the permittivity-weighted means.
    void DielectricUnderConductors() {
        // The bounds stop one short so that the neighbours at x + 1 and y + 1 stay on the grid.
        // When both neighbours are free, the right one, tested second, wins.
        for (int y = 0; y < g.Ahei - 1; ++y)
            for (int x = 0; x < g.Awid - 1; ++x) {
                const std::size_t a = At(x, y);
                if (StrictlyInRect(x, y) || !(g.ApronClass[a] & ClassConductor)) continue;
                if (g.ApronClass[At(x, y + 1)] & ClassFree)
                    g.ApronMat[a] = g.ApronMat[At(x, y + 1)];
                if (g.ApronClass[At(x + 1, y)] & ClassFree)
                    g.ApronMat[a] = g.ApronMat[At(x + 1, y)];
            }
    }

    void RelaxUniformOutside() {
        for (int y = 0; y < g.Ahei; ++y)
            for (int x = 0; x < g.Awid; ++x) {
                std::uint8_t& cls = g.ApronClass[At(x, y)];
                if (InRect(x, y) || !(cls & ClassEdge)) continue;
                // The four cells around node (x, y) are compared, with conductors counting as 0.
                const double e = CellSetupEps(x - 1, y - 1);
                if (CellSetupEps(x, y - 1) == e && CellSetupEps(x - 1, y) == e &&
                    CellSetupEps(x, y) == e)
                    cls = static_cast<std::uint8_t>((cls & ~ClassEdge) | ClassUniform);
            }
    }

    void EdgeUpdateOnBorders() {
        for (int y = 0; y < g.Ahei; ++y)
            for (int x = 0; x < g.Awid; ++x) {
                const bool outer = x == 0 || y == 0 || x == g.Awid - 1 || y == g.Ahei - 1;
                std::uint8_t& cls = g.ApronClass[At(x, y)];
                if ((outer || OnRectBorder(x, y)) && (cls & ClassUniform))
                    cls = static_cast<std::uint8_t>((cls & ~ClassUniform) | ClassEdge);
            }
    }
};

}  // namespace

void BuildApron(EstaticGrids& g, const MapGrid& map) {
    if (!g.ApronOn) return;
    Apron apron{g, map};
    std::fill(g.ApronMat.begin(), g.ApronMat.end(), apron.BackgroundIndex());
    // The order matters. Material steps are marked before ExtendOutward so they spread outward,
    // the permittivity test reads the materials DielectricUnderConductors set, and the border edge
    // marks come last so that relaxation cannot undo them.
    apron.MarkCoveredNodes();
    apron.CopyCoreBorder();
    apron.MarkMaterialSteps();
    apron.ExtendOutward();
    apron.DielectricUnderConductors();
    apron.RelaxUniformOutside();
    apron.EdgeUpdateOnBorders();
}

}  // namespace zelko
