#pragma once
// Keys typed in a window, as opposed to the script's KEY command: the same
// handler, then the beep that tells the user a key did nothing.
#include "app/program.h"

namespace zelko {

// Handles `key` (a character, or SpecialKeyBase plus a virtual-key code) and
// beeps once when it matched no command, unless a prefix is pending or the
// last prefixed command was a "*" one (those pick example maps and switches,
// where a silent miss is the rule).
void WindowKey(Program& prog, int key);

}  // namespace zelko
