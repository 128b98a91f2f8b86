// Malformed scripts must never crash, hang or touch memory outside an array:
// a fixed-seed generator mixes keywords with hostile arguments. Run under
// the sanitizer build in CI, where any out-of-bounds access fails the test.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "common/program_fixture.h"
#include "script/interpreter.h"

namespace zelko {
namespace {

// Keywords whose lines cannot leave the test's folder or start long work.
const std::vector<std::string> SafeWords = {
    "FRE", "SEP", "DIA", "INS", "CEN", "INN", "OUT", "WID", "HEI", "BOT", "SKE", "RES",
    "TWI", "SQU", "COA", "DEB", "PIX", "NAM", "OPE", "BOX", "BEE", "SID", "TOP", "WIN",
    "THR", "KEY", "VMA", "SAV", "JMA", "MIC", "STR", "CPW", "TRW", "TRT", "SUB", "ABO",
    "GAP", "EPS", "TAN", "PAI", "fre", "Dia", "x",   "",    "|",   "\t",  "ZZZ", "TOTAL"};

const std::vector<std::string> Arguments = {"0",
                                            "1",
                                            "-1",
                                            "+",
                                            "-",
                                            "Y",
                                            "n",
                                            "1e-3",
                                            "1e308",
                                            "1e999",
                                            "nan",
                                            "inf",
                                            "0x10",
                                            "5mm",
                                            "12awg",
                                            "2.",
                                            ".",
                                            "..",
                                            "%",
                                            "%missing.bmp",
                                            "%%",
                                            "-0",
                                            "99999999999999999999",
                                            "49",
                                            "50",
                                            "-2147483648",
                                            "2147483647",
                                            "(0.1mm)",
                                            "\x01\x7f",
                                            "\xff\xfe",
                                            "|",
                                            "\t\t"};

std::string RandomLine(std::mt19937& rng) {
    std::uniform_int_distribution<int> kind(0, 9);
    if (kind(rng) == 0) {
        // Raw bytes, including control characters and bytes above 127.
        std::uniform_int_distribution<int> length(0, 300), byte(1, 255);
        std::string line(static_cast<std::size_t>(length(rng)), ' ');
        for (char& c : line) {
            c = static_cast<char>(byte(rng));
            if (c == '\n') c = ' ';
        }
        return line;
    }
    std::uniform_int_distribution<std::size_t> word(0, SafeWords.size() - 1);
    std::uniform_int_distribution<std::size_t> arg(0, Arguments.size() - 1);
    std::uniform_int_distribution<int> count(0, 3), pad(0, 40);
    std::string line =
        std::string(static_cast<std::size_t>(pad(rng) % 3), ' ') + SafeWords[word(rng)];
    for (int i = count(rng); i > 0; --i)
        line += std::string(1 + pad(rng) % 2, ' ') + Arguments[arg(rng)];
    if (pad(rng) == 0) line += std::string(static_cast<std::size_t>(pad(rng)) * 10, 'w');
    return line;
}

TEST(ScriptRobustnessTest, RandomScriptsEndCleanly) {
    std::mt19937 rng(20261216);
    for (int script = 0; script < 150; ++script) {
        test::ProgramFixture f;
        // Small maps keep the rebuilds at the end of each script quick.
        f.prog.Panel.EditBoxTotalConductorPixels.Text = "60";
        std::string text;
        std::uniform_int_distribution<int> lines(1, 30);
        for (int i = lines(rng); i > 0; --i) text += RandomLine(rng) + (i % 2 ? "\r\n" : "\n");
        ScriptOutcome outcome = RunScriptFile(f.prog, f.folder.Write("fuzz.txt", text));
        EXPECT_NE(outcome, ScriptOutcome::Unreadable);
        EXPECT_FALSE(f.prog.Flags.ScriptRunning) << text;
        EXPECT_GE(f.prog.Panel.UpDown1.Position, 1);
        EXPECT_LE(f.prog.Panel.UpDown1.Position, f.prog.ProcessorCount);
        EXPECT_EQ(f.prog.Map.MapColor.size(),
                  static_cast<std::size_t>(f.prog.Map.Uwid) * f.prog.Map.Uhei);
    }
}

// A script of a few lines in a fresh program; the line under test is line 2,
// after a small pixel total that keeps any solve it would start quick.
struct LineRun {
    test::ProgramFixture f;
    ScriptOutcome Outcome;

