// User maps at the edges of what a map may be: as many colours as the guide
// allows and more, and conductors at different potentials drawn against each
// other. Each is solved or refused with a box that says why, never ended by
// a range error.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/program_fixture.h"
#include "common/rgb_image_of.h"
#include "script/interpreter.h"

namespace zelko {
namespace {

constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Green = 0x00FF00;
constexpr std::uint32_t Cyan = 0xFFFF00;

// A colour no table entry has, one for each k: only a pixel of insulator.
std::uint32_t Odd(int k) {
    return static_cast<std::uint32_t>(k % 256) | (1u + k / 256) << 8 | 77u << 16;
}

// A picture drawn from letters: '.' white, '+' red, '-' blue, 'g' green,
// 'f' cyan (floating copper).
std::vector<std::uint32_t> Drawn(const std::vector<std::string>& rows) {
    std::vector<std::uint32_t> colours;
    for (const std::string& row : rows)
        for (char c : row)
            colours.push_back(c == '+'   ? ColourRed
                              : c == '-' ? ColourBlue
                              : c == 'g' ? Green
                              : c == 'f' ? Cyan
                                         : White);
    return colours;
}

// A map 40 pixels wide: `extra` colours of their own in the rows at the top
// (so that the conductors, met later, take the palette's last entries), then
// a red and a blue bar apart on white.
RgbImage ManyColours(int extra) {
    const int width = 40;
    const int rows = 4 + (extra + width - 1) / width;
    std::vector<std::uint32_t> colours(static_cast<std::size_t>(width * rows), White);
    for (int k = 0; k < extra; ++k) colours[static_cast<std::size_t>(k)] = Odd(k);
    std::vector<std::string> bars(12, std::string(width, '.'));
    for (int y = 3; y < 9; ++y) {
        for (int x = 8; x < 14; ++x)
            bars[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '+';
        for (int x = 26; x < 32; ++x)
            bars[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '-';
    }
    const std::vector<std::uint32_t> below = Drawn(bars);
    colours.insert(colours.end(), below.begin(), below.end());
    return test::ImageOf(width, rows + 12, colours);
}

struct MapRun {
    test::ProgramFixture f;

    MapRun(const RgbImage& picture, const std::string& lines) {
        f.prog.Flags.StartupScriptChecked = true;
        EXPECT_TRUE(
            f.codec.Encode(picture, f.folder.PathOf("Usermap Test (0.1mm).bmp"), ImageFormat::Bmp));
        RunScriptFile(f.prog, f.folder.Write("job.txt", "OPE %Usermap Test (0.1mm).bmp\n" + lines));
    }
    bool InternalError() const {
        for (const test::ShownBox& box : f.ui.Boxes)
            if (box.Caption == "Internal error") return true;
        return f.prog.Script.FailedReason.find("internal error") != std::string::npos;
    }
};

// The guide allows 255 colours; a conductor whose colour came after the
// 128th ended the solve with "Range check error: sM[128] outside 0..127".
TEST(UserMapRobustnessTest, MapsOfUpTo255ColoursSolve) {
    // White, red and blue are three of them.
    for (int colours : {129, 200, 255}) {
        SCOPED_TRACE(colours);
        MapRun run(ManyColours(colours - 3), "SOL\n");
        EXPECT_EQ(run.f.prog.Script.FailedLine, 0) << run.f.prog.Script.FailedReason;
        EXPECT_FALSE(run.InternalError());
        EXPECT_TRUE(run.f.prog.Flags.SolveSucceeded);
        EXPECT_GT(run.f.prog.Results.CValue, 0);
    }
}

// More colours than a map may hold left an incomplete map that the next
// solve met as a range error ("PalPixels[-1]"); the open is refused, naming
// the limit, and the map before it stays.
TEST(UserMapRobustnessTest, MoreColoursThanAMapMayHoldAreRefusedWhenOpened) {
    for (int colours : {256, 300}) {
        SCOPED_TRACE(colours);
        MapRun run(ManyColours(colours - 3), "SOL\n");
        const std::string path = run.f.folder.PathOf("Usermap Test (0.1mm).bmp");
        EXPECT_EQ(run.f.prog.Script.FailedLine, 1);
        EXPECT_EQ(run.f.prog.Script.FailedReason, "more than 255 colours: " + path);
        const std::string shown = run.f.ui.Boxes.empty() ? "" : run.f.ui.Boxes[0].Text;
        EXPECT_EQ(shown.rfind("More than 255 colours in " + path +
                                  ": a map may hold at most 255 distinct colours.",
                              0),
                  0u)
            << shown;
        EXPECT_EQ(run.f.prog.Map.MapKind, MapKindRoundTwinlead);
        EXPECT_FALSE(run.InternalError());
    }
}

// Conductors at different potentials drawn against each other short the
// line; a full solve used to report a capacitance for it (52.9 ohm for a red
// bar against a blue one). It is refused before it starts, naming both.
TEST(UserMapRobustnessTest, ConductorsAtDifferentPotentialsThatTouchAreRefusedForC) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        const char* script;
        const char* box;
    };
    const Case cases[] = {
        {"+1 V beside -1 V",
         {"......", ".+-...", ".+-...", "......"},
         "SOL\n",
         "Conductors touch: the +1 V conductor (255, 0, 0) at pixel (1, 1) touches the -1 V "
         "conductor (0, 0, 255) at pixel (2, 1)."},
        {"+1 V above 0 V",
         {"......", ".+....", ".g..-.", "......"},
         "CGP\n",
         "Conductors touch: the +1 V conductor (255, 0, 0) at pixel (1, 1) touches the 0 V "
         "conductor (0, 255, 0) at pixel (1, 2)."},
        {"0 V above -1 V",
         {"......", ".+..g.", "....-.", "......"},
         "KEY F4\n",
         "Conductors touch: the 0 V conductor (0, 255, 0) at pixel (4, 1) touches the -1 V "
         "conductor (0, 0, 255) at pixel (4, 2)."},
    };
    const std::string why =
        " A C and Gp solve needs conductors held at different potentials apart; L and Rs alone "
        "(LRS) are found for touching ones.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int width = static_cast<int>(c.rows[0].size());
        MapRun run(test::ImageOf(width, static_cast<int>(c.rows.size()), Drawn(c.rows)), c.script);
        std::vector<std::string> boxes;
        for (const test::ShownBox& box : run.f.ui.Boxes)
            boxes.push_back(box.Caption + ": " + box.Text);
        EXPECT_EQ(boxes, std::vector<std::string>{std::string("Solve: ") + c.box + why});
        EXPECT_FALSE(run.f.prog.Flags.SolveSucceeded);
        EXPECT_EQ(run.f.prog.Results.CValue, 0);
    }

    // What is no short: conductors that meet at a corner only, as those of
    // any coarse round line do, a floating conductor against a driven one;
    // and the L and Rs of touching conductors, which need no gap between them.
    for (const char* script : {"SOL\n", "LRS\n"}) {
        SCOPED_TRACE(script);
        const std::vector<std::string> rows =
            std::string(script) == "SOL\n"
                ? std::vector<std::string>{"........", ".+..-...", "..-.f...", "........"}
                : std::vector<std::string>{"........", ".+-.....", ".+-.....", "........"};
        MapRun run(test::ImageOf(8, 4, Drawn(rows)), script);
        EXPECT_TRUE(run.f.ui.Boxes.empty()) << run.f.ui.Boxes.front().Text;
        EXPECT_TRUE(run.f.prog.Flags.SolveSucceeded);
    }
}

}  // namespace
}  // namespace zelko
