#pragma once
// The application-wide handler: an exception that reaches the event loop
// (a range error above all) stops a running solve and ends the solve state,
// without a message. Both faces run every command and tick through Guarded.
#include <exception>
#include <new>

#include "app/program.h"

namespace zelko {

void HandleException(Program& prog);

template <class Command>
void Guarded(Program& prog, Command&& command) {
    try {
        command();
    } catch (const std::exception&) {
        HandleException(prog);
    }
}

}  // namespace zelko
