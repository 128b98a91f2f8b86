#include "support/file_write.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "support/stop_notice.h"

namespace zelko {

namespace {

constexpr mode_t NewFileMode = 0666;  // narrowed by the user's umask
// How often a wait on a pipe's reader or on another run's lock looks for a
// stop; short enough that a stop ends the run at once to a person.
constexpr int StopLookMs = 100;

WriteGate& Gate() {
    static WriteGate gate;
    return gate;
}

// The file a name stands for, links followed; the name itself when it
// cannot be resolved (a file not there yet).
std::string RealPath(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) return path;
    std::string resolved = real;
    std::free(real);
    return resolved;
}

// The folder a new file of that name lands in.
std::string FolderPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A write with SIGPIPE held back for this thread: a pipe whose reader went
// away fails the write with "Broken pipe", which is reported, instead of
// ending the program without a word.
ssize_t WriteHoldingSigpipe(int fd, const char* data, std::size_t size) {
    sigset_t pipeSignal, before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    const ssize_t n = write(fd, data, size);
    const int error = errno;
    if (n < 0 && error == EPIPE) {
        const timespec none{0, 0};
        while (sigtimedwait(&pipeSignal, nullptr, &none) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = error;
    return n;
}

}  // namespace

FileWriter::FileWriter(const std::string& path, WriteMode mode) : path_(path) {
    if (mode != WriteMode::SharedAppend && Gate()) {
        const std::string refusal = Gate()(path);
        if (!refusal.empty()) {
            FailWith(refusal);
            return;
        }
    }
    if (mode == WriteMode::Replace)
        OpenToReplace(path);
    else
        OpenToAppend(path, mode == WriteMode::SharedAppend);
}

FileWriter::~FileWriter() {
    if (fd_ >= 0) {
        CutBack();
        close(fd_);
    }
    Discard();
}

void FileWriter::OpenToReplace(const std::string& path) {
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
        OpenInPlace(path, O_WRONLY | O_TRUNC);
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

void FileWriter::OpenToAppend(const std::string& path, bool shared) {
    OpenInPlace(path, O_WRONLY | O_APPEND | O_CREAT);
    struct stat st {};
    if (fd_ < 0 || fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return;
    if (shared) HoldAgainstOtherRuns();
    if (failure_.empty() && fstat(fd_, &st) == 0) appendStart_ = st.st_size;
}

// Opened without waiting: a pipe with no reader would otherwise hold the
// open until one comes, and a stop signal could not end the run.
void FileWriter::OpenInPlace(const std::string& path, int flags) {
    fd_ = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, NewFileMode);
    if (fd_ >= 0) return;
    const int error = errno;
    struct stat st {};
    if (error == ENXIO && stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode))
        FailWith(NoPipeReader);
    else
        Fail(error);
}

// Waits for another run's append to end; its record is then whole, and the
// file's size tells this one whether the header is still to come.
void FileWriter::HoldAgainstOtherRuns() {
    while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // A file system without locks: the file is written unheld, as it
        // always was there.
        if (errno != EWOULDBLOCK) return;
        if (StopRequestSignal() != 0) {
            FailWith("stopped while another run held the file");
            return;
        }
        poll(nullptr, 0, StopLookMs);
    }
}

// The reader of a pipe has not yet taken what was written: wait for room, a
// little at a time, and give up at a stop.
void FileWriter::WaitForRoom() {
    if (StopRequestSignal() != 0) {
        FailWith("stopped while waiting for this pipe's reader");
        return;
    }
    pollfd room{fd_, POLLOUT, 0};
    poll(&room, 1, StopLookMs);
}

void FileWriter::Fail(int error) {
    FailWith(std::strerror(error));
}

void FileWriter::FailWith(const std::string& why) {
    if (failure_.empty()) failure_ = why;
}

// An append that failed or was dropped is cut back to the file's earlier
// end while the file is still open and held, before another run adds to it.
void FileWriter::CutBack() {
    if (appendStart_ < 0 || fd_ < 0) return;
    [[maybe_unused]] int ignored = ftruncate(fd_, static_cast<off_t>(appendStart_));
    appendStart_ = -1;
}

void FileWriter::Discard() {
    if (!temp_.empty()) unlink(temp_.c_str());
    temp_.clear();
    if (appendStart_ >= 0) {
        // The close failed after the writes: cut the appended file back to
        // its earlier lines; the first error already told the user what
        // went wrong.
        [[maybe_unused]] int ignored = truncate(path_.c_str(), static_cast<off_t>(appendStart_));
    }
    appendStart_ = -1;
}

void FileWriter::Write(std::string_view bytes) {
    while (!bytes.empty() && failure_.empty()) {
        const ssize_t n = WriteHoldingSigpipe(fd_, bytes.data(), bytes.size());
        if (n >= 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            WaitForRoom();
        else if (errno != EINTR)
            Fail(errno);
    }
}

std::string FileWriter::Finish() {
    if (fd_ >= 0) {
        if (!failure_.empty()) CutBack();
        if (close(fd_) != 0) Fail(errno);
        fd_ = -1;
    }
    if (failure_.empty() && !temp_.empty()) {
        if (rename(temp_.c_str(), path_.c_str()) != 0)
            Fail(errno);
        else
            temp_.clear();
    }
    if (failure_.empty()) appendStart_ = -1;
    Discard();
    return failure_;
}

WriteGateScope::WriteGateScope(WriteGate gate) {
    Gate() = std::move(gate);
}

WriteGateScope::~WriteGateScope() {
    Gate() = nullptr;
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

std::string AppendProblem(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return std::strerror(errno);
        if (access(FolderPart(path).c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
        return {};
    }
    if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENXIO && S_ISFIFO(st.st_mode) ? NoPipeReader : std::strerror(errno);
    close(fd);
    return {};
}

}  // namespace zelko
