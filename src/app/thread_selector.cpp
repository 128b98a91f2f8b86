/*
 * Holds a thread count to 1 through ProcessorCount; the max keeps clamp's bounds ordered when
 * ProcessorCount is below 1.
 */
#include "app/thread_selector.h"

#include <algorithm>

#include "core/ui_helpers.h"

namespace zelko {

void SetThreadCount(Core& core, int count) {
    int n = std::clamp(count, 1, std::max(1, core.ProcessorCount));
    core.Panel.UpDown1.Position = n;
    ShowThreadCount(core, n);
}

}  // namespace zelko
