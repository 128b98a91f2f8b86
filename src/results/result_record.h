#pragma once
// The line constants per metre, filled by the two solvers; zero means not solved.

namespace zelko {

struct ResultRecord {
    double InductanceL = 0;    // H/m
    double ResistanceRs = 0;   // ohm/m
    double CValue = 0;         // F/m
    double GValue = 0;         // S/m
    double DielectricVF = 0;   // velocity factor of the dielectric alone
};

}  // namespace zelko
