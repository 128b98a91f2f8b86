/*
 * Tests that the round-trip writers give text which std::from_chars reads back as the very value
 * it was made from, and that SignificantText gives the expected digits and forms. Random values
 * come from seeded generators, so every run checks the same 200 values, with exponents spread over
 * 24 or 30 decades and signs alternating. Infinity and NaN give empty text from the round-trip
 * writers, while SignificantText spells them "inf" and "nan".
 */
#include "support/data_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

namespace zelko {
namespace {

// from_chars reads in the C form whatever the locale, and leaves x at 0 when no number can be
// read.
double ReadBack(const std::string& text) {
    double x = 0;
    std::from_chars(text.data(), text.data() + text.size(), x);
    return x;
}

TEST(RoundTripTextTest, ReadsBackAsTheSameDouble) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-15, 15);
    for (int i = 0; i < 200; ++i) {
        // Even i gives a positive value and odd i a negative one. The magnitudes run from 10^-15
        // to 10^15.
        const double x = std::pow(10.0, exponent(random)) * (i % 2 ? -1 : 1);
        const std::string text = RoundTripText(x);
        EXPECT_EQ(ReadBack(text), x) << text;
        // The text must hold no comma, so it can stand as one field of a comma-separated line.
        EXPECT_EQ(text.find(','), std::string::npos) << text;
    }
    // The shortest form is wanted: 50 has neither a point nor an exponent.
    EXPECT_EQ(RoundTripText(0.25), "0.25");
    EXPECT_EQ(RoundTripText(50), "50");
}

TEST(RoundTripTextTest, NoTextForWhatIsNotANumber) {
    EXPECT_EQ(RoundTripText(std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(RoundTripText(std::nan("")), "");
}

// Every text reads back as the value it was made from, at the value's own
// precision: a float gives its own shortest digits, not those of its widened
// double (the colour table's 0.018f must read 0.018, not 0.017999999).
TEST(PlainRoundTripTextTest, ReadsBackAsTheSameDoubleOrFloat) {
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> exponent(-12, 12);
    for (int i = 0; i < 200; ++i) {
        const double x = std::pow(10.0, exponent(random)) * (i % 2 ? -1 : 1);
        const std::string text = PlainRoundTripText(x);
        EXPECT_EQ(ReadBack(text), x) << text;
        // The same value narrowed to float must come back as that float, not as x.
        const float f = static_cast<float>(x);
        const std::string floatText = PlainRoundTripFloatText(f);
        float back = 0;
        std::from_chars(floatText.data(), floatText.data() + floatText.size(), back);
        EXPECT_EQ(back, f) << floatText;
    }
}

TEST(PlainRoundTripTextTest, NoExponentForEverydayConstants) {
    struct Case {
        float X;
        const char* FloatText;
        const char* DoubleText;  // of the same value widened
    };
    const Case cases[] = {
        {0.018f, "0.018", "0.017999999225139618"},
        {0.0002f, "0.0002", "0.00019999999494757503"},
        {1.7241379f, "1.7241379", "1.7241379022598267"},
        {100.0f, "100", "100"},
        {0.0f, "0", "0"},
        {1e-8f, "1e-08", "9.99999993922529e-09"},
        {2.5e9f, "2.5e+09", "2.5e+09"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlainRoundTripFloatText(c.X), c.FloatText);
        // Widening the float first makes the double writer spell the binary value exactly. For
        // example, 0.018f gives 0.017999999225139618, and 1e-8f falls into the exponent form with
        // a two-digit exponent.
        EXPECT_EQ(PlainRoundTripText(c.X), c.DoubleText);
    }
    // The double nearest 0.018 is written as 0.018, its own shortest digits.
    EXPECT_EQ(PlainRoundTripText(0.018), "0.018");
    EXPECT_EQ(PlainRoundTripFloatText(std::numeric_limits<float>::infinity()), "");
    EXPECT_EQ(PlainRoundTripText(std::nan("")), "");
}

TEST(SignificantTextTest, DigitsAndForms) {
    struct Case {
        double X;
        int Digits;
        const char* Text;
    };
    const Case cases[] = {
        {251.3556, 5, "251.36"},
        {0.98721, 3, "0.987"},
        {1.3443e-11, 5, "1.3443e-11"},
        {50.0, 5, "50"},
        {-0.0, 5, "0"},
        {1e6, 5, "1e+06"},
        {123456.0, 6, "123456"},
        {0.000123456, 3, "0.000123"},
        {std::numeric_limits<double>::infinity(), 5, "inf"},
        {std::nan(""), 5, "nan"},
    };
    // Digits counts significant figures, so 251.3556 at 5 gives 251.36 and 0.000123456 at 3 gives
    // 0.000123. Trailing zeros and the sign of -0 are dropped. 1e6 at 5 digits turns to the
    // exponent form, while 123456 at 6 digits stays fixed.
    for (const Case& c : cases) EXPECT_EQ(SignificantText(c.X, c.Digits), c.Text) << c.X;
}

}  // namespace
}  // namespace zelko
