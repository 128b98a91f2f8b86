#include "support/value_parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zelko {
namespace {

struct RealCase {
    const char* Text;
    double Value;
};

TEST(ParseRealTest, AcceptsTheUsualNotation) {
    const RealCase cases[] = {
        {"0.2", 0.2},     {"-1.5", -1.5},  {"+3", 3},         {".5", 0.5},
        {"5.", 5},        {"007", 7},      {"1e-3", 0.001},   {"1E+3", 1000},
        {"-2.5e2", -250}, {"0", 0},        {"1e-310", 1e-310},  // subnormal, still a number
        {"1e-400", 0},                    // too small to tell from zero
        {"0.000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000001",
         0},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::optional<double> value = ParseReal(c.Text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.Value);
    }
    EXPECT_TRUE(std::signbit(ParseReal("-1e-400").value_or(1)));
}

TEST(ParseRealTest, RejectsAnythingElse) {
    const char* const cases[] = {
        "",     " 1",   "1 ",    "1 000", "inf",   "-inf", "nan",  "infinity", "0x10",
        "1e",   "1e+",  "e5",    ".",     "-",     "+",    "+-1",  "-+1",      "1.2.3",
        "1,5",  "1e400", "-1e400", "1e99999999999999999999", "1.5e3x", "1_0", "5mm", "1e3.5",
        "1000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "00000000000000000000000000000000000000000000000000000000000000000000000000000000000",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseReal(text).has_value());
    }
}

TEST(ParseIntegerTest, DecimalInt32Only) {
    struct Case {
        const char* Text;
        int Value;
    };
    const Case good[] = {{"0", 0},          {"1000", 1000},         {"-7", -7},
                         {"+12", 12},       {"007", 7},             {"2147483647", 2147483647},
                         {"-2147483648", -2147483647 - 1}};
    for (const Case& c : good) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ParseInteger(c.Text), c.Value);
    }
    const char* const bad[] = {"",    "+",    "-",    "1.0",  "1e3",        " 5",
                               "5 ",  "+-5",  "-+5",  "0x10", "12a",        "2147483648",
                               "-2147483649", "99999999999999999999"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseInteger(text).has_value());
    }
}

TEST(GaugeToDiameterTest, KnownGaugesToThreeFigures) {
    struct Case {
        double Gauge, Inches;
    };
    const Case cases[] = {{0, 0.325}, {20, 0.0320}, {36, 0.00500}, {-3, 0.460}, {12, 0.0808}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Gauge);
        // Half a unit in the third significant figure.
        EXPECT_NEAR(GaugeToDiameter(c.Gauge), c.Inches, 0.005 * c.Inches);
    }
    // Each six gauges roughly halve the diameter.
    EXPECT_NEAR(GaugeToDiameter(16.5) / GaugeToDiameter(10.5), 0.4987, 1e-4);
}

struct LengthCase {
    const char* Text;
    double Metres;
    const char* Number;
    const char* Unit;
};

TEST(ParseLengthTest, UnitsSpacesAndBadInput) {
    const double Inch = 0.0254;
    const LengthCase cases[] = {
        {"0.2", 0.2 * Inch, "0.2", ""},
        {"0.2in", 0.2 * Inch, "0.2", "IN"},
        {"0 .2 IN", 0.2 * Inch, "0.2", "IN"},
        {"5mm", 0.005, "5", "MM"},
        {"0.5cm", 0.005, "0.5", "CM"},
        {"0.005m", 0.005, "0.005", "M"},
        {" 1 M ", 1.0, "1", "M"},
        {"-0.5mm", -0.0005, "-0.5", "MM"},
        {"1e-3", 0.001 * Inch, "1e-3", ""},       // ends in a digit: no unit split off
        {"5 inches", -Inch, "5", "INCHES"},      // unknown unit word
        {"2.", -Inch, "2", "."},                 // the point alone is an unknown unit
        {"", -Inch, "", ""},
        {"   ", -Inch, "", ""},
        {"mm", -0.001, "", "MM"},                // no number: -1 in the known unit
        {"cm", -0.01, "", "CM"},
        {"1.2.3mm", -0.001, "1.2.3", "MM"},
        {"1,5mm", -0.001, "1,5", "MM"},
        {"5 µm", -Inch, "5", "\xC2\xB5M"},       // only a to z are capitalised
        {"1abcdefghijklmnopqrst", -Inch, "1", "ABCDEFGHIJKLMNOP"},
        {"0.12345678901234567890", 0.1234567890123456789 * Inch, "0.12345678901234", ""},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const LengthReading reading = ParseLength(c.Text);
        EXPECT_NEAR(reading.Metres, c.Metres, 1e-15);
        EXPECT_EQ(reading.NumberText, c.Number);
        EXPECT_EQ(reading.UnitText, c.Unit);
    }
}

TEST(ParseLengthTest, WireGauge) {
    for (const char* text : {"20AWG", "20 awg", "20Awg"}) {
        SCOPED_TRACE(text);
        const LengthReading reading = ParseLength(text);
        EXPECT_EQ(reading.UnitText, "AWG");
        EXPECT_NEAR(reading.Metres / 0.0254, 0.0320, 0.00005);
        EXPECT_NEAR(reading.Metres * 1000, 0.812, 0.0005);
        EXPECT_DOUBLE_EQ(reading.Metres, GaugeToDiameter(20) * 0.0254);
    }
    // Gauge 0000 is written -3.
    EXPECT_DOUBLE_EQ(ParseLength("-3awg").Metres, GaugeToDiameter(-3) * 0.0254);
}

TEST(LengthUnitWordTest, TheWordsALengthMayEndIn) {
    for (const char* word : {"in", "IN", "m", "cm", "Mm", "MM", "awg", "AWG"})
        EXPECT_TRUE(IsLengthUnitWord(word)) << word;
    // Each is also what a length with that word reads as: not the unknown -1 inch.
    for (const char* word : {"in", "m", "cm", "mm", "awg"})
        EXPECT_GT(ParseLength(std::string("20") + word).Metres, 0) << word;
    for (const char* word : {"", "inch", "inches", "mhz", "ft", "2", "mmm", "."})
        EXPECT_FALSE(IsLengthUnitWord(word)) << word;
}

}  // namespace
}  // namespace zelko
