#pragma once
// What every making of a map is told by whoever starts it, a parametric
// build as much as an image import: whether conductors keep only their
// skin-deep layers, the frequency that sets that depth, and the developer
// choices that change the drawing. The control layer reads them from the
// panel just before the map is made.
#include <cstdint>

#include "core/constants.h"

namespace zelko {

struct MapOptions {
    // "Restrict to skin depth"; checked when the program starts.
    bool RestrictToSkinDepth = true;
    double Omega = InitialOmega;  // rad/s
    // The skin-depth restriction keeps 5 skin depths of every conductor
    // instead of 3, for the calibration of the surface skin corrections.
    bool FiveSkinDepths = false;
    // An opened image gets a magenta pixel at (0, 0), to check its orientation.
    bool MarkCorner = false;
    // The round twinlead gets floating turns above and below each wire; the
    // side distance becomes their pitch.
    bool CoilTurns = false;
    // The round twinlead's pair is repeated in a stack of nine, the side
    // distance the pitch of the stack.
    bool StackedPairs = false;
    // Bytes the process may still take; a map whose arrays would need more
    // is refused before it is allocated. 0: unknown, nothing is refused.
    std::uint64_t MemoryLimit = 0;
};

}  // namespace zelko
