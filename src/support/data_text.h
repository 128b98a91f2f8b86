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

// The shortest digits that read back as exactly x, written as a person types
// a constant: without an exponent for 1e-6 <= |x| < 1e9 ("0.0002", "100"),
// with one beyond ("1e-08"); empty for an infinity or NaN. The float form
// gives a float's own digits, not those of its widened double: "0.018" for
// 0.018f, whose double is 0.017999999225...
std::string PlainRoundTripText(double x);
std::string PlainRoundTripFloatText(float x);

// x with `digits` significant digits, fixed or with an exponent as suits its
// size, trailing zeros dropped ("251.36", "1.3443e-11", "0"). Infinities and
// NaN give "inf", "-inf" and "nan".
std::string SignificantText(double x, int digits);

}  // namespace zelko
