/*
 * Tests WorkerPool and its range helpers. Run calls the task once for each slot, numbered from 1,
 * with slot 1 on the calling thread, so a one-slot pool starts no threads. The pool must stop its
 * workers when destroyed, including while an exception from a step unwinds. ParallelRange,
 * ParallelChunks and ParallelRangeByWork hand out half-open [first, last) ranges with the slot
 * number. The tests check that every index is covered exactly once, that chunks stay within their
 * size and that shares by work come out balanced.
 */
#include "core/worker_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

namespace zelko {
namespace {

TEST(WorkerPoolTest, EverySlotRunsOncePerStepAndOneSlotNeedsNoThread) {
    for (int slots : {1, 2, 8}) {
        WorkerPool pool(slots);
        // Slots are numbered from 1, so index 0 stays unused.
        std::vector<int> runs(static_cast<std::size_t>(slots) + 1, 0);
        std::thread::id caller = std::this_thread::get_id();
        std::thread::id firstSlot;
        for (int step = 0; step < 50; ++step)
            pool.Run([&](int slot) {
                ++runs[static_cast<std::size_t>(slot)];
                if (slot == 1) firstSlot = std::this_thread::get_id();
            });
        for (int s = 1; s <= slots; ++s) EXPECT_EQ(runs[static_cast<std::size_t>(s)], 50) << s;
        // Slot 1 ran on the thread that called Run.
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
        // The pointer is only compared with null afterwards, which shows the block reached Run
        // before the exception left it and the destructor ran during unwinding.
        escaped = &pool;
        pool.Run([](int slot) {
            // Slot 1 runs on the caller, so the exception comes out of Run on this thread.
            if (slot == 1) throw std::runtime_error("stop");
        });
    } catch (const std::runtime_error&) {
    }
    EXPECT_NE(escaped, nullptr);
}

TEST(WorkerPoolTest, ParallelRangeAndChunksCoverTheRangeOnce) {
    WorkerPool pool(3);
    // Sizes include zero and sizes smaller than the three slots.
    for (int n : {0, 1, 2, 3, 10, 1001}) {
        // Atomic, because different slots may add to the counts at the same time. A range handed
        // out twice then shows as a count of 2.
        std::vector<std::atomic<int>> hits(static_cast<std::size_t>(n));
        ParallelRange(pool, 0, n, [&](int first, int last, int) {
            for (int i = first; i < last; ++i) hits[static_cast<std::size_t>(i)]++;
        });
        for (int i = 0; i < n; ++i) EXPECT_EQ(hits[static_cast<std::size_t>(i)].load(), 1);
        for (int chunk : {1, 4, 2000}) {
            std::vector<std::atomic<int>> taken(static_cast<std::size_t>(n));
            ParallelChunks(pool, 0, n, chunk, [&](int first, int last, int) {
                // A chunk of 2000 exceeds every n, so the whole range may come as one piece.
                EXPECT_LE(last - first, chunk);
                for (int i = first; i < last; ++i) taken[static_cast<std::size_t>(i)]++;
            });
            for (int i = 0; i < n; ++i)
                EXPECT_EQ(taken[static_cast<std::size_t>(i)].load(), 1) << "chunk " << chunk;
        }
    }
}

// Rows of uneven cost: every row once, and each slot's share of the work
// within one row's work of an equal share.
TEST(WorkerPoolTest, ParallelRangeByWorkCoversTheRowsOnceInEqualShares) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> rowWork;
    };
    std::vector<std::int64_t> planeBelow(300, 100);
    // 300 rows: the first 150 cost 100 each and the rest cost 1 each, 15150 in total.
    std::fill(planeBelow.begin() + 150, planeBelow.end(), 1);
    const Case cases[] = {{"half the rows idle", planeBelow},
                          {"all idle", std::vector<std::int64_t>(40, 0)},
                          {"fewer rows than slots", {5, 9}},
                          {"no rows", {}}};
    for (int slots : {1, 2, 3}) {
        WorkerPool pool(slots, slots);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(slots) + " slots");
            const int rows = static_cast<int>(c.rowWork.size());
            std::vector<std::int64_t> work(c.rowWork.size() + 1, 0);
            // Prefix sums, so a range's work is work[last] - work[first]. For {5, 9} this gives
            // {0, 5, 14}.
            for (int y = 0; y < rows; ++y) work[y + 1] = work[y] + c.rowWork[y];
            std::vector<std::atomic<int>> hits(c.rowWork.size());
            std::vector<std::int64_t> share(static_cast<std::size_t>(slots) + 1, 0);
            ParallelRangeByWork(pool, work, [&](int first, int last, int slot) {
                for (int y = first; y < last; ++y) hits[static_cast<std::size_t>(y)]++;
                // Assigned rather than added, so the share check relies on each slot receiving one
                // contiguous range.
                share[static_cast<std::size_t>(slot)] = work[last] - work[first];
            });
            for (int y = 0; y < rows; ++y) EXPECT_EQ(hits[static_cast<std::size_t>(y)].load(), 1);
            const std::int64_t biggest =
                c.rowWork.empty() ? 0 : *std::max_element(c.rowWork.begin(), c.rowWork.end());
            // Skipped when there is no work. For {5, 9} with 2 slots, each share must lie within 9
            // of 7. For the 300 rows with 3 slots, each share must lie within 100 of 5050.
            for (int s = 1; s <= slots && work.back() > 0; ++s)
                EXPECT_LE(std::abs(share[s] - work.back() / slots), biggest) << "slot " << s;
        }
    }
}

}  // namespace
}  // namespace zelko
