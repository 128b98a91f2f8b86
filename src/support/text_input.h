#pragma once
// Reading a text input of the program (a script, the colour table
// MoreColors.txt, a target file) so that no file can hold a run or exhaust
// its memory. Only a regular file is read: a pipe would wait for a writer
// that may never come, a device may never end. And only up to a bound far
// above what any such file holds, checked before a byte is read.
#include <cstddef>
#include <string>

namespace zelko {

// The bound of every text input: 1 MiB. A script of 1000 full lines takes a
// quarter of it.
constexpr std::size_t TextInputLimit = std::size_t{1} << 20;

enum class InputFault { None, Missing, Folder, NotRegular, TooLarge, Unreadable };

struct TextInput {
    InputFault Fault = InputFault::None;
    std::string Text;  // the whole file, when it could be read
    // Why it could not: "no such file", "it is larger than 1 MB (1048576
    // bytes)", or the system's reason ("Permission denied").
    std::string Reason;
};

// Opens the file without waiting and tells why it cannot be read; nothing
// of it is read.
TextInput CheckTextInput(const std::string& path, std::size_t limit = TextInputLimit);
// The whole file, or why it cannot be read.
TextInput ReadTextInput(const std::string& path, std::size_t limit = TextInputLimit);

}  // namespace zelko
