// The current density image and the currents file, from currents set by hand.
#include <gtest/gtest.h>

#include <complex>
#include <string>

#include "common/recording_ui.h"
#include "common/temp_folder.h"
#include "core/core.h"
#include "current/current_image.h"
#include "current/currents_file.h"

namespace zelko {
namespace {

using Complex = std::complex<double>;

// Three pixels of a 4 x 2 map: +1, -1 and a quarter of +1.
CurrentState ThreeCurrents() {
    CurrentState state;
    state.CondCurrent = {Complex(1, 0), Complex(-1, 0), Complex(0.25, 0)};
    state.CurrentX = {0, 1, 3};
    state.CurrentY = {0, 0, 1};
    state.CurrentCode = {1, -1, 1};
    state.CurrentUwid = 4;
    state.CurrentUhei = 2;
    return state;
}

MapGrid SmallMap(std::uint32_t fill) {
    MapGrid map;
    map.Uwid = 4;
    map.Uhei = 2;
    map.SavedColor.assign(8, fill);
    return map;
}

constexpr std::uint32_t Colour(int r, int g, int b) {
    return static_cast<std::uint32_t>(r + 256 * g + 65536 * b);
}

TEST(CurrentImageTest, HueFollowsPhaseAndBrightnessMagnitude) {
    const CurrentState state = ThreeCurrents();
    MapGrid map = SmallMap(0x123456);
    BuildCurrentImage(map, state, false);
    // The strongest in-phase current: full red, a quarter of green and blue
    // (120 degrees away on either side).
    EXPECT_EQ(map.SavedColor[0], Colour(255, 64, 64));
    // Opposite phase: no red, three quarters of green and blue.
    EXPECT_EQ(map.SavedColor[1], Colour(0, 191, 191));
    // A quarter of the magnitude: a quarter of the brightness (63.75, 15.9).
    EXPECT_EQ(map.SavedColor[7], Colour(64, 16, 16));
    // Pixels without current keep their colour.
    EXPECT_EQ(map.SavedColor[2], 0x123456u);

    BuildCurrentImage(map, state, true);
    // High intensity: the square root, so a quarter shows at half brightness.
    EXPECT_EQ(map.SavedColor[7], Colour(128, 32, 32));
    EXPECT_EQ(map.SavedColor[0], Colour(255, 64, 64));
}

TEST(CurrentImageTest, ZeroCurrentsAreBlackAndAnotherMapIsLeftAlone) {
    CurrentState state = ThreeCurrents();
    for (Complex& i : state.CondCurrent) i = 0;
    MapGrid map = SmallMap(0x123456);
    BuildCurrentImage(map, state, false);
    EXPECT_EQ(map.SavedColor[0], 0u);
    EXPECT_EQ(map.SavedColor[7], 0u);

    // Currents of a 4 x 2 map are not drawn into a map of another size.
    MapGrid other;
    other.Uwid = 8;
    other.Uhei = 1;
    other.SavedColor.assign(8, 0x123456);
    BuildCurrentImage(other, ThreeCurrents(), false);
    EXPECT_EQ(other.SavedColor, std::vector<std::uint32_t>(8, 0x123456));
}

class CurrentsFileTest : public ::testing::Test {
protected:
    std::string Path() const { return CurrentsFilePath(folder.Dir(), "Default"); }
    test::TempFolder folder;
};

TEST_F(CurrentsFileTest, OneLinePerPixelFromTheLastWithMagnitudeAndPhase) {
    CurrentState state = ThreeCurrents();
    state.CondCurrent = {Complex(0, 2), Complex(-1, 0), Complex(0.5, -0.5)};
    ASSERT_TRUE(WriteCurrentsFile(Path(), state));
    EXPECT_EQ(Path(), folder.Dir() + "Default currents.txt");
    EXPECT_EQ(folder.Read("Default currents.txt"),
              "X\tY\ttype\tJ magnitude\tJ angle (degrees)\r\n"
              "\r\n"
              "3\t1\t1\t 0.353553391\t -45.0000000\r\n"
              // The negative real axis is -180 degrees, whatever the sign
              // of the zero imaginary part.
              "1\t0\t-1\t 0.500000000\t-180.0000000\r\n"
              "0\t0\t1\t 1.000000000\t  90.0000000\r\n");
}

TEST_F(CurrentsFileTest, NothingWrittenWithoutCurrents) {
    CurrentState empty;
    EXPECT_FALSE(WriteCurrentsFile(Path(), empty));
    CurrentState zero = ThreeCurrents();
    for (Complex& i : zero.CondCurrent) i = 0;
    EXPECT_FALSE(WriteCurrentsFile(Path(), zero));
    EXPECT_FALSE(folder.Exists("Default currents.txt"));
}

}  // namespace
}  // namespace zelko
