#pragma once
// The batch face: runs a script file without any window, as "Run script"
// would, printing status lines and results to stdout and message boxes to
// stderr.
#include <optional>
#include <ostream>
#include <string>

namespace zelko {

class ImageCodec;

struct BatchOptions {
    std::string ScriptPath;
    std::optional<int> Threads;
    ImageCodec* Codec = nullptr;  // how map images are read; none reads no maps
};

// Exit code: 0 when the script ended with ErrorFlag clear, 1 when it was set,
// 2 when the script cannot be read.
int RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace zelko
