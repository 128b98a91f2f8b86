#pragma once
#include <string>

namespace zelko {

// The folder part of a path, up to and including its last "/" or "\";
// "./" for a bare file name.
std::string FolderOf(const std::string& path);
// The folder of the running executable.
std::string ExecutableFolder();
// The folder the process was started in (its working folder), with a
// separator at the end; "./" when it cannot be told.
std::string StartFolder();
// A folder shipped with the program (the example maps, the guide) for an
// executable in `executableFolder` (ending in a separator): `name` beside
// it in a build, else "../share/zelko/<name>/" for an installed program; the
// first when neither exists, so that what is missing is reported where it
// was looked for. The result ends in a separator.
std::string ShippedFolder(const std::string& executableFolder, const std::string& name);
// The desktop program's folder, where its scripts, result files and
// MoreColors.txt are: the executable's own folder in a build; for an
// installed program (nothing shipped beside it, its folders under
// ../share/zelko), `startFolder`, the folder it was started in, since the
// folder of an installed executable is no place for a user's files. Both
// end in a separator.
std::string DesktopProgramFolder(const std::string& executableFolder,
                                 const std::string& startFolder);
// NUMBER_OF_PROCESSORS when it holds a positive integer, else the count of
// processors this process may use; never above 64 and never below 1.
int ProcessorCountFrom(const char* environmentValue, unsigned hardwareThreads);

}  // namespace zelko
