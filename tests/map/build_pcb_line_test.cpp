// The printed-circuit builder's maps, row by row, at sizes small enough to
// write out, and the pixel width it picks.
#include "map/build_pcb_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "map/builder_primitives.h"

namespace zelko {
namespace {

// A row as runs of classes: "24. 8+ 24." is 24 air pixels, 8 of the +1 V
// trace, 24 of air. '.' air, 'd' the line's dielectric, 'm' solder mask,
// '+' and '-' the traces, 'g' ground.
std::string Runs(const MapGrid& map, int y) {
    const auto cls = [&](std::uint32_t c) {
        if (c == ColourRed) return '+';
        if (c == ColourBlue) return '-';
        if (c == ColourGreen) return 'g';
        if (c == ColourPcbDielectric) return 'd';
        if (c == ColourSolderMask) return 'm';
        return c == ColourBlack ? '.' : '?';
    };
    std::string out;
    int x = 0;
    while (x < map.Uwid) {
        const char c = cls(map.MapColor[x + static_cast<std::size_t>(y) * map.Uwid]);
        int n = 0;
        while (x < map.Uwid && cls(map.MapColor[x + static_cast<std::size_t>(y) * map.Uwid]) == c) {
            ++n;
            ++x;
        }
        out += (out.empty() ? "" : " ") + std::to_string(n) + c;
    }
    return out;
}

// Rows up to (not including) `end`, all alike.
using Band = std::pair<int, std::string>;

TEST(PcbBuilder, DrawsEachStructureRowByRow) {
    // Millimetres chosen so that the pixel is 1 mm: an 8 x 2 trace, a
    // substrate 4 high, 3 mm gaps.
    struct Case {
        const char* name;
        PcbStructure structure;
        bool pair;
        std::vector<Band> rows;
        double etch = 90, mask = 0;
        int conductors = 0;  // 0: 16 a trace
    };
    const Case cases[] = {
        {"microstrip",
         PcbStructure::Microstrip,
         false,
         {{24, "56."}, {26, "24. 8+ 24."}, {30, "56d"}, {32, "56g"}}},
        {"stripline",
         PcbStructure::Stripline,
         false,
         {{2, "88g"}, {6, "88d"}, {8, "40d 8+ 40d"}, {12, "88d"}, {14, "88g"}}},
        {"coplanar pair",
         PcbStructure::Coplanar,
         true,
         {{28, "75."}, {30, "25g 3. 8+ 3. 8- 3. 25g"}, {34, "75d"}, {36, "75g"}}},
        // Etched at 45 degrees (the top row set in by 1.5 pixels on each
        // side, rounded to 2), under a mask 1 pixel thick that follows the
        // trace and the substrate.
        {"etched microstrip under mask",
         PcbStructure::Microstrip,
         false,
         {{23, "56."},
          {24, "25. 6m 25."},
          {25, "23. 3m 4+ 3m 23."},
          {26, "24m 8+ 24m"},
          {30, "56d"},
          {32, "56g"}},
         45,
         1e-3,
         12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PcbInputs in;
        in.Structure = c.structure;
        in.Pair = c.pair;
        in.TraceWidth = 8e-3;
        in.TraceThickness = 2e-3;
        in.Substrate = 4e-3;
        in.Above = 4e-3;
        in.Gap = 3e-3;
        in.Permittivity = 4.3;
        in.TanDelta = 0.02;
        in.TotalConductorPixels = 16 * (c.pair ? 2 : 1);
        in.EtchAngle = c.etch;
        in.MaskThickness = c.mask;
        ColourTable table;
        LoadBuiltInColours(table);
        MapGrid map;
        const MapOptions options{false, 1e6, {}, 0};
        ASSERT_TRUE(BuildPcbLine(options, in, map, table).Built());
        EXPECT_NEAR(map.PixelWidth, 1e-3, 1e-15);
        ASSERT_EQ(map.Uhei, c.rows.back().first);
        int y = 0;
        for (const Band& band : c.rows)
            for (; y < band.first; ++y) EXPECT_EQ(Runs(map, y), band.second) << "row " << y;
        EXPECT_EQ(map.CondCount, c.conductors > 0 ? c.conductors : 16 * (c.pair ? 2 : 1));
        // The dielectric carries the inputs' constants.
        const int entry = FindStdColor(table, ColourPcbDielectric);
        ASSERT_GE(entry, 0);
        EXPECT_EQ(table.StdEps[entry], 4.3);
        EXPECT_EQ(table.StdTanD[entry], 0.02);
    }
}

TEST(PcbBuilder, ThePixelIsFinerWhereALayerOrAGapNeedsIt) {
    PcbInputs in;
    in.TraceWidth = 1e-3;
    in.TraceThickness = 35e-6;
    in.Substrate = 0.2e-3;
    in.Gap = 0.06e-3;
    in.TotalConductorPixels = 100;  // would make the pixel 18.7 um
    // The thickness asks for 17.5 um; the substrate then takes 12 whole pixels.
    EXPECT_NEAR(PcbPixelWidth(in), 0.2e-3 / 12, 1e-12);
    in.TraceThickness = 0.2e-3;  // 44.7 um from the budget; the substrate needs 25 um
    in.Substrate = 0.1e-3;
    EXPECT_NEAR(PcbPixelWidth(in), 0.1e-3 / MinLayerPx, 1e-12);
    in.Structure = PcbStructure::Coplanar;  // and the gap 20 um
    EXPECT_NEAR(PcbPixelWidth(in), 0.06e-3 / MinGapPx, 1e-12);
}

}  // namespace
}  // namespace zelko
