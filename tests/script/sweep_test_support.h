#pragma once
// What the tests of the fixed sweeps and the goal searches share: a script
// that sets up a small map, and the values of a comma-separated result file.
#include <optional>
#include <string>
#include <vector>

#include "support/value_parse.h"

namespace zelko::test {

// The fields of a one-line result file, each read as a real (nothing for a
// field that is not one).
inline std::vector<std::optional<double>> CommaValues(const std::string& text) {
    std::vector<std::optional<double>> values;
    if (text.empty()) return values;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        std::string field =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        field.erase(0, field.find_first_not_of(' '));
        values.push_back(ParseReal(field));
        if (comma == std::string::npos) return values;
        start = comma + 1;
    }
}

// Lines ended by CR LF.
inline int CrLfLines(const std::string& text) {
    int n = 0;
    for (std::size_t i = text.find("\r\n"); i != std::string::npos; i = text.find("\r\n", i + 2))
        ++n;
    return n;
}

}  // namespace zelko::test
