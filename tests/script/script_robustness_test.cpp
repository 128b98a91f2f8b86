// Malformed scripts must never crash, hang or touch memory outside an array:
// a fixed-seed generator mixes keywords with hostile arguments. Run under
// the sanitizer build in CI, where any out-of-bounds access fails the test.
#include <gtest/gtest.h>

#include <random>

#include "common/program_fixture.h"
#include "script/interpreter.h"

namespace zelko {
namespace {

// Keywords whose lines cannot leave the test's folder or start long work.
const std::vector<std::string> SafeWords = {
    "FRE", "SEP", "DIA", "INS", "CEN", "INN", "OUT", "WID", "HEI", "BOT", "SKE", "RES", "TWI",
    "SQU", "COA", "DEB", "PIX", "NAM", "OPE", "BOX", "BEE", "SID", "TOP", "WIN", "THR", "KEY",
    "VMA", "SAV", "JMA", "MIC", "STR", "CPW", "TRW", "TRT", "SUB", "ABO", "GAP", "EPS", "TAN",
    "PAI", "fre", "Dia", "x", "", "|", "\t", "ZZZ", "TOTAL"};

const std::vector<std::string> Arguments = {
    "0", "1", "-1", "+", "-", "Y", "n", "1e-3", "1e308", "1e999", "nan", "inf", "0x10", "5mm",
    "12awg", "2.", ".", "..", "%", "%missing.bmp", "%%", "-0", "99999999999999999999",
    "49", "50", "-2147483648", "2147483647", "(0.1mm)", "\x01\x7f", "\xff\xfe", "|", "\t\t"};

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
    std::string line = std::string(static_cast<std::size_t>(pad(rng) % 3), ' ') + SafeWords[word(rng)];
    for (int i = count(rng); i > 0; --i) line += std::string(1 + pad(rng) % 2, ' ') + Arguments[arg(rng)];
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

}  // namespace
}  // namespace zelko
