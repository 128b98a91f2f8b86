#pragma once
// A barrier for the slots of one pool step that run in phases: every slot
// calls ArriveAndWait() between two phases, and none goes on before all
// have arrived, with every write of the phase before visible to all.
//
// A relaxation sweep has several phases of a few hundred microseconds or
// less; handing each to the pool as its own step costs a wake-up and a join
// per phase. One step per cycle with this barrier between the phases keeps
// the threads running. A waiting thread spins for a moment (only when every
// thread has a processor of its own) and then parks in the kernel, so a
// thread that was preempted does not leave the others burning its time.
//
// Every party must run on its own thread: a party that waits for another
// queued behind it on the same thread never returns.
#include <atomic>
#include <cstdint>

namespace zelko {

class SpinBarrier {
public:
    // `parties` threads (at least 1); `spin` lets a waiting thread spin
    // before it parks.
    SpinBarrier(int parties, bool spin);
    SpinBarrier(const SpinBarrier&) = delete;
    SpinBarrier& operator=(const SpinBarrier&) = delete;

    void ArriveAndWait();

private:
    int parties_ = 1;
    bool spin_ = true;
    alignas(64) std::atomic<int> arrived_{0};
    // Bumped by the last party of each phase; the others wait for it.
    alignas(64) std::atomic<std::uint32_t> phase_{0};
};

}  // namespace zelko
