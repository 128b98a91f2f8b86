#pragma once
// Writing a file so that no failure passes unseen: every byte and the final
// close are checked, and the caller is told why a write failed. A rewritten
// file is written beside its place and renamed over it, so that a failed
// rewrite leaves the earlier file whole; an appended file that cannot take
// the whole new text is cut back to its earlier end, keeping its earlier
// lines. A device or pipe named as the file is written in place.
#include <string>
#include <string_view>

namespace zelko {

enum class WriteMode { Replace, Append };

// One file being written. Nothing counts as written until Finish; a writer
// dropped unfinished leaves the file as it was before.
class FileWriter {
public:
    FileWriter(const std::string& path, WriteMode mode);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Writes every byte, or remembers why not; later writes then do nothing.
    void Write(std::string_view bytes);
    // Closes the file (and renames it into place); empty when all of it was
    // written, otherwise the reason ("No space left on device").
    std::string Finish();

private:
    void Fail(int error);
    void Discard();

    std::string path_;
    std::string temp_;         // the file beside, renamed over path_ at the end
    int fd_ = -1;
    long long appendStart_ = -1;  // an appended regular file's earlier size
    std::string failure_;
};

// The whole file, written afresh; empty when written, otherwise why not.
std::string WriteWholeFile(const std::string& path, std::string_view bytes);
// The text added at the end of the file (created when missing); empty when
// written, otherwise why not.
std::string AppendToFile(const std::string& path, std::string_view bytes);

}  // namespace zelko
