/*
 * Multiplies a double by a power of ten by moving the exponent in its shortest scientific text and
 * reading that text back.
 */
#include "support/decimal_shift.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace zelko {

namespace {
// Enough for the shortest scientific text of any double and a moved exponent.
constexpr std::size_t ShiftBuffer = 48;
}  // namespace

double DecimalShift(double x, int decades) {
    if (decades == 0 || x == 0 || !std::isfinite(x)) return x;
    std::array<char, ShiftBuffer> buffer{};
    char* const end = buffer.data() + buffer.size();
    // The shortest scientific text: "2.4e+00", "1e-06".
    const auto written = std::to_chars(buffer.data(), end, x, std::chars_format::scientific);
    std::string text(buffer.data(), written.ptr);
    const std::size_t mark = text.find('e');
    const char* digits = text.data() + mark + 1;
    // from_chars takes no leading plus sign, so it is skipped before the exponent is read.
    if (*digits == '+') ++digits;
    int exponent = 0;
    std::from_chars(digits, text.data() + text.size(), exponent);
    text.resize(mark + 1);
    // For x = 1 and decades = 9, "1e+00" becomes "1e9", which reads back as exactly 1e9.
    text += std::to_string(exponent + decades);

    double shifted = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), shifted,
                                      std::chars_format::scientific);
    // An exponent beyond a double's range fails the read; the plain product then gives an infinity
    // or zero.
    if (read.ec != std::errc()) return x * std::pow(10.0, decades);
    return shifted;
}

}  // namespace zelko
