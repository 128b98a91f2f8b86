#include "script/target_file.h"

#include <cmath>
#include <sstream>

#include "support/number_text.h"
#include "support/text_input.h"
#include "support/text_lines.h"
#include "support/value_parse.h"

namespace zelko {

namespace {

// A line holds one number and perhaps a note; longer lines are cut.
constexpr std::size_t TargetLineCapacity = 256;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the digits at `at`.
std::size_t DigitRun(std::string_view text, std::size_t at) {
    std::size_t n = 0;
    while (at + n < text.size() && IsDigit(text[at + n])) ++n;
    return n;
}

// Length of the longest start of `text` that has the form of a real number:
// sign, digits, point, digits, and an exponent only when digits follow it.
std::size_t RealPrefix(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t whole = DigitRun(text, at);
    at += whole;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = DigitRun(text, at + 1);
        if (fraction > 0) at += 1 + fraction;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t sign = at + 1 < text.size() && (text[at + 1] == '+' || text[at + 1] == '-');
        const std::size_t digits = DigitRun(text, at + 1 + sign);
        if (digits > 0) at += 1 + sign + digits;
    }
    return at;
}

}  // namespace

double TargetFrequencyMHz(int i) {
    return 0.001 * std::pow(10.0, i / 4.0);
}

bool LeadingReal(std::string_view line, double& value) {
    std::size_t start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
    line.remove_prefix(start);
    const std::optional<double> read = ParseReal(line.substr(0, RealPrefix(line)));
    if (!read) return false;
    value = *read;
    return true;
}

TargetFile ReadTargetFile(const std::string& path) {
    TargetFile file;
    const TextInput input = ReadTextInput(path);
    if (input.Fault != InputFault::None) {
        file.Unreadable =
            input.Fault == InputFault::Missing ? "there is no such file" : input.Reason;
        return file;
    }
    file.Opened = true;
    std::istringstream in(input.Text);
    std::vector<std::string> lines;
    // More lines than the steps are a note at the end; they are not read.
    ReadTextLines(in, TargetSteps, TargetLineCapacity, lines);
    for (std::size_t i = 0; i < lines.size() && file.Values.size() < TargetSteps; ++i) {
        double value = 0;
        if (!LeadingReal(lines[i], value)) break;
        file.Values.push_back(value);
    }
    return file;
}

std::string TargetFileProblem(const std::string& path, const TargetFile& file) {
    if (!file.Opened)
        return "The target file " + path + " cannot be read: " + file.Unreadable + ".";
    const std::size_t n = file.Values.size();
    if (n >= TargetSteps) return {};
    return "The target file " + path + " holds " + IntText(static_cast<long long>(n)) +
           (n == 1 ? " number" : " numbers") + " where the search needs " + IntText(TargetSteps) +
           ": one at the start of each line, 1 kHz to 10 GHz in four steps per decade.";
}

}  // namespace zelko
