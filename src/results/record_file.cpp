/*
 * Appends solve records to a results file whose form is chosen from the ending of its name.
 * AppendRecord opens the file for shared appending, writes the CSV header only when the file
 * started empty, then writes the row or JSON line.
 */
#include "results/record_file.h"

#include "results/record_format.h"
#include "support/file_write.h"

namespace zelko {

namespace {

// Only the text's capitals are folded, so tail must be lowercase: "RUN.CSV" matches ".csv".
bool EndsWith(const std::string& text, const std::string& tail) {
    if (text.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        char ch = text[text.size() - tail.size() + i];
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        if (ch != tail[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<RecordForm> RecordFormOf(const std::string& path) {
    if (EndsWith(path, ".csv")) return RecordForm::Csv;
    if (EndsWith(path, ".jsonl")) return RecordForm::JsonLines;
    return std::nullopt;
}

bool AppendRecord(const std::string& path, RecordForm form, const SolveRecord& record) {
    FileWriter file(path, WriteMode::SharedAppend);
    // The file is held from here: its size is the size the record lands after.
    if (form == RecordForm::Csv && file.StartedEmpty()) file.Write(CsvHeader());
    file.Write(form == RecordForm::Csv ? CsvRow(record) : JsonLine(record));
    // Success is Finish returning an empty problem text.
    return file.Finish().empty();
}

bool CanAppendTo(const std::string& path) {
    return AppendProblem(path).empty();
}

}  // namespace zelko
