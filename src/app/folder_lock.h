#pragma once
// One batch run at a time in a program folder: two runs writing the same
// result files would interleave their lines. The lock is an advisory lock on
// the folder itself, so a read-only folder can be locked too and nothing is
// left behind when the run ends, however it ends.
#include <string>

namespace zelko {

class FolderLock {
public:
    // Takes the lock without waiting.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Another run holds the folder. A folder that cannot be opened to be
    // locked is not busy: the run goes on, and its writes tell what fails.
    bool Busy() const { return busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};

}  // namespace zelko
