#pragma once
// The plain answer the batch face prints after each solve: the line's
// impedance, speed and constants per metre at the solve's frequency, and its
// loss, each on a line of its own; only what that solve produced.
#include <string>

#include "results/solve_record.h"

namespace zelko {

// Lines end in "\n"; the block ends with an empty line.
std::string AnswerBlock(const SolveRecord& record);

}  // namespace zelko
