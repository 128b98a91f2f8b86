/*
 * Adds up the memory an EstaticState holds. The Bytes overloads turn each array into its capacity
 * times its element size, and sum the arrays of a multigrid hierarchy, of the grids and of the
 * prediction state. EstaticBytes adds all of these to the size of the state object itself.
 */
#include "estatic/estatic_memory.h"

#include <vector>

namespace zelko {

namespace {

template <class T, class Allocator>
std::uint64_t Bytes(const std::vector<T, Allocator>& v) {
    // Capacity, not size, is counted, because reserved slots are held memory too: 1000 doubles in
    // a capacity of 1024 count 8192 bytes.
    return static_cast<std::uint64_t>(v.capacity()) * sizeof(T);
}

std::uint64_t Bytes(const MgHierarchy& h) {
    std::uint64_t sum = Bytes(h.Levels);
    // The level records are counted by Bytes(h.Levels), and each level's four arrays are added on
    // top.
    for (const MgLevel& l : h.Levels) sum += Bytes(l.A) + Bytes(l.E) + Bytes(l.R) + Bytes(l.T);
    return sum;
}

std::uint64_t Bytes(const EstaticGrids& g) {
    return Bytes(g.Cvolts) + Bytes(g.CoreClass) + Bytes(g.CoreMat) + Bytes(g.Avolts) +
           Bytes(g.ApronClass) + Bytes(g.ApronMat);
}

std::uint64_t Bytes(const PredictionState& p) {
    return Bytes(p.Islands) + Bytes(p.CoarseEx) + Bytes(p.CoarseEy) + Bytes(p.CoarseOnConductor) +
           Bytes(p.ApronEx) + Bytes(p.ApronEy) + Bytes(p.FarEx) + Bytes(p.FarEy) +
           Bytes(p.FarStamp) + Bytes(p.AltNodes) + Bytes(p.AltLink);
}

}  // namespace

// sizeof covers the members held inline, such as the edge-factor and palette tables in Grids; the
// calls add only heap storage.
std::uint64_t EstaticBytes(const EstaticState& s) {
    return sizeof(EstaticState) + Bytes(s.Grids) + Bytes(s.Strips.RowChange) +
           Bytes(s.Multigrid.Hierarchy) + Bytes(s.Multigrid.Residual) +
           Bytes(s.ApronGrid.Hierarchy) + Bytes(s.Surfaces.Surfaces) + Bytes(s.EnergyByRow.Energy) +
           Bytes(s.EnergyByRow.Loss) + Bytes(s.Prediction) + Bytes(s.VoField.Core) +
           Bytes(s.VoField.Apron);
}

}  // namespace zelko
