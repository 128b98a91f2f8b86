#pragma once
#include <string>

namespace zelko {

// The folder part of a path, up to and including its last "/" or "\";
// "./" for a bare file name.
std::string FolderOf(const std::string& path);
// The folder of the running executable.
std::string ExecutableFolder();
// NUMBER_OF_PROCESSORS when it holds a positive integer, else the machine's
// processor count; never above 64 and never below 1.
int ProcessorCountFrom(const char* environmentValue, unsigned hardwareThreads);

}  // namespace zelko
