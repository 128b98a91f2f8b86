#pragma once
// The batch face: runs a script file without any window, as "Run script"
// would, printing status lines and results to stdout and message boxes to
// stderr; after each solve a plain answer, and optionally one record per
// solve in a results file.
#include <optional>
#include <ostream>
#include <string>

namespace zelko {

class ImageCodec;

struct BatchOptions {
    std::string ScriptPath;
    std::optional<int> Threads;
    ImageCodec* Codec = nullptr;  // how map images are read; none reads no maps
    // Where each solve's record is appended: ".csv" or ".jsonl"; none writes no records.
    std::optional<std::string> ResultsPath = std::nullopt;
};

// Exit code: 0 when every line ran and every solve gave its result; 1 when a
// line failed (ErrorFlag, a stop signal among the causes) or a solve ended
// without its result; 2 when the script cannot be read (missing, no regular
// file, larger than 1 MB, more than 1000 lines), its folder is busy with
// another run, or the options are wrong (an unknown results-file form, a
// results file that cannot be written). A run refused with 2 writes nothing.
int RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace zelko
