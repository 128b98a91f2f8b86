#pragma once
// What the program says of its command line, in two forms made from the
// same words so that they cannot drift apart: the text of --help and the
// manual page zelko(1) in roff.
#include <string>

namespace zelko {

std::string HelpText();
std::string ManualPage();

}  // namespace zelko
