#include "core/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/temp_folder.h"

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

// A build keeps its guide beside the executable and is its own program
// folder; an installed program keeps it under ../share/zelko, and its files
// go to the folder it was started in.
TEST(ProgramFolderTest, AnInstalledDesktopProgramWorksInTheFolderItWasStartedIn) {
    const test::TempFolder root;
    const std::string build = root.PathOf("build") + "/", installed = root.PathOf("usr/bin") + "/";
    std::filesystem::create_directories(build + "guide");
    std::filesystem::create_directories(installed);
    std::filesystem::create_directories(root.PathOf("usr/share/zelko/guide"));
    const std::string home = "/home/someone/lines/";
    EXPECT_EQ(DesktopProgramFolder(build, home), build);
    EXPECT_EQ(DesktopProgramFolder(installed, home), home);
    // Neither layout: the executable's folder, where a missing guide is reported.
    EXPECT_EQ(DesktopProgramFolder(root.PathOf("lonely") + "/", home), root.PathOf("lonely") + "/");
}

}  // namespace
}  // namespace zelko
