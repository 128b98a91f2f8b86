#pragma once
// A fingerprint of a map's colours, so that a change that moves one pixel of
// a built map is seen.
#include <cstdint>
#include <vector>

namespace zelko::test {

// 64-bit FNV-1a over every colour, four bytes each with red (the low byte)
// first, in map order.
inline std::uint64_t MapHash(const std::vector<std::uint32_t>& colours) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::uint32_t colour : colours) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (colour >> shift) & 0xFFu;
            hash *= 0x100000001b3ull;
        }
    }
    return hash;
}

}  // namespace zelko::test
