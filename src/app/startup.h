#pragma once
#include <optional>
#include <string>

#include "app/program.h"

namespace zelko {

struct StartOptions {
    // The program folder; the executable's folder when not given.
    std::optional<std::string> ProgDir;
    // The folder of the example maps; found beside the executable when not given.
    std::optional<std::string> ExampleDir;
    // The users manual's address; the guide beside the executable when not
    // given (ZELKO_MANUAL in the environment gives it for the process).
    std::optional<std::string> ManualAddress;
    // NUMBER_OF_PROCESSORS as found in the environment (null when unset).
    const char* ProcessorsVariable = nullptr;
    // The processors this process may use (affinity mask, CPU quota): the
    // thread count when the variable does not give one.
    unsigned HardwareThreads = 1;
};

// Brings a fresh Program to the state both windows leave it in once they
// are created: defaults, thread selector, program folder, colour table,
// panel values read once, the default map allocated and marked stale.
void StartProgram(Program& prog, const StartOptions& options);

// The options of the running process: environment and processor count.
StartOptions ProcessStartOptions();

}  // namespace zelko
