#include "core/worker_pool.h"

#include <algorithm>

namespace zelko {

namespace {
// Tells the processor we are spinning: the sibling hyperthread gets the
// execution units, and leaving the loop does not stall on a memory-order
// mis-speculation. It is not a sleep; the wait stays as short as it can be.
inline void SpinPause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}
}  // namespace

WorkerPool::WorkerPool(int count)
    : slots_(std::clamp(count, 1, MaxSlots)), flags_(new RunFlag[MaxSlots + 1]) {
    threads_.reserve(static_cast<std::size_t>(slots_ - 1));
    for (int slot = 2; slot <= slots_; ++slot)
        threads_.emplace_back([this, slot] { WorkerLoop(slot); });
}

WorkerPool::~WorkerPool() {
    // Every step has completed when we get here (Run waits for all slots),
    // so each flag holds Idle and the exit request cannot be lost.
    for (int slot = 2; slot <= slots_; ++slot)
        flags_[slot].Value.store(Exit, std::memory_order_release);
    for (std::thread& t : threads_) t.join();
}

void WorkerPool::WorkerLoop(int slot) {
    started_.fetch_add(1, std::memory_order_acq_rel);
    std::atomic<int>& flag = flags_[slot].Value;
    for (;;) {
        int v = flag.load(std::memory_order_acquire);
        if (v == Work) {
            (*work_)(slot);
            flag.store(Idle, std::memory_order_release);
        } else if (v == Exit) {
            return;
        } else {
            SpinPause();
        }
    }
}

void WorkerPool::Run(const std::function<void(int slot)>& work) {
    work_ = &work;
    for (int slot = 2; slot <= slots_; ++slot)
        flags_[slot].Value.store(Work, std::memory_order_release);
    // Waiting for the workers even when slot 1 throws keeps them from
    // running a function that no longer exists.
    struct WaitForWorkers {
        WorkerPool& pool;
        ~WaitForWorkers() {
            for (int slot = 2; slot <= pool.slots_; ++slot)
                while (pool.flags_[slot].Value.load(std::memory_order_acquire) == Work)
                    SpinPause();
        }
    } wait{*this};
    work(1);
}

void ParallelRange(WorkerPool& pool, int begin, int end,
                   const std::function<void(int first, int last, int slot)>& body) {
    int count = std::max(0, end - begin);
    int slots = pool.Slots();
    auto share = [&](int slot) {
        int first = begin + static_cast<int>(static_cast<long long>(count) * (slot - 1) / slots);
        int last = begin + static_cast<int>(static_cast<long long>(count) * slot / slots);
        if (first < last) body(first, last, slot);
    };
    if (slots == 1) {
        share(1);
        return;
    }
    pool.Run(share);
}

}  // namespace zelko
