/*
 * Finds the program's folders from the executable's location and the working folder, and a thread
 * count from an environment text. ShippedFolder picks between a build layout and an installed one,
 * and DesktopProgramFolder reuses that choice.
 */
#include "core/program_folder.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace zelko {

namespace {
constexpr int MaxThreads = 64;
}

std::string FolderOf(const std::string& path) {
    std::size_t cut = path.find_last_of("/\\");
    if (cut == std::string::npos) return "./";
    return path.substr(0, cut + 1);
}

std::string ExecutableFolder() {
    char buffer[4096];
    // readlink does not end the text with a null, so its count n sizes the string; failure falls
    // back to "./".
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "./";
    return FolderOf(std::string(buffer, static_cast<std::size_t>(n)));
}

std::string StartFolder() {
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec || here.empty()) return "./";
    std::string folder = here.string();
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::string ShippedFolder(const std::string& executableFolder, const std::string& name) {
    const std::string beside = executableFolder + name + "/";
    const std::string installed = executableFolder + "../share/zelko/" + name + "/";
    std::error_code ec;
    // The installed folder is taken only when the folder beside is missing and the installed one
    // exists.
    if (!std::filesystem::is_directory(beside, ec) && std::filesystem::is_directory(installed, ec))
        return installed;
    return beside;
}

std::string DesktopProgramFolder(const std::string& executableFolder,
                                 const std::string& startFolder) {
    const std::string guide = ShippedFolder(executableFolder, "guide");
    // ShippedFolder gives the folder beside unless the installed one was chosen, so equality means
    // a build.
    return guide == executableFolder + "guide/" ? executableFolder : startFolder;
}

int ProcessorCountFrom(const char* environmentValue, unsigned hardwareThreads) {
    int count = 0;
    if (environmentValue != nullptr) {
        const char* end = environmentValue + std::strlen(environmentValue);
        auto [ptr, ec] = std::from_chars(environmentValue, end, count);
        // Trailing characters reject the whole text: "8x" gives 0, and the hardware count is used.
        if (ec != std::errc() || ptr != end) count = 0;
    }
    // With hardwareThreads 0 this is 0, which the clamp lifts to 1.
    if (count < 1) count = static_cast<int>(std::min<unsigned>(hardwareThreads, MaxThreads));
    return std::clamp(count, 1, MaxThreads);
}

}  // namespace zelko
