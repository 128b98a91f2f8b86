// Files that are not what their names promise: a colour table, a script or a
// target file of gigabytes without a line end, a name that stands for a
// device or a pipe, a result file that is a pipe nobody reads or that a
// reader holds without reading. Each must end with a message and its exit
// status, never a crash, a wait without end or a run that a stop signal
// cannot end. The runs go through the built program, so that a crash, a
// hang or an address-space limit is seen as a user would see it.
#include <gtest/gtest.h>

#include <string>

#include "common/shell_run.h"
#include "common/temp_folder.h"

namespace zelko {
namespace {

// What stands under a file's name before the run.
enum class Made { SparseFile, ZeroDevice, Pipe };

// Shell lines that put it there: a 3 GB file without one line end (sparse,
// so it takes no disk), a link to /dev/zero, or a named pipe nobody writes.
std::string Making(Made made, const std::string& name) {
    const std::string quoted = "'" + name + "'";
    switch (made) {
        case Made::SparseFile: return "truncate -s 3G " + quoted;
        case Made::ZeroDevice: return "ln -s /dev/zero " + quoted;
        case Made::Pipe: return "mkfifo " + quoted;
    }
    return "";
}

// Address space for the runs below: a reader that takes what it reads into
// memory fails within it. The address sanitizer reserves terabytes for its
// shadow before the program starts, so no such limit can stand under it.
#if defined(__SANITIZE_ADDRESS__)
const std::string AddressLimit = "";
#else
const std::string AddressLimit = "ulimit -v 2000000";
#endif

struct InputCase {
    const char* Name;
    const char* File;  // in the script's folder
    Made What;
    const char* Script;  // job.txt; the colour table is read before its first line
    int Status;
    const char* Says;  // a part of stderr
};

void CheckInput(const InputCase& c) {
    SCOPED_TRACE(c.Name);
    test::TempFolder folder;
    const std::string script = std::string(c.File) == "job.txt" ? "" : c.Script;
    if (!script.empty()) folder.Write("job.txt", script);
    const test::ShellRun run = test::RunZelkoIn(folder, "--run job.txt --threads 1",
                                                AddressLimit + "\n" + Making(c.What, c.File));
    EXPECT_EQ(run.Status, c.Status) << run.Err;
    EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
}

// A text input is read only up to its bound; a larger one is refused whole,
// with the bound, before anything of it is read.
TEST(HostileInputRobustness, ATextInputLargerThanItsBoundIsRefused) {
    const InputCase cases[] = {
        {"colour table", "MoreColors.txt", Made::SparseFile, "DEB 3 Y\n", 0,
         "Startup: MoreColors.txt was not read: it is larger than 1 MB (1048576 bytes)"},
        {"script", "job.txt", Made::SparseFile, "", 2,
         "zelko: cannot read script job.txt: it is larger than 1 MB (1048576 bytes)"},
        {"target file", "target A.txt", Made::SparseFile, "NAM calibA\nKEY &K\n", 1,
         "target A.txt cannot be read: it is larger than 1 MB (1048576 bytes)"},
    };
    for (const InputCase& c : cases) CheckInput(c);
}

// A device or a pipe under an input's name is refused as it is opened: a
// pipe would wait for a writer that never comes, a device never ends.
TEST(HostileInputRobustness, AnInputThatIsNoRegularFileIsRefusedWithoutWaiting) {
    const char* notAFile = "it is not a regular file (a pipe, a device or a socket)";
    const InputCase cases[] = {
        {"colour table on /dev/zero", "MoreColors.txt", Made::ZeroDevice, "DEB 3 Y\n", 0, notAFile},
        {"colour table a pipe", "MoreColors.txt", Made::Pipe, "DEB 3 Y\n", 0, notAFile},
        {"script on /dev/zero", "job.txt", Made::ZeroDevice, "", 2, notAFile},
        {"script a pipe", "job.txt", Made::Pipe, "", 2, notAFile},
        {"target file on /dev/zero", "target A.txt", Made::ZeroDevice, "NAM calibA\nKEY &K\n", 1,
         notAFile},
        {"target file a pipe", "target A.txt", Made::Pipe, "NAM calibA\nKEY &G\n", 1, notAFile},
    };
    for (const InputCase& c : cases) CheckInput(c);
}

// A result file that is a pipe no program reads would hold the run at its
// opening for ever: it is refused at once, naming the file. A reader that
// goes away while the run writes leaves "Broken pipe", where the signal of
// a broken pipe used to end the program without a word.
TEST(HostileOutputRobustness, APipeThatNoProgramReadsIsRefusedNamingTheFile) {
    struct Case {
        const char* Name;
        const char* Pipe;
        const char* Script;
        const char* Arguments;
        const char* Reader;  // shell lines started before the run
        int Status;
        const char* Says;
    };
    const char* solve = "NAM r\nCOA\nTOT 60\nCGP\nERA\n";
    const Case cases[] = {
        {"result file", "r Capacitances.txt", solve, "--run job.txt --threads 1", "", 1,
         "r Capacitances.txt: no program is reading this pipe"},
        {"results table", "runs.csv", solve, "--run job.txt --threads 1 --results runs.csv", "", 2,
         "zelko: cannot write the results file runs.csv: no program is reading this pipe"},
        // The reader takes ten bytes of the picture and leaves.
        {"reader that leaves", "Jmap Default.bmp", "KEY U\nSAV\nERA\n", "--run job.txt --threads 1",
         "head -c 10 'Jmap Default.bmp' > /dev/null &", 1, "Jmap Default.bmp: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TempFolder folder;
        folder.Write("job.txt", c.Script);
        const test::ShellRun run =
            test::RunZelkoIn(folder, c.Arguments, Making(Made::Pipe, c.Pipe) + "\n" + c.Reader);
        EXPECT_EQ(run.Status, c.Status) << run.Err;
        EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
        EXPECT_TRUE(folder.Exists("job.txt"));
    }
}

// A pipe whose reader holds it open without reading fills, and the write
// waits: a stop signal still ends the run at that line, and no later line
// runs (ERA would delete the script).
TEST(SignalRobustness, AStopSignalEndsARunWaitingToWriteToAPipe) {
    struct Case {
        const char* Name;
        const char* Pipe;
        const char* Script;
        int Line;
    };
    const Case cases[] = {
        {"saved picture", "Jmap Default.bmp", "KEY U\nSAV\nERA\n", 2},
        {"voltage dump", "r Cvolts.txt", "NAM r\nTOT 400\nSOL\nVMA\nERA\n", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TempFolder folder;
        folder.Write("job.txt", c.Script);
        // Descriptor 3 holds both ends of the pipe, so that the run finds a
        // reader, and nothing ever reads it.
        const std::string pipe = std::string("'") + c.Pipe + "'";
        const test::ShellRun run =
            test::SignalZelkoIn(folder, "--run job.txt --threads 1",
                                "ls -l /proc/$pid/fd 2>/dev/null | grep -qF " + pipe, "TERM",
                                "mkfifo " + pipe + "\nexec 3<> " + pipe);
        EXPECT_EQ(run.Status, 1) << run.Err;
        EXPECT_NE(run.Err.find("zelko: script stopped at line " + std::to_string(c.Line) + ": "),
                  std::string::npos)
            << run.Err;
        EXPECT_NE(run.Err.find("SIGTERM"), std::string::npos) << run.Err;
        EXPECT_TRUE(folder.Exists("job.txt"));
    }
}

}  // namespace
}  // namespace zelko
