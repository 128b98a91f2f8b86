/*
 * Clears the key-prefix state at a script's start and end.
 */
#include "script/key_mode.h"

namespace zelko {

void CancelKeyPrefix(Program& prog) {
    prog.Keys.KeyMode = ' ';
}

void EndScriptKeyMode(Program& prog) {
    if (prog.Keys.LastKeyMode == '*') prog.Keys.LastKeyMode = ' ';
}

}  // namespace zelko
