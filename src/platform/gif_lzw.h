#pragma once
// How many pixels a GIF image's LZW-coded data yields, counted without
// producing them: each code stands for a string whose length alone is kept.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelko {

// The pixels coded by the data that starts at `at` in `bytes`: the minimum
// code size byte, then the chain of data blocks. Counting stops at the end
// code, at a code the table cannot hold yet, at the end of the chain or of
// the bytes, or once `enough` pixels are reached.
std::uint64_t LzwPixelCount(std::string_view bytes, std::size_t at, std::uint64_t enough);

}  // namespace zelko
