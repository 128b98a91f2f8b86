#pragma once
#include <string>

namespace zelko {

// The folder part of a path, up to and including its last "/" or "\";
// "./" for a bare file name.
std::string FolderOf(const std::string& path);
// The folder of the running executable.
std::string ExecutableFolder();
// A folder shipped with the program (the example maps, the guide) for an
// executable in `executableFolder` (ending in a separator): `name` beside
// it in a build, else "../share/zelko/<name>/" for an installed program; the
// first when neither exists, so that what is missing is reported where it
// was looked for. The result ends in a separator.
std::string ShippedFolder(const std::string& executableFolder, const std::string& name);
// NUMBER_OF_PROCESSORS when it holds a positive integer, else the count of
// processors this process may use; never above 64 and never below 1.
int ProcessorCountFrom(const char* environmentValue, unsigned hardwareThreads);

}  // namespace zelko
