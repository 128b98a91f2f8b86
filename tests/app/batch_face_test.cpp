#include "app/batch_face.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/map_painter.h"
#include "common/temp_folder.h"
#include "platform/qt_image_codec.h"
#include "script/keyword_help.h"
#include "script/keywords.h"

namespace zelko {
namespace {

struct BatchRun {
    int Code;
    std::string Out;
    std::string Err;
};

BatchRun RunScriptText(const test::TempFolder& folder, const std::string& text) {
    std::string path = folder.Write("job.txt", text);
    std::ostringstream out, err;
    int code = RunBatch({path, 1}, out, err);
    return {code, out.str(), err.str()};
}

// Runs the built program and captures its standard output.
BatchRun RunBinary(const std::string& arguments) {
    std::string command = std::string(ZELKO_BIN) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
    int status = pclose(pipe);
    return {WEXITSTATUS(status), out, ""};
}

// Runs a script through the built program, in the script's own folder.
BatchRun RunBinaryIn(const test::TempFolder& folder, const std::string& text) {
    return RunBinary("--run \"" + folder.Write("job.txt", text) + "\" --threads 1");
}

TEST(BatchFaceTest, HelpVersionAndUsageErrors) {
    BatchRun help = RunBinary("--help");
    EXPECT_EQ(help.Code, 0);
    EXPECT_NE(help.Out.find("--run SCRIPT"), std::string::npos);
    BatchRun version = RunBinary("--version");
    EXPECT_EQ(version.Code, 0);
    EXPECT_EQ(version.Out, "zelko 1.03\n");
    EXPECT_EQ(RunBinary("--bogus").Code, 2);
    EXPECT_EQ(RunBinary("--run").Code, 2);
    EXPECT_EQ(RunBinary("--run /nonexistent/script.txt").Code, 2);
}

TEST(BatchFaceTest, ExitCodeTellsWhetherAScriptLineFailed) {
    test::TempFolder folder;
    BatchRun good = RunScriptText(folder, "| a comment\r\n\t\r\nfre 10\r\nDEB 3 Y\r\n");
    EXPECT_EQ(good.Code, 0) << good.Err;

    BatchRun bad = RunScriptText(folder, "FRE 10\nFR 10\nDEB 3 Y\n");
    EXPECT_EQ(bad.Code, 1);
    EXPECT_NE(bad.Err.find("line 2: FR 10"), std::string::npos) << bad.Err;
}

TEST(BatchFaceTest, BundledExamplesRunThroughTheBatchFace) {
    for (const auto& entry : std::filesystem::directory_iterator(ZELKO_SOURCE_DIR "/examples")) {
        if (entry.path().extension() != ".txt") continue;
        // Run a copy, so that result files land in a temporary folder.
        test::TempFolder folder;
        std::filesystem::copy_file(entry.path(), folder.PathOf("example.txt"));
        BatchRun run = RunBinary("--run " + folder.PathOf("example.txt") + " --threads 1");
        EXPECT_EQ(run.Code, 0) << entry.path() << "\n" << run.Out;
        EXPECT_NE(run.Out.find("Building map index for "), std::string::npos) << run.Out;
    }
}

TEST(BatchFaceTest, StatusLinesAndMessageBoxesArePrinted) {
    test::TempFolder folder;
    BatchRun run = RunScriptText(folder, "TOT 200\nDIA 0\nSOL\n");
    // The invalid panel is reported by the rebuild at the solve.
    EXPECT_NE(
        run.Err.find(
            "Invalid geometry: Error in dimension: The wire diameter 0 in is not larger than 0."),
        std::string::npos)
        << run.Err;
    BatchRun good = RunScriptText(folder, "TOT 200\nSOL\n");
    EXPECT_NE(good.Out.find("3. Building map index for "), std::string::npos) << good.Out;
    // Each solve prints its summary; the results tab follows at the end.
    EXPECT_NE(good.Out.find("\nC= "), std::string::npos) << good.Out;
    EXPECT_NE(good.Out.find("pF, Gp=0.000000000000. If vf=1.000 then Zo="), std::string::npos);
    EXPECT_NE(good.Out.find("Results:\n  L and Rs results :   |   C and Gp results :"),
              std::string::npos);
}

TEST(BatchFaceTest, OpensAUserMapFromTheScriptFolder) {
    test::TempFolder folder;
    // A stripline-like map: a red strip between two green planes in black.
    RgbImage image{40, 21, std::vector<std::uint8_t>(40 * 21 * 3, 0)};
    auto paint = [&](int x, int y, std::uint8_t r, std::uint8_t g) {
        std::uint8_t* p = &image.Rgb[static_cast<std::size_t>(x + y * 40) * 3];
        p[0] = r;
        p[1] = g;
    };
    for (int x = 0; x < 40; ++x) {
        paint(x, 0, 0, 255);
        paint(x, 20, 0, 255);
    }
    for (int x = 10; x < 30; ++x) paint(x, 10, 255, 0);
    QtImageCodec codec;
    ASSERT_TRUE(codec.Encode(image, folder.PathOf("Usermap Strip (0.1mm).png"), ImageFormat::Png));

    BatchRun run = RunBinaryIn(folder, "OPE %Usermap Strip (0.1mm).png\nCGP\n");
    EXPECT_NE(run.Out.find("4 colors found"), std::string::npos) << run.Out << run.Err;
    EXPECT_NE(run.Out.find("Building map index for 100 conductor pixels"), std::string::npos)
        << run.Out;

    BatchRun missing = RunBinaryIn(folder, "OPE %Usermap Gone.png\n");
    EXPECT_NE(missing.Out.find("zelko: Exception Raised on file "), std::string::npos)
        << missing.Out;
}

// Every pixel of a saved picture that has one colour.
int CountColour(const RgbImage& image, std::uint32_t colour) {
    int n = 0;
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) n += image.ColourAt(x, y) == colour;
    return n;
}

TEST(BatchFaceTest, SavWritesTheWholePictureBesideTheScript) {
    test::TempFolder folder;
    QtImageCodec codec;
    // The stripline above, opened from a PNG file: the picture is a PNG.
    RgbImage image{40, 21, std::vector<std::uint8_t>(40 * 21 * 3, 0)};
    for (int x = 0; x < 40; ++x) image.Rgb[static_cast<std::size_t>(x) * 3 + 1] = 255;
    for (int x = 0; x < 40; ++x) image.Rgb[static_cast<std::size_t>(x + 20 * 40) * 3 + 1] = 255;
    for (int x = 10; x < 30; ++x) image.Rgb[static_cast<std::size_t>(x + 10 * 40) * 3] = 255;
    ASSERT_TRUE(codec.Encode(image, folder.PathOf("Usermap Strip (0.1mm).png"), ImageFormat::Png));

    const std::string solve = "OPE %Usermap Strip (0.1mm).png\nCGP\n";
    BatchRun plain = RunBinaryIn(folder, solve);
    BatchRun saved = RunBinaryIn(folder, solve + "SAV\n");
    EXPECT_EQ(saved.Code, 0) << saved.Out;
    // Saving prints nothing of its own.
    EXPECT_EQ(saved.Out, plain.Out);

    // Plot currents is on in a new program, equipotentials are shown.
    const std::string name = "JVlines Strip.png";  // the title drops "Usermap " and the scale
    ASSERT_TRUE(folder.Exists(name)) << saved.Out;
    EXPECT_FALSE(std::filesystem::exists(name));  // not in the program's own folder
    RgbImage picture;
    ASSERT_TRUE(codec.Decode(folder.PathOf(name), picture));
    EXPECT_EQ(picture.Width, 3200);
    EXPECT_EQ(picture.Height, 3200);
    // The strip in the middle (map pixel (15, 10)) and equipotential lines.
    EXPECT_EQ(picture.ColourAt(1600 - 20 + 15, 1600 - 10 + 10), 0x0000FFu);
    EXPECT_GT(CountColour(picture, 0xFFFFFF), 100);

    // The default map comes from a BMP file; before any solve only the map
    // shows, and with LEG N not even its legend (white letters) or outlines.
    BatchRun keyed = RunBinaryIn(folder, "KEY U\nLEG N\nSAV\n");
    EXPECT_EQ(keyed.Code, 0) << keyed.Out;
    ASSERT_TRUE(folder.Exists("Jmap Default.bmp")) << keyed.Out;
    RgbImage bitmap;
    ASSERT_TRUE(codec.Decode(folder.PathOf("Jmap Default.bmp"), bitmap));
    EXPECT_EQ(bitmap.Width, 3200);
    EXPECT_EQ(bitmap.Height, 3200);
    EXPECT_EQ(CountColour(bitmap, 0xFFFFFF), 0);
    EXPECT_EQ(CountColour(bitmap, 0x00FFFF), 0);  // yellow outlines
    ASSERT_EQ(RunBinaryIn(folder, "KEY U\nSAV\n").Code, 0);
    ASSERT_TRUE(codec.Decode(folder.PathOf("Jmap Default.bmp"), bitmap));
    EXPECT_GT(CountColour(bitmap, 0xFFFFFF), 0);  // the legend is on by default
}

// Every example usermap, opened by its key from the examples folder beside
// the built program, solves fully without a message box: its name gave the
// pixel width that the L and Rs solve needs. One case per key letter.
class ExampleMapTest : public testing::TestWithParam<char> {};

TEST_P(ExampleMapTest, OpensByItsKeyAndSolvesFully) {
    const char letter = GetParam();
    test::TempFolder folder;
    const std::string script = folder.Write("job.txt", std::string("KEY *9*") + letter + "\nSOL\n");
    const std::string errors = folder.PathOf("errors.txt");
    const std::string command =
        std::string(ZELKO_BIN) + " --run \"" + script + "\" --threads 1 2>\"" + errors + "\"";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_EQ(folder.Read("errors.txt"), "");
    EXPECT_NE(out.find("colors found\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nL= "), std::string::npos) << out;
    EXPECT_NE(out.find("\nC="), std::string::npos) << out;
    EXPECT_NE(out.find("\nCombined: Zo="), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(EveryKey, ExampleMapTest,
                         testing::ValuesIn(std::string("ADEFGHIJKLOPQRSTUWY")),
                         [](const testing::TestParamInfo<char>& info) {
                             return std::string(1, info.param);
                         });

TEST(BatchFaceTest, AScriptOfMoreThan1000LinesIsNotRun) {
    test::TempFolder folder;
    std::string lines;
    for (int i = 0; i < 1001; ++i) lines += "BEE\n";
    BatchRun run = RunScriptText(folder, lines);
    EXPECT_EQ(run.Code, 2);
    EXPECT_NE(run.Err.find("more than 1000 lines"), std::string::npos);
}

constexpr std::uint32_t Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000;

// The maps of the tests below: a +1 V / -1 V pair, a +1 V wire over a 0 V
// plane (both open), the wire inside a closed 0 V frame, a lone +1 V strip,
// and the pair with a few pixels one unit off red.
void DrawMaps(const test::TempFolder& folder) {
    QtImageCodec codec;
    auto save = [&](const test::MapPainter& m, const std::string& name) {
        ASSERT_TRUE(codec.Encode(m.Image, folder.PathOf(name), ImageFormat::Png)) << name;
    };
    test::MapPainter pair(20, 12);
    pair.Paint(5, 4, 14, 4, Red);
    pair.Paint(5, 7, 14, 7, Blue);
    save(pair, "Usermap Pair (0.1mm).png");
    save(pair, "Usermap Pair.png");
    test::MapPainter odd = pair;
    odd.Paint(1, 1, 3, 1, 0x0000FE);
    save(odd, "Usermap Odd (0.1mm).png");
    test::MapPainter plane(20, 12);
    plane.Paint(8, 3, 11, 3, Red);
    plane.Paint(2, 8, 17, 8, Green);
    save(plane, "Usermap Plane (0.1mm).png");
    // A strip close over a plane that spans the map: little of its field
    // reaches the far boundary.
    test::MapPainter wide(40, 12);
    wide.Paint(18, 9, 21, 9, Red);
    wide.Paint(0, 11, 39, 11, Green);
    save(wide, "Usermap Wide (0.1mm).png");
    test::MapPainter frame(20, 12);
    frame.Paint(0, 0, 19, 11, Green);
    frame.Paint(1, 1, 18, 10, 0);
    frame.Paint(6, 5, 13, 6, Red);
    save(frame, "Usermap Frame (0.1mm).png");
    test::MapPainter lone(20, 12);
    lone.Paint(5, 4, 14, 4, Red);
    save(lone, "Usermap Lone (0.1mm).png");
}

BatchRun RunWithMaps(const test::TempFolder& folder, const std::string& text,
                     std::optional<std::string> results = std::nullopt) {
    QtImageCodec codec;
    std::ostringstream out, err;
    const int code = RunBatch({folder.Write("job.txt", text), 1, &codec, results}, out, err);
    return {code, out.str(), err.str()};
}

TEST(BatchFaceTest, EveryMistakeSaysWhyAndEndsWithStatus1) {
    test::TempFolder folder;
    DrawMaps(folder);
    struct Case {
        const char* Script;
        const char* Err;  // a fragment of stderr
    };
    const Case cases[] = {
        {"TOT 200\nDIA 0\nSOL\n",
         "zelko: line 3: SOL: the solve ended without a result (Invalid geometry: Error in "
         "dimension: The wire diameter 0 in is not larger than 0.)\n"},
        {"TOT 200\nFRE 0\nSOL\n",
         "line 3: SOL: the solve ended without a result (Invalid frequency: The frequency 0 MHz "
         "is out of range: it must lie between 1e-20 and 1e20 MHz.)"},
        // A refused sweep step ends with the panel's box alone: it no longer
        // goes on to analyse the map the refused rebuild left.
        {"TOT 200\nDIA 0\nLRS\n",
         "script stopped at line 3: LRS (the solve gave no result: Invalid geometry: Error in "
         "dimension: The wire diameter 0 in is not larger than 0.)\n"},
        {"TOT 1\nSOL\n",
         "line 2: SOL: the solve ended without a result (Invalid pixel total: The conductor pixel "
         "total 1 is below 2.)"},
        {"OPE %Usermap Lone (0.1mm).png\nSOL\n",
         "line 2: SOL: the solve ended without a result (Solve: Usermap deficient: Insufficient "
         "conductors.)"},
        {"OPE %Usermap Pair.png\nLRS\n",
         "zelko: script stopped at line 2: LRS (the solve gave no result: Solving for L and Rs: "
         "Pixel width not supplied)\n"},
        {"TOT 200\nLRS\nSOL\n", "line 3: SOL: the solve ended without a result (it did nothing: "},
        {"TOT 200\nDEB 24 Y\nCGP\n", "(option switch 24 (analyse only) is on"},
        {"TOT 200\nDEB 3 Y\nCGP\n", "line 3: CGP: the solve ended without a result (stopped)"},
        {"TOT 200\nCGP\nSWE DIA 2 10\n",
         "line 3: SWE DIA 2 10: the command fell short (the sweep ran 0 of its 2 steps: "},
        {"OPE %Usermap Gone.png\n",
         "script stopped at line 1: OPE %Usermap Gone.png (no such file: "},
        {"FR 10\n", "script stopped at line 1: FR 10 (unknown keyword)\n"},
        {"DEB x Y\n", "script stopped at line 1: DEB x Y (not a number)\n"},
        {"DEB 99 Y\n", "script stopped at line 1: DEB 99 Y (value out of range)\n"},
        {"DIA 1 2\n", "script stopped at line 1: DIA 1 2 (not a unit word: 2; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Script);
        const BatchRun run = RunWithMaps(folder, c.Script);
        EXPECT_EQ(run.Code, 1);
        EXPECT_NE(run.Err.find(c.Err), std::string::npos) << run.Err;
    }
}

// The answer block of a run's output, from its heading to the results tab.
std::string AnswerOf(const std::string& out) {
    const std::size_t start = out.find("Answer (");
    if (start == std::string::npos) return "";
    return out.substr(start, out.find("\nResults:", start) - start);
}

// Lengths an RF engineer types: mils and micrometres solve as the inches and
// millimetres they are; a unit no length takes stops its own line, naming the
// unit and the quantity, where it used to pass and fail the solve later as
// "Invalid geometry".
TEST(BatchFaceTest, LengthUnitsAreReadOrRefusedOnTheirOwnLine) {
    test::TempFolder folder;
    auto coax = [](const std::string& centre) {
        return "COA\nTOT 60\nCEN " + centre + "\nINN 4mm\nOUT 5mm\nCGP\n";
    };
    const BatchRun inches = RunBinaryIn(folder, coax("0.036"));
    ASSERT_EQ(inches.Code, 0) << inches.Out;
    ASSERT_NE(AnswerOf(inches.Out), "");
    for (const char* centre : {"36mil", "36 mil", "36 MILS", "36thou", "914.4um", "914.4 µm"}) {
        SCOPED_TRACE(centre);
        const BatchRun run = RunBinaryIn(folder, coax(centre));
        EXPECT_EQ(run.Code, 0) << run.Out;
        EXPECT_EQ(AnswerOf(run.Out), AnswerOf(inches.Out));
    }
    for (const char* centre : {"36furlong", "36 furlong"}) {
        SCOPED_TRACE(centre);
        const BatchRun run = RunBinaryIn(folder, coax(centre));
        EXPECT_EQ(run.Code, 1);
        EXPECT_NE(run.Out.find(std::string("zelko: script stopped at line 3: CEN ") + centre +
                               " (not a unit word: furlong; the centre conductor diameter takes "
                               "in, mil"),
                  std::string::npos)
            << run.Out;
        EXPECT_NE(run.Out.find(std::string("Unknown unit: The centre conductor diameter \"") +
                               centre + "\" ends in \"furlong\""),
                  std::string::npos)
            << run.Out;
        EXPECT_EQ(run.Out.find("Invalid geometry"), std::string::npos) << run.Out;
    }
}

// The cells of one column of a CSV results file without quoted cells, row by row.
std::vector<std::string> CsvColumn(const std::string& text, const std::string& name) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        rows.emplace_back();
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) rows.back().push_back(cell);
        if (!line.empty() && line.back() == ',') rows.back().emplace_back();
    }
    std::vector<std::string> column;
    if (rows.empty()) return column;
    const auto at = std::find(rows[0].begin(), rows[0].end(), name) - rows[0].begin();
    for (std::size_t i = 1; i < rows.size(); ++i)
        column.push_back(static_cast<std::size_t>(at) < rows[i].size() ? rows[i][at] : "?");
    return column;
}

// The results file carries the frequency the user asked for, exactly, in the
// shortest text that reads back: 1000 MHz is 1e+09 Hz, not 1000000000.0000001
// from the angular frequency, and the sweep's steps on whole decades are the
// decades, not 99999999990 after twenty steps.
TEST(BatchFaceTest, ResultsFileFrequenciesAreTheDecimalsAskedFor) {
    test::TempFolder folder;
    const std::string results = folder.PathOf("runs.csv");
    const std::string script =
        folder.Write("job.txt",
                     "COA\nRES N\nTOT 20\nCEN 1mm\nINN 4mm\nOUT 5mm\n"
                     "FRE 1000\nLRS\nFRE 2.4 GHz\nLRS\nFRE 100 kHz\nLRS\nFRE 1\nSWE FRE 21 4\n"
                     "FRE 5.623413251\nCGP\n");
    const BatchRun run = RunBinary("--run \"" + script + "\" --threads 1 --results " + results);
    ASSERT_EQ(run.Code, 0) << run.Out;
    const std::vector<std::string> frequency = CsvColumn(folder.Read("runs.csv"), "freq_Hz");
    const std::vector<std::string> swept = CsvColumn(folder.Read("runs.csv"), "sweep_value");
    ASSERT_EQ(frequency.size(), 25u);
    struct Case {
        std::size_t Row;
        const char* FrequencyHz;
        const char* SweepValue;
    };
    const Case cases[] = {
        {0, "1e+09", ""},
        {1, "2.4e+09", ""},
        {2, "1e+05", ""},
        {3, "1e+06", "1e+06"},  // the sweep's first step
        {6, "5623413.251", "5623413.251"},
        {7, "1e+07", "1e+07"},
        {15, "1e+09", "1e+09"},
        {22, "56234132510", "56234132510"},
        {23, "1e+11", "1e+11"},   // its last step, twenty steps on
        {24, "5623413.251", ""},  // C and Gp alone: the panel's frequency
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Row);
        EXPECT_EQ(frequency[c.Row], c.FrequencyHz);
        EXPECT_EQ(swept[c.Row], c.SweepValue);
    }
}

