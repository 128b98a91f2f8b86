#pragma once
// The over-relaxation factor of the red-black sweeps, chosen for the grid
// and refined from the contraction the run shows.
//
// For a factor w below the optimum the slowest error mode shrinks by a real
// factor L per sweep, tied to the Jacobi iteration's spectral radius m by
//   (L + w - 1)^2 = L w^2 m^2,
// and the optimal factor is 2 / (1 + sqrt(1 - m^2)). The squared changes of
// two successive sweeps give L once the slowest mode dominates, hence m and
// a better w. Factors are only ever raised this way: below the optimum the
// rate is very sensitive to w, just above it hardly at all. A run whose
// changes keep growing has overshot: its factor goes back to the last one
// that shrank them (or, when none lower did, to one twice as far from 2),
// and later refinements stay halfway below the overshoot.
namespace zelko {

struct EstaticGrids;

constexpr double MaxRelaxFactor = 1.999;

struct RelaxFactor {
    double Omega = 1;      // the factor of the next sweeps
    double LastRatio = 0;  // contraction per sweep seen at the last check
    int Growing = 0;       // checks in a row that saw the changes grow
    int Settling = 0;      // checks still to skip after a change of factor
    // The lowest factor under which the changes kept growing: the coupling of
    // the grids and the apron's soft edge can make a factor that the
    // estimate allows unstable. Refinement stays below it.
    double Ceiling = MaxRelaxFactor;
    double Steady = 1;  // the last factor under which the changes shrank
};

// A factor below the optimum of the grid: the optimum of a square whose
// side is half the core's smaller side.
double StartingFactor(const EstaticGrids& g);

// After a cycle, from the squared changes of its last two sweeps.
void RefineFactor(RelaxFactor& f, double changeBefore, double changeLast);

// The factor by which a cycle of `sweeps` sweeps shrinks the error, from the
// last check; 1 while the factor settles after a change, while the changes
// grow, and before any check has shown them shrink.
double CycleContraction(const RelaxFactor& f, int sweeps);

}  // namespace zelko
