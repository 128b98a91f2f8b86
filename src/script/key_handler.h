#pragma once
// One handler for keys typed in either window and for the characters of
// the script command KEY. Some characters are prefixes that make the next
// key pick from a second table.
#include "app/program.h"

namespace zelko {

// Special keys are 0xF000 plus their virtual-key code (F4 is 0xF073).
constexpr int SpecialKeyBase = 0xF000;

// Handles one key; false when it matched no command.
bool HandleKey(Program& prog, int key);

}  // namespace zelko