TEST(BatchFaceTest, AScaleInTheNameServesEveryLaterSolveStep) {
    test::TempFolder folder;
    DrawMaps(folder);
    const BatchRun run = RunWithMaps(folder, "OPE %Usermap Pair (0.1mm).png\nLRS\nSWE FRE 2 1\n");
    EXPECT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_NE(run.Out.find("Answer (line 2: LRS) at 1 MHz:\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("Answer (line 3: SWE FRE, step 2, 1e+07 Hz) at 10 MHz:\n"),
              std::string::npos)
        << run.Out;
}

TEST(BatchFaceTest, ScriptsAndResultFilesThatCannotBeUsedEndWithStatus2) {
    test::TempFolder folder;
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch({folder.Dir(), 1}, out, err), 2);
    EXPECT_NE(err.str().find(": it is a folder, not a script file\n"), std::string::npos)
        << err.str();
    EXPECT_EQ(out.str(), "");

    const std::string script = folder.Write("job.txt", "BEE\n");
    for (const std::string& results : {folder.PathOf("runs.txt"), folder.PathOf("none/runs.csv")}) {
        std::ostringstream o, e;
        EXPECT_EQ(RunBatch({script, 1, nullptr, results}, o, e), 2) << results;
        EXPECT_NE(e.str().find("the results file " + results), std::string::npos) << e.str();
    }
    EXPECT_EQ(RunBinary("--run " + script + " --results runs.json").Code, 2);
}

