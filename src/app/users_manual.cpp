#include "app/users_manual.h"

#include <filesystem>
#include <system_error>

#include "core/program_folder.h"
#include "core/ui_helpers.h"

namespace zelko {

namespace {
// An address with a scheme ("https://...", "file://...") is the desktop's
// to judge; anything else is a local path we can check first.
bool IsLocalPath(const std::string& address) {
    return address.find("://") == std::string::npos;
}
}  // namespace

std::string GuideAddressFor(const std::string& executableFolder) {
    return ShippedFolder(executableFolder, "guide") + "index.html";
}

void OpenUsersManual(Program& prog) {
    const std::string& address = prog.ManualAddress;
    std::error_code ec;
    const bool missing = IsLocalPath(address) && !std::filesystem::is_regular_file(address, ec);
    if (!missing && prog.ui.ShellOpen(address, 1)) return;
    prog.ui.SystemBeep();
    InfoBox(prog, "The users manual could not be opened: " + address, "zelko");
}

}  // namespace zelko
