/*
 * Turns the solved unknowns into line figures. Pixel currents are summed per driven group. Each
 * side of the line takes its group's voltage and current, or falls back to ground, and the
 * impedance between the two sides gives Rs and L.
 */
#include "current/line_figures.h"

#include <cmath>

namespace zelko {

namespace {

using Complex = std::complex<double>;

struct GroupSums {
    Complex Plus, Minus, Ground;
};

GroupSums SumCurrents(const MapGrid& map, const SystemLayout& layout, const Complex* x) {
    GroupSums sums;
    // The first layout.Pixels unknowns are pixel currents in conductor-list order, so x[s] and
    // CondCode[s] describe the same pixel; pixels of any other code add to no group.
    for (int s = layout.Pixels - 1; s >= 0; --s) {
        const std::int8_t code = map.CondCode[static_cast<std::size_t>(s)];
        if (code == PixPlus)
            sums.Plus += x[s];
        else if (code == PixMinus)
            sums.Minus += x[s];
        else if (code == PixGround)
            sums.Ground += x[s];
    }
    return sums;
}

}  // namespace

Complex LoopCurrent(const MapGrid& map, const SystemLayout& layout, const Complex* x) {
    const GroupSums sums = SumCurrents(map, layout, x);
    const Complex ia = layout.ColPlus >= 0 ? sums.Plus : sums.Ground;
    const Complex ib = layout.ColMinus >= 0 ? sums.Minus : sums.Ground;
    return (ia - ib) / 2.0;
}

LineFigures ComputeLineFigures(const MapGrid& map, const SystemLayout& layout,
                               const std::complex<double>* x, double omega) {
    const GroupSums sums = SumCurrents(map, layout, x);
    const Complex sumPlus = sums.Plus, sumMinus = sums.Minus, sumGround = sums.Ground;
    // Without a ground column, the ground voltage is taken as 0.
    const Complex ground = layout.ColGround >= 0 ? x[layout.ColGround] : Complex();
    const bool hasPlus = layout.ColPlus >= 0;
    const bool hasMinus = layout.ColMinus >= 0;
    const Complex va = hasPlus ? x[layout.ColPlus] : ground;
    const Complex ia = hasPlus ? sumPlus : sumGround;
    const Complex vb = hasMinus ? x[layout.ColMinus] : ground;
    const Complex ib = hasMinus ? sumMinus : sumGround;
    // For example, Va = 1, Vb = -1, Ia = 2 and Ib = -2 give a loop current of 2 and Z = 1, so Rs =
    // 1 and L = 0.
    const Complex z = (va - vb) / ((ia - ib) / 2.0);

    LineFigures f;
    f.ResistanceRs = z.real();
    f.InductanceL = z.imag() / omega;
    f.HasPlus = hasPlus;
    if (hasPlus) {
        f.PlusVoltError = std::abs(x[layout.ColPlus]) - 1;
        // A zero plus current makes this non-finite, which FiguresFinite then reports.
        f.GroundReturn = std::abs(sumGround) / std::abs(sumPlus);
    }
    return f;
}

bool FiguresFinite(const LineFigures& f) {
    return std::isfinite(f.InductanceL) && std::isfinite(f.ResistanceRs) &&
           std::isfinite(f.PlusVoltError) && std::isfinite(f.GroundReturn);
}

}  // namespace zelko
