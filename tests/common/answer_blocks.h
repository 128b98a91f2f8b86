#pragma once
// The answer blocks the batch face prints after each solve, read back.
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zelko::test {

// One answer block: its heading and the value of each "name = value" line.
struct Answer {
    std::string Heading;
    std::vector<std::pair<std::string, std::string>> Lines;
    std::optional<double> Number(const std::string& name) const {
        for (const auto& [n, v] : Lines)
            if (n == name) return std::stod(v);
        return std::nullopt;
    }
};

// The answer blocks of a run, in order.
inline std::vector<Answer> AnswersOf(const std::string& out) {
    std::vector<Answer> answers;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Answer", 0) == 0) {
            answers.push_back({line, {}});
        } else if (!answers.empty() && line.rfind("  ", 0) == 0 &&
                   line.find(" = ") != std::string::npos) {
            const std::size_t eq = line.find(" = ");
            std::string name = line.substr(2, eq - 2);
            name.erase(name.find_last_not_of(' ') + 1);
            answers.back().Lines.emplace_back(name, line.substr(eq + 3));
        }
    }
    return answers;
}

}  // namespace zelko::test
