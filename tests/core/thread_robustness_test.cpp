// The worker pool on a machine with fewer processors than threads asked for,
// and the processor count taken from what this process may really use.
#include <gtest/gtest.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/temp_folder.h"
#include "core/usable_cpus.h"
#include "core/worker_pool.h"

namespace zelko {
namespace {

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Workers waiting between steps must not keep processors busy: a pool that
// is left idle (a solve paused by a message box, a slow step on one slot)
// uses almost no processor time, however many threads it was asked for.
TEST(ThreadRobustnessTest, AnIdlePoolLeavesTheProcessorsFree) {
    struct Case {
        int Slots;
        int Threads;  // 0: as many as the pool chooses
    };
    for (Case c : {Case{8, 0}, Case{64, 0}, Case{4, 4}, Case{3, 3}}) {
        SCOPED_TRACE(std::to_string(c.Slots) + " slots, " + std::to_string(c.Threads) + " threads");
        WorkerPool pool = c.Threads ? WorkerPool(c.Slots, c.Threads) : WorkerPool(c.Slots);
        pool.Run([](int) {});
        const double before = ProcessCpuSeconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // Spinning workers would take a processor each for the whole 300 ms.
        EXPECT_LT(ProcessCpuSeconds() - before, 0.06);
    }
}

TEST(ThreadRobustnessTest, EverySlotRunsOnceOnNoMoreThreadsThanThePoolHas) {
    struct Case {
        int Slots, Threads;
    };
    for (Case c : {Case{64, 2}, Case{8, 3}, Case{5, 5}, Case{3, 1}, Case{64, 64}}) {
        SCOPED_TRACE(std::to_string(c.Slots) + " slots, " + std::to_string(c.Threads) + " threads");
        WorkerPool pool(c.Slots, c.Threads);
        EXPECT_EQ(pool.Threads(), c.Threads);
        std::vector<int> runs(static_cast<std::size_t>(c.Slots) + 1, 0);
        std::set<std::thread::id> threads;
        std::mutex lock;
        const std::thread::id caller = std::this_thread::get_id();
        bool firstOnCaller = true;
        for (int step = 0; step < 200; ++step) {
            pool.Run([&](int slot) {
                ++runs[static_cast<std::size_t>(slot)];  // one slot, one thread
                const std::lock_guard<std::mutex> hold(lock);
                threads.insert(std::this_thread::get_id());
                if (slot == 1 && std::this_thread::get_id() != caller) firstOnCaller = false;
            });
        }
        for (int s = 1; s <= c.Slots; ++s) EXPECT_EQ(runs[static_cast<std::size_t>(s)], 200) << s;
        EXPECT_LE(threads.size(), static_cast<std::size_t>(c.Threads));
        EXPECT_TRUE(firstOnCaller);
    }
    // Asked for more threads than there are processors, a pool starts one
    // per processor at most, and a solve runs no more slots than that.
    WorkerPool wide(64);
    EXPECT_LE(wide.Threads(), UsableProcessorCount());
    EXPECT_EQ(RunnableSlots(MaxSlots), std::min(MaxSlots, UsableProcessorCount()));
    EXPECT_EQ(RunnableSlots(0), 1);
}

TEST(ThreadRobustnessTest, TheProcessorCountFollowsTheAffinityMask) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int usable = UsableProcessorCount();
    sched_setaffinity(0, sizeof all, &all);
    EXPECT_EQ(usable, 1);
}

TEST(ThreadRobustnessTest, CpuQuotasOfEitherCgroupVersionCutTheCount) {
    struct Quota {
        const char* Quota;
        const char* Period;
        int Processors;
    };
    for (Quota q :
         {Quota{"max", "100000", 0}, Quota{"-1", "100000", 0}, Quota{"200000", "100000", 2},
          Quota{"150000", "100000", 2}, Quota{"50000", "100000", 1}, Quota{"100000", "0", 0},
          Quota{"", "", 0}, Quota{"12x", "100000", 0}, Quota{"100000\n", "100000\n", 1}})
        EXPECT_EQ(ProcessorsOfQuota(q.Quota, q.Period), q.Processors) << q.Quota << " " << q.Period;

    struct Tree {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Files;  // under the root
        const char* SelfCgroup;
        int Processors;
    };
    const Tree trees[] = {
        {"v2, the parent's quota is tighter",
         {{"a/cpu.max", "150000 100000\n"}, {"a/b/cpu.max", "max 100000\n"}},
         "0::/a/b\n",
         2},
        {"v2, the own quota is tighter",
         {{"a/cpu.max", "400000 100000\n"}, {"a/b/cpu.max", "100000 100000\n"}},
         "0::/a/b\n",
         1},
        {"v2 beside v1 (hybrid)",
         {{"unified/job/cpu.max", "300000 100000\n"}},
         "1:cpu,cpuacct:/\n0::/job\n",
         3},
        {"v1",
         {{"cpu,cpuacct/job/cpu.cfs_quota_us", "250000\n"},
          {"cpu,cpuacct/job/cpu.cfs_period_us", "100000\n"}},
         "4:memory:/job\n3:cpu,cpuacct:/job\n0::/\n",
         3},
        {"v1 without a quota",
         {{"cpu/cpu.cfs_quota_us", "-1\n"}, {"cpu/cpu.cfs_period_us", "100000\n"}},
         "1:cpu:/\n",
         0},
        {"nothing readable", {}, "garbage\n", 0},
    };
    for (const Tree& t : trees) {
        test::TempFolder root;
        for (const auto& [name, text] : t.Files) {
            std::filesystem::create_directories(
                std::filesystem::path(root.PathOf(name)).parent_path());
            root.Write(name, text);
        }
        EXPECT_EQ(CgroupProcessorLimit(root.PathOf(""), t.SelfCgroup), t.Processors) << t.Name;
    }
}

}  // namespace
}  // namespace zelko
