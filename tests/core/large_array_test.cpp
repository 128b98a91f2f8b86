#include "core/large_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

namespace zelko {
namespace {

// Blocks below and above the mapped size keep what is written into them,
// through growth (a copy into a new block) and shrinking.
TEST(LargeArray, HoldsItsValuesAcrossGrowthAndRelease) {
    for (std::size_t n : {std::size_t{10}, LargeBlockBytes / 8 - 1, 3 * LargeBlockBytes / 8 + 5}) {
        SCOPED_TRACE(n);
        LargeArray<double> v(n, 0.0);
        std::iota(v.begin(), v.end(), 1.0);
        v.resize(2 * n + 1, -1.0);
        for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(v[i], static_cast<double>(i + 1));
        EXPECT_EQ(v.back(), -1.0);
        LargeArray<double> copy = v;
        v.assign(1, 0.0);
        v.shrink_to_fit();
        EXPECT_EQ(copy[n - 1], static_cast<double>(n));
    }
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// A large block starts on a huge-page boundary, or the kernel could not back
// its first 2 MiB with one.
TEST(LargeArray, ALargeBlockIsAlignedForHugePages) {
    LargeArray<float> v(LargeBlockBytes, 0.0f);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v.data()) % (std::uintptr_t{2} << 20), 0u);
}
#endif

}  // namespace
}  // namespace zelko
