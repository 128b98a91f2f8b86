#pragma once
// The application-wide handler: an exception that reaches the event loop
// (a range error above all) stops a running solve and ends the solve state,
// without a message; work ended for want of memory says so in a box. Both faces run every command and tick through Guarded.
#include <exception>
#include <new>

#include "app/program.h"
#include "core/memory_refusal.h"

namespace zelko {

void HandleException(Program& prog);

// Work ended for want of memory: the handler's ending, then the box that
// says why.
void HandleMemoryFailure(Program& prog, const std::string& caption, const std::string& text);

template <class Command>
void Guarded(Program& prog, Command&& command) {
    try {
        command();
    } catch (const MemoryRefusal& refusal) {
        HandleMemoryFailure(prog, refusal.Caption(), refusal.Text());
    } catch (const std::bad_alloc&) {
        HandleMemoryFailure(prog, OutOfMemoryCaption, OutOfMemoryText);
    } catch (const std::exception&) {
        HandleException(prog);
    }
}

}  // namespace zelko
