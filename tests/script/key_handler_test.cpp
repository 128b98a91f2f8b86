#include "script/key_handler.h"

#include <gtest/gtest.h>

#include "common/program_fixture.h"
#include "script/interpreter.h"

namespace zelko {
namespace {

void Keys(Program& prog, const std::string& keys) {
    for (char c : keys) HandleKey(prog, static_cast<unsigned char>(c));
}

TEST(KeyHandlerTest, SwitchPrefixesNeedSwitch9ExceptStar9) {
    test::ProgramFixture f;
    Keys(f.prog, "#3");
    EXPECT_FALSE(f.prog.Switches[Switch{33}]);
    EXPECT_EQ(f.prog.Panel.Label37.Text, "");

    Keys(f.prog, "*9#3!0$9@5*4");
    EXPECT_EQ(f.prog.Panel.Label37.Text, "4,9,10,25,33,49");
    Keys(f.prog, "~9");
    EXPECT_FALSE(f.prog.Switches[Switch{9}]);
    Keys(f.prog, "*4");
    EXPECT_TRUE(f.prog.Switches[Switch{4}]);
}

TEST(KeyHandlerTest, PrefixesConsumeTheNextKeyAndLettersActAsCapitals) {
    test::ProgramFixture f;
    EXPECT_TRUE(HandleKey(f.prog, '^'));
    EXPECT_TRUE(HandleKey(f.prog, 'x'));
    EXPECT_FALSE(f.ui.Terminated);
    EXPECT_FALSE(HandleKey(f.prog, 'Q'));
    EXPECT_TRUE(HandleKey(f.prog, '&'));
    EXPECT_FALSE(HandleKey(f.prog, 'z'));
    EXPECT_EQ(f.prog.Keys.KeyMode, ' ');
    EXPECT_EQ(f.prog.Keys.LastKeyMode, '&');
    EXPECT_TRUE(HandleKey(f.prog, 's'));
    EXPECT_TRUE(f.prog.Flags.StopRequested);
    EXPECT_TRUE(HandleKey(f.prog, 'x'));
    EXPECT_TRUE(f.ui.Terminated);
}

TEST(KeyHandlerTest, ScriptKeysReachFunctionKeysThroughPrefixF) {
    test::ProgramFixture f;
    f.folder.Write("Default.txt", "DEB 17 Y\n");
    f.prog.Flags.StartupScriptChecked = true;
    RunScriptFile(f.prog, f.folder.Write("job.txt", "KEY f8\nDEB 18 Y\n"));
    EXPECT_TRUE(f.prog.Switches[Switch{17}]);
    EXPECT_TRUE(f.prog.Switches[Switch{18}]);
    EXPECT_FALSE(f.prog.Flags.ScriptRunning);
}

}  // namespace
}  // namespace zelko
