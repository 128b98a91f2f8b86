#include "app/stop_signals.h"

#include <csignal>

namespace zelko {

namespace {

volatile std::sig_atomic_t received = 0;

struct sigaction previousInt, previousTerm;

extern "C" void NoteStopSignal(int signal) { received = signal; }

}  // namespace

StopSignalGuard::StopSignalGuard() {
    received = 0;
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    // Reads and writes under way go on; the signal is seen at the next pump.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

StopSignalGuard::~StopSignalGuard() {
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

int StopSignalReceived() { return received; }

const char* StopSignalName(int signal) { return signal == SIGINT ? "SIGINT" : "SIGTERM"; }

}  // namespace zelko
