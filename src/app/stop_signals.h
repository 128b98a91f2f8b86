#pragma once
// In the batch face nobody is there to press Stop: an interrupt (Ctrl+C) or
// a termination request (SIGTERM) stands for it. The handler only notes the
// signal (support/stop_notice.h). The batch face acts on it at its next
// message pump, where a click on Stop would have been seen; the script ends
// at the line it came in, whether or not that line pumps; and a write that
// waits on a pipe or on another run's lock gives up.
namespace zelko {

// Notes SIGINT and SIGTERM from now on, until the guard goes out of scope
// and the earlier handlers are back.
class StopSignalGuard {
public:
    StopSignalGuard();
    ~StopSignalGuard();
    StopSignalGuard(const StopSignalGuard&) = delete;
    StopSignalGuard& operator=(const StopSignalGuard&) = delete;
};

// The last signal noted, or 0.
int StopSignalReceived();

// "SIGINT" or "SIGTERM".
const char* StopSignalName(int signal);

}  // namespace zelko
