/*
 * A zero-filled image is allocated only when the size differs from ImagePixels.
 */
#include "display/display_state.h"

namespace zelko {

void EnsureImage(DisplayState& state) {
    if (state.Image.size() != ImagePixels) state.Image.assign(ImagePixels, 0);
}

}  // namespace zelko
