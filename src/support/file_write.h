#pragma once
// Writing a file so that no failure passes unseen: every byte and the final
// close are checked, and the caller is told why a write failed. A rewritten
// file is written beside its place and renamed over it, so that a failed
// rewrite leaves the earlier file whole; an appended file that cannot take
// the whole new text is cut back to its earlier end, keeping its earlier
// lines. A device or pipe named as the file is written in place (/dev/null
// takes anything), but nothing waits without end: a pipe that no program
// reads is refused as it is opened, and a write that waits for a pipe's
// reader gives up at a stop (support/stop_notice.h).
#include <functional>
#include <string>
#include <string_view>

namespace zelko {

enum class WriteMode {
    Replace,
    Append,
    // Appended by several runs at once (the batch face's results table): the
    // file is locked from its opening to Finish, so that each run sees the
    // others' records whole, and the write gate is not asked.
    SharedAppend,
};

// The reason given for a pipe that no program has open for reading.
inline constexpr const char* NoPipeReader = "no program is reading this pipe";

// One file being written. Nothing counts as written until Finish; a writer
// dropped unfinished leaves the file as it was before.
class FileWriter {
public:
    FileWriter(const std::string& path, WriteMode mode);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // A shared append found the file empty once it held it: new, or left
    // empty. False for a device or a pipe.
    bool StartedEmpty() const { return appendStart_ == 0; }
    // Writes every byte, or remembers why not; later writes then do nothing.
    void Write(std::string_view bytes);
    // Closes the file (and renames it into place); empty when all of it was
    // written, otherwise the reason ("No space left on device").
    std::string Finish();

private:
    void OpenToReplace(const std::string& path);
    void OpenToAppend(const std::string& path, bool shared);
    void OpenInPlace(const std::string& path, int flags);
    void HoldAgainstOtherRuns();
    void WaitForRoom();
    void Fail(int error);
    void FailWith(const std::string& why);
    void CutBack();
    void Discard();

    std::string path_;
    std::string temp_;  // the file beside, renamed over path_ at the end
    int fd_ = -1;
    long long appendStart_ = -1;  // an appended regular file's earlier size
    std::string failure_;
};

// Asked before a file is opened for writing, except for a shared append:
// why the file must not be written, or empty. The batch face holds through
// it every folder it writes into, so that two runs never mix their files.
using WriteGate = std::function<std::string(const std::string& path)>;

// Sets the gate for as long as it lives; none is set outside it.
class WriteGateScope {
public:
    explicit WriteGateScope(WriteGate gate);
    ~WriteGateScope();
    WriteGateScope(const WriteGateScope&) = delete;
    WriteGateScope& operator=(const WriteGateScope&) = delete;
};

// The whole file, written afresh; empty when written, otherwise why not.
std::string WriteWholeFile(const std::string& path, std::string_view bytes);
// The text added at the end of the file (created when missing); empty when
// written, otherwise why not.
std::string AppendToFile(const std::string& path, std::string_view bytes);
// Why text could not be appended to the file, found without creating or
// changing it: an existing file must open for appending, a new one's folder
// must take files. Empty when it could.
std::string AppendProblem(const std::string& path);

}  // namespace zelko
