#pragma once
#include "core/core.h"

namespace zelko {

// Sets the thread selector to `count`, raised to 1 and cut to ProcessorCount,
// and rewrites its label.
void SetThreadCount(Core& core, int count);
// A click on the selector: one up while below the maximum, or one down while
// above the minimum.
void StepThreadCount(Core& core, bool up);

}  // namespace zelko
