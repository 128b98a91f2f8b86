// A hostile machine and hostile numbers: limits on memory that the machine's
// free memory does not show, maps too large for any memory, constants that
// make a solve meaningless and runs that would never end. Each must end the
// operation with a message, never a kill, a hang or a wrong figure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/exception_handler.h"
#include "app/materials_tab.h"
#include "app/memory_limit.h"
#include "common/program_fixture.h"
#include "common/shell_run.h"
#include "common/temp_folder.h"
#include "map/builder_primitives.h"
#include "script/interpreter.h"

namespace zelko {
namespace {

constexpr std::uint64_t MiB = std::uint64_t{1} << 20;

// A file of a fake /proc or control group tree, its folders made as needed.
struct FakeFile {
    std::string Path;
    std::string Text;
};

struct LimitCase {
    const char* Name;
    std::vector<FakeFile> Files;
    std::optional<std::uint64_t> AddressSpace;
    std::uint64_t Expected;
};

const std::string Meminfo8G = "MemTotal:       16000000 kB\nMemAvailable:    8388608 kB\n";

std::vector<LimitCase> LimitCases() {
    return {
        {"machine only", {{"proc/meminfo", Meminfo8G}}, std::nullopt, 8192 * MiB},
        {"cgroup v2 limit less its usage",
         {{"proc/meminfo", Meminfo8G},
          {"proc/self/cgroup", "0::/box/job\n"},
          {"cg/box/job/memory.max", std::to_string(1024 * MiB) + "\n"},
          {"cg/box/job/memory.current", std::to_string(200 * MiB) + "\n"}},
         std::nullopt,
         824 * MiB},
        {"cgroup v2 parent binds tighter than the group",
         {{"proc/meminfo", Meminfo8G},
          {"proc/self/cgroup", "0::/box/job\n"},
          {"cg/box/job/memory.max", "max\n"},
          {"cg/box/memory.max", std::to_string(512 * MiB) + "\n"},
          {"cg/box/memory.current", std::to_string(12 * MiB) + "\n"}},
         std::nullopt,
         500 * MiB},
        {"cgroup v2 seen as the mount's root",
         {{"proc/meminfo", Meminfo8G},
          {"proc/self/cgroup", "0::/not/in/this/mount\n"},
          {"cg/memory.max", std::to_string(300 * MiB) + "\n"},
          {"cg/memory.current", "0\n"}},
         std::nullopt,
         300 * MiB},
        {"cgroup v1 memory controller",
         {{"proc/meminfo", Meminfo8G},
          {"proc/self/cgroup", "5:cpu,cpuacct:/x\n4:memory:/ct\n0::/\n"},
          {"cg/memory/ct/memory.limit_in_bytes", std::to_string(2048 * MiB) + "\n"},
          {"cg/memory/ct/memory.usage_in_bytes", std::to_string(48 * MiB) + "\n"}},
         std::nullopt,
         2000 * MiB},
        {"cgroup v1 unlimited is no bound",
         {{"proc/meminfo", Meminfo8G},
          {"proc/self/cgroup", "4:memory:/\n"},
          {"cg/memory/memory.limit_in_bytes", "9223372036854771712\n"}},
         std::nullopt,
         8192 * MiB},
        {"group already over its limit",
         {{"proc/meminfo", Meminfo8G},
          {"proc/self/cgroup", "0::/\n"},
          {"cg/memory.max", std::to_string(100 * MiB) + "\n"},
          {"cg/memory.current", std::to_string(150 * MiB) + "\n"}},
         std::nullopt,
         0},
        {"address space less what is mapped and the reserve",
         {{"proc/meminfo", Meminfo8G}, {"proc/self/status", "Name: z\nVmSize:\t  409600 kB\n"}},
         2000 * MiB,
         1600 * MiB - AddressSpaceReserve},
        {"address space without the machine's figure",
         {{"proc/self/status", "VmSize: 0 kB\n"}},
         320 * MiB,
         320 * MiB - AddressSpaceReserve},
        {"address space all mapped", {{"proc/self/status", "VmSize: 1000 kB\n"}}, 200 * MiB, 0},
        {"nothing readable", {}, std::nullopt, 0},
    };
}

TEST(MemoryLimitRobustness, TheSmallestBoundIsTaken) {
    for (const LimitCase& c : LimitCases()) {
        test::TempFolder folder;
        for (const FakeFile& file : c.Files) {
            std::filesystem::create_directories(
                std::filesystem::path(folder.PathOf(file.Path)).parent_path());
            folder.Write(file.Path, file.Text);
        }
        MemorySources sources;
        sources.ProcRoot = folder.PathOf("proc");
        sources.CgroupRoot = folder.PathOf("cg");
        sources.AddressSpaceLimit = c.AddressSpace;
        EXPECT_EQ(ReadMemoryLimit(sources), c.Expected) << c.Name;
    }
}

// Maps far larger than the memory the program may take are refused before
// they are allocated, with a box that names their size, and the script
// stops at the line with that reason.
TEST(MapSizeRobustness, AMapThatCannotFitIsRefusedWithItsSize) {
    struct Case {
        const char* Name;
        const char* Script;
        int Line;
    };
    const Case cases[] = {
        {"wide twinlead", "TWI\nSEP 300\nTOT 200\nLRS\n", 4},
        {"huge pixel total", "SQU\nTOT 1000000\nCGP\n", 3},
        {"huge pixel total, solve fully", "TOT 1000000\nSOL\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::ProgramFixture f;
        f.ui.FreeMemory = 16 * MiB;
        f.ui.Boxes.clear();
        RunScriptFile(f.prog, f.folder.Write("big.txt", c.Script));
        ASSERT_EQ(f.ui.Boxes.size(), 1u);
        EXPECT_EQ(f.ui.Boxes[0].Caption, "Map too large");
        EXPECT_NE(f.ui.Boxes[0].Text.find(" pixels, needing "), std::string::npos);
        EXPECT_NE(f.ui.Boxes[0].Text.find("16 MB is available"), std::string::npos);
        EXPECT_TRUE(f.prog.Flags.ErrorFlag);
        EXPECT_EQ(f.prog.Script.FailedLine, c.Line);
        EXPECT_FALSE(f.prog.Flags.SolveInProgress);
    }
}

// An allocation that fails anywhere ends the command with the memory box,
// not silently.
TEST(MapSizeRobustness, AFailedAllocationEndsTheCommandWithTheMemoryBox) {
    test::ProgramFixture f;
    f.ui.Boxes.clear();
    Guarded(f.prog, [] { throw std::bad_alloc(); });
    ASSERT_EQ(f.ui.Boxes.size(), 1u);
    EXPECT_EQ(f.ui.Boxes[0].Caption, OutOfMemoryCaption);
    EXPECT_EQ(f.ui.Boxes[0].Text, OutOfMemoryText);
}

// Constants no material has are refused where they are entered: the colour
// file's message names the line and the fault, and the table keeps the
// colour as it was. (Numbers that are not finite do not read as numbers:
// such a line was faulty already.)
TEST(ConstantsRobustness, TheColourFileRefusesConstantsNoMaterialHas) {
    struct Case {
        const char* Line;
        const char* Fault;
    };
    const Case cases[] = {
        {"1 2 3 insul 0 0 0 1 zero", "the permittivity 0 must be a finite number above 0"},
        {"1 2 3 insul 0 -2 0 1 negative", "the permittivity"},
        {"1 2 3 insul 0 2 0 0 no permeability", "the permeability"},
        {"1 2 3 +1 -5 1 0 1 negative metal", "the resistivity -5 must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        test::TempFolder folder;
        ColourTable table;
        LoadBuiltInColours(table);
        const int count = table.StdCount;
        const ColourFileOutcome outcome = ReadMoreColors(
            table, folder.Write("MoreColors.txt", std::string("| mine\r\n") + c.Line + "\r\n"));
        EXPECT_TRUE(outcome.Faulty);
        EXPECT_EQ(outcome.Message.rfind("An error was found in MoreColors.txt at line 2: ", 0), 0u)
            << outcome.Message;
        EXPECT_NE(outcome.Message.find(c.Fault), std::string::npos) << outcome.Message;
        EXPECT_EQ(table.StdCount, count);
    }
}

TEST(ConstantsRobustness, TheMaterialsTabRefusesAPermittivityOfZero) {
    for (const char* typed : {"0", "-0", "0.000"}) {
        SCOPED_TRACE(typed);
        test::ProgramFixture f;
        Program& p = f.prog;
        p.Panel.CheckBoxShowStandardColors.Checked = true;
        const int insulator = FindStdColor(p.StdTable, ColourMagenta);
        ASSERT_GE(insulator, 0);
        const double before = p.StdTable.StdEps[insulator];
        p.Materials.Selected = insulator;
        ShowMaterials(p, p.Materials, p.Map, p.StdTable);
        f.ui.Boxes.clear();
        p.Panel.EditBoxEpsilon.Text = typed;
        CommitMaterialEdit(p, p.Materials, p.Map, p.StdTable);
        EXPECT_EQ(p.StdTable.StdEps[insulator], before);
        ASSERT_EQ(f.ui.Boxes.size(), 1u);
        EXPECT_EQ(f.ui.Boxes[0].Caption, "Materials");
        EXPECT_EQ(f.ui.Boxes[0].Text.rfind("The permittivity must be a finite number above 0", 0),
                  0u);
    }
}

// Conductors of a resistivity beyond any metal drown the reactance in
// rounding: the solve ends with a message instead of an L of 0 or below
// (and a Zo that is not a number) in the results and files.
TEST(ConstantsRobustness, AnLOfZeroOrBelowIsNoResult) {
    test::ProgramFixture f("2", false);
    f.folder.Write("MoreColors.txt",
                   "255 0 0 +1 1e300 1 0 1 red\r\n0 0 255 -1 1e300 1 0 1 blue\r\n");
    f.Start();
    f.ui.Boxes.clear();
    RunScriptFile(f.prog, f.folder.Write("r.txt", "NAM r\nTWI\nTOT 60\nLRS\n"));
    EXPECT_EQ(f.prog.Results.InductanceL, 0);
    ASSERT_FALSE(f.ui.Boxes.empty());
    EXPECT_NE(f.ui.Boxes.back().Text.find("which no line has"), std::string::npos)
        << f.ui.Boxes.back().Text;
    EXPECT_FALSE(f.folder.Exists("r Inductances.txt"));
}

// An unending run in the batch face has nobody to press Stop: SIGINT and
// SIGTERM stand for it. The solve ends with the figures it reached, and the
// exit status and stderr say it was stopped.
TEST(SignalRobustness, AStopSignalEndsAnUnendingBatchRunCleanly) {
    for (const char* signal : {"TERM", "INT"}) {
        SCOPED_TRACE(signal);
        test::TempFolder folder;
        folder.Write("unending.txt", "NAM u\nTWI\nTOT 200\nBOX 2 Y\nCGP\nBEE\n");
        // The signal goes once the run is relaxing; background jobs of a
        // script ignore SIGINT unless job control is on, hence set -m.
        folder.Write(
            "run.sh",
            std::string("set -m\n" ZELKO_BIN " --run unending.txt > out 2> err &\n"
                        "pid=$!\n"
                        "for i in $(seq 600); do grep -q Relaxing out && break; sleep 0.1; done\n"
                        "kill -") +
                signal + " $pid\nwait $pid\necho $? > status\n");
        ASSERT_EQ(std::system(("cd '" + folder.Dir() + "' && bash run.sh").c_str()), 0);
        EXPECT_EQ(folder.Read("status"), "1\n");
        const std::string err = folder.Read("err");
        EXPECT_NE(err.find(std::string("stopped by signal SIG") + signal), std::string::npos)
            << err;
        // The figures reached were kept and written.
        EXPECT_NE(folder.Read("out").find("Converging: core:"), std::string::npos);
        EXPECT_TRUE(folder.Exists("u Capacitances.txt"));
    }
}

// A stop signal ends the run at the line it came in, whatever that line
// does: a full solve, a solve by its key, the test sweeps. No later line
// runs; the ERA after each would delete the script and end with status 0.
TEST(SignalRobustness, EveryCommandEndsTheRunAtTheStopSignal) {
    struct Case {
        const char* Name;
        const char* Script;
        const char* Ready;  // a shell test that holds once the command is under way
        const char* Signal;
        const char* Stop;  // the stop line
    };
    // An unending relaxation (BOX 2) keeps a solve going until it is
    // stopped; a large pixel total makes each step of a test sweep last.
    const Case cases[] = {
        {"SOL", "NAM u\nTWI\nTOT 200\nBOX 2 Y\nSOL\nERA\n", "grep -q Relaxing out", "TERM",
         "script stopped at line 5: SOL (stopped by signal SIGTERM"},
        {"KEY F4", "NAM u\nTWI\nTOT 200\nBOX 2 Y\nKEY F4\nERA\n", "grep -q Relaxing out", "INT",
         "script stopped at line 5: KEY F4 (stopped by signal SIGINT"},
        {"KEY &L", "NAM s\nTOT 3000\nKEY &L\nERA\n", "test -e 'LandRs s Inductances.txt'", "TERM",
         "script stopped at line 3: KEY &L (stopped by signal SIGTERM"},
        {"KEY &T", "NAM 5\nTOT 3000\nKEY &T\nERA\n", "test -e 'Twinlead Inductances 5.txt'", "TERM",
         "script stopped at line 3: KEY &T (stopped by signal SIGTERM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TempFolder folder;
        folder.Write("job.txt", c.Script);
        const test::ShellRun run =
            test::SignalZelkoIn(folder, "--run job.txt --threads 1", c.Ready, c.Signal);
        EXPECT_EQ(run.Status, 1) << run.Err;
        EXPECT_NE(run.Err.find(c.Stop), std::string::npos) << run.Err;
        EXPECT_TRUE(folder.Exists("job.txt"));
    }
}

}  // namespace
}  // namespace zelko
