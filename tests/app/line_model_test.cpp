// The solves a line model is made from, and the refusals of EXP.
#include <gtest/gtest.h>

#include <string>

#include "app/line_model_export.h"
#include "common/program_fixture.h"
#include "script/interpreter.h"

namespace zelko {
namespace {

// Each Run goes through the interpreter on one shared program, so it continues from whatever state
// the last Run left.
struct LineModelTest : ::testing::Test {
    test::ProgramFixture f;
    Program& prog = f.prog;

    void Run(const std::string& text) {
        // ErrorFlag is cleared first so that the assertion judges only this script, and a failure
        // prints the interpreter's reason.
        prog.Flags.ErrorFlag = false;
        RunScriptFile(prog, f.folder.Write("job.txt", text));
        ASSERT_FALSE(prog.Flags.ErrorFlag) << prog.Script.FailedReason;
    }
    // Frequencies of the L and Rs history entries in stored order, in hertz.
    std::vector<double> LrsHz() const {
        std::vector<double> hz;
        for (const HistoryPoint& p : prog.History.Lrs) hz.push_back(p.Hz);
        return hz;
    }
};

// A coax at 200 pixels: quick, and its L and Rs change with frequency.
constexpr const char* Coax = "COA\nCEN 1mm\nINN 2.3mm\nTOT 200\n";

TEST_F(LineModelTest, TheHistoryHoldsOneLineAFrequencyAndForgetsAnotherLine) {
    Run(std::string(Coax) + "FRE 100\nLRS\nFRE 1\nLRS\nCGP\n");
    // FRE is in MHz, so FRE 100 and FRE 1 become 1e8 and 1e6 Hz. The history lists them low to
    // high although 100 MHz was solved first.
    EXPECT_EQ(LrsHz(), (std::vector<double>{1e6, 1e8}));
    ASSERT_TRUE(prog.History.Cgp);
    EXPECT_EQ(prog.History.Cgp->Hz, 1e6);
    EXPECT_FALSE(prog.History.Lrs[0].Even);

    // The same frequency again counts once; the model's settings are no new line.
    Run("LEN 0.5m\nREF 75\nROU 2um\nWBD Y\nFRE 1\nLRS\n");
    // The LEN, REF, ROU and WBD settings leave both histories as they were. A second solve at 1
    // MHz adds no second 1e6 entry.
    EXPECT_EQ(LrsHz(), (std::vector<double>{1e6, 1e8}));
    EXPECT_TRUE(prog.History.Cgp);
    EXPECT_DOUBLE_EQ(prog.Values.LineLength, 0.5);
    EXPECT_EQ(prog.Values.ReferenceOhms, 75);
    EXPECT_DOUBLE_EQ(prog.Values.Roughness, 2e-6);
    EXPECT_TRUE(prog.Panel.CheckBoxWideband.Checked);

    // Another dimension is another line.
    Run("INN 3mm\nLRS\n");
    // A new inner diameter drops every earlier entry, including the C and Gp solve, and leaves
    // only this solve's 1 MHz.
    EXPECT_EQ(LrsHz(), (std::vector<double>{1e6}));
    EXPECT_FALSE(prog.History.Cgp);
}

TEST_F(LineModelTest, ExportSaysWhyItWritesNothing) {
    const std::string path = f.folder.PathOf("model");
    struct Case {
        const char* Script;  // run before the export
        const char* Extension;
        const char* Why;
    };
    // The cases run in order on the same program, each keeping the settings of those before. The
    // LEN 1m of the fifth case is why the sixth is refused only for its .s4p extension.
    const Case cases[] = {
        {"", ".s2p", "a line model needs an L and Rs solve and a C and Gp solve of the line"},
        {"FRE 10\nLRS\n", ".s2p", "a line model needs a C and Gp solve of the line too"},
        {"CGP\n", ".txt", "the file's extension picks the model: .rlgc, .s2p, .s4p or .cir"},
        {"LEN 0\n", ".s2p", "the line length (LEN) must be above zero"},
        {"LEN 1m\nREF -50\n", ".s2p", "the reference impedance (REF) must be above zero"},
        {"REF 50\n", ".s4p", "a single line's Touchstone file has two ports: name it .s2p"},
    };
    // The coax is set up without any solve, so the first case meets an empty history.
    Run(Coax);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Script);
        Run(c.Script);
        const ExportOutcome outcome = ExportLineModel(prog, path + c.Extension);
        EXPECT_FALSE(outcome.Written);
        EXPECT_EQ(outcome.Message, std::string("No line model written: ") + c.Why + ".");
        // A refusal must leave no file behind, not even an empty one.
        EXPECT_FALSE(std::filesystem::exists(path + c.Extension));
    }
    const ExportOutcome nowhere = ExportLineModel(prog, f.folder.PathOf("no such folder/m.s2p"));
    EXPECT_FALSE(nowhere.Written);
    EXPECT_EQ(nowhere.Message.rfind("No line model written: cannot write ", 0), 0u)
        << nowhere.Message;

    // By now the L and Rs solve of case two and the C and Gp solve of case three share 10 MHz, so
    // the model holds exactly one frequency.
    const ExportOutcome written = ExportLineModel(prog, path + ".s2p");
    EXPECT_TRUE(written.Written) << written.Message;
    EXPECT_EQ(written.Message, "Line model written: " + path + ".s2p (1 frequency)");

    // The script line fails with the same words, and the run goes on no further.
    prog.Flags.ErrorFlag = false;
    RunScriptFile(prog, f.folder.Write("job.txt", "EXP %model.txt\nBEE\n"));
    EXPECT_TRUE(prog.Flags.ErrorFlag);
    EXPECT_EQ(prog.Script.FailedLine, 1);
    EXPECT_EQ(prog.Script.FailedReason,
              "No line model written: the file's extension picks the model: .rlgc, .s2p, .s4p or "
              ".cir.");
}

}  // namespace
}  // namespace zelko
