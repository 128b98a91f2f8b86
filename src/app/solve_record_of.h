#pragma once
// The record of a solve command that has just ended, taken from the program
// as the command left it: only the halves its tally says it produced.
#include <string>

#include "app/program.h"
#include "results/solve_record.h"

namespace zelko {

// `reason` says why a half it asked for is missing (empty when none is).
SolveRecord SolveRecordOf(const Program& prog, const SolveTally& tally, const std::string& reason);

// The keyword of a script line as the interpreter matches it ("SOL" for
// "sol"); empty for a line without a word.
std::string KeywordOfLine(const std::string& line);

}  // namespace zelko
