#pragma once
// Numbers written for other programs to read (the results file) and for a
// person to read at a glance (the answer block). Both are made without the C
// or C++ locale, so the decimal point is always ".".
#include <string>

namespace zelko {

// The shortest text that reads back as exactly x ("1.3443e-11", "0.25",
// "50"); empty for an infinity or NaN, which a data file cannot carry as a
// number.
std::string RoundTripText(double x);

// x with `digits` significant digits, fixed or with an exponent as suits its
// size, trailing zeros dropped ("251.36", "1.3443e-11", "0"). Infinities and
// NaN give "inf", "-inf" and "nan".
std::string SignificantText(double x, int digits);

}  // namespace zelko
