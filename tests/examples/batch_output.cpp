#include "examples/batch_output.h"

#include <charconv>
#include <limits>
#include <sstream>
#include <string_view>

namespace zelko::worked {

namespace {

constexpr double Missing = std::numeric_limits<double>::quiet_NaN();

// The number that follows `key` in `text`, spaces skipped; NaN when the key
// is not there or no number follows it.
double NumberAfter(std::string_view text, std::string_view key) {
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos) return Missing;
    std::size_t from = at + key.size();
    while (from < text.size() && text[from] == ' ') ++from;
    double value = Missing;
    const auto [end, error] = std::from_chars(text.data() + from, text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : Missing;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// One cell of the results tab, such as "Rs =  3.882148  Ohms". The cells
// that end in "if vf=..." are estimates from one half of the solve and are
// left out; each remaining label then occurs once.
void ReadTabCell(std::string_view cell, ResultsTab& tab) {
    if (cell.find("if vf") != std::string_view::npos) return;
    struct Label {
        std::string_view Text;
        double ResultsTab::*Field;
    };
    static const Label labels[] = {
        {"L = ", &ResultsTab::LuH}, {"Rs = ", &ResultsTab::Rs}, {"C = ", &ResultsTab::CpF},
        {"Gp = ", &ResultsTab::Gp}, {"Zo = ", &ResultsTab::Zo}, {"vf = ", &ResultsTab::Vf},
    };
    for (const Label& label : labels)
        if (StartsWith(cell, label.Text)) tab.*label.Field = NumberAfter(cell, label.Text);
}

void ReadTabRow(std::string_view row, ResultsTab& tab) {
    constexpr std::string_view separator = "   |   ";
    while (true) {
        const std::size_t end = row.find(separator);
        ReadTabCell(row.substr(0, end), tab);
        if (end == std::string_view::npos) return;
        row.remove_prefix(end + separator.size());
    }
}

}  // namespace

BatchOutput ParseBatchOutput(const std::string& text) {
    BatchOutput out;
    out.Results = {Missing, Missing, Missing, Missing, Missing, Missing};
    std::istringstream lines(text);
    std::string line;
    bool inTab = false;
    while (std::getline(lines, line)) {
        if (inTab && StartsWith(line, "  ")) {
            ReadTabRow(std::string_view(line).substr(2), out.Results);
            continue;
        }
        inTab = line == "Results:";
        if (StartsWith(line, "L=") && line.find(" uH, Rs=") != std::string::npos)
            out.Lrs.push_back({NumberAfter(line, "L="), NumberAfter(line, "Rs=")});
        else if (StartsWith(line, "C=") && line.find("pF, Gp=") != std::string::npos)
            out.Cgp.push_back({NumberAfter(line, "C="), NumberAfter(line, "Gp=")});
        else if (StartsWith(line, "Combined: "))
            out.Combined.push_back({NumberAfter(line, "Zo="), NumberAfter(line, "vf=")});
    }
    return out;
}

}  // namespace zelko::worked
