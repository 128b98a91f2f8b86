#pragma once
// The script interpreter: a plain text file of commands, one a line.
#include <string>

#include "app/program.h"

namespace zelko {

// Scripts on the stack at once: a script and those KEY F8 started inside it.
// A deeper start is refused, so a script that starts itself ends with a
// message instead of overflowing the stack.
constexpr int MaxScriptDepth = 8;

// "Run script": the start-up script before the start-up check, else the
// file named by EditBoxName in the program folder.
void RunScript(Program& prog);
enum class ScriptOutcome {
    Ran,         // every line ran, or an error stopped it; the script ended normally
    Ended,       // TER or ERA ended the program
    Unreadable,  // the file could not be read: missing, no regular file, over 1 MB
    TooLong,     // more than 1000 lines: not run at all
};

// Runs one script file as "Run script" does.
ScriptOutcome RunScriptFile(Program& prog, const std::string& path);

}  // namespace zelko
