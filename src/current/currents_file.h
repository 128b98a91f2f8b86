#pragma once
// The currents file: one tab-separated line per conductor pixel of the last
// solve with its position, code, relative current magnitude and phase.
#include <string>

#include "current/current_state.h"

namespace zelko {

// The folder (ending in a separator, or empty) + the map name + " currents.txt".
std::string CurrentsFilePath(const std::string& folder, const std::string& name);

// The file's whole text, CR LF line ends; empty when every current is zero.
std::string CurrentsFileText(const CurrentState& state);

// Writes the file from scratch. Nothing is written, and no file created, when
// there are no currents (before the first solve) or all are zero. False when
// nothing was written or the file could not be written; in the latter case
// `why`, when given, says why.
bool WriteCurrentsFile(const std::string& path, const CurrentState& state,
                       std::string* why = nullptr);

}  // namespace zelko
