/*
 * Checks the text parsers behind script values. ParseReal and ParseInteger return an empty
 * optional for anything but a whole, well-formed number. ParseLength and ParseFrequency split a
 * trailing unit word off a number and convert it. A length comes back in metres with the number
 * and unit text as read, in inches when no unit is given, and as a negative value when the unit or
 * the number cannot be used. A frequency comes back in MHz, or empty when it cannot be read.
 * GaugeToDiameter turns a wire gauge into inches for the AWG unit.
 */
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

// Signs, a bare leading or trailing point, leading zeros and either case of exponent are accepted;
// values too small for a double become zero rather than failing, as does a decimal with hundreds
// of zeros before its one digit.
TEST(ParseRealTest, AcceptsTheUsualNotation) {
    const RealCase cases[] = {
        {"0.2", 0.2},
        {"-1.5", -1.5},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"007", 7},
        {"1e-3", 0.001},
        {"1E+3", 1000},
        {"-2.5e2", -250},
        {"0", 0},
        {"1e-310", 1e-310},  // subnormal, still a number
        {"1e-400", 0},       // too small to tell from zero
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
    // value_or(1) makes a missing result fail this check; a present one must be negative zero, so
    // the sign survives the underflow.
    EXPECT_TRUE(std::signbit(ParseReal("-1e-400").value_or(1)));
}

TEST(ParseRealTest, RejectsAnythingElse) {
    // Blanks at either end, infinities, NaN, hex, a decimal comma, a bare sign or point, an
    // exponent without digits, trailing characters and any value beyond the double range,
    // including a plain integer of several hundred digits, are all refused.
    const char* const cases[] = {
        "",
        " 1",
        "1 ",
        "1 000",
        "inf",
        "-inf",
        "nan",
        "infinity",
        "0x10",
        "1e",
        "1e+",
        "e5",
        ".",
        "-",
        "+",
        "+-1",
        "-+1",
        "1.2.3",
        "1,5",
        "1e400",
        "-1e400",
        "1e99999999999999999999",
        "1.5e3x",
        "1_0",
        "5mm",
        "1e3.5",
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
    // The whole 32-bit signed range is read; the lowest value is written -2147483647 - 1 so that
    // every literal fits in an int.
    const Case good[] = {{"0", 0},
                         {"1000", 1000},
                         {"-7", -7},
                         {"+12", 12},
                         {"007", 7},
                         {"2147483647", 2147483647},
                         {"-2147483648", -2147483647 - 1}};
    for (const Case& c : good) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ParseInteger(c.Text), c.Value);
    }
    // One past either end of the range fails, as does any non-digit, blank or second sign.
    const char* const bad[] = {
        "",    "+",   "-",    "1.0", "1e3",        " 5",          "5 ",
        "+-5", "-+5", "0x10", "12a", "2147483648", "-2147483649", "99999999999999999999"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseInteger(text).has_value());
    }
}

TEST(GaugeToDiameterTest, KnownGaugesToThreeFigures) {
    struct Case {
        double Gauge, Inches;
    };
    // Negative gauges are thicker than gauge 0: -3 is 0.460 inch, while 36 is 0.005 inch.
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
    // Without a unit the number is in inches. Blanks inside the number are dropped, the unit is
    // upper-cased, and both texts are kept to 16 characters. An unknown unit gives -1 inch; a
    // known unit with no readable number gives -1 of that unit, -0.001 m for "mm".
    const LengthCase cases[] = {
        {"0.2", 0.2 * Inch, "0.2", ""},
        {"0.2in", 0.2 * Inch, "0.2", "IN"},
        {"0 .2 IN", 0.2 * Inch, "0.2", "IN"},
        {"5mm", 0.005, "5", "MM"},
        {"0.5cm", 0.005, "0.5", "CM"},
        {"0.005m", 0.005, "0.005", "M"},
        {" 1 M ", 1.0, "1", "M"},
        {"-0.5mm", -0.0005, "-0.5", "MM"},
        {"1e-3", 0.001 * Inch, "1e-3", ""},  // ends in a digit: no unit split off
        {"5 inches", -Inch, "5", "INCHES"},  // unknown unit word
        {"2.", -Inch, "2", "."},             // the point alone is an unknown unit
        {"", -Inch, "", ""},
        {"   ", -Inch, "", ""},
        {"mm", -0.001, "", "MM"},  // no number: -1 in the known unit
        {"cm", -0.01, "", "CM"},
        {"1.2.3mm", -0.001, "1.2.3", "MM"},
        {"1,5mm", -0.001, "1,5", "MM"},
        {"5 µm", 5e-6, "5", "UM"},  // the micro sign reads as U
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
        // 20 AWG is about 0.0320 inch, or 0.812 mm, and the metre value is GaugeToDiameter's
        // inches times 0.0254.
        EXPECT_NEAR(reading.Metres / 0.0254, 0.0320, 0.00005);
        EXPECT_NEAR(reading.Metres * 1000, 0.812, 0.0005);
        EXPECT_DOUBLE_EQ(reading.Metres, GaugeToDiameter(20) * 0.0254);
    }
    // Gauge 0000 is written -3.
    EXPECT_DOUBLE_EQ(ParseLength("-3awg").Metres, GaugeToDiameter(-3) * 0.0254);
}

