#pragma once
// Stores that bypass the caches, for the two large write-only passes of a
// redraw: filling the 41 MB image and writing the view's picture. A normal
// store first reads the line it writes into (the image and the picture are
// far larger than the caches, so that read comes from memory and doubles
// the traffic). Elsewhere than on x86 these are ordinary stores.
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelko {

// Writes `value` to n elements from dst.
inline void StreamFill(std::uint32_t* dst, std::size_t n, std::uint32_t value) {
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i < n && (reinterpret_cast<std::uintptr_t>(dst + i) & 15) != 0; ++i) dst[i] = value;
    const __m128i v = _mm_set1_epi32(static_cast<int>(value));
    for (; i + 4 <= n; i += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i), v);
#endif
    for (; i < n; ++i) dst[i] = value;
}

// One 32-bit word to a 4-byte aligned address.
inline void StreamWord(std::uint8_t* dst, std::uint32_t word) {
#if defined(__SSE2__)
    _mm_stream_si32(reinterpret_cast<int*>(dst), static_cast<int>(word));
#else
    *reinterpret_cast<std::uint32_t*>(dst) = word;
#endif
}

// Makes the streamed stores visible to every thread before the caller goes on.
inline void StreamFence() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

}  // namespace zelko
