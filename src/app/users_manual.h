#pragma once
// The users manual: the guide shipped with the program, as HTML pages that
// the build renders from docs/, opened in the desktop's browser.
#include <string>

#include "app/program.h"

namespace zelko {

// The guide's first page for an executable in `executableFolder`: the
// "guide" folder beside it (a build) or under ../share/zelko (an install).
std::string GuideAddressFor(const std::string& executableFolder);

// Hands the manual's address (prog.ManualAddress) to the desktop. A local
// page that is missing, or an address the desktop cannot open, is said in a
// box that names it, so that the user can open it by hand.
void OpenUsersManual(Program& prog);

}  // namespace zelko