// Unit words match in any case. The micro sign counts in either UTF-8 form but only before a
// single "m", and "inch" and "inches" are not unit words, only "in".
TEST(LengthUnitWordTest, TheWordsALengthMayEndIn) {
    for (const char* word : {"in", "IN", "m", "cm", "Mm", "MM", "awg", "AWG", "mil", "MILS", "Thou",
                             "um", "UM", "\xC2\xB5m", "\xCE\xBCm"})
        EXPECT_TRUE(IsLengthUnitWord(word)) << word;
    // Each is also what a length with that word reads as: not the unknown -1 inch.
    for (const char* word : {"in", "m", "cm", "mm", "awg", "mil", "mils", "thou", "um", "µm"})
        EXPECT_GT(ParseLength(std::string("20") + word).Metres, 0) << word;
    for (const char* word : {"", "inch", "inches", "mhz", "ft", "2", "mmm", ".", "milss", "u",
                             "\xC2\xB5", "\xC2\xB5mm", "nm"})
        EXPECT_FALSE(IsLengthUnitWord(word)) << word;
}

// The units an RF engineer types, glued to the number or apart, in any case;
// the micro sign arrives as U+00B5 or as the Greek mu U+03BC, both in UTF-8.
TEST(ParseLengthTest, MilsAndMicrometres) {
    struct Case {
        const char* Text;
        double Metres;
        const char* Unit;  // as compared
    };
    // Mil and thou are both a thousandth of an inch, 0.0000254 m. Every micro spelling is reported
    // as "UM", and an exponent before "um" still works: -1.5e3 um is -1.5 mm.
    const Case cases[] = {
        {"36mil", 36 * 0.0000254, "MIL"},
        {"36 mil", 36 * 0.0000254, "MIL"},
        {"36MILS", 36 * 0.0000254, "MILS"},
        {"2.5 thou", 2.5 * 0.0000254, "THOU"},
        {"35um", 35e-6, "UM"},
        {"35 UM", 35e-6, "UM"},
        {"35\xC2\xB5m", 35e-6, "UM"},
        {"35 \xC2\xB5M", 35e-6, "UM"},
        {"35\xCE\xBCm", 35e-6, "UM"},
        {"-1.5e3um", -1.5e-3, "UM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const LengthReading reading = ParseLength(c.Text);
        EXPECT_TRUE(reading.UnitKnown);
        EXPECT_NEAR(reading.Metres, c.Metres, 1e-15);
        EXPECT_EQ(reading.UnitText, c.Unit);
    }
}

// An unknown unit is told apart from a known one, and kept as it was typed
// for the message that refuses it.
TEST(ParseLengthTest, AnUnknownUnitIsKeptAsTyped) {
    struct Case {
        const char* Text;
        bool Known;
        const char* Typed;
    };
    // TypedUnit keeps the case the unit was typed in, and any unknown unit sets Metres to exactly
    // -0.0254, whatever the number.
    const Case cases[] = {
        {"0.2", true, ""},        {"1 mm", true, "mm"},
        {"20awg", true, "awg"},   {"36 furlong", false, "furlong"},
        {"2.4GHz", false, "GHz"}, {"2.", false, "."},
        {"12 ft", false, "ft"},   {"5 \xC2\xB5", false, "\xC2\xB5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const LengthReading reading = ParseLength(c.Text);
        EXPECT_EQ(reading.UnitKnown, c.Known);
        EXPECT_EQ(reading.TypedUnit, c.Typed);
        if (!c.Known) EXPECT_EQ(reading.Metres, -0.0254);
    }
}

// A frequency in Hz, kHz, MHz or GHz is held in MHz with its decimal point
// moved, not multiplied: 1 GHz is 1000 MHz exactly and 50 Hz is the double
// nearest 0.00005.
TEST(ParseFrequencyTest, UnitsMoveTheDecimalPoint) {
    struct Case {
        const char* Text;
        double MHz;
    };
    // Exact equality holds because the value is not scaled by a multiplication: 2.4 GHz must equal
    // the double for 2400, and 100 kHz the double for 0.1.
    const Case cases[] = {
        {"10", 10},           {"10 MHz", 10},     {"10mhz", 10},    {"1 GHz", 1000},
        {"2.4GHz", 2400},     {"0.3 GHz", 300},   {"1.1ghz", 1100}, {"100 kHz", 0.1},
        {"100KHZ", 0.1},      {"50 Hz", 0.00005}, {"1e9 Hz", 1000}, {"-2 GHz", -2000},
        {"2.45e-1 GHz", 245},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const FrequencyReading reading = ParseFrequency(c.Text);
        EXPECT_TRUE(reading.UnitKnown);
        ASSERT_TRUE(reading.MHz.has_value());
        EXPECT_EQ(*reading.MHz, c.MHz);
    }
    for (const char* word : {"Hz", "hz", "kHz", "MHz", "GHZ", "ghz"})
        EXPECT_TRUE(IsFrequencyUnitWord(word)) << word;
    // THz, a lone G and a doubled z are not frequency units, while Hz, kHz, MHz and GHz match in
    // any case.
    for (const char* word : {"", "THz", "mm", "G", "2", "Hzz"})
        EXPECT_FALSE(IsFrequencyUnitWord(word)) << word;
}

TEST(ParseFrequencyTest, UnknownUnitsAndUnreadableNumbers) {
    struct Case {
        const char* Text;
        bool Known;
        const char* Typed;
    };
    // Unlike a length, a frequency gets no negative value: a known unit with a bad or missing
    // number still leaves MHz empty, and an empty text counts as a known unit with no number.
    const Case cases[] = {
        {"2.4THz", false, "THz"},
        {"5 furlong", false, "furlong"},
        {"1.2.3GHz", true, "GHz"},
        {"GHz", true, "GHz"},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const FrequencyReading reading = ParseFrequency(c.Text);
        EXPECT_EQ(reading.UnitKnown, c.Known);
        EXPECT_EQ(reading.TypedUnit, c.Typed);
        EXPECT_FALSE(reading.MHz.has_value());
    }
}

}  // namespace
}  // namespace zelko
