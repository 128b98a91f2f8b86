#pragma once
// Least squares with every unknown kept at zero or above: the solve behind
// the passive networks fitted to a line's constants, where a negative
// resistance or capacitance would make a model that can create energy.
//
// The method is Lawson and Hanson's active set: unknowns are freed one at a
// time, the one whose increase lowers the residual fastest first, and each
// free set is solved as plain least squares; a free unknown that would go
// negative is walked back to zero and fixed there again. It ends at the
// exact constrained minimum in a finite number of steps.
#include <vector>

namespace zelko {

struct NonnegativeLeastSquaresResult {
    std::vector<double> X;   // every entry >= 0
    double Residual = 0;     // |A x - b|, Euclidean
    bool Converged = false;  // false: the step limit ended it; X is still feasible
};

// Minimises |A x - b| over x >= 0. A is rows x columns, row-major; b has
// `rows` entries. Columns are scaled to unit length inside, so unknowns of
// very different sizes (ohms beside henries) are treated alike. Empty X when
// the sizes do not agree.
NonnegativeLeastSquaresResult SolveNonnegativeLeastSquares(const std::vector<double>& a, int rows,
                                                           int columns,
                                                           const std::vector<double>& b);

}  // namespace zelko
