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
// empty. Runs appending to one file at once take turns: each holds the file
// from its look at the file's size to the end of its record, so that the
// header is written once and no record is cut by another. False when the
// file cannot be written.
bool AppendRecord(const std::string& path, RecordForm form, const SolveRecord& record);

// Whether records could be appended: an existing file opens for appending,
// a new one's folder takes files. Nothing is created; the first record
// creates the file.
bool CanAppendTo(const std::string& path);

}  // namespace zelko
