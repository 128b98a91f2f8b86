#include "model/touchstone_file.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "model/line_s_parameters.h"
#include "support/data_text.h"

namespace zelko {

namespace {

constexpr int Digits = 9;

void AppendComments(std::string& out, const std::vector<std::string>& comments) {
    for (const std::string& comment : comments) {
        // A line break inside a comment would start a line a reader takes as
        // data, so every line of it gets its own "!".
        std::size_t start = 0;
        while (true) {
            const std::size_t end = comment.find('\n', start);
            std::string line = comment.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            out += line.empty() ? "!\n" : "! " + line + "\n";
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
}

// " magnitude angle" of one entry. A zero has no angle; 0 is written rather
// than whatever the signs of its zeros would give.
void AppendPair(std::string& out, std::complex<double> s) {
    const double magnitude = std::abs(s);
    const double degrees = magnitude == 0 ? 0.0 : std::arg(s) * (180 / std::numbers::pi);
    out += ' ';
    out += SignificantText(magnitude, Digits);
    out += ' ';
    out += SignificantText(degrees, Digits);
}

// The format's 2-port order is column by column: S11 S21 S12 S22.
void AppendTwoPort(std::string& out, const std::vector<std::complex<double>>& s) {
    for (int k : {0, 2, 1, 3}) AppendPair(out, s[k]);
    out += '\n';
}

// Larger networks go row by row, four pairs to a line.
void AppendFourPort(std::string& out, const std::vector<std::complex<double>>& s) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) AppendPair(out, s[row * 4 + col]);
        out += '\n';
    }
}

}  // namespace

std::string TouchstoneText(const LineTable& t, double length, double reference,
                           const std::vector<std::string>& comments) {
    std::string out;
    AppendComments(out, comments);
    const std::string referenceText = RoundTripText(reference);
    if (referenceText.empty()) return {};
    out += "# HZ S MA R " + referenceText + "\n";
    for (std::size_t f = 0; f < t.Frequencies(); ++f) {
        const std::vector<std::complex<double>> s = LineSParameters(t, f, length, reference);
        if (s.empty()) return {};
        out += RoundTripText(t.Hz[f]);
        if (s.size() == 4) {
            AppendTwoPort(out, s);
        } else {
            AppendFourPort(out, s);
        }
    }
    return out;
}

}  // namespace zelko