    explicit LineRun(const std::string& line) {
        f.prog.Flags.StartupScriptChecked = true;
        Outcome = RunScriptFile(f.prog, f.folder.Write("job.txt", "TOT 60\n" + line + "\n"));
    }
};

// A value the box cannot read used to reach the box, which read it as -1:
// -1 inch for a skew or a plane's distance, solved as if it were meant,
// and 1 inch apart for the wires of "SEP --1". The line stops instead, and
// the box keeps what it held.
TEST(ScriptRobustnessTest, UnreadableValuesStopTheLineThatGivesThem) {
    struct Case {
        const char* line;
        EditBox PanelModel::*box;
        const char* reason;
    };
    const Case cases[] = {
        {"SEP 1.2.3", &PanelModel::EditBoxWireSeparation,
         "not a number: the wire separation 1.2.3"},
        {"SEP --1", &PanelModel::EditBoxWireSeparation, "not a number: the wire separation --1"},
        {"SKE 1e5e5", &PanelModel::EditBoxVerticalSkew, "not a number: the vertical skew 1e5e5"},
        {"TOP x1", &PanelModel::EditBoxTopDistance, "not a number: the top distance x1"},
        {"BOT 1-2mm", &PanelModel::EditBoxBottomDistance,
         "not a number: the bottom distance 1-2mm"},
        {"FRE 1.2.3 GHz", &PanelModel::EditBoxFrequency, "not a number: the frequency 1.2.3 GHz"},
        {"EPS 4..3", &PanelModel::EditBoxPcbPermittivity,
         "not a number: the relative permittivity 4..3"},
        {"TOT 1.5", &PanelModel::EditBoxTotalConductorPixels,
         "not a number: the conductor pixel total 1.5 (a count is written in digits alone)"},
        {"SID 1e307 m", &PanelModel::EditBoxSideDistance,
         "value out of range: the side distance 1e307 m is too large to hold as a length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LineRun run(c.line);
        const Program& prog = run.f.prog;
        EXPECT_EQ(prog.Script.FailedLine, 2);
        EXPECT_EQ(prog.Script.FailedReason, c.reason);
        const std::string before = c.box == &PanelModel::EditBoxTotalConductorPixels
                                       ? std::string("60")
                                       : (PanelModel{}.*c.box).Text;
        EXPECT_EQ((prog.Panel.*c.box).Text, before);
    }
}

// Words after all that a keyword takes were dropped unseen, so that
// "RES N extra" unticked the box and "TER now" ended the program as if the
// line were clean. Every keyword now refuses them, as a value keyword
// refuses "DIA 1 2", and the line does nothing.
TEST(ScriptRobustnessTest, TrailingWordsStopTheLineAndItDoesNothing) {
    struct Case {
        const char* line;
        const char* word;
        std::function<bool(const Program&)> unchanged;
    };
    const Case cases[] = {
        {"THR 1 x", "x", [](const Program& p) { return p.Panel.UpDown1.Position == 2; }},
        {"BOX 10 Y extra", "extra",
         [](const Program& p) { return !p.Panel.CheckBoxAddTopPlane.Checked; }},
        {"DEB 23 Y extra", "extra", [](const Program& p) { return !p.Switches[Switch{23}]; }},
        {"WIN 1 extra", "extra", [](const Program&) { return true; }},
        {"RES N extra", "extra", [](const Program& p) { return p.Panel.CheckBoxRestrict.Checked; }},
        {"PAI Y z", "z", [](const Program& p) { return !p.Panel.CheckBoxPair.Checked; }},
        {"WBD Y z", "z", [](const Program& p) { return !p.Panel.CheckBoxWideband.Checked; }},
        {"SWE DIA 2 10 extra", "extra",
         [](const Program& p) {
             return p.Panel.EditBoxWireDiameter.Text == PanelModel{}.EditBoxWireDiameter.Text;
         }},
        {"COA extra", "extra",
         [](const Program& p) { return p.Map.MapKind == MapKindRoundTwinlead; }},
        {"KEY *9 x", "x", [](const Program& p) { return !p.Switches[Switch{9}]; }},
        {"SOL now", "now", [](const Program& p) { return !p.Flags.SolveSucceeded; }},
        {"TER now", "now", [](const Program& p) { return !p.Flags.EndRequested; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LineRun run(c.line);
        const Program& prog = run.f.prog;
        EXPECT_EQ(run.Outcome, ScriptOutcome::Ran);
        EXPECT_EQ(prog.Script.FailedLine, 2);
        EXPECT_EQ(prog.Script.FailedReason,
                  std::string("unexpected text after the value: ") + c.word);
        EXPECT_TRUE(c.unchanged(prog));
    }

    // A comment is no such word, nor are blanks at the end.
    LineRun quiet("DEB 23 Y | switch 23 on\nRES N   ");
    EXPECT_EQ(quiet.f.prog.Script.FailedLine, 0) << quiet.f.prog.Script.FailedReason;
    EXPECT_TRUE(quiet.f.prog.Switches[Switch{23}]);
    EXPECT_FALSE(quiet.f.prog.Panel.CheckBoxRestrict.Checked);
}

}  // namespace
}  // namespace zelko
