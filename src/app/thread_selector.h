#pragma once
#include "core/core.h"

namespace zelko {

// Sets the thread selector to `count`, raised to 1 and cut to ProcessorCount,
// and rewrites its label.
void SetThreadCount(Core& core, int count);

}  // namespace zelko
