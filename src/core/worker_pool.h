#pragma once
// A fork-join pool for the solvers' parallel phases. Slot 1 is the calling
// thread; slots 2..N are worker threads that spin on their own run flag
// between steps, so a step starts without any wake-up latency. The price is
// that every worker keeps a core busy while the pool exists: create the pool
// at the start of a phase and let it go at the end. The destructor stops and
// joins the workers on every path, a stop or an exception included.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace zelko {

constexpr int MaxSlots = 64;

class WorkerPool {
public:
    // Starts count - 1 workers (none for count <= 1); count is cut to 64.
    explicit WorkerPool(int count);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Slots() const { return slots_; }
    // One fork-join step: every slot 1..Slots() runs work(slot) once; the
    // caller runs slot 1 itself and returns when all slots have finished,
    // with their writes visible.
    void Run(const std::function<void(int slot)>& work);
    // Workers that have begun running (for tests of the start-up).
    int StartedThreads() const { return started_.load(std::memory_order_acquire); }

private:
    enum Flag : int { Idle = 0, Work = 1, Exit = 2 };
    // One cache line per flag, so a spinning worker does not slow the others.
    struct alignas(64) RunFlag {
        std::atomic<int> Value{Idle};
    };

    void WorkerLoop(int slot);

    int slots_ = 1;
    std::unique_ptr<RunFlag[]> flags_;
    std::vector<std::thread> threads_;
    std::atomic<int> started_{0};
    const std::function<void(int)>* work_ = nullptr;
};

// Splits begin..end-1 into one contiguous share per slot and runs
// body(first, last, slot) for each non-empty share, last exclusive.
void ParallelRange(WorkerPool& pool, int begin, int end,
                   const std::function<void(int first, int last, int slot)>& body);

}  // namespace zelko
