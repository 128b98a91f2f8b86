/*
 * Prepares the goal searches. It finds the surface letter to fit from the map name's last
 * character, explains a name that cannot be fitted, builds the target file's path, and sets and
 * clears option switches around a search. SearchSwitches is a scope guard: its constructor sets
 * the switches and marks the map for rebuild, and its destructor clears the listed ones and marks
 * the map again.
 */
#include "script/calibration_setup.h"

#include "core/ui_helpers.h"
#include "current/surface_tables.h"

namespace zelko {

namespace {

// The whole last character of a UTF-8 text, for a message.
std::string LastCharacter(const std::string& text) {
    // Called only with a nonempty name. The loop steps back over UTF-8 continuation bytes
    // (10xxxxxx) to the first byte of the last character.
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    return text.substr(start);
}

}  // namespace

char CalibLetterOf(const std::string& name) {
    if (name.empty()) return 0;
    const char last = name.back();
    // Only ASCII lowercase letters are raised; a non-ASCII last byte is returned as it stands.
    return last >= 'a' && last <= 'z' ? static_cast<char>(last - 'a' + 'A') : last;
}

std::string CalibLetterProblem(const std::string& name) {
    if (name.empty())
        return "The map name is empty: its last letter (A to F) names the surface letter to fit.";
    // The letter is checked through LetterIndex; a negative index means it is not one the searches
    // fit.
    if (LetterIndex(CalibLetterOf(name)) >= 0) return {};
    return "The map name " + name + " ends in \"" + LastCharacter(name) +
           "\": the searches fit the surface letters A to F, named by the last letter of the map "
           "name.";
}

std::string TargetPath(const Program& prog, char letter) {
    return prog.ProgDir + "target " + std::string(1, letter) + ".txt";
}

SearchSwitches::SearchSwitches(Program& prog, const std::vector<Switch>& on,
                               std::initializer_list<Switch> off)
    : prog_(prog), off_(off) {
    for (Switch s : on) prog_.Switches.Set(s, true);
    prog_.Flags.RebuildPending = true;
    ShowSwitches(prog_);
}

SearchSwitches::~SearchSwitches() {
    // Clears the switches in `off`, which need not match those turned on, regardless of their
    // state before the search.
    for (Switch s : off_) prog_.Switches.Set(s, false);
    prog_.Flags.RebuildPending = true;
    ShowSwitches(prog_);
}

}  // namespace zelko
