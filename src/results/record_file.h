#pragma once
// The results file of the batch face: one record per completed solve,
// appended, so that several runs into one file make one table. Its form
// follows its name: ".csv" or ".jsonl".
#include <optional>
#include <string>

#include "results/solve_record.h"

namespace zelko {

enum class RecordForm { Csv, JsonLines };

// The form a file name asks for; none for any other extension.
std::optional<RecordForm> RecordFormOf(const std::string& path);

// Appends one record; a CSV file gets its header row first when it is new or
// empty. False when the file cannot be written.
bool AppendRecord(const std::string& path, RecordForm form, const SolveRecord& record);

// Creates the file when it does not exist, leaving an existing one as it
// is. False when it cannot be opened for appending.
bool CanAppendTo(const std::string& path);

}  // namespace zelko
