#include "support/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <system_error>

namespace zelko {

namespace {

constexpr double Ln10 = 2.30258509299405;

// Room for any long long, or the integer part of any finite double.
constexpr std::size_t IntegerRoom = 320;

std::string PadLeft(std::string text, int width) {
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

bool HasNonZeroDigit(const std::string& text) {
    for (char c : text)
        if (c >= '1' && c <= '9') return true;
    return false;
}

// A rounded zero ("-0.000") is written as zero: a sign on it would only tell
// that something tiny and negative was rounded away.
void DropSignOfZero(std::string& text) {
    if (!text.empty() && text.front() == '-' && !HasNonZeroDigit(text)) text.erase(0, 1);
}

// to_chars into a buffer of the given size; the buffer is always big enough
// because callers size it from the format.
template <class... Format>
std::string ToChars(std::size_t room, Format... format) {
    std::string text(room, '\0');
    auto result = std::to_chars(text.data(), text.data() + text.size(), format...);
    text.resize(result.ec == std::errc() ? static_cast<std::size_t>(result.ptr - text.data()) : 0);
    return text;
}

// Mantissa clean-up shared by both forms of CompactText: no "+", no padding,
// no leading or trailing zeros, no dangling point, at most 9 characters.
std::string TrimMantissa(std::string text) {
    if (!text.empty() && text.front() == '+') text.erase(0, 1);
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    text.erase(0, std::min(text.find_first_not_of('0'), text.size()));
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text.empty()) text.push_back('0');
    if (text.size() > 9) text.resize(9);
    return text;
}

// Exponent suffix of the scientific form: "e", a "-" for negative exponents,
// the digits without leading zeros ("e9", "e-4", "e0").
std::string ExponentSuffix(int exponent) {
    std::string suffix = "e";
    if (exponent < 0) suffix += '-';
    suffix += IntText(std::abs(exponent));
    return suffix;
}

}  // namespace

std::string IntText(long long n) {
    return ToChars(24, n);
}

std::string IntTextWidth(long long n, int width) {
    return PadLeft(IntText(n), width);
}

std::string IntTextZero(long long n, int width) {
    std::string text = IntTextWidth(n, width);
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == ' ') text[i] = '0';
    if (text.size() > 16) text.resize(16);
    return text;
}

std::string FixedText(double x, int width, int decimals) {
    if (decimals < 0) decimals = 0;
    std::string text = ToChars(IntegerRoom + static_cast<std::size_t>(decimals), x,
                               std::chars_format::fixed, decimals);
    DropSignOfZero(text);
    return PadLeft(std::move(text), width);
}

std::string CompactText(double x) {
    const double magnitude = std::fabs(x);
    if (magnitude >= 0.001 && magnitude < 1e8) return TrimMantissa(FixedText(x, 17, 8));
    // Scientific form: one digit, the point, six digits, then the exponent.
    // Infinities and NaN have no exponent to split off and show as stars.
    if (!std::isfinite(x)) return "********";
    std::string text = ToChars(32, x, std::chars_format::scientific, 6);
    const std::size_t e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    text.resize(e);
    DropSignOfZero(text);
    const std::string mantissa = TrimMantissa(std::move(text));
    if (mantissa == "0") return mantissa;
    return mantissa + ExponentSuffix(exponent);
}

std::string HexDigit(int value) {
    return std::string(1, "0123456789ABCDEF"[value & 15]);
}

std::string HexByte(int value) {
    return HexDigit(value >> 4) + HexDigit(value);
}

double ArcTan2(double y, double x) {
    constexpr double Pi = std::numbers::pi;
    if (x == 0) return y < 0 ? -Pi / 2 : Pi / 2;
    const double angle = std::atan(y / x);
    if (x > 0) return angle;
    return y > 0 ? angle + Pi : angle - Pi;
}

double Pow10(double x) {
    return std::exp(x * Ln10);
}

}  // namespace zelko
