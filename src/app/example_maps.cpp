/*
 * Opens the example usermap for a key letter. The letter is looked up in a fixed table of names.
 * The file is then sought in the example folder, first under that name, then under the same name
 * with a bracketed part before the extension, taking the smallest such name. An open is refused
 * while a solve runs, and is noted only when it raised no error.
 */
#include "app/example_maps.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/open_map.h"
#include "app/solve_commands.h"
#include "app/solve_report.h"
#include "core/program_folder.h"

namespace zelko {

namespace {

// A key letter and the table's name for its map, which lacks the bracketed width the file on disk
// carries.
struct ExampleKey {
    char Letter;
    const char* FileName;
};

// Letters missing from the table, such as 'B' or 'C', open no example.
constexpr std::array<ExampleKey, 19> ExampleKeys{{
    {'A', "Usermap multi-dielectric.bmp"},
    {'D', "Usermap Stripline.bmp"},
    {'E', "Usermap 4 to 1 wires B.bmp"},
    {'F', "Usermap Stripline2.bmp"},
    {'G', "Usermap Stripline3.bmp"},
    {'H', "Usermap Stripline4.bmp"},
    {'I', "Usermap Long double plane.bmp"},
    {'J', "Usermap Stripline5.bmp"},
    {'K', "Usermap multi-dielectric 3-wire B.bmp"},
    {'L', "Usermap multi-dielectric B.bmp"},
    {'O', "Usermap Two plate.bmp"},
    {'P', "Usermap Small two plate.bmp"},
    {'Q', "Usermap Medium plane.bmp"},
    {'R', "Usermap Two ellipses.bmp"},
    {'S', "Usermap multi-dielectric 3-wire.bmp"},
    {'T', "Usermap 5 Wire.bmp"},
    {'U', "Usermap Very long plane.bmp"},
    {'W', "Usermap 4 to 1 wires A.bmp"},
    {'Y', "Usermap Long plane.bmp"},
}};

// "Usermap Title (0.05mm).bmp" answers to "Usermap Title.bmp": the stem,
// a blank, a bracketed part that ends just before the extension.
bool CarriesWidth(const std::string& name, const std::string& stem, const std::string& ext) {
    const std::string head = stem + " (";
    const std::string tail = ")" + ext;
    // The name must be longer than head and tail together, so there is something between the
    // brackets. For stem "Usermap Stripline" and ".bmp", head has 19 characters and tail 5, and
    // "Usermap Stripline (0.05mm).bmp" has 30.
    return name.size() > head.size() + tail.size() && name.starts_with(head) &&
           name.ends_with(tail);
}

}  // namespace

std::optional<std::string> ExampleFileName(int letter) {
    for (const ExampleKey& key : ExampleKeys)
        if (key.Letter == letter) return std::string(key.FileName);
    return std::nullopt;
}

std::string ExampleFolderFor(const std::string& executableFolder) {
    return ShippedFolder(executableFolder, "examples");
}

std::string FindExampleFile(const std::string& folder, const std::string& tableName) {
    const std::string plain = folder + tableName;
    std::error_code ec;
    if (std::filesystem::is_regular_file(plain, ec)) return plain;
    // With no dot, substr(0, npos) keeps the whole name as the stem and the extension is empty.
    const std::size_t dot = tableName.rfind('.');
    const std::string stem = tableName.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : tableName.substr(dot);
    std::vector<std::string> found;
    // The error-code forms throw nothing. A folder that cannot be read leaves the loop unrun, and
    // an error while stepping ends the scan with the names found so far.
    std::filesystem::directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (CarriesWidth(name, stem, ext)) found.push_back(name);
    }
    if (found.empty()) return plain;
    // min_element compares the names as byte strings, so the first in sorted order wins.
    return folder + *std::min_element(found.begin(), found.end());
}

bool OpenExample(Program& prog, int letter) {
    const std::optional<std::string> name = ExampleFileName(letter);
    if (!name) return false;
    if (prog.Flags.SolveInProgress) {
        SolveDenied(prog);
        // True all the same: the letter was an example key, and the refusal has been shown.
        return true;
    }
    OpenMapFile(prog, FindExampleFile(prog.ExampleDir, *name));
    if (!prog.Flags.ErrorFlag) NoteMapOpened(prog);
    return true;
}

}  // namespace zelko
