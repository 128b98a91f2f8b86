#pragma once
// One batch run at a time in a folder: two runs writing the same result
// files would interleave their lines. A run holds its script's folder from
// its start, and every other folder it writes a file into from its first
// write there, to its end. The lock is an advisory lock on the folder itself,
// so a read-only folder can be locked too and nothing is left behind when
// the run ends, however it ends. A folder is known by its device and inode,
// so that a link or "../" does not pass it off as another.
#include <sys/types.h>

#include <mutex>
#include <string>
#include <vector>

namespace zelko {

class FolderLocks {
public:
    FolderLocks() = default;
    ~FolderLocks();
    FolderLocks(const FolderLocks&) = delete;
    FolderLocks& operator=(const FolderLocks&) = delete;

    // Takes the folder's lock without waiting, unless this run holds it
    // already. False when another run holds it. A folder that cannot be
    // opened to be locked is not busy: the run goes on, and its writes tell
    // what fails.
    bool Hold(const std::string& folder);
    // Why the file at `path` must not be written: the folder it lands in is
    // another run's. Empty when this run holds that folder now, and for a
    // device or a pipe, which lie in no run's folder (/dev/null serves every
    // run at once).
    std::string WriteProblem(const std::string& path);

private:
    struct Held {
        dev_t Device;
        ino_t Inode;
        int Fd;
    };
    bool Holds(dev_t device, ino_t inode) const;

    std::mutex mutex_;
    std::vector<Held> held_;
};

}  // namespace zelko
