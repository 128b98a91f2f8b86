#include "app/solved_frequency.h"

#include "core/constants.h"
#include "support/data_text.h"
#include "support/decimal_shift.h"
#include "support/value_parse.h"

namespace zelko {

namespace {

// Significant digits that recover a typed frequency from the angular one.
constexpr int OmegaDigits = 15;

}  // namespace

// Hz from MHz by moving the decimal point: 1000 MHz times 1e6 in binary is
// 1000000000.0000001, not the 1e9 the user asked for.
double HertzOf(double mhz) {
    return DecimalShift(mhz, 6);
}

// The frequency in MHz the current solve ran at: the panel's, as typed, when
// the angular frequency was made from it; otherwise read back from the
// angular frequency to 15 digits, which undoes the rounding of the product
// and of the division for any frequency typed with fewer.
double SolvedMHz(const Program& prog) {
    const double mhz = prog.Values.FrequencyMHz;
    if (mhz * TwoPiMega == prog.Omega) return mhz;
    const double readBack = prog.Omega / TwoPiMega;
    return ParseReal(SignificantText(readBack, OmegaDigits)).value_or(readBack);
}

}  // namespace zelko
