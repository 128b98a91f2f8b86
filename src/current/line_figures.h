#pragma once
// The line constants that follow from the solved system: the series
// impedance between the driven groups, and how well the drive held.
#include <complex>

#include "current/system_layout.h"
#include "map/map_grid.h"

namespace zelko {

struct LineFigures {
    double InductanceL = 0;   // H/m
    double ResistanceRs = 0;  // ohm/m
    bool HasPlus = false;     // the two figures below exist only with a +1 V group
    double PlusVoltError = 0;
    double GroundReturn = 0;
};

// From the solution x (N unknowns, pixel currents first). The line's two
// sides are the +1 V group (or ground without one) and the -1 V group (or
// ground without one); Z = (Va - Vb) / ((Ia - Ib) / 2).
LineFigures ComputeLineFigures(const MapGrid& map, const SystemLayout& layout,
                               const std::complex<double>* x, double omega);

// The loop current of that impedance, (Ia - Ib) / 2: Rs |I|^2 is the
// line's loss per metre.
std::complex<double> LoopCurrent(const MapGrid& map, const SystemLayout& layout,
                                 const std::complex<double>* x);

// All figures finite: a degenerate system must not leave NaN in the results.
bool FiguresFinite(const LineFigures& f);

}  // namespace zelko
