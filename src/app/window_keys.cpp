/*
 * Passes a window key to the shared handler; the key modes decide whether a miss beeps.
 */
#include "app/window_keys.h"

#include "script/key_handler.h"

namespace zelko {

void WindowKey(Program& prog, int key) {
    const bool known = HandleKey(prog, key);
    if (prog.Keys.KeyMode != ' ' || prog.Keys.LastKeyMode == '*') return;
    if (!known) prog.ui.SystemBeep();
}

}  // namespace zelko
