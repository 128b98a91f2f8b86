/*
 * Rescales the number at the front of a pixel-width text by the ratio of two rescale percentages,
 * keeping whatever follows its last digit. The quotient is printed with ten decimals, raised by
 * one unit when it ends in 9, then stripped of trailing zeros.
 */
#include "display/pixel_width_text.h"

#include <algorithm>
#include <optional>

#include "support/number_text.h"
#include "support/value_parse.h"

namespace zelko {

namespace {

// Adds one unit of the last decimal place to a fixed-point text, so that
// 0.0999999999 (a division that fell just short) reads 0.1000000000.
std::string AddLastUnit(std::string text) {
    for (std::size_t i = text.size(); i-- > 0;) {
        char& c = text[i];
        if (c == '.') continue;
        // A sign sits ahead of the carried digits, so the new 1 goes after it: -9.9 becomes -10.0.
        if (c < '0' || c > '9') return text.substr(0, i + 1) + "1" + text.substr(i + 1);
        if (c != '9') {
            ++c;
            return text;
        }
        c = '0';
    }
    return "1" + text;
}

std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string AdjustPixelWidthText(const std::string& text, int oldIndex, int newIndex) {
    const auto lastDigit = text.find_last_of("0123456789");
    if (lastDigit == std::string::npos) return text;
    if (oldIndex < 0 || newIndex < 0 || oldIndex > 3 || newIndex > 3) return text;
    const std::optional<double> number = ParseReal(TrimBlanks(text.substr(0, lastDigit + 1)));
    if (!number) return text;
    // Example: 3 from 50 % (index 0) to 300 % (index 3) gives 3 × 50 / 300 = 0.5.
    const double v = *number * RescalePercent[static_cast<std::size_t>(oldIndex)] /
                     RescalePercent[static_cast<std::size_t>(newIndex)];
    std::string digits = TrimBlanks(FixedText(v, 12, 10));
    // A trailing 9 means the division fell just short; adding one unit lets the zeros be trimmed.
    if (!digits.empty() && digits.back() == '9') digits = AddLastUnit(digits);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return digits + text.substr(lastDigit + 1);
}

}  // namespace zelko
