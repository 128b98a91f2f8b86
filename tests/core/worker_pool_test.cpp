#include "core/worker_pool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace zelko {
namespace {

TEST(WorkerPoolTest, EverySlotRunsOncePerStepAndOneSlotNeedsNoThread) {
    for (int slots : {1, 2, 8}) {
        WorkerPool pool(slots);
        std::vector<int> runs(static_cast<std::size_t>(slots) + 1, 0);
        std::thread::id caller = std::this_thread::get_id();
        std::thread::id firstSlot;
        for (int step = 0; step < 50; ++step)
            pool.Run([&](int slot) {
                ++runs[static_cast<std::size_t>(slot)];
                if (slot == 1) firstSlot = std::this_thread::get_id();
            });
        for (int s = 1; s <= slots; ++s) EXPECT_EQ(runs[static_cast<std::size_t>(s)], 50) << s;
        EXPECT_EQ(firstSlot, caller);
    }
    WorkerPool single(1);
    EXPECT_EQ(single.StartedThreads(), 0);
}

TEST(WorkerPoolTest, ThePoolStopsItsWorkersOnEveryPath) {
    // Stopped right after start, before any step.
    { WorkerPool pool(4); }
    // Stopped after the calling slot failed inside a step.
    WorkerPool* escaped = nullptr;
    try {
        WorkerPool pool(3);
        escaped = &pool;
        pool.Run([](int slot) {
            if (slot == 1) throw std::runtime_error("stop");
        });
    } catch (const std::runtime_error&) {
    }
    EXPECT_NE(escaped, nullptr);
}

TEST(WorkerPoolTest, ParallelRangeCoversTheRangeOnce) {
    WorkerPool pool(3);
    for (int n : {0, 1, 2, 3, 10, 1001}) {
        std::vector<std::atomic<int>> hits(static_cast<std::size_t>(n));
        ParallelRange(pool, 0, n, [&](int first, int last, int) {
            for (int i = first; i < last; ++i) hits[static_cast<std::size_t>(i)]++;
        });
        for (int i = 0; i < n; ++i) EXPECT_EQ(hits[static_cast<std::size_t>(i)].load(), 1);
    }
}

}  // namespace
}  // namespace zelko
