#pragma once
// The currents file: one tab-separated line per conductor pixel of the last
// solve with its position, code, relative current magnitude and phase.
#include <string>

#include "core/core.h"
#include "current/current_state.h"

namespace zelko {

// ProgDir + the map name (EditBoxName) + " currents.txt".
std::string CurrentsFilePath(const Core& core);

// The file's whole text, CR LF line ends; empty when every current is zero.
std::string CurrentsFileText(const CurrentState& state);

// Writes the file from scratch. Nothing is written, and no file created, when
// there are no currents (before the first solve) or all are zero. False when
// nothing was written or the file could not be written.
bool WriteCurrentsFile(const Core& core, const CurrentState& state);

}  // namespace zelko
