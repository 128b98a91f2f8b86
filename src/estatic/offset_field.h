#pragma once
// The field that a volt of offset Vo adds, on a map with a 0 V conductor as
// well as both polarities (offset_response.h): the potentials with the
// driven conductors at 1 V and every other conductor at 0 V, and the mean
// it gives the apron's outer edge.
#include <cmath>
#include <limits>

#include "core/large_array.h"

namespace zelko {

struct OffsetField {
    LargeArray<double> Core, Apron;  // as Cvolts and Avolts; empty when not measured
    double Response = std::numeric_limits<double>::quiet_NaN();  // the edge's mean

    bool Measured() const { return !std::isnan(Response); }
};

}  // namespace zelko
