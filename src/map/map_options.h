#pragma once
// What every making of a map is told by whoever starts it, a parametric
// build as much as an image import: whether conductors keep only their
// skin-deep layers, the frequency that sets that depth, and the developer
// switches that change the drawing. The control layer reads them from the
// panel just before the map is made.
#include <cstdint>

#include "core/constants.h"
#include "core/option_switches.h"

namespace zelko {

struct MapOptions {
    // "Restrict to skin depth"; checked when the program starts.
    bool RestrictToSkinDepth = true;
    double Omega = InitialOmega;  // rad/s
    // 33 widens the skin limit to 5 depths, 37 marks an opened image's
    // corner, 38 and 39 add coil arrangements to the round twinlead.
    OptionSwitches Switches;
    // Bytes the process may still take; a map whose arrays would need more
    // is refused before it is allocated. 0: unknown, nothing is refused.
    std::uint64_t MemoryLimit = 0;
};

}  // namespace zelko
