#pragma once
// The map as the picture's base: the whole image in the background colour,
// the map (or its current-density colours) at the centre and, once there are
// potentials, the core's margin and the apron in their materials' colours.
#include <cstdint>

#include "core/worker_pool.h"
#include "display/display_image.h"
#include "display/display_options.h"
#include "display/field_sources.h"

namespace zelko {

void PaintBaseImage(std::uint32_t* image, const FieldSources& src, const DisplayOptions& options,
                    const ViewWindow& window, WorkerPool& pool);

}  // namespace zelko
