#pragma once
// Small helpers shared by the map tests.
#include <cstdint>

namespace zelko::test {

constexpr std::uint32_t Rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) + 256u * static_cast<std::uint32_t>(g) +
           65536u * static_cast<std::uint32_t>(b);
}

// Colours the standard table does not hold (green 1 and up are unused by it).
constexpr std::uint32_t Unknown(int k) {
    return Rgb(k % 256, 1 + k / 256, 77);
}

}  // namespace zelko::test
