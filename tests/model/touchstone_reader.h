#pragma once
// A Touchstone reader of the tests' own, which knows the format but not the
// program's writer: comments, the option line, and the records of S from
// magnitude and degrees.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <complex>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace zelko::test {

struct TouchstoneRead {
    std::vector<std::string> Comments;  // without the "!" and one space
    std::vector<std::string> Options;   // the "#" line's words, upper case
    // The data, one entry per line: the numbers on it.
    std::vector<std::vector<double>> DataLines;
    bool Parsed = true;
};

inline std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

inline TouchstoneRead ReadTouchstone(const std::string& text) {
    TouchstoneRead read;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] == '!') {
            read.Comments.push_back(line.size() > 2 ? line.substr(2) : "");
            continue;
        }
        if (!line.empty() && line[0] == '#') {
            for (std::string w : Words(line.substr(1))) {
                std::transform(w.begin(), w.end(), w.begin(),
                               [](unsigned char c) { return std::toupper(c); });
                read.Options.push_back(w);
            }
            continue;
        }
        std::vector<double> numbers;
        for (const std::string& w : Words(line.substr(0, line.find('!')))) {
            double x = 0;
            const auto r = std::from_chars(w.data(), w.data() + w.size(), x);
            if (r.ec != std::errc() || r.ptr != w.data() + w.size()) read.Parsed = false;
            numbers.push_back(x);
        }
        if (!numbers.empty()) read.DataLines.push_back(numbers);
    }
    return read;
}

// One frequency's record: its frequency and S, row-major, from magnitude and
// degrees. A 2-port's four pairs come in the order S11 S21 S12 S22.
struct Record {
    double Hz = 0;
    std::vector<std::complex<double>> S;
};

inline std::vector<Record> Records(const TouchstoneRead& read, int ports) {
    std::vector<double> flat;
    for (const auto& line : read.DataLines) flat.insert(flat.end(), line.begin(), line.end());
    const std::size_t per = 1 + 2 * ports * ports;
    std::vector<Record> records;
    for (std::size_t at = 0; at + per <= flat.size(); at += per) {
        Record r;
        r.Hz = flat[at];
        r.S.resize(ports * ports);
        for (int k = 0; k < ports * ports; ++k) {
            const double degrees = flat[at + 2 + 2 * k];
            const std::complex<double> value =
                std::polar(flat[at + 1 + 2 * k], degrees * std::numbers::pi / 180);
            const int entry = ports == 2 ? (k % 2) * 2 + k / 2 : k;
            r.S[entry] = value;
        }
        records.push_back(r);
    }
    return records;
}

}  // namespace zelko::test
