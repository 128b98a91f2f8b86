#pragma once
#include <string>

#include "app/program.h"
#include "support/token_reader.h"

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

// True when the line says nothing more and nothing failed reading it. A word
// left over fails the line ("unexpected text after the value: WORD"): it
// would otherwise be dropped unseen. A comment was cut off the line already.
bool LineEndsHere(Program& prog, TokenReader& reader);

// Runs one cleaned, non-empty script line. True when the line ended the
// program (TER, ERA); errors set ErrorFlag.
bool ExecuteLine(Program& prog, ScriptRun& run, const std::string& line);

}  // namespace zelko
