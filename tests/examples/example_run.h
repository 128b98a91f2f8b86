#pragma once
// Runs a worked example through the built program's batch face, in a copy
// of the example's folder, so that the result files land in a temporary
// folder and never in the tree.
#include <map>
#include <string>

#include "examples/batch_output.h"

namespace zelko::worked {

struct ExampleRun {
    int Code;
    std::string Out;
    std::string Err;
    BatchOutput Parsed;
    // The files the run wrote, by name, with their contents.
    std::map<std::string, std::string> Written;
};

// `name` is the example's folder under examples/worked beside the executable
// and the stem of its script: "coax_ptfe" runs coax_ptfe/coax_ptfe.txt.
ExampleRun RunWorkedExample(const std::string& name);

}  // namespace zelko::worked
