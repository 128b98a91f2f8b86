#include "examples/example_run.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>

#include "common/temp_folder.h"

namespace zelko::worked {

namespace {

namespace fs = std::filesystem;

// The build copies the examples beside the executable and draws their maps.
fs::path WorkedFolder() {
    return fs::path(ZELKO_BIN).parent_path() / "examples" / "worked";
}

std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

}  // namespace

ExampleRun RunWorkedExample(const std::string& name) {
    test::TempFolder copy;
    fs::copy(WorkedFolder() / name, copy.PathOf(""), fs::copy_options::recursive);
    const std::set<std::string> before = NamesIn(copy.PathOf(""));

    // One thread: the relaxation then visits the nodes in one fixed order and
    // every run gives the same figures.
    test::TempFolder errors;
    const std::string command = std::string(ZELKO_BIN) + " --run \"" + copy.PathOf(name + ".txt") +
                                "\" --threads 1 2>\"" + errors.PathOf("stderr.txt") + "\"";
    ExampleRun run{};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, "", "cannot start " + command, {}, {}};
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.Out += buffer.data();
    const int status = pclose(pipe);
    run.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Err = errors.Read("stderr.txt");
    run.Parsed = ParseBatchOutput(run.Out);
    for (const std::string& file : NamesIn(copy.PathOf("")))
        if (!before.contains(file)) run.Written[file] = copy.Read(file);
    return run;
}

}  // namespace zelko::worked
