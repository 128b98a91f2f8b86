#pragma once
// The reasons an operation or a script line stops, worded alike wherever
// they arise; the batch face quotes them after "script stopped at line N".
#include <string>

namespace zelko::reason {

inline constexpr const char* UnknownKeyword = "unknown keyword";
inline constexpr const char* OutOfRange = "value out of range";
inline constexpr const char* MissingValue = "missing value";
inline constexpr const char* NotANumber = "not a number";
// Words after all that a line takes; the first of them follows the reason.
inline constexpr const char* UnexpectedText = "unexpected text after the value";
inline constexpr const char* NoSolveResult = "the solve gave no result";

// A file that could not be written or deleted, and why ("No space left on device").
inline std::string CannotWrite(const std::string& path, const std::string& why) {
    return "cannot write " + path + ": " + why;
}
inline std::string CannotDelete(const std::string& path, const std::string& why) {
    return "cannot delete " + path + ": " + why;
}

}  // namespace zelko::reason
