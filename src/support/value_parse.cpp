#include "support/value_parse.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "support/number_text.h"
#include "support/units.h"

namespace zelko {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the run of digits at the start of text.
std::size_t DigitRun(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && IsDigit(text[n])) ++n;
    return n;
}

// The parts of a real in the usual notation, as found by SplitReal.
struct RealParts {
    std::string_view Integer;   // digits before the point
    std::string_view Fraction;  // digits after it
    long Exponent = 0;          // saturated well beyond any double's range
};

// Checks the notation. std::from_chars alone would accept "inf", "nan" and a
// number followed by other text, and would refuse a leading "+".
std::optional<RealParts> SplitReal(std::string_view text) {
    RealParts parts;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    parts.Integer = text.substr(0, DigitRun(text));
    text.remove_prefix(parts.Integer.size());
    if (!text.empty() && text[0] == '.') {
        text.remove_prefix(1);
        parts.Fraction = text.substr(0, DigitRun(text));
        text.remove_prefix(parts.Fraction.size());
    }
    if (parts.Integer.empty() && parts.Fraction.empty()) return std::nullopt;
    if (text.empty()) return parts;
    if (text[0] != 'e' && text[0] != 'E') return std::nullopt;
    text.remove_prefix(1);
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    const std::size_t digits = DigitRun(text);
    if (digits == 0 || digits != text.size()) return std::nullopt;
    for (char c : text) parts.Exponent = std::min(parts.Exponent * 10 + (c - '0'), 1000000L);
    if (negative) parts.Exponent = -parts.Exponent;
    return parts;
}

// Decimal order of magnitude of a number that is not zero: the position of its
// first significant digit relative to the point. Tells an overflow (positive)
// from an underflow when the conversion reports the value out of range.
long DecimalOrder(const RealParts& parts) {
    const std::size_t lead = parts.Integer.find_first_not_of('0');
    if (lead != std::string_view::npos)
        return static_cast<long>(parts.Integer.size() - lead) + parts.Exponent;
    const std::size_t zeros = parts.Fraction.find_first_not_of('0');
    if (zeros == std::string_view::npos) return 0;
    return parts.Exponent - static_cast<long>(zeros);
}

}  // namespace

std::optional<double> ParseReal(std::string_view text) {
    const std::optional<RealParts> parts = SplitReal(text);
    if (!parts) return std::nullopt;
    const bool negative = text[0] == '-';
    if (text[0] == '+') text.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        if (DecimalOrder(*parts) > 0) return std::nullopt;
        return negative ? -0.0 : 0.0;
    }
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> ParseInteger(std::string_view text) {
    // from_chars takes a "-" but not a "+"; either way only digits may follow.
    const bool hasSign = !text.empty() && (text[0] == '+' || text[0] == '-');
    const std::string_view digits = hasSign ? text.substr(1) : text;
    if (digits.empty() || DigitRun(digits) != digits.size()) return std::nullopt;
    if (text[0] == '+') text.remove_prefix(1);
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

double GaugeToDiameter(double gauge) { return Pow10(-0.05036 * gauge - 0.48831); }

namespace {

// Value in inches of `number` given in the unit word; -1 for an unknown word.
double InchesOf(double number, const std::string& unit) {
    if (unit.empty() || unit == "IN") return number;
    if (unit == "M") return number * 100 / 2.54;
    if (unit == "CM") return number / 2.54;
    if (unit == "MM") return number / 25.4;
    if (unit == "AWG") return GaugeToDiameter(number);
    return -1;
}

char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool IsLengthUnitWord(std::string_view word) {
    if (word.empty() || word.size() > 3) return false;
    std::string unit;
    for (char c : word) unit += Capital(c);
    // The words InchesOf knows, the empty one (inches by default) aside.
    return unit == "IN" || unit == "M" || unit == "CM" || unit == "MM" || unit == "AWG";
}

LengthReading ParseLength(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (c != ' ') compact += c;

    // The unit word is the whole run of non-digits at the end ("2." has the
    // unit word "."), so a number never ends in a point or an exponent mark.
    std::size_t numberEnd = compact.size();
    while (numberEnd > 0 && !IsDigit(compact[numberEnd - 1])) --numberEnd;
    LengthReading reading;
    const std::size_t unitEnd = std::min(compact.size(), numberEnd + UnitWordCapacity);
    for (std::size_t i = numberEnd; i < unitEnd; ++i) reading.UnitText += Capital(compact[i]);

    const std::string_view numberText = std::string_view(compact).substr(0, numberEnd);
    const double number = ParseReal(numberText).value_or(-1.0);
    reading.NumberText = std::string(numberText.substr(0, LengthNumberCapacity));
    reading.Metres = InchesOf(number, reading.UnitText) * MetresPerInch;
    return reading;
}

}  // namespace zelko
