// Script text as hostile users and other systems write it: every kind of
// line end, a byte-order mark, NUL bytes, and scripts that start scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_fixture.h"
#include "script/interpreter.h"

namespace zelko {
namespace {

using namespace std::string_literals;

struct ScriptCase {
    const char* Name;
    std::string Text;    // job.txt
    std::string Nested;  // Default.txt, which KEY F8 runs; none when empty
    ScriptOutcome Outcome;
    std::vector<int> SwitchesOn;
    std::vector<int> SwitchesOff;
    int FailedLine;  // 0: the script ends without an error
    std::string FailedText;
    std::string FailedReason;  // a part of the reason
};

void Check(const ScriptCase& c) {
    SCOPED_TRACE(c.Name);
    test::ProgramFixture f;
    f.prog.Flags.StartupScriptChecked = true;
    if (!c.Nested.empty()) f.folder.Write("Default.txt", c.Nested);
    const ScriptOutcome outcome = RunScriptFile(f.prog, f.folder.Write("job.txt", c.Text));
    EXPECT_EQ(outcome, c.Outcome);
    for (int on : c.SwitchesOn) EXPECT_TRUE(f.prog.Switches[Switch{on}]) << "switch " << on;
    for (int off : c.SwitchesOff) EXPECT_FALSE(f.prog.Switches[Switch{off}]) << "switch " << off;
    EXPECT_EQ(f.prog.Flags.ErrorFlag, c.FailedLine != 0);
    EXPECT_EQ(f.prog.Script.FailedLine, c.FailedLine);
    EXPECT_EQ(f.prog.Script.FailedText, c.FailedText);
    EXPECT_NE(f.prog.Script.FailedReason.find(c.FailedReason), std::string::npos)
        << f.prog.Script.FailedReason;
    EXPECT_EQ(f.prog.ScriptDepth, 0);
}

TEST(InputRobustnessTest, EveryLineEndAByteOrderMarkAndNulBytes) {
    using O = ScriptOutcome;
    const ScriptCase cases[] = {
        {"LF", "DEB 17 Y\nDEB 18 Y\n", "", O::Ran, {17, 18}, {}, 0, "", ""},
        {"CR only", "DEB 17 Y\rDEB 18 Y\rDEB 19 Y", "", O::Ran, {17, 18, 19}, {}, 0, "", ""},
        {"CR LF", "DEB 17 Y\r\nDEB 18 Y\r\n", "", O::Ran, {17, 18}, {}, 0, "", ""},
        {"mixed", "DEB 17 Y\r\rDEB 18 Y\n\r\nDEB 19 Y\r", "", O::Ran, {17, 18, 19}, {}, 0, "", ""},
        {"line numbers count CR ends",
         "DEB 17 Y\rXYZ\rDEB 18 Y\r",
         "",
         O::Ran,
         {17},
         {18},
         2,
         "XYZ",
         "unknown keyword"},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "DEB 17 Y\r\nDEB 18 Y\r\n",
         "",
         O::Ran,
         {17, 18},
         {},
         0,
         "",
         ""},
        {"NUL in a name",
         "DEB 17 Y\nNAM a\0b\nDEB 18 Y\n"s,
         "",
         O::Ran,
         {17},
         {18},
         2,
         "NAM a<NUL>b",
         "NUL byte"},
        {"NUL in a comment",
         "DEB 17 Y | \0\nDEB 18 Y\n"s,
         "",
         O::Ran,
         {},
         {17, 18},
         1,
         "DEB 17 Y | <NUL>",
         "NUL byte"},
    };
    for (const ScriptCase& c : cases) Check(c);
}

TEST(InputRobustnessTest, NestedScriptThatEndsTheProgramEndsTheRun) {
    using O = ScriptOutcome;
    const ScriptCase cases[] = {
        {"nested TER",
         "KEY F8\nDEB 18 Y\n",
         "DEB 17 Y\nTER\nDEB 19 Y\n",
         O::Ended,
         {17},
         {18, 19},
         0,
         "",
         ""},
        {"nested ERA", "KEY F8\nDEB 18 Y\n", "DEB 17 Y\nERA\n", O::Ended, {17}, {18}, 0, "", ""},
        {"nested KEY X",
         "KEY F8\nDEB 18 Y\n",
         "DEB 17 Y\nKEY X\nDEB 19 Y\n",
         O::Ended,
         {17},
         {18, 19},
         0,
         "",
         ""},
        {"X ends the keys", "KEY X*9\nDEB 18 Y\n", "", O::Ended, {}, {9, 18}, 0, "", ""},
    };
    for (const ScriptCase& c : cases) Check(c);

    // ERA deleted the nested script, not the one that started it.
    test::ProgramFixture f;
    f.prog.Flags.StartupScriptChecked = true;
    f.folder.Write("Default.txt", "ERA\n");
    RunScriptFile(f.prog, f.folder.Write("job.txt", "KEY F8\n"));
    EXPECT_FALSE(f.folder.Exists("Default.txt"));
    EXPECT_TRUE(f.folder.Exists("job.txt"));
    EXPECT_TRUE(f.ui.Terminated);
}

TEST(InputRobustnessTest, ScriptsThatStartThemselvesStopAtTheNestingLimit) {
    using O = ScriptOutcome;
    const std::string limit = "nest scripts more than " + std::to_string(MaxScriptDepth) + " deep";
    const ScriptCase cases[] = {
        // Default.txt starts itself: the innermost KEY F8 fails, and each
        // script around it stops at its own KEY F8 line.
        {"self",
         "DEB 17 Y\nKEY F8\nDEB 18 Y\n",
         "KEY F8\nDEB 19 Y\n",
         O::Ran,
         {17},
         {18, 19},
         2,
         "KEY F8",
         limit},
        {"itself by name", "NAM job\nKEY F8\nDEB 18 Y\n", "", O::Ran, {}, {18}, 2, "KEY F8", limit},
    };
    for (const ScriptCase& c : cases) Check(c);
}

// A line holds 255 characters. One whose words run past them used to be cut
// without a word, so that FOL or NAM went on with a shorter folder or name
// than the script gave; it stops the script at that line instead, shown with
// its first 255 characters.
TEST(InputRobustnessTest, ALineWhoseWordsRunPastItsCapacityIsRefusedNotCut) {
    using O = ScriptOutcome;
    const std::string reason = "the line is longer than 255 characters";
    auto shown = [](const std::string& line) { return line.substr(0, 255) + "..."; };
    const std::string folder = "FOL /tmp/" + std::string(247, 'a') + "/sub";
    const std::string name = "NAM " + std::string(300, 'n');
    const std::string indented = std::string(250, ' ') + "DEB 18 Y";
    const ScriptCase cases[] = {
        {"folder",
         "DEB 17 Y\n" + folder + "\nDEB 18 Y\n",
         "",
         O::Ran,
         {17},
         {18},
         2,
         shown(folder),
         reason},
        {"name", name + "\r\nDEB 18 Y\r\n", "", O::Ran, {}, {18}, 1, shown(name), reason},
        {"words pushed past it by blanks",
         indented + "\n",
         "",
         O::Ran,
         {},
         {1, 18},
         1,
         shown(indented),
         reason},
    };
    for (const ScriptCase& c : cases) Check(c);

    // What lies past the capacity in a comment, or as blanks at the end, says
    // nothing: the line runs.
    const ScriptCase quiet[] = {
        {"comment",
         "DEB 17 Y | " + std::string(300, 'c') + "\nDEB 18 Y\n",
         "",
         O::Ran,
         {17, 18},
         {},
         0,
         "",
         ""},
        {"blanks",
         "DEB 17 Y" + std::string(300, ' ') + "\nDEB 18 Y\n",
         "",
         O::Ran,
         {17, 18},
         {},
         0,
         "",
         ""},
    };
    for (const ScriptCase& c : quiet) Check(c);
}

}  // namespace
}  // namespace zelko
