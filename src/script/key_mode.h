#pragma once
#include "app/program.h"

namespace zelko {

// A script start cancels a pending key prefix.
void CancelKeyPrefix(Program& prog);
// The end of a script forgets a "*" prefix that the script's keys left.
void EndScriptKeyMode(Program& prog);

}  // namespace zelko
