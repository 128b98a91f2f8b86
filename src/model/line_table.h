#pragma once
// The per-metre constants of a line over frequency: what every model of the
// line written for a circuit simulator is made from.
//
// A line is one signal conductor against its return (Conductors = 1), or a
// symmetric pair of signal conductors over a common ground (Conductors = 2),
// whose matrices are symmetric with equal diagonals; C and G of a pair are
// in Maxwell's form (the mutual terms negative).
#include <cstddef>
#include <vector>

namespace zelko {

struct LineTable {
    int Conductors = 1;
    std::vector<double> Hz;  // ascending, each above zero
    // Conductors x Conductors matrices, row-major, one after another in the
    // order of Hz: R in ohm/m, L in H/m, G in S/m, C in F/m.
    std::vector<double> R, L, G, C;

    std::size_t Frequencies() const { return Hz.size(); }
    std::size_t MatrixSize() const {
        return static_cast<std::size_t>(Conductors) * static_cast<std::size_t>(Conductors);
    }
    std::size_t Index(std::size_t f, int i, int j) const {
        return f * MatrixSize() + static_cast<std::size_t>(i * Conductors + j);
    }
};

}  // namespace zelko
