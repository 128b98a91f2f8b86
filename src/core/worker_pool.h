#pragma once
// A fork-join pool for the solvers' parallel phases. A step hands out slots
// 1..N: every slot runs the same work function once, slot 1 on the calling
// thread. The slots are spread over at most as many threads as this process
// has processors to run them on (UsableProcessorCount): more threads than
// processors would only take turns, each turn a context switch. Between
// steps a worker spins briefly, so the next step of a phase starts without
// wake-up latency, and then parks on a futex, so an idle or oversubscribed
// pool leaves the processors to the threads that have work. The destructor
// stops and joins the workers on every path, a stop or an exception included.
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace zelko {

constexpr int MaxSlots = 64;

class WorkerPool {
public:
    // `count` slots (cut to 1..64) on as many threads as there are usable
    // processors, or fewer.
    explicit WorkerPool(int count);
    // The same with the number of threads given: `threads` is cut to 1..count.
    WorkerPool(int count, int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Slots() const { return slots_; }
    int Threads() const { return threads_; }
    // One fork-join step: every slot 1..Slots() runs work(slot) once; the
    // caller runs slot 1 itself and returns when all slots have finished,
    // with their writes visible.
    void Run(const std::function<void(int slot)>& work);
    // Workers that have begun running (for tests of the start-up).
    int StartedThreads() const { return started_.load(std::memory_order_acquire); }

private:
    void WorkerLoop(int runner);
    // The slots of runner r (0 is the caller, which holds slot 1): the r-th
    // of Threads() contiguous runs of slots.
    void RunShare(int runner) const;
    void WaitForWorkers();

    int slots_ = 1;
    int threads_ = 1;
    bool spin_ = true;  // spin before parking: only while every thread has a processor
    // Bumped by every step and by the stop; the workers wait for it to change.
    alignas(64) std::atomic<std::uint32_t> generation_{0};
    // Workers still running the current step; the last one wakes the caller.
    alignas(64) std::atomic<int> pending_{0};
    std::atomic<bool> exit_{false};
    std::atomic<int> started_{0};
    const std::function<void(int)>* work_ = nullptr;
    std::vector<std::thread> workers_;
};

// The processors this process may use (read once), at least 1.
int PoolProcessors();

// The slots a solver runs for `chosen` threads: 1..64 and no more than
// PoolProcessors(). Slots beyond the processors would only take turns.
int RunnableSlots(int chosen);

// Splits begin..end-1 into one contiguous share per slot and runs
// body(first, last, slot) for each non-empty share, last exclusive.
void ParallelRange(WorkerPool& pool, int begin, int end,
                   const std::function<void(int first, int last, int slot)>& body);

// The same over rows 0..work.size() - 2, cut where the running total of
// their work crosses equal shares: work[y] is the work of the rows before y
// (work[0] = 0, never falling). For grids whose rows cost unevenly, a
// conductor plane or an inactive half, where an even cut leaves one slot
// waiting for the other. No work at all cuts evenly.
void ParallelRangeByWork(WorkerPool& pool, const std::vector<std::int64_t>& work,
                         const std::function<void(int first, int last, int slot)>& body);

// The same over begin..end-1 in pieces of `chunk`, each slot taking the next
// piece as it finishes one: for one-off passes whose cost per item is not
// known beforehand. Which slot runs a piece varies from run to run, so each
// piece must write only its own items.
void ParallelChunks(WorkerPool& pool, int begin, int end, int chunk,
                    const std::function<void(int first, int last, int slot)>& body);

}  // namespace zelko
