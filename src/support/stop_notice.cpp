#include "support/stop_notice.h"

#include <atomic>

namespace zelko {

namespace {

// A signal handler may touch only a lock-free atomic; any thread reads it.
std::atomic<int> noted{0};
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

void NoteStopRequest(int signal) {
    noted.store(signal, std::memory_order_relaxed);
}

int StopRequestSignal() {
    return noted.load(std::memory_order_relaxed);
}

void ClearStopRequest() {
    noted.store(0, std::memory_order_relaxed);
}

}  // namespace zelko
