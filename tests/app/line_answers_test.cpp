// What a solve answers, run through the batch face: the frequency of the
// answer is the one solved at, and eps_eff comes from C and C_air.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/batch_answers.h"
#include "common/map_painter.h"
#include "platform/qt_image_codec.h"

namespace zelko {
namespace {

constexpr std::uint32_t Red = 0x0000FF, Green = 0x00FF00;

using test::Answer;
using test::AnswersOf;
using test::RunScript;
using test::ScriptRun;

// A strip between two planes, open at the sides, 1 px = 0.05 mm.
void DrawStripline(const test::TempFolder& folder) {
    test::MapPainter map(30, 16);
    map.Paint(0, 0, 29, 0, Green);
    map.Paint(10, 7, 19, 8, Red);
    map.Paint(0, 15, 29, 15, Green);
    ASSERT_TRUE(QtImageCodec().Encode(map.Image, folder.PathOf("Usermap Strip (0.05mm).png"),
                                      ImageFormat::Png));
}

// A user map keeps its scale, so nothing but the frequency changes between
// the two solves: the second must be solved, and labelled, at the new one.
TEST(LineAnswersTest, ANewFrequencyReachesTheNextSolveOfAUserMap) {
    test::TempFolder folder;
    DrawStripline(folder);
    const std::string open = "OPE %Usermap Strip (0.05mm).png\n";
    const ScriptRun fresh = RunScript(folder, "FRE 10\n" + open + "LRS\n");
    ASSERT_EQ(fresh.Code, 0) << fresh.Err;
    const std::optional<double> rs10 = AnswersOf(fresh.Out).back().Number("R");
    ASSERT_TRUE(rs10);

    for (const char* ways :
         {"SOL\nFRE 10\nSOL\n", "KEY F4\nFRE 10\nKEY F4\n", "SOL\nFRE 10\nKEY F5\n"}) {
        SCOPED_TRACE(ways);
        const ScriptRun run = RunScript(folder, "FRE 1000\n" + open + ways);
        ASSERT_EQ(run.Code, 0) << run.Err;
        const std::vector<Answer> answers = AnswersOf(run.Out);
        ASSERT_GE(answers.size(), 2u) << run.Out;
        const Answer& first = answers.front();
        const Answer& last = answers.back();
        EXPECT_NE(first.Heading.find(" at 1000 MHz:"), std::string::npos) << first.Heading;
        EXPECT_NE(last.Heading.find(" at 10 MHz:"), std::string::npos) << last.Heading;
        ASSERT_TRUE(last.Number("R")) << run.Out;
        EXPECT_EQ(*last.Number("R"), *rs10) << run.Out;
        // 1000 MHz is ten skin depths finer: Rs is about ten times larger there.
        EXPECT_GT(*first.Number("R"), 5 * *rs10);
    }
}

// C / C_air: exactly 1 for an air line, and the filling's permittivity for a
// coax filled with polyethylene (2.26), at the default 1000 conductor pixels,
// where L C gave an air coax eps_eff = 1.039.
TEST(LineAnswersTest, EpsEffComesFromCAndCAir) {
    test::TempFolder folder;
    struct Case {
        const char* Fill;
        double EpsEff;
    };
    for (const Case& c : {Case{"BOX 30 Y\n", 1.0}, Case{"BOX 30 N\n", 2.26}}) {
        SCOPED_TRACE(c.Fill);
        const ScriptRun run = RunScript(
            folder, std::string("COA\nCEN 1mm\nINN 2.3mm\nOUT 3mm\nFRE 1000\n") + c.Fill + "SOL\n");
        ASSERT_EQ(run.Code, 0) << run.Err;
        const Answer a = AnswersOf(run.Out).back();
        ASSERT_TRUE(a.Number("eps_eff") && a.Number("vf") && a.Number("Zo")) << run.Out;
        EXPECT_NEAR(*a.Number("eps_eff"), c.EpsEff, 0.003 * c.EpsEff) << run.Out;
        EXPECT_NEAR(*a.Number("vf"), 1 / std::sqrt(c.EpsEff), 0.003) << run.Out;
        // The closed form 60 ln(D / d) / sqrt(eps_r), within the grid's 1 %.
        const double zo = 60 * std::log(2.3) / std::sqrt(c.EpsEff);
        EXPECT_NEAR(*a.Number("Zo"), zo, 0.015 * zo) << run.Out;
    }
}

}  // namespace
}  // namespace zelko
