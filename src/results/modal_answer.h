#pragma once
// The two modes of a coupled pair: two signal conductors over a common
// ground. The solvers are told one drive at a time:
//
//   odd drive   the conductors at +1 V and -1 V (the map as drawn). The
//               figures are those between the two conductors: L and Rs of
//               the loop, C = Q / 2 V. Per conductor they are
//               Lo = L / 2, Ro = Rs / 2, Co = 2 C, Go = 2 Gp.
//   even drive  both conductors at +1 V against ground. The figures are
//               those of the two in parallel: Le = 2 L, Re = 2 Rs,
//               Ce = C / 2, Ge = Gp / 2.
//
// So Zodd = Zo(odd drive) / 2 and Zeven = 2 Zo(even drive); the
// differential impedance Zdiff = 2 Zodd is the odd drive's own Zo and the
// common-mode impedance Zcomm = Zeven / 2 the even drive's. eps_eff and the
// loss in dB/m of a mode are those of its drive: the factors cancel.
//
// The per-metre matrices of a symmetric pair follow from the modes:
// X11 = (Xe + Xo) / 2 and X12 = (Xe - Xo) / 2 for X = C, G, L, R, the
// capacitance matrix in Maxwell's form (C12 is negative). For a pair that
// is not symmetric they are the matrices of the symmetric pair with the
// same two drives.
#include <optional>

#include "results/line_answer.h"

namespace zelko {

struct PairMatrix {
    double Self = 0;    // X11 = X22
    double Mutual = 0;  // X12 = X21
};

struct ModalAnswer {
    LineAnswer Odd;                                   // the odd drive's answer: Zo = Zdiff
    LineAnswer Even;                                  // the even drive's answer: Zo = Zcomm
    std::optional<double> Zodd, Zeven, Zdiff, Zcomm;  // ohm
    std::optional<PairMatrix> C;                      // F/m
    std::optional<PairMatrix> G;                      // S/m
    std::optional<PairMatrix> L;                      // H/m
    std::optional<PairMatrix> R;                      // ohm/m
};

ModalAnswer ModalAnswerOf(const LineHalves& oddDrive, const LineHalves& evenDrive);

}  // namespace zelko
