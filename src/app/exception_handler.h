#pragma once
// The application-wide handler: an exception that reaches the event loop
// (a range error above all) stops a running solve, ends the solve state and
// says in a box what ended the command; work ended for want of memory says so
// in a box of its own. Both faces run every command and tick through Guarded.
#include <exception>
#include <new>
#include <string>

#include "app/program.h"
#include "core/memory_refusal.h"

namespace zelko {

// The caption of the box an internal error shows.
inline constexpr const char* InternalErrorCaption = "Internal error";

// The handler's ending of the work under way, without a message.
void HandleException(Program& prog);

// An exception ended the command: the handler's ending, then a box with the
// exception's text ("Range check error: MapColor[...] outside 0..9"), so
// that the desktop tells what the batch face prints.
void HandleInternalError(Program& prog, const std::string& what);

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
    } catch (const std::exception& error) {
        HandleInternalError(prog, error.what());
    }
}

}  // namespace zelko
