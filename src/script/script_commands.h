#pragma once
#include <string>

#include "app/program.h"

namespace zelko {

// Line counters of one run of the interpreter: they tell the result-file
// writers whether a line is the first of its kind in the run.
struct ScriptRun {
    std::string Path;  // the script file, which ERA deletes
    int LrsLine = 0;
    int CgpLine = 0;
};

// Stops the script at the line it runs (ErrorFlag) and notes why, unless an
// earlier reason was noted for the line.
void FailScriptLine(Program& prog, const std::string& reason);

// Runs one cleaned, non-empty script line. True when the line ended the
// program (TER, ERA); errors set ErrorFlag.
bool ExecuteLine(Program& prog, ScriptRun& run, const std::string& line);

}  // namespace zelko
