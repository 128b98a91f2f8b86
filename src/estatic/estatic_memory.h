#pragma once
// The memory an electrostatic solve holds: what the results tab prints after
// "Run time" for C and Gp.
#include <cstdint>

#include "estatic/estatic_state.h"

namespace zelko {

// Bytes of the state and of every array it holds: the core and apron grids
// with their classes and materials, the coarse grids of both and their
// scratch, the sweeps' and the sums' row buffers, the surfaces and what the
// field prediction keeps. Arrays are counted by their capacity, as allocated.
std::uint64_t EstaticBytes(const EstaticState& state);

}  // namespace zelko
