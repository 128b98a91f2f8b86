#pragma once
// How either half of map analysis ends: the map is accepted, or refused with
// the message that tells the user why no solve can run on it.
#include <string>
#include <utility>

namespace zelko {

struct [[nodiscard]] AnalysisOutcome {
    bool Accepted = true;
    std::string Message;  // for a refused map: the box text and its caption
    std::string Caption;
};

// A refusal of the solve, as both halves of the analysis word it.
inline AnalysisOutcome RefusedMap(std::string message) {
    return AnalysisOutcome{false, std::move(message), "Solve"};
}

}  // namespace zelko
