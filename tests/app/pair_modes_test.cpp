// A pair's modal answers, run through the batch face on drawn maps and on
// the PCB builder's pair.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/batch_answers.h"
#include "common/map_painter.h"
#include "map/build_pcb_line.h"
#include "support/data_text.h"

namespace zelko {
namespace {

using test::Answer;
using test::AnswersOf;
using test::RunScript;
using test::ScriptRun;

// Map colours (red in the low byte): copper at +1 V, 0 V, -1 V and
// floating, and the FR4 of the colour table (er 3.7).
constexpr std::uint32_t Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Cyan = 0xFFFF00;
constexpr std::uint32_t Fr4 = 0x88F7DF;

// A microstrip pair drawn mirror-symmetric, 0.05 mm a pixel: the left trace
// red, the right one in `right`.
void DrawPair(const test::TempFolder& folder, const std::string& name, std::uint32_t right) {
    test::MapPainter map(40, 24);
    map.Paint(0, 14, 39, 19, Fr4);
    map.Paint(0, 20, 39, 21, Green);
    map.Paint(10, 12, 17, 13, Red);
    map.Paint(22, 12, 29, 13, right);
    ASSERT_TRUE(QtImageCodec().Encode(map.Image, folder.PathOf("Usermap " + name + " (0.05mm).png"),
                                      ImageFormat::Png));
}

Answer Solve(const test::TempFolder& folder, const std::string& name, const char* command) {
    const ScriptRun run =
        RunScript(folder, "FRE 100\nOPE %Usermap " + name + " (0.05mm).png\n" + command + "\n");
    EXPECT_EQ(run.Code, 0) << run.Err;
    const std::vector<Answer> answers = AnswersOf(run.Out);
    EXPECT_FALSE(answers.empty()) << run.Out;
    return answers.empty() ? Answer{} : answers.back();
}

double Get(const Answer& a, const char* name) {
    const std::optional<double> x = a.Number(name);
    EXPECT_TRUE(x) << name;
    return x.value_or(NAN);
}

// The matrices against single drives of the same map. With the right trace
// grounded, C is the left one's capacitance to everything else: C11. With it
// floating it carries no net current, so L and R are the left one's own:
// L11 and R11. With it at +1 V the map is the even drive itself. The answer
// block prints five digits; the current system is exact to far more, the
// relaxation to its convergence margin.
TEST(PairModes, MatricesAgreeWithSingleDrivesOfTheSameMap) {
    test::TempFolder folder;
    DrawPair(folder, "Pair", Blue);
    DrawPair(folder, "Grounded", Green);
    DrawPair(folder, "Floating", Cyan);
    DrawPair(folder, "Even", Red);
    const Answer pair = Solve(folder, "Pair", "SOL");
    const Answer grounded = Solve(folder, "Grounded", "CGP");
    const Answer floating = Solve(folder, "Floating", "LRS");
    const Answer even = Solve(folder, "Even", "SOL");

    EXPECT_NEAR(Get(pair, "C11") / Get(grounded, "C"), 1, 2e-3);
    EXPECT_NEAR(Get(pair, "L11") / Get(floating, "L"), 1, 2e-4);
    EXPECT_NEAR(Get(pair, "R11") / Get(floating, "R"), 1, 2e-4);
    EXPECT_NEAR(Get(pair, "Zcomm") / Get(even, "Zo"), 1, 2e-3);
    EXPECT_NEAR(Get(pair, "Zdiff"), Get(pair, "Zo"), 1e-9);
    // Coupling: a mutual inductance, and a mutual capacitance in Maxwell's
    // form, negative.
    EXPECT_GT(Get(pair, "L12"), 0);
    EXPECT_LT(Get(pair, "C12"), 0);
    // A single trace over ground is no pair.
    EXPECT_FALSE(even.Number("Zdiff"));
}

// The value of `field` in the last record of a CSV results file.
std::string LastRecordField(const std::string& path, const std::string& field) {
    std::ifstream in(path);
    std::string header, line, last;
    std::getline(in, header);
    while (std::getline(in, line)) last = line;
    auto split = [](const std::string& text) {
        std::vector<std::string> cells;
        std::stringstream ss(text);
        for (std::string cell; std::getline(ss, cell, ',');) cells.push_back(cell);
        if (!text.empty() && text.back() == ',') cells.emplace_back();
        return cells;
    };
    const std::vector<std::string> names = split(header), cells = split(last);
    for (std::size_t i = 0; i < names.size() && i < cells.size(); ++i)
        if (names[i] == field) return cells[i];
    return "missing";
}

// The builder's pair and the same pixels opened as a user map give the same
// modes; both write them to the results file.
TEST(PairModes, TheBuildersPairMatchesTheSamePairDrawnAsAUserMap) {
    test::TempFolder folder;
    PcbInputs in;
    in.Pair = true;
    in.TraceWidth = 0.2e-3;
    in.TraceThickness = 0.035e-3;
    in.Substrate = 0.15e-3;
    in.Gap = 0.15e-3;
    in.Permittivity = 3.7;
    in.TanDelta = 0.018;
    in.TotalConductorPixels = 100;
    const double pixel = PcbPixelWidth(in);

    // Build it as the script below will, then paint the same pixels with
    // the colour table's FR4 (the same er and tan d) for the dielectric.
    ColourTable table;
    LoadBuiltInColours(table);
    MapGrid built;
    const MapOptions options{false, TwoPiMega};
    ASSERT_TRUE(BuildPcbLine(options, in, built, table).Built());
    test::MapPainter map(built.Uwid, built.Uhei);
    for (int y = 0; y < built.Uhei; ++y)
        for (int x = 0; x < built.Uwid; ++x) {
            const std::uint32_t c = built.MapColor[static_cast<std::size_t>(x + y * built.Uwid)];
            map.Paint(x, y, x, y, c == ColourPcbDielectric ? Fr4 : c);
        }
    const std::string mapName = "Usermap Drawn (" + RoundTripText(pixel * 1e3) + "mm).png";
    ASSERT_TRUE(QtImageCodec().Encode(map.Image, folder.PathOf(mapName), ImageFormat::Png));

    const std::string results = folder.PathOf("records.csv");
    const ScriptRun builtRun =
        RunScript(folder,
                  "MIC\nPAI Y\nTRW 0.2mm\nTRT 35um\nSUB 0.15mm\nGAP 0.15mm\nEPS 3.7\nTAN 0.018\n"
                  "TOT 100\nFRE 1000\nSOL\n",
                  results);
    ASSERT_EQ(builtRun.Code, 0) << builtRun.Err;
    const std::string builtZdiff = LastRecordField(results, "Zdiff_ohm");
    const ScriptRun drawnRun = RunScript(folder, "FRE 1000\nOPE %" + mapName + "\nSOL\n", results);
    ASSERT_EQ(drawnRun.Code, 0) << drawnRun.Err;
    const std::string drawnZdiff = LastRecordField(results, "Zdiff_ohm");

    const Answer b = AnswersOf(builtRun.Out).back(), d = AnswersOf(drawnRun.Out).back();
    for (const char* name : {"Zdiff", "Zcomm", "Zodd", "Zeven", "L11", "L12", "C11", "C12"})
        EXPECT_NEAR(Get(d, name) / Get(b, name), 1, 0.005) << name;
    EXPECT_NEAR(std::stod(drawnZdiff) / std::stod(builtZdiff), 1, 0.005);
    EXPECT_NEAR(std::stod(builtZdiff) / Get(b, "Zdiff"), 1, 1e-4);
}

}  // namespace
}  // namespace zelko
