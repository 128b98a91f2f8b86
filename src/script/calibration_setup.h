#pragma once
// What the goal searches set up before they solve: the letter they fit,
// taken from the map name, and the option switches that hand the trial
// value to the L and Rs solver, which a guard turns off again on every way
// out of the search.
#include <initializer_list>
#include <string>
#include <vector>

#include "app/program.h"

namespace zelko {

// The last character of the map name, a to z as capitals; 0 for an empty
// name. Bytes of a character beyond ASCII are never a letter A..F.
char CalibLetterOf(const std::string& name);

// Why the name's letter cannot be fitted, naming it; empty for A..F.
std::string CalibLetterProblem(const std::string& name);

// ProgDir + "target " + letter + ".txt".
std::string TargetPath(const Program& prog, char letter);

// Turns `on` on and rewrites Label37; at the end of its scope turns `off`
// off (whether or not they were on before) and rewrites Label37 again. The
// map is marked stale both times: switch 33 changes how much of a wire the
// skin-depth restriction keeps.
class SearchSwitches {
public:
    SearchSwitches(Program& prog, const std::vector<Switch>& on, std::initializer_list<Switch> off);
    ~SearchSwitches();
    SearchSwitches(const SearchSwitches&) = delete;
    SearchSwitches& operator=(const SearchSwitches&) = delete;

private:
    Program& prog_;
    std::vector<Switch> off_;
};

}  // namespace zelko
