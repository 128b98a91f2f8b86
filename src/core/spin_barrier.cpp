#include "core/spin_barrier.h"

#include <algorithm>
#include <chrono>

#include "core/spin_pause.h"

namespace zelko {

namespace {

// Long enough for the slowest slot of a balanced phase to catch up, short
// enough that a preempted partner soon gets the processor back.
constexpr auto SpinTime = std::chrono::microseconds(100);
constexpr int SpinsPerClockRead = 64;

}  // namespace

SpinBarrier::SpinBarrier(int parties, bool spin) : parties_(std::max(1, parties)), spin_(spin) {}

void SpinBarrier::ArriveAndWait() {
    // Read before arriving: the phase cannot move on until this party is in.
    const std::uint32_t phase = phase_.load(std::memory_order_acquire);
    if (arrived_.fetch_add(1, std::memory_order_acq_rel) == parties_ - 1) {
        // The reset is ordered before the new phase, which the others
        // acquire before they can arrive again.
        arrived_.store(0, std::memory_order_relaxed);
        phase_.fetch_add(1, std::memory_order_release);
        phase_.notify_all();
        return;
    }
    if (spin_) {
        const auto until = std::chrono::steady_clock::now() + SpinTime;
        for (int i = 1;; ++i) {
            if (phase_.load(std::memory_order_acquire) != phase) return;
            SpinPause();
            if (i % SpinsPerClockRead == 0 && std::chrono::steady_clock::now() >= until) break;
        }
    }
    while (phase_.load(std::memory_order_acquire) == phase)
        phase_.wait(phase, std::memory_order_acquire);
}

}  // namespace zelko
