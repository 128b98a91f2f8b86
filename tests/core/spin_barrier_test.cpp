#include "core/spin_barrier.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/worker_pool.h"

namespace zelko {
namespace {

// Every slot writes its cell of a phase, meets the others at the barrier,
// and then reads every cell of that phase: each must hold its writer's
// value. Spinning and parked waits, with as many threads as slots and with
// more threads than processors.
TEST(SpinBarrierTest, NoSlotLeavesAPhaseBeforeEveryWriteOfItIsVisible) {
    constexpr int Phases = 2000;
    for (int threads : {1, 2, 5}) {
        for (bool spin : {true, false}) {
            SCOPED_TRACE(testing::Message() << threads << " threads, spin " << spin);
            WorkerPool pool(threads, threads);
            ASSERT_EQ(pool.Threads(), threads);
            SpinBarrier barrier(threads, spin);
            std::vector<int> cells(static_cast<std::size_t>(threads) * 2, -1);
            std::vector<int> wrong(static_cast<std::size_t>(threads) + 1, 0);
            pool.Run([&](int slot) {
                for (int phase = 0; phase < Phases; ++phase) {
                    // Two banks of cells: a slot writes the next phase's bank
                    // only after all have read this one.
                    int* bank = cells.data() + static_cast<std::size_t>(phase & 1) * threads;
                    bank[slot - 1] = phase * 100 + slot;
                    barrier.ArriveAndWait();
                    for (int s = 1; s <= threads; ++s)
                        if (bank[s - 1] != phase * 100 + s) ++wrong[static_cast<std::size_t>(slot)];
                    barrier.ArriveAndWait();
                }
            });
            for (int s = 1; s <= threads; ++s)
                EXPECT_EQ(wrong[static_cast<std::size_t>(s)], 0) << s;
        }
    }
}

}  // namespace
}  // namespace zelko
