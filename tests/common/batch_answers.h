#pragma once
// Runs a script through the batch face; common/answer_blocks.h reads back
// its answer blocks.
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/batch_face.h"
#include "common/answer_blocks.h"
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

}  // namespace zelko::test
