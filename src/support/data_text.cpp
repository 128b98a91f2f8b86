#include "support/data_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace zelko {

namespace {
// Enough for any double in shortest or general form with up to 17 digits.
constexpr std::size_t NumberBuffer = 40;
// Without an exponent inside this range a constant is still short to read.
constexpr double PlainFrom = 1e-6;
constexpr double PlainBelow = 1e9;

template <class Real>
std::string PlainText(Real x) {
    if (!std::isfinite(x)) return {};
    std::array<char, NumberBuffer> buffer{};
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    const double size = std::fabs(static_cast<double>(x));
    const bool plain = size == 0 || (size >= PlainFrom && size < PlainBelow);
    const auto result = plain ? std::to_chars(first, last, x, std::chars_format::fixed)
                              : std::to_chars(first, last, x);
    return std::string(first, result.ptr);
}

}  // namespace

std::string PlainRoundTripText(double x) {
    return PlainText(x);
}

std::string PlainRoundTripFloatText(float x) {
    return PlainText(x);
}

std::string RoundTripText(double x) {
    if (!std::isfinite(x)) return {};
    std::array<char, NumberBuffer> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x);
    return std::string(buffer.data(), result.ptr);
}

std::string SignificantText(double x, int digits) {
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
    if (x == 0) return "0";  // no "-0" for a value that rounded to nothing
    std::array<char, NumberBuffer> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                      std::chars_format::general, digits);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace zelko
