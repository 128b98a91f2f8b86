#include "results/record_file.h"

#include <filesystem>
#include <fstream>

#include "results/record_format.h"
#include "support/file_write.h"

namespace zelko {

namespace {

bool EndsWith(const std::string& text, const std::string& tail) {
    if (text.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        char ch = text[text.size() - tail.size() + i];
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        if (ch != tail[i]) return false;
    }
    return true;
}

bool EmptyOrMissing(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec || size == 0;
}

}  // namespace

std::optional<RecordForm> RecordFormOf(const std::string& path) {
    if (EndsWith(path, ".csv")) return RecordForm::Csv;
    if (EndsWith(path, ".jsonl")) return RecordForm::JsonLines;
    return std::nullopt;
}

bool AppendRecord(const std::string& path, RecordForm form, const SolveRecord& record) {
    const bool header = form == RecordForm::Csv && EmptyOrMissing(path);
    const std::string text = (header ? CsvHeader() : std::string()) +
                             (form == RecordForm::Csv ? CsvRow(record) : JsonLine(record));
    return AppendToFile(path, text).empty();
}

bool CanAppendTo(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return false;
    std::ofstream file(path, std::ios::binary | std::ios::app);
    return static_cast<bool>(file);
}

}  // namespace zelko
