#include "results/results_text.h"

#include <gtest/gtest.h>

namespace zelko {
namespace {

struct ResultsTextTest : ::testing::Test {
    ResultsLook look;
    MapGrid map;
    ResultRecord r;
    DrawList list;

    // The text drawn at a design position, or empty.
    std::string TextAt(int x, int y) {
        ShowResults(look, map, r, list);
        std::string found;
        for (const DrawText& t : list.Texts)
            if (t.X == x && t.Y == y) found = t.Text;
        return found;
    }
    std::uint32_t ColourAt(int x, int y) {
        ShowResults(look, map, r, list);
        for (const DrawText& t : list.Texts)
            if (t.X == x && t.Y == y) return t.Colour;
        return 0xDEADBEEF;
    }
};

TEST_F(ResultsTextTest, CombinedColumnFromBothHalves) {
    r.InductanceL = 250e-9;
    r.CValue = 100e-12;
    r.DielectricVF = 1;
    EXPECT_EQ(TextAt(430, 20), "Zo =   50.00  Ohms");
    EXPECT_EQ(TextAt(430, 34), "vf = 0.6671");
    // The one-sided estimates are greyed when the exact values are known.
    EXPECT_EQ(ColourAt(20, 48), 0xAAAAAAu);
    EXPECT_EQ(ColourAt(20, 20), 0u);
}

// Every figure of the panel is per metre; the combined column takes the wave
// speed from C and C_air once the vacuum solve gave it, and adds the loss:
// L = 250 nH/m, C = 100 pF/m, C_air = 40 pF/m give Zo = 50 ohm, eps_eff = 2.5,
// vf = 0.6325, and Rs = 1 ohm/m, Gp = 1e-4 S/m give
// (1 / 100 + 1e-4 * 25) * 8.6859 = 0.1086 dB/m.
TEST_F(ResultsTextTest, PerMetreUnitsAndTheWaveSpeedFromCAir) {
    r.InductanceL = 250e-9;
    r.ResistanceRs = 1;
    r.CValue = 100e-12;
    r.GValue = 1e-4;
    r.CAirValue = 40e-12;
    r.DielectricVF = 1;
    EXPECT_EQ(TextAt(20, 20), "L =  0.2500  uH/m");
    EXPECT_EQ(TextAt(20, 34), "Rs =  1.000000  Ohms/m");
    EXPECT_EQ(TextAt(220, 34), "Gp = 0.000100000000  S/m");
    EXPECT_EQ(TextAt(430, 20), "Zo =   50.00  Ohms");
    EXPECT_EQ(TextAt(430, 34), "vf = 0.6325");
    EXPECT_EQ(TextAt(430, 48), "eps_eff = 2.5000");
    EXPECT_EQ(TextAt(430, 90), "loss =  0.1086  dB/m");
}

TEST_F(ResultsTextTest, OneHalfOnlyAssumesTheDielectricVelocity) {
    r.CValue = 66.7128e-12;
    r.DielectricVF = 1;
    EXPECT_EQ(TextAt(220, 48), "Zo =   50.00  Ohms if vf=1.000");
    EXPECT_EQ(TextAt(430, 20), "");
    EXPECT_EQ(TextAt(20, 20), "");
    EXPECT_EQ(ColourAt(220, 48), 0u);
    EXPECT_EQ(TextAt(220, 34), "Gp = 0.000000000000  S/m");
}

TEST_F(ResultsTextTest, RunTimesMemoryAndRsWarning) {
    EXPECT_EQ(RunTimeText(60), "60 seconds");
    EXPECT_EQ(RunTimeText(61), "   1.0 minutes");
    r.InductanceL = 1e-6;
    r.DielectricVF = 1;
    map.CondCount = 2000;
    EXPECT_EQ(TextAt(20, 90), "Run time = 0 seconds,  68 MB");
    r.RsWarning = true;
    EXPECT_EQ(ColourAt(20, 34), 0x0000FFu);
}

TEST_F(ResultsTextTest, TheCAndGpRunTimeGivesTheMemoryItsSolveHeld) {
    r.CValue = 100e-12;
    r.DielectricVF = 1;
    r.CgpSeconds = 3;
    // Megabytes of a million bytes, to the nearest, as for L and Rs.
    struct Case {
        std::uint64_t bytes;
        const char* text;
    };
    for (const Case& c : {Case{123456789, "Run time = 3 seconds,  123 MB"},
                          Case{2500001, "Run time = 3 seconds,  3 MB"},
                          Case{400000, "Run time = 3 seconds,  0 MB"}}) {
        r.CgpBytes = c.bytes;
        EXPECT_EQ(TextAt(220, 90), c.text);
    }
}

TEST_F(ResultsTextTest, GroundReturnOnlyWithAllThreeClasses) {
    r.InductanceL = 1e-6;
    r.PlusVoltError = 0.0012;
    r.GroundReturn = 0.25;
    EXPECT_EQ(TextAt(20, 76), "");
    map.HasPlus = map.HasMinus = true;
    EXPECT_EQ(TextAt(20, 76), "Vo = 0.0012  V");
    map.AllThree = true;
    EXPECT_EQ(TextAt(20, 76), "Vo = 0.0012  V   Ignd = 25.00 %");
}

TEST_F(ResultsTextTest, LowestFloatingEntryStaysVisibleAndMoreDecimalsOnRequest) {
    r.CValue = 100e-12;
    r.DielectricVF = 1;
    map.PalCount = 3;
    map.PalCode = {};
    map.PalCode[0] = PixInsul;
    map.PalCode[1] = PixFloat;
    map.PalCode[2] = PixFloat;
    map.FloatV[1] = 0.25;
    map.FloatV[2] = 0.75;
    EXPECT_EQ(TextAt(430, 76), "Float = 0.2500  volts");
    EXPECT_EQ(TextAt(220, 20), "C = 100.000  pF/m");
    look.ExtraDecimals = 3;
    EXPECT_EQ(TextAt(220, 20), "C = 100.00000  pF/m");
}

}  // namespace
}  // namespace zelko
