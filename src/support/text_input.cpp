#include "support/text_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zelko {

namespace {

// "1 MB (1048576 bytes)": the bound as a person reads it, and exactly.
std::string LimitText(std::size_t limit) {
    return std::to_string(limit >> 20) + " MB (" + std::to_string(limit) + " bytes)";
}

TextInput Refused(InputFault fault, std::string reason) {
    TextInput input;
    input.Fault = fault;
    input.Reason = std::move(reason);
    return input;
}

TextInput TooLarge(std::size_t limit) {
    return Refused(InputFault::TooLarge, "it is larger than " + LimitText(limit));
}

// The file open for reading, or why not. O_NONBLOCK keeps a pipe from
// holding the open until a writer comes; a regular file reads as always.
TextInput OpenInput(const std::string& path, std::size_t limit, int& fd) {
    fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Refused(InputFault::Missing, "no such file");
        return Refused(InputFault::Unreadable, std::strerror(errno));
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) return Refused(InputFault::Unreadable, std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return Refused(InputFault::Folder, "it is a folder, not a file");
    if (!S_ISREG(st.st_mode))
        return Refused(InputFault::NotRegular,
                       "it is not a regular file (a pipe, a device or a socket)");
    if (static_cast<std::size_t>(st.st_size) > limit) return TooLarge(limit);
    return {};
}

// Reads to the end, a chunk at a time: a file that grew past the bound since
// it was opened is refused as any other too large, having taken no more
// memory than the bound and a chunk.
TextInput ReadOpenInput(int fd, std::size_t limit) {
    constexpr std::size_t ChunkBytes = 1 << 16;
    TextInput input;
    std::string chunk(ChunkBytes, '\0');
    for (;;) {
        const ssize_t n = read(fd, chunk.data(), chunk.size());
        if (n == 0) return input;
        if (n < 0) {
            if (errno == EINTR) continue;
            return Refused(InputFault::Unreadable, std::strerror(errno));
        }
        input.Text.append(chunk, 0, static_cast<std::size_t>(n));
        if (input.Text.size() > limit) return TooLarge(limit);
    }
}

}  // namespace

TextInput CheckTextInput(const std::string& path, std::size_t limit) {
    int fd = -1;
    TextInput input = OpenInput(path, limit, fd);
    if (fd >= 0) close(fd);
    return input;
}

TextInput ReadTextInput(const std::string& path, std::size_t limit) {
    int fd = -1;
    TextInput input = OpenInput(path, limit, fd);
    if (input.Fault == InputFault::None) input = ReadOpenInput(fd, limit);
    if (fd >= 0) close(fd);
    return input;
}

}  // namespace zelko
