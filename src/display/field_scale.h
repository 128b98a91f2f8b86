#pragma once
// The strength the E, D and loss pictures show at full brightness. The
// field of a line crowds at conductor edges and corners, where its peak can
// be many times the field anywhere else; scaled to the peak, the picture is
// black but for the edges. Scaled to a high quantile of the field over the
// active insulator, the field between the conductors shows in mid greys and
// only the small area above the quantile saturates.
#include <cstdint>
#include <vector>

#include "core/worker_pool.h"
#include "display/display_options.h"
#include "display/display_state.h"
#include "display/field_sources.h"

namespace zelko {

// The share of active-insulator pixels whose field shows below full
// brightness. Chosen by eye on the example lines: at 0.98 the field
// between twin wires and under a strip reads in greys, while the strong
// field at the edges still stands out as white.
constexpr double FieldScaleQuantile = 0.98;
// The quantile is read from a histogram of this many bins from 0 to the peak.
constexpr int FieldHistogramBins = 1024;

// Strengths are potential differences per grid spacing times the mode's
// factor (1, the permittivity, or permittivity times loss tangent), over
// the active insulator's pixels inside the core. `scratch` holds the
// histograms and is sized at the first call.
FieldScale FindFieldScale(const FieldSources& src, const MaterialFactors& factors, FieldMode mode,
                          WorkerPool& pool, std::vector<std::uint32_t>& scratch);

// The value below which `quantile` of the counts lie, read as the upper
// edge of the bin where the running count reaches it; bins span 0 ... peak.
double QuantileOfHistogram(const std::uint32_t* bins, int binCount, double peak, double quantile);

}  // namespace zelko
