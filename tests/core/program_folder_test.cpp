#include "core/program_folder.h"

#include <gtest/gtest.h>

namespace zelko {
namespace {

TEST(ProgramFolderTest, ProcessorCountComesFromTheVariableElseTheMachineAndStopsAt64) {
    struct Case {
        const char* Variable;
        unsigned Hardware;
        int Expected;
    };
    for (Case c : {Case{"96", 2, 64}, Case{"1", 8, 1}, Case{"6", 2, 6}, Case{nullptr, 8, 8},
                   Case{"abc", 4, 4}, Case{"0", 3, 3}, Case{"", 128, 64}, Case{nullptr, 0, 1}}) {
        EXPECT_EQ(ProcessorCountFrom(c.Variable, c.Hardware), c.Expected)
            << (c.Variable ? c.Variable : "(unset)") << " " << c.Hardware;
    }
}

TEST(ProgramFolderTest, FolderKeepsTheTrailingSeparatorOfEitherKind) {
    EXPECT_EQ(FolderOf("/opt/zelko/bin/zelko"), "/opt/zelko/bin/");
    EXPECT_EQ(FolderOf("C:\\zelko\\zelko.exe"), "C:\\zelko\\");
    EXPECT_EQ(FolderOf("script.txt"), "./");
    std::string exe = ExecutableFolder();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.back(), '/');
}

}  // namespace
}  // namespace zelko
