#pragma once
// The complex system of the current solver, A x = b with A of N x N stored
// column by column (element (r, c) at c * N + r). Row r < CondCount is pixel
// r's voltage drop per metre, sum over c of Z(r, c) I(c), minus the voltage
// of its group or island, = 0; then the pixel currents summing to zero, the
// drive between the groups, the ground reference when all three groups are
// present, and no net current on each island.
#include <complex>
#include <cstddef>
#include <vector>

#include "core/worker_pool.h"
#include "current/pair_inductance.h"
#include "current/system_layout.h"
#include "map/map_grid.h"

namespace zelko {

// How the pair terms are found: per pair from PairInductance, or from a
// table over every offset within the conductors' bounding box, filled once.
// Both give the same numbers; the table turns N^2 formula evaluations into
// N^2 look-ups and is chosen when it is much smaller than the system.
enum class PairTerms { Automatic, Direct, OffsetTable };

// Bytes the offset table takes when Automatic chooses it, else 0.
std::size_t OffsetTableBytes(const MapGrid& map);

// Writes every element of a (N x N) and b (N). `self` holds SelfImpedance of
// each pixel. Pixel columns are spread over the pool's slots.
void AssembleSystem(WorkerPool& pool, const MapGrid& map, const SystemLayout& layout,
                    const PairModel& model, const std::vector<std::complex<double>>& self,
                    double omega, std::complex<double>* a, std::complex<double>* b,
                    PairTerms terms = PairTerms::Automatic);

}  // namespace zelko
