#pragma once
// An index outside an array ends the operation under way: checked accesses
// throw RangeError, and the control layer's handler stops a running solve
// and ends the solve state without a message. Nothing past an array is touched.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace zelko {

class RangeError : public std::out_of_range {
public:
    explicit RangeError(const std::string& what) : std::out_of_range(what) {}
};

[[noreturn]] void ThrowRangeError(const char* array, std::ptrdiff_t index, std::size_t size);

// Checked element access for vectors and std::arrays.
template <class Array>
auto& At(Array& array, std::ptrdiff_t index, const char* name = "array") {
    if (index < 0 || static_cast<std::size_t>(index) >= array.size())
        ThrowRangeError(name, index, array.size());
    return array[static_cast<std::size_t>(index)];
}

}  // namespace zelko
