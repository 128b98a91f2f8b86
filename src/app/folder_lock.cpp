#include "app/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace zelko {

namespace {

// The folder part of a path, "." for a bare name.
std::string FolderPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return path.substr(0, slash + 1);
}

// The folder a path names, links and "../" resolved, with a trailing "/";
// empty when it is not there (the write then fails on its own).
std::string RealFolder(const std::string& folder) {
    char* real = realpath(folder.c_str(), nullptr);
    if (real == nullptr) return {};
    std::string resolved = real;
    std::free(real);
    return resolved.back() == '/' ? resolved : resolved + '/';
}

// The folder the file at `path` lands in: an existing file's own folder,
// after the links to it; a new file's folder as the path names it.
std::string FolderOfWrite(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) return RealFolder(FolderPart(path));
    const std::string file = real;
    std::free(real);
    return FolderPart(file);
}

}  // namespace

FolderLocks::~FolderLocks() {
    for (const Held& h : held_) close(h.Fd);
}

bool FolderLocks::Holds(dev_t device, ino_t inode) const {
    for (const Held& h : held_)
        if (h.Device == device && h.Inode == inode) return true;
    return false;
}

bool FolderLocks::Hold(const std::string& folder) {
    const std::lock_guard<std::mutex> guard(mutex_);
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    struct stat st {};
    // A second lock of a folder this run holds would be refused by the first.
    if (fstat(fd, &st) != 0 || Holds(st.st_dev, st.st_ino)) {
        close(fd);
        return true;
    }
    int result = 0;
    do {
        result = flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        held_.push_back({st.st_dev, st.st_ino, fd});
        return true;
    }
    const bool busy = errno == EWOULDBLOCK;
    close(fd);
    return !busy;
}

std::string FolderLocks::WriteProblem(const std::string& path) {
    struct stat st {};
    // A device or a pipe lies in no run's folder; a folder under the name
    // fails the write with its own reason.
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return {};
    const std::string folder = FolderOfWrite(path);
    if (folder.empty() || Hold(folder)) return {};
    return "the folder " + folder + " is busy: another run is using it";
}

}  // namespace zelko
