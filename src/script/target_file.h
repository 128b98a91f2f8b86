#pragma once
// The measured resistances a goal search fits: "target X.txt" in the program
// folder, for letter X. Line i + 1 (i = 0..28) begins with the series
// resistance in ohms per metre at 0.001 * 10^(i/4) MHz, 1 kHz to 10 GHz in
// four steps per decade; whatever follows the number on a line is a note.
#include <string>
#include <string_view>
#include <vector>

namespace zelko {

constexpr int TargetSteps = 29;

// The frequency of target step i, in MHz.
double TargetFrequencyMHz(int i);

struct TargetFile {
    bool Opened = false;
    // Why it was not opened: "there is no such file", "it is not a regular
    // file (a pipe, a device or a socket)"; empty when it was.
    std::string Unreadable;
    // The numbers that begin the file's lines, up to the first line that
    // does not begin with one (a gap would shift every later frequency).
    std::vector<double> Values;
};

// The real number a line begins with (spaces and tabs before it are
// skipped), or nothing.
bool LeadingReal(std::string_view line, double& value);

TargetFile ReadTargetFile(const std::string& path);

// Why the file cannot serve a search, naming it and what it holds; empty
// when it holds all 29 numbers.
std::string TargetFileProblem(const std::string& path, const TargetFile& file);

}  // namespace zelko
