#pragma once
// The example usermaps that the "*" + letter keys open. They live in the
// "examples" folder beside the executable; each file's name carries its
// pixel width, e.g. "Usermap Stripline (0.05mm).bmp", while the key table
// names the map without it.
#include <optional>
#include <string>

#include "app/program.h"

namespace zelko {

// The key table's file name for a capital letter, or nothing when the
// letter opens no example.
std::optional<std::string> ExampleFileName(int letter);

// The folder of the example maps for an executable in `executableFolder`
// (which ends in a separator): its "examples" folder, or, for an installed
// program, "../share/zelko/examples/" beside it; the first when neither
// exists, so that a missing map is reported where it was looked for.
std::string ExampleFolderFor(const std::string& executableFolder);

// The file in `folder` for a table name "Usermap Title.bmp": the name as
// it stands, else "Usermap Title (width).bmp"; the first such name in
// sorted order when there are several. The plain path when none exists, so
// that the open reports the missing file.
std::string FindExampleFile(const std::string& folder, const std::string& tableName);

// Opens the example of a key letter as OPE opens a map; refused while a
// solve runs. False when the letter names no example.
bool OpenExample(Program& prog, int letter);

}  // namespace zelko
