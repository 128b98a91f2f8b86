#include "support/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zelko {

namespace {

constexpr mode_t NewFileMode = 0666;  // narrowed by the user's umask

// The file a name stands for, links followed; the name itself when it
// cannot be resolved (a file not there yet).
std::string RealPath(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) return path;
    std::string resolved = real;
    std::free(real);
    return resolved;
}

}  // namespace

FileWriter::FileWriter(const std::string& path, WriteMode mode) : path_(path) {
    if (mode == WriteMode::Append) {
        fd_ = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, NewFileMode);
        if (fd_ < 0) {
            Fail(errno);
            return;
        }
        struct stat st {};
        if (fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) appendStart_ = st.st_size;
        return;
    }
    struct stat st {};
    const bool exists = stat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) {
        Fail(errno);
        return;
    }
    if (exists && S_ISDIR(st.st_mode)) {
        Fail(EISDIR);
        return;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe cannot be renamed over: it is written as it is.
        fd_ = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd_ < 0) Fail(errno);
        return;
    }
    // Beside the file a link points to, so that the link stays a link.
    path_ = exists ? RealPath(path) : path;
    temp_ = path_ + "." + std::to_string(getpid()) + ".part";
    unlink(temp_.c_str());
    fd_ = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
    if (fd_ < 0 && errno == ENAMETOOLONG) {
        // No room in the name for the file beside: write in place.
        temp_.clear();
        fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, NewFileMode);
    }
    if (fd_ < 0) {
        temp_.clear();
        Fail(errno);
        return;
    }
    if (exists && !temp_.empty()) fchmod(fd_, st.st_mode & 07777);
}

FileWriter::~FileWriter() {
    if (fd_ >= 0) close(fd_);
    Discard();
}

void FileWriter::Fail(int error) {
    if (failure_.empty()) failure_ = std::strerror(error);
}

void FileWriter::Discard() {
    if (!temp_.empty()) unlink(temp_.c_str());
    temp_.clear();
    if (appendStart_ >= 0) {
        // Cut the appended file back to its earlier lines; the first error
        // already told the user what went wrong.
        [[maybe_unused]] int ignored = truncate(path_.c_str(), static_cast<off_t>(appendStart_));
    }
    appendStart_ = -1;
}

void FileWriter::Write(std::string_view bytes) {
    while (!bytes.empty() && failure_.empty()) {
        const ssize_t n = write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno != EINTR) Fail(errno);
            continue;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string FileWriter::Finish() {
    if (fd_ >= 0 && close(fd_) != 0) Fail(errno);
    fd_ = -1;
    if (failure_.empty() && !temp_.empty()) {
        if (rename(temp_.c_str(), path_.c_str()) != 0) Fail(errno);
        else temp_.clear();
    }
    if (failure_.empty()) appendStart_ = -1;
    Discard();
    return failure_;
}

std::string WriteWholeFile(const std::string& path, std::string_view bytes) {
    FileWriter file(path, WriteMode::Replace);
    file.Write(bytes);
    return file.Finish();
}

std::string AppendToFile(const std::string& path, std::string_view bytes) {
    FileWriter file(path, WriteMode::Append);
    file.Write(bytes);
    return file.Finish();
}

}  // namespace zelko
