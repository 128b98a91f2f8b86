#include "core/worker_pool.h"

#include <algorithm>
#include <chrono>

#include "core/spin_pause.h"
#include "core/usable_cpus.h"

namespace zelko {

namespace {

// How long a waiting thread spins before it parks. Long enough to cover the
// gap between two steps of a relaxation, short enough that an idle pool
// costs nothing noticeable.
constexpr auto SpinTime = std::chrono::microseconds(50);
constexpr int SpinsPerClockRead = 64;

// Waits until `value` no longer holds `old` and returns what it holds:
// spinning for a moment when `spin`, then parked in the kernel.
template <class T>
T AwaitChange(const std::atomic<T>& value, T old, bool spin) {
    if (spin) {
        const auto until = std::chrono::steady_clock::now() + SpinTime;
        for (int i = 1;; ++i) {
            const T now = value.load(std::memory_order_acquire);
            if (now != old) return now;
            SpinPause();
            if (i % SpinsPerClockRead == 0 && std::chrono::steady_clock::now() >= until) break;
        }
    }
    for (;;) {
        value.wait(old, std::memory_order_acquire);
        const T now = value.load(std::memory_order_acquire);
        if (now != old) return now;
    }
}

}  // namespace

int PoolProcessors() {
    static const int usable = UsableProcessorCount();
    return usable;
}

int RunnableSlots(int chosen) {
    return std::clamp(chosen, 1, std::min(MaxSlots, PoolProcessors()));
}

WorkerPool::WorkerPool(int count) : WorkerPool(count, PoolProcessors()) {}

WorkerPool::WorkerPool(int count, int threads)
    : slots_(std::clamp(count, 1, MaxSlots)), threads_(std::clamp(threads, 1, slots_)) {
    spin_ = threads_ <= PoolProcessors();
    workers_.reserve(static_cast<std::size_t>(threads_ - 1));
    for (int runner = 1; runner < threads_; ++runner)
        workers_.emplace_back([this, runner] { WorkerLoop(runner); });
}

WorkerPool::~WorkerPool() {
    // Every step has completed when we get here (Run waits for all slots),
    // so no worker is inside the work function.
    exit_.store(true, std::memory_order_release);
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void WorkerPool::RunShare(int runner) const {
    // Neighbouring slots stay on one thread: a share of rows stays together.
    const int first = runner * slots_ / threads_ + 1;
    const int last = (runner + 1) * slots_ / threads_;
    for (int slot = first; slot <= last; ++slot) (*work_)(slot);
}

void WorkerPool::WorkerLoop(int runner) {
    started_.fetch_add(1, std::memory_order_acq_rel);
    std::uint32_t seen = 0;
    for (;;) {
        seen = AwaitChange(generation_, seen, spin_);
        if (exit_.load(std::memory_order_acquire)) return;
        RunShare(runner);
        if (pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) pending_.notify_one();
    }
}

void WorkerPool::WaitForWorkers() {
    for (int left = pending_.load(std::memory_order_acquire); left != 0;)
        left = AwaitChange(pending_, left, spin_);
}

void WorkerPool::Run(const std::function<void(int slot)>& work) {
    work_ = &work;
    if (threads_ > 1) {
        pending_.store(threads_ - 1, std::memory_order_relaxed);
        generation_.fetch_add(1, std::memory_order_release);
        generation_.notify_all();  // a system call only when a worker is parked
    }
    // Waiting for the workers even when the caller's share throws keeps
    // them from running a function that no longer exists.
    struct Join {
        WorkerPool& pool;
        ~Join() { pool.WaitForWorkers(); }
    } join{*this};
    RunShare(0);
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

void ParallelRangeByWork(WorkerPool& pool, const std::vector<std::int64_t>& work,
                         const std::function<void(int first, int last, int slot)>& body) {
    const int rows = std::max(0, static_cast<int>(work.size()) - 1);
    const std::int64_t total = rows > 0 ? work.back() : 0;
    const int slots = pool.Slots();
    if (total <= 0 || slots == 1) {
        ParallelRange(pool, 0, rows, body);
        return;
    }
    // The first row whose running total reaches the share's start.
    auto cut = [&](int slot) {
        if (slot >= slots) return rows;
        const std::int64_t target = total * slot / slots;
        const auto at = std::lower_bound(work.begin(), work.begin() + rows, target);
        return static_cast<int>(at - work.begin());
    };
    pool.Run([&](int slot) {
        const int first = slot == 1 ? 0 : cut(slot - 1), last = cut(slot);
        if (first < last) body(first, last, slot);
    });
}

void ParallelChunks(WorkerPool& pool, int begin, int end, int chunk,
                    const std::function<void(int first, int last, int slot)>& body) {
    if (end <= begin) return;
    chunk = std::max(1, chunk);
    if (pool.Slots() == 1) {
        body(begin, end, 1);
        return;
    }
    std::atomic<long long> next{begin};
    pool.Run([&](int slot) {
        for (;;) {
            const long long first = next.fetch_add(chunk, std::memory_order_relaxed);
            if (first >= end) return;
            body(static_cast<int>(first), static_cast<int>(std::min<long long>(first + chunk, end)),
                 slot);
        }
    });
}

}  // namespace zelko
