#pragma once
// The line constants per metre, filled by the two solvers; zero means not solved.
#include <cstdint>
#include <string>

#include "results/line_parameters.h"

namespace zelko {

struct ResultRecord {
    // Current solve.
    double InductanceL = 0;    // H/m
    double ResistanceRs = 0;   // ohm/m
    double PlusVoltError = 0;  // |solved voltage of the +1 V group - 1|
    double GroundReturn = 0;   // share of the +1 V current returning through 0 V conductors
    int LrsSeconds = 0;
    bool RsWarning = false;  // the surface model met a case it handles poorly

    // Electrostatic solve.
    double CValue = 0;     // F/m
    double CAirValue = 0;  // F/m, C with every dielectric taken as vacuum
    double GValue = 0;     // S/m
    double Vo = 0;         // common offset of the driven conductors
    double QDif = 0;       // charge imbalance, per cent
    double FarReturn = 0;  // share of the +1 V charge whose field ends on the far boundary
    int CgpSeconds = 0;
    std::uint64_t CgpBytes = 0;  // memory the solve's grids and buffers held

    double DielectricVF = 0;  // velocity factor of the dielectric alone

    // A pair's even drive (both signal conductors at +1 V), solved after the
    // map as drawn: the same constants, zero where not solved.
    struct Drive {
        double L = 0, Rs = 0, C = 0, CAir = 0, Gp = 0;
    } EvenDrive;

    std::string LastSummary;  // one-line summary of the latest solve
};

// The velocity factor of a record that holds both L and C: from C and C_air
// when the vacuum solve gave C_air (one grid, its errors cancel), else from
// L C.
inline double LineVf(const ResultRecord& r) {
    return r.CAirValue > 0 ? VfFromC(r.CValue, r.CAirValue) : VfFromBoth(r.InductanceL, r.CValue);
}

}  // namespace zelko
