// The Touchstone text read back by a reader of its own, which knows the
// format but not the writer.
#include "model/touchstone_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <complex>
#include <locale>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "model/line_s_parameters.h"
#include "model/touchstone_reader.h"

namespace zelko {
namespace {

using Complex = std::complex<double>;

using test::ReadTouchstone;
using test::Record;
using test::Records;
using test::TouchstoneRead;

// One conductor at five frequencies from 1 MHz to 20 GHz, with L and C fixed and G proportional to
// f. For example, at 1 MHz the square root is 1000, so R = 2 + 0.4 = 2.4 ohm/m.
LineTable LossySingle() {
    LineTable t;
    t.Hz = {1e6, 2.5e8, 1e9, 7.3e9, 2e10};
    for (double hz : t.Hz) {
        // R rising as the skin effect sets in, G as the loss tangent's.
        t.R.push_back(2 + 4e-4 * std::sqrt(hz));
        t.L.push_back(3.9e-7);
        t.G.push_back(1e-12 * hz);
        t.C.push_back(1.1e-10);
    }
    return t;
}

// Two symmetric conductors, with each frequency's four entries pushed row-major as 11, 12, 21, 22.
// The negative off-diagonal G and C are in Maxwell form. At 100 MHz r11 = 3 + 5e-4 * 1e4 = 8 and
// r12 = 1.6.
LineTable LossyPair() {
    LineTable t;
    t.Conductors = 2;
    t.Hz = {1e8, 3e9, 1.2e10};
    for (double hz : t.Hz) {
        const double r11 = 3 + 5e-4 * std::sqrt(hz), r12 = 0.2 * r11;
        const double g11 = 8e-13 * hz, g12 = -1.5e-13 * hz;
        for (double x : {r11, r12, r12, r11}) t.R.push_back(x);
        for (double x : {3.4e-7, 0.6e-7, 0.6e-7, 3.4e-7}) t.L.push_back(x);
        for (double x : {g11, g12, g12, g11}) t.G.push_back(x);
        for (double x : {1.45e-10, -0.25e-10, -0.25e-10, 1.45e-10}) t.C.push_back(x);
    }
    return t;
}

// A comment holding a newline becomes two "!" lines, and an empty one becomes a bare "!", which
// the reader returns as "".
TEST(TouchstoneFile, CommentsAndTheOptionLineComeFirst) {
    const std::string text =
        TouchstoneText(LossySingle(), 0.1, 50, {"line 3 of board A", "two\nlines", ""});
    const TouchstoneRead read = ReadTouchstone(text);
    EXPECT_EQ(read.Comments, (std::vector<std::string>{"line 3 of board A", "two", "lines", ""}));
    EXPECT_EQ(read.Options, (std::vector<std::string>{"HZ", "S", "MA", "R", "50"}));
    // The first '#' anywhere in the text must begin the option line.
    EXPECT_EQ(text.find("# HZ S MA R 50\n"), text.find('#'));
    EXPECT_TRUE(read.Parsed);
    // The comments and the option line precede every data line.
    EXPECT_EQ(text.find("! line 3 of board A\n! two\n! lines\n!\n# HZ S MA R 50\n"), 0u);
}

TEST(TouchstoneFile, ReadsBackAsTheLinesSParameters) {
    struct Case {
        const char* Name;
        LineTable Table;
        double Length, Reference;
        int Ports;
        // A 2-port record is 1 + 8 = 9 numbers on one line. A 4-port's 33 are split 9, 8, 8, 8:
        // the frequency and four pairs, then four pairs on each following line.
        std::vector<std::size_t> NumbersPerLine;  // of one frequency's record
    };
    const Case cases[] = {
        {"2-port", LossySingle(), 0.43, 50, 2, {9}},
        {"2-port at 75 ohm", LossySingle(), 1.7, 75, 2, {9}},
        {"4-port", LossyPair(), 0.25, 50, 4, {9, 8, 8, 8}},
    };
    // One folder serves every case, and line.snp is overwritten each time, so the text is checked
    // after a trip through a file.
    test::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        folder.Write("line.snp", TouchstoneText(c.Table, c.Length, c.Reference, {"a"}));
        const TouchstoneRead read = ReadTouchstone(folder.Read("line.snp"));
        ASSERT_TRUE(read.Parsed);
        ASSERT_EQ(read.Options.size(), 5u);
        EXPECT_EQ(std::stod(read.Options[4]), c.Reference);
        const std::size_t lines = c.NumbersPerLine.size();
        // Every record takes the same number of lines, so the count is frequencies times lines per
        // record.
        ASSERT_EQ(read.DataLines.size(), c.Table.Frequencies() * lines);
        for (std::size_t k = 0; k < read.DataLines.size(); ++k)
            EXPECT_EQ(read.DataLines[k].size(), c.NumbersPerLine[k % lines]) << k;

        // Records slices the flattened numbers into 1 + 2 * ports * ports per frequency and puts a
        // 2-port's S21 and S12 back in row-major order.
        const std::vector<Record> records = Records(read, c.Ports);
        ASSERT_EQ(records.size(), c.Table.Frequencies());
        double worstDb = 0, worstDegrees = 0;
        for (std::size_t f = 0; f < records.size(); ++f) {
            EXPECT_EQ(records[f].Hz, c.Table.Hz[f]);
            const std::vector<Complex> s = LineSParameters(c.Table, f, c.Length, c.Reference);
            ASSERT_EQ(s.size(), records[f].S.size());
            for (std::size_t k = 0; k < s.size(); ++k) {
                // Comparing by ratio bounds the relative error whatever the size of S. For
                // example, a magnitude ratio of 1.0001 is 8.7e-4 dB, just inside the bound.
                const Complex ratio = records[f].S[k] / s[k];
                worstDb = std::max(worstDb, std::fabs(20 * std::log10(std::abs(ratio))));
                worstDegrees =
                    std::max(worstDegrees, std::fabs(std::arg(ratio)) * 180 / std::numbers::pi);
            }
        }
        EXPECT_LT(worstDb, 1e-3);
        EXPECT_LT(worstDegrees, 1e-3);
    }
}

TEST(TouchstoneFile, ACommaDecimalLocaleWritesTheSameText) {
    const LineTable table = LossyPair();
    const std::string plain = TouchstoneText(table, 0.25, 50, {"pair"});
    // std::locale::global returns the previous global locale, which is put back before the checks.
    const std::locale before = std::locale::global(std::locale("de_DE.UTF-8"));
    const std::string german = TouchstoneText(table, 0.25, 50, {"pair"});
    std::locale::global(before);
    EXPECT_EQ(german, plain);
    // With no comma anywhere, not even the decimal point can have been written the German way.
    EXPECT_EQ(plain.find(','), std::string::npos);
}

// Two ways to fail: C is one frequency short of the other arrays, and the reference impedance is
// zero. Both must give empty text.
TEST(TouchstoneFile, ATableThatCannotGiveSGivesNoText) {
    LineTable t = LossySingle();
    t.C.pop_back();
    EXPECT_EQ(TouchstoneText(t, 0.1, 50, {}), "");
    EXPECT_EQ(TouchstoneText(LossySingle(), 0.1, 0, {}), "");
}

}  // namespace
}  // namespace zelko
