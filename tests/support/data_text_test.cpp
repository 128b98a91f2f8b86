#include "support/data_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

namespace zelko {
namespace {

double ReadBack(const std::string& text) {
    double x = 0;
    std::from_chars(text.data(), text.data() + text.size(), x);
    return x;
}

TEST(RoundTripTextTest, ReadsBackAsTheSameDouble) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-15, 15);
    for (int i = 0; i < 200; ++i) {
        const double x = std::pow(10.0, exponent(random)) * (i % 2 ? -1 : 1);
        const std::string text = RoundTripText(x);
        EXPECT_EQ(ReadBack(text), x) << text;
        EXPECT_EQ(text.find(','), std::string::npos) << text;
    }
    EXPECT_EQ(RoundTripText(0.25), "0.25");
    EXPECT_EQ(RoundTripText(50), "50");
}

TEST(RoundTripTextTest, NoTextForWhatIsNotANumber) {
    EXPECT_EQ(RoundTripText(std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(RoundTripText(std::nan("")), "");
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
    for (const Case& c : cases) EXPECT_EQ(SignificantText(c.X, c.Digits), c.Text) << c.X;
}

}  // namespace
}  // namespace zelko