TEST(BatchFaceTest, HelpListsEveryKeywordAndNamesTheGuide) {
    const BatchRun help = RunBinary("--help");
    EXPECT_EQ(help.Code, 0);
    for (std::size_t i = 0; i < KeywordHelpTable.size(); ++i) {
        const KeywordHelp& k = KeywordHelpTable[i];
        // The table is in the keywords' own order, one line each.
        EXPECT_EQ(LookUpKeyword(k.Keyword), static_cast<Keyword>(i + 1)) << k.Keyword;
        EXPECT_NE(help.Out.find("  " + std::string(k.Keyword) + " "), std::string::npos)
            << k.Keyword;
        EXPECT_NE(help.Out.find(std::string(k.Does)), std::string::npos) << k.Keyword;
    }
    // One screen: the usage, the options and the keywords in two columns.
    EXPECT_LE(std::count(help.Out.begin(), help.Out.end(), '\n'), 45);
    std::istringstream lines(help.Out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_NE(help.Out.find("docs/guide.md"), std::string::npos);
    EXPECT_NE(help.Out.find("--results FILE"), std::string::npos);
}

// The note gives the measured share of the field that ends on the far
// boundary, once a run, when it is above 1 %.
TEST(BatchFaceTest, AnOpenMapWhoseFieldEndsOnTheFarBoundaryIsNotedOnce) {
    test::TempFolder folder;
    DrawMaps(folder);
    const std::string note = "Note: this map is open (its field reaches the map border), and ";
    struct Case {
        const char* Map;
        int Notes;
    };
    for (const Case& c : {Case{"Plane", 1}, Case{"Wide", 0}, Case{"Pair", 0}, Case{"Frame", 0}}) {
        SCOPED_TRACE(c.Map);
        const BatchRun run =
            RunWithMaps(folder, std::string("OPE %Usermap ") + c.Map + " (0.1mm).png\nCGP\nCGP\n");
        EXPECT_EQ(run.Code, 0) << run.Err;
        int notes = 0;
        for (std::size_t at = run.Out.find(note); at != std::string::npos;
             at = run.Out.find(note, at + 1))
            ++notes;
        EXPECT_EQ(notes, c.Notes) << run.Out;
    }
}

TEST(BatchFaceTest, ColoursTheTableLacksAreListed) {
    test::TempFolder folder;
    DrawMaps(folder);
    const BatchRun odd = RunWithMaps(folder, "OPE %Usermap Odd (0.1mm).png\n");
    EXPECT_EQ(odd.Code, 0);
    EXPECT_NE(odd.Err.find("zelko: warning: 1 colour of the map is not in the colour table; the "
                           "program reads each as an insulator of permittivity 1 without loss "
                           "(vacuum):\n  (254, 0, 0): 3 pixels; nearest table colour (255, 0, 0), "
                           "copper, +1 V\n"),
              std::string::npos)
        << odd.Err;
    EXPECT_EQ(RunWithMaps(folder, "OPE %Usermap Pair (0.1mm).png\n").Err, "");
}

// An option the run cannot honour as given is a usage error, found before
// anything runs: no thread at all, or an option given twice, the first of
// which used to be dropped without a word.
TEST(BatchFaceRobustness, HostileOptionsAreUsageErrors) {
    test::TempFolder folder;
    const std::string script = folder.Write("job.txt", "DEB 3 Y\n");
    const std::string a = folder.PathOf("a.csv"), b = folder.PathOf("b.csv");
    struct Case {
        std::string Arguments;
        const char* Says;
    };
    const Case cases[] = {
        {"--run " + script + " --threads 0", "zelko: --threads needs a whole number, 1 or more\n"},
        {"--run " + script + " --threads -1", "zelko: --threads needs a whole number, 1 or more\n"},
        {"--run " + script + " --results " + a + " --results " + b,
         "zelko: --results is given twice\n"},
        {"--run " + script + " --run " + script, "zelko: --run is given twice\n"},
        {"--run " + script + " --threads 1 --threads 2", "zelko: --threads is given twice\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arguments);
        const BatchRun run = RunBinary(c.Arguments);
        EXPECT_EQ(run.Code, 2) << run.Out;
        EXPECT_NE(run.Out.find(c.Says), std::string::npos) << run.Out;
        EXPECT_FALSE(folder.Exists("a.csv"));
        EXPECT_FALSE(folder.Exists("b.csv"));
    }
}

}  // namespace
}  // namespace zelko
