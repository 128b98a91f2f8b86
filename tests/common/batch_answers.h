#pragma once
// Runs a script through the batch face and reads back its answer blocks.
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/batch_face.h"
#include "common/temp_folder.h"
#include "platform/qt_image_codec.h"

namespace zelko::test {

struct ScriptRun {
    int Code;
    std::string Out;
    std::string Err;
};

// The script is written as job.txt in `folder`; records go to `results`
// when it is given.
inline ScriptRun RunScript(const TempFolder& folder, const std::string& text,
                           std::optional<std::string> results = std::nullopt) {
    QtImageCodec codec;
    std::ostringstream out, err;
    const int code = RunBatch({folder.Write("job.txt", text), 1, &codec, results}, out, err);
    return {code, out.str(), err.str()};
}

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
