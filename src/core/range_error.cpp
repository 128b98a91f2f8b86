/*
 * Builds the RangeError text: array name, bad index and valid range, as "v[5] outside 0..3".
 */
#include "core/range_error.h"

namespace zelko {

void ThrowRangeError(const char* array, std::ptrdiff_t index, std::size_t size) {
    throw RangeError(std::string("Range check error: ") + array + "[" + std::to_string(index) +
                     "] outside 0.." + std::to_string(static_cast<long long>(size) - 1));
}

}  // namespace zelko
