// Hostile machines: files that cannot be written or deleted, a folder another
// run is using, long and non-UTF-8 paths. Each failure must stop the run with
// the file and the reason named, never pass as a success, and never cost
// data that was already there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <sstream>

#include "app/batch_face.h"
#include "common/program_fixture.h"
#include "platform/qt_image_codec.h"
#include "script/interpreter.h"
#include "script/result_files.h"

namespace zelko {
namespace {

namespace fs = std::filesystem;

struct BatchRun {
    int Code;
    std::string Err;
};

BatchRun RunBatchIn(const test::TempFolder& folder, const std::string& text) {
    std::ostringstream out, err;
    QtImageCodec codec;
    const int code = RunBatch({folder.Write("job.txt", text), 1, &codec}, out, err);
    return {code, err.str()};
}

// A small closed coaxial line solves in a fraction of a second.
const std::string Solve = "COA\nTOT 60\nTHR 1\nNAM r\n";

enum class Target { FullDevice, Folder, None };

TEST(WriteRobustnessTest, AFileThatCannotBeWrittenStopsTheRunNamingItAndWhy) {
    struct Case {
        const char* Script;  // after Solve; %D stands for the folder
        const char* File;    // the file the script writes, in the folder
        Target Made;         // what stands under that name beforehand
        const char* Why;
    };
    const Case cases[] = {
        {"CGP\n", "r Capacitances.txt", Target::FullDevice, "No space left on device"},
        {"CGP\n", "r Capacitances.txt", Target::Folder, "Is a directory"},
        {"NAM nowhere/r\nCGP\n", "nowhere/r Capacitances.txt", Target::None,
         "No such file or directory"},
        {"FOL %Dplain/sub\nCGP\n", "plain/sub/r Capacitances.txt", Target::None, "Not a directory"},
        {"DEB 23 Y\nCGP\n", "r Capacitances.txt", Target::FullDevice, "No space left on device"},
        {"SOL\nVMA\n", "r Cvolts.txt", Target::FullDevice, "No space left on device"},
        {"SOL\nJMA\n", "r currents.txt", Target::FullDevice, "No space left on device"},
        {"SOL\nSAV\n", "JVlines Default.bmp", Target::FullDevice, "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Script) + c.File);
        test::TempFolder folder;
        folder.Write("plain", "a file, not a folder");
        const std::string file = folder.PathOf(c.File);
        if (c.Made == Target::FullDevice) fs::create_symlink("/dev/full", file);
        if (c.Made == Target::Folder) fs::create_directory(file);
        std::string script = c.Script;
        if (const auto at = script.find("%D"); at != std::string::npos)
            script.replace(at, 2, folder.Dir());

        const BatchRun run = RunBatchIn(folder, Solve + script);
        EXPECT_EQ(run.Code, 1) << run.Err;
        EXPECT_NE(run.Err.find("cannot write " + file + ": " + c.Why), std::string::npos)
            << run.Err;
        // The stop line carries the same reason.
        EXPECT_NE(run.Err.find("(cannot write " + file + ": " + c.Why + ")\n"), std::string::npos)
            << run.Err;
    }
}

// Writes beyond `bytes` fail with "File too large", as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

TEST(WriteRobustnessTest, AFailedRewriteOrAppendKeepsTheEarlierLines) {
    struct Case {
        int Line;      // 1 rewrites the file, later lines append
        rlim_t Limit;  // bytes a file may grow to
    };
    const std::string earlier = "1.00000000\r\n";
    for (const Case c : {Case{1, 8}, Case{2, 20}}) {
        SCOPED_TRACE(c.Line);
        test::ProgramFixture f;
        const std::string path = f.folder.Write("r Capacitances.txt", earlier);
        {
            FileSizeLimit limit(c.Limit);
            WriteResultLine(f.prog, path, "2.00000000\r\n", c.Line);
        }
        EXPECT_EQ(f.folder.Read("r Capacitances.txt"), earlier);
        EXPECT_TRUE(f.prog.Flags.ErrorFlag);
        ASSERT_FALSE(f.ui.Boxes.empty());
        EXPECT_EQ(f.ui.Boxes.back().Text, "cannot write " + path + ": File too large");
        // Nothing is left beside the file.
        EXPECT_EQ(std::distance(fs::directory_iterator(f.folder.Dir()), fs::directory_iterator()),
                  1);
    }
}

TEST(WriteRobustnessTest, AnUnwritableLogKeepsTheResultFilesAndIsReportedOnItsOwn) {
    test::ProgramFixture f;
    // Every reading of the clock is half a minute later: the solve is long
    // enough to be logged.
    f.prog.Clock = [&f] { return f.clock += 100; };
    fs::create_directory(f.folder.PathOf("zelko log.txt"));
    RunScriptFile(f.prog, f.folder.Write("job.txt", Solve + "CGP\n"));

    EXPECT_FALSE(f.folder.Read("r Capacitances.txt").empty());
    EXPECT_TRUE(f.prog.Flags.ErrorFlag);
    EXPECT_EQ(f.prog.Script.FailedLine, 5);
    EXPECT_EQ(f.prog.Script.FailedReason,
              "cannot write " + f.folder.PathOf("zelko log.txt") + ": Is a directory");
}

TEST(WriteRobustnessTest, AScriptThatCannotBeErasedIsReported) {
    test::ProgramFixture f;
    const std::string script = f.folder.Write("job.txt", Solve + "SOL\nERA\n");
    // Once running, the script's name comes to stand for a folder that is
    // not empty, which no erase removes.
    f.ui.OnProcessMessages = [&script] {
        if (!fs::is_regular_file(script)) return;
        fs::remove(script);
        fs::create_directories(script + "/inside");
    };
    RunScriptFile(f.prog, script);
    EXPECT_TRUE(f.prog.Flags.ErrorFlag);
    EXPECT_EQ(f.prog.Script.FailedReason, "cannot delete " + script + ": Directory not empty");
    EXPECT_TRUE(f.ui.Terminated);
}

TEST(WriteRobustnessTest, ASecondRunInTheSameFolderIsRefusedAndNoLockIsLeftBehind) {
    test::TempFolder folder;
    const int held = open(folder.Dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    const BatchRun busy = RunBatchIn(folder, "DEB 3 Y\n");
    EXPECT_EQ(busy.Code, 2);
    EXPECT_EQ(busy.Err,
              "zelko: the folder " + folder.Dir() + " is busy: another run is using it\n");
    close(held);

    const BatchRun alone = RunBatchIn(folder, "DEB 3 Y\n");
    EXPECT_EQ(alone.Code, 0) << alone.Err;
    // The lock held by that run ended with it.
    const int after = open(folder.Dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_EQ(flock(after, LOCK_EX | LOCK_NB), 0);
    close(after);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Dir()), fs::directory_iterator()), 1);
}

TEST(WriteRobustnessTest, LongAndNonUtf8PathsOpenAsTheyAre) {
    struct Case {
        std::string Folder;  // under the program folder
        std::string Map;
    };
    const Case cases[] = {
        {std::string(200, 'a') + "/" + std::string(200, 'b') + "/", "Usermap White.bmp"},
        {"", "Usermap White \xff\xfe.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Map);
        test::ProgramFixture f;
        const std::string folder = f.folder.Dir() + c.Folder;
        fs::create_directories(folder);
        RgbImage white{4, 3, std::vector<std::uint8_t>(4 * 3 * 3, 255)};
        ASSERT_TRUE(f.codec.Encode(white, folder + c.Map, ImageFormat::Bmp));
        f.prog.ProgDir = folder;
        RunScriptFile(f.prog,
                      f.folder.Write("job.txt", "OPE %" + c.Map + "\nNAM r\nDEB 23 Y\nTOT 60\n"));
        EXPECT_FALSE(f.prog.Flags.ErrorFlag) << f.prog.Script.FailedReason;
        EXPECT_EQ(f.prog.Map.MapTitle.substr(0, 5), "White");
    }
}

// The lock follows the files: a run that comes to write into a folder another
// run holds, by FOL, a path in NAM or a link, stops at that line naming the
// folder, where it used to interleave its lines with the other run's. The
// folder is held here as another run holds it.
TEST(WriteRobustnessTest, AFolderAnotherRunHoldsIsNotWrittenInto) {
    struct Case {
        const char* Name;
        const char* Script;  // after Solve; %H stands for the held folder
        const char* File;    // where the script writes, under the held folder
    };
    const Case cases[] = {
        {"FOL", "FOL %H\nCGP\n", "r Capacitances.txt"},
        {"NAM with a path", "NAM ../held/s\nCGP\n", "s Capacitances.txt"},
        {"NAM through a link", "NAM link/t\nSOL\nVMA\n", "t Cvolts.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TempFolder root;
        fs::create_directory(root.PathOf("run"));
        fs::create_directory(root.PathOf("held"));
        fs::create_directory_symlink(root.PathOf("held"), root.PathOf("run/link"));
        const std::string held = root.PathOf("held") + "/";
        const int lock = open(held.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(lock, 0);
        ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
        std::string script = Solve + c.Script;
        if (const auto at = script.find("%H"); at != std::string::npos) script.replace(at, 2, held);

        std::ostringstream out, err;
        QtImageCodec codec;
        const std::string job = root.Write("run/job.txt", script);
        const int code = RunBatch({job, 1, &codec, std::nullopt}, out, err);
        close(lock);
        EXPECT_EQ(code, 1) << err.str();
        EXPECT_NE(err.str().find(": the folder " + held + " is busy: another run is using it)\n"),
                  std::string::npos)
            << err.str();
        EXPECT_FALSE(root.Exists(std::string("held/") + c.File));
        // The run's own folder is not held after it.
        EXPECT_EQ(RunBatch({job, 1, &codec, std::nullopt}, out, err), 0) << err.str();
    }
}

// A run refused before its first line leaves nothing behind: the results
// file it would have written is not made, not even empty.
TEST(WriteRobustnessTest, ARefusedRunMakesNoResultsFile) {
    struct Case {
        const char* Name;
        bool FolderHeld;
        std::string Script;
        const char* Says;
    };
    std::string long_script;
    for (int i = 0; i < 1001; ++i) long_script += "BEE\n";
    const Case cases[] = {
        {"folder busy", true, "DEB 3 Y\n", "is busy: another run is using it"},
        {"script too long", false, long_script, "has more than 1000 lines; not run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const char* results : {"runs.csv", "runs.jsonl"}) {
            SCOPED_TRACE(results);
            test::TempFolder folder;
            const int held = open(folder.Dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ASSERT_GE(held, 0);
            if (c.FolderHeld) {
                ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
            }
            std::ostringstream out, err;
            const int code = RunBatch(
                {folder.Write("job.txt", c.Script), 1, nullptr, folder.PathOf(results)}, out, err);
            close(held);
            EXPECT_EQ(code, 2);
            EXPECT_NE(err.str().find(c.Says), std::string::npos) << err.str();
            EXPECT_FALSE(folder.Exists(results));
        }
    }
}

}  // namespace
}  // namespace zelko
