#include "support/value_parse.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

#include "support/decimal_shift.h"
#include "support/number_text.h"
#include "support/units.h"

namespace zelko {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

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
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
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

double GaugeToDiameter(double gauge) {
    return Pow10(-0.05036 * gauge - 0.48831);
}

namespace {

// A unit word in capitals and its size as a fraction Multiplier / Divisor of
// an inch, kept as the division the older units always made so that their
// lengths stay bit for bit what they were.
struct LengthUnit {
    std::string_view Word;
    double Multiplier;
    double Divisor;
};

constexpr std::array<LengthUnit, 8> LengthUnits{{
    {"IN", 1, 1},
    {"MIL", 1, 1000},
    {"MILS", 1, 1000},
    {"THOU", 1, 1000},
    {"UM", 1, 25400},
    {"MM", 1, 25.4},
    {"CM", 1, 2.54},
    {"M", 100, 2.54},
}};

constexpr std::string_view GaugeWord = "AWG";

const LengthUnit* LengthUnitOf(std::string_view word) {
    for (const LengthUnit& unit : LengthUnits)
        if (unit.Word == word) return &unit;
    return nullptr;
}

// Value in inches of `number` given in the unit word (capitals); nothing for
// a word no length takes. No word at all is inches.
std::optional<double> InchesOf(double number, std::string_view word) {
    if (word.empty()) return number;
    if (word == GaugeWord) return GaugeToDiameter(number);
    if (const LengthUnit* unit = LengthUnitOf(word))
        return number * unit->Multiplier / unit->Divisor;
    return std::nullopt;
}

char Capital(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The micro sign as typed: U+00B5, or the Greek small mu U+03BC that some
// keyboards give for it, both in UTF-8.
constexpr std::string_view MicroSign = "\xC2\xB5";
constexpr std::string_view GreekMu = "\xCE\xBC";

// A unit word as compared: capitals, with a leading micro sign read as "U",
// so that "µm", "μm" and "um" are one word.
std::string ComparedUnit(std::string_view typed) {
    std::string word;
    if (typed.substr(0, MicroSign.size()) == MicroSign ||
        typed.substr(0, GreekMu.size()) == GreekMu) {
        word += 'U';
        typed.remove_prefix(MicroSign.size());
    }
    for (char c : typed) word += Capital(c);
    return word;
}

// A typed value split into its number and the unit word after it: spaces
// removed anywhere, the unit word is the whole run of non-digits at the end
// ("2." has the unit word "."), so a number never ends in a point or an
// exponent mark.
struct ValueParts {
    std::string Number;
    std::string Unit;
};

ValueParts SplitUnit(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (c != ' ') compact += c;
    std::size_t numberEnd = compact.size();
    while (numberEnd > 0 && !IsDigit(compact[numberEnd - 1])) --numberEnd;
    return {compact.substr(0, numberEnd), compact.substr(numberEnd)};
}

// Decimal places from MHz to the frequency unit word (capitals); nothing for
// a word no frequency takes. No word at all is MHz.
std::optional<int> MegahertzPlaces(std::string_view word) {
    if (word.empty() || word == "MHZ") return 0;
    if (word == "HZ") return -6;
    if (word == "KHZ") return -3;
    if (word == "GHZ") return 3;
    return std::nullopt;
}

}  // namespace

bool IsLengthUnitWord(std::string_view word) {
    if (word.empty()) return false;
    const std::string unit = ComparedUnit(word);
    return unit == GaugeWord || LengthUnitOf(unit) != nullptr;
}

LengthReading ParseLength(std::string_view text) {
    const ValueParts parts = SplitUnit(text);
    LengthReading reading;
    const std::string unit = ComparedUnit(parts.Unit);
    reading.UnitText = unit.substr(0, UnitWordCapacity);
    reading.TypedUnit = parts.Unit;
    reading.NumberText = parts.Number.substr(0, LengthNumberCapacity);
    const std::optional<double> parsed = ParseReal(parts.Number);
    reading.NumberRead = parsed.has_value();
    const std::optional<double> inches = InchesOf(parsed.value_or(-1.0), unit);
    reading.UnitKnown = inches.has_value();
    reading.Metres = inches.value_or(-1.0) * MetresPerInch;
    return reading;
}

bool IsFrequencyUnitWord(std::string_view word) {
    return !word.empty() && MegahertzPlaces(ComparedUnit(word)).has_value();
}

FrequencyReading ParseFrequency(std::string_view text) {
    const ValueParts parts = SplitUnit(text);
    FrequencyReading reading;
    reading.NumberText = parts.Number;
    reading.TypedUnit = parts.Unit;
    const std::optional<int> places = MegahertzPlaces(ComparedUnit(parts.Unit));
    reading.UnitKnown = places.has_value();
    const std::optional<double> number = ParseReal(parts.Number);
    if (places && number) reading.MHz = DecimalShift(*number, *places);
    return reading;
}

}  // namespace zelko
