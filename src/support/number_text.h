#pragma once
// Number-to-text and small math helpers. Result files, the log and the labels
// are built from these texts, so their exact output is part of those formats.
// Every text is made without the C or C++ locale: the decimal point is always
// "." whatever locale the desktop face has set.
#include <string>

namespace zelko {

// n in decimal, "-" for negatives, no padding.
std::string IntText(long long n);
// n right-aligned with spaces to at least `width` characters.
std::string IntTextWidth(long long n, int width);
// As IntTextWidth, then every space but one in the last position becomes "0"
// (7 with width 2 gives "07"); at most 16 characters.
std::string IntTextZero(long long n, int width);

// x rounded to `decimals` decimals, right-aligned with spaces to at least
// `width` characters. The digits are the correctly rounded decimal expansion
// of the binary value (an exact tie goes to the even digit). A value whose
// rounded text is all zeros is written without "-".
std::string FixedText(double x, int width, int decimals);

// Shortest useful text of x: fixed with up to 8 decimals for 0.001 <= |x| < 1e8,
// otherwise a trimmed mantissa and a short exponent ("2.5e9", "1e-4").
// Infinities and NaN give "********".
std::string CompactText(double x);

// One hexadecimal digit (0-9, A-F) of the low 4 bits.
std::string HexDigit(int value);
// Two hexadecimal digits of the low byte.
std::string HexByte(int value);

// Angle of the point (x, y) in radians. Unlike std::atan2 the negative x axis
// is -pi whatever the sign of a zero y, and x = 0 gives +pi/2 for y = 0.
double ArcTan2(double y, double x);
// 10 to the power x, computed as exp(x * ln 10).
double Pow10(double x);

}  // namespace zelko
