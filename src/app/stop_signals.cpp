#include "app/stop_signals.h"

#include <csignal>

#include "support/stop_notice.h"

namespace zelko {

namespace {

struct sigaction previousInt, previousTerm;

extern "C" void NoteStopSignal(int signal) {
    NoteStopRequest(signal);
}

}  // namespace

StopSignalGuard::StopSignalGuard() {
    ClearStopRequest();
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    // Reads and writes under way go on; the signal is seen at the next pump,
    // at the next script line, and by every wait on a pipe or a lock.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

StopSignalGuard::~StopSignalGuard() {
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

int StopSignalReceived() {
    return StopRequestSignal();
}

const char* StopSignalName(int signal) {
    return signal == SIGINT ? "SIGINT" : "SIGTERM";
}

}  // namespace zelko
