/*
 * Checks the number-to-text helpers and two maths helpers against tables of expected results, with
 * each case named by SCOPED_TRACE. The integer writers are checked plain, space-padded and
 * zero-filled. FixedText is checked for rounding the exact binary value half to even, and
 * CompactText for its fixed and scientific forms. HexDigit and HexByte are checked for keeping
 * only their low bits, ArcTan2 for its angles on the axes, and Pow10 for matching std::pow.
 */
#include "support/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace zelko {
namespace {

struct IntCase {
    long long N;
    int Width;
    const char* Plain;
    const char* Padded;
    const char* Zeroed;
};

TEST(IntTextTest, PlainPaddedAndZeroFilled) {
    // Zero-filling pads in front of the sign ("00-42") and cuts the result to 16 characters. Width
    // 20 for 1 thus gives sixteen zeros and loses the digit, and LLONG_MIN keeps only its first 16
    // characters. Space padding is never cut.
    const IntCase cases[] = {
        {0, 0, "0", "0", "0"},
        {7, 2, "7", " 7", "07"},
        {5, 2, "5", " 5", "05"},
        {123, 2, "123", "123", "123"},
        {-42, 5, "-42", "  -42", "00-42"},  // the sign stays where padding put it
        {1, 20, "1", "                   1", "0000000000000000"},  // cut to 16 characters
        {LLONG_MIN, 0, "-9223372036854775808", "-9223372036854775808", "-922337203685477"},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.N);
        EXPECT_EQ(IntText(c.N), c.Plain);
        EXPECT_EQ(IntTextWidth(c.N, c.Width), c.Padded);
        EXPECT_EQ(IntTextZero(c.N, c.Width), c.Zeroed);
    }
}

struct FixedCase {
    double X;
    int Width;
    int Decimals;
    const char* Text;
};

TEST(FixedTextTest, RoundsTheBinaryValueAndPads) {
    // Ties go to the even digit, so 0.125 gives 0.12 and 0.375 gives 0.38. 2.675 is stored just
    // below its tie and gives 2.67. A value that rounds to zero is written without a minus sign.
    const FixedCase cases[] = {
        {0.2, 10, 8, "0.20000000"},  // exactly the width: no padding
        {0.2, 12, 8, "  0.20000000"},
        {-1.5, 0, 2, "-1.50"},
        {-1.5, 8, 2, "   -1.50"},
        {123.456, 0, 0, "123"},
        {0.125, 0, 2, "0.12"},  // exact tie: even digit
        {0.375, 0, 2, "0.38"},  // exact tie: even digit upwards
        {1.5, 0, 0, "2"},
        {2.5, 0, 0, "2"},
        {1.0 / 512, 0, 8, "0.00195312"},  // 0.001953125 exactly
        {0.1 + 0.2, 0, 17, "0.30000000000000004"},
        {2.675, 0, 2, "2.67"},  // binary value lies below the tie
        {1e20, 0, 2, "100000000000000000000.00"},
        {-0.000000001, 0, 8, "0.00000000"},  // rounds to zero: no sign
        {-0.0, 5, 1, "  0.0"},
        {-0.006, 0, 2, "-0.01"},
        {3.0, 4, -2, "   3"},  // negative decimals count as none
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(FixedText(c.X, c.Width, c.Decimals), c.Text);
    }
}

struct CompactCase {
    double X;
    const char* Text;
};

TEST(CompactTextTest, FixedAndScientificForms) {
    // Fixed form is used for magnitudes from 0.001 up to just below 1e8, cut to 9 characters. A
    // positive value below 1 drops its leading zero (".5"), but a negative one keeps it ("-0.5").
    // The scientific form keeps up to 7 significant digits, and every non-finite value gives eight
    // asterisks.
    const CompactCase cases[] = {
        {0.5, ".5"},
        {1000, "1000"},
        {123.456789, "123.45678"},
        {0, "0"},
        {-0.0, "0"},
        {0.0001, "1e-4"},
        {2500000000.0, "2.5e9"},
        {-0.5, "-0.5"},
        {0.001, ".001"},  // lower bound takes the fixed form
        {1e8, "1e8"},     // upper bound takes the scientific form
        {99999999.0, "99999999"},
        {99999999.9, "99999999."},  // cut to 9 after the trailing point went
        {-123.456789, "-123.4567"},
        {0.000999, "9.99e-4"},
        {-1.234567891e-12, "-1.234568e-12"},
        {1.2345678e300, "1.234568e300"},
        {9.9999996e8, "1e9"},  // mantissa rounding carries into the exponent
        {5e-324, "4.940656e-324"},
        {std::numeric_limits<double>::infinity(), "********"},
        {-std::numeric_limits<double>::infinity(), "********"},
        {std::numeric_limits<double>::quiet_NaN(), "********"},
    };
    for (const CompactCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(CompactText(c.X), c.Text);
    }
}

TEST(HexTextTest, DigitsOfTheLowBits) {
    EXPECT_EQ(HexDigit(0), "0");
    EXPECT_EQ(HexDigit(10), "A");
    EXPECT_EQ(HexDigit(31), "F");
    EXPECT_EQ(HexByte(5), "05");
    EXPECT_EQ(HexByte(0xAB), "AB");
    // Only the low 4 bits count for HexDigit (31 gives F), and only the low 8 for HexByte (0x1FF
    // gives FF).
    EXPECT_EQ(HexByte(0x1FF), "FF");
}

TEST(ArcTan2Test, QuadrantsAndAxes) {
    constexpr double Pi = std::numbers::pi;
    struct Case {
        double Y, X, Angle;
    };
    // Unlike std::atan2, y = +0 on the negative x axis gives -pi, and the origin gives pi/2 rather
    // than 0.
    const Case cases[] = {
        {0, -1, -Pi},  // negative x axis is -pi, unlike std::atan2
        {-0.0, -1, -Pi}, {1, 0, Pi / 2},      {0, 0, Pi / 2},        {-1, 0, -Pi / 2},
        {1, 1, Pi / 4},  {1, -1, 3 * Pi / 4}, {-1, -1, -3 * Pi / 4}, {-2, 3, std::atan(-2.0 / 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Y << ", " << c.X);
        EXPECT_NEAR(ArcTan2(c.Y, c.X), c.Angle, 1e-15);
    }
}

TEST(PowerTest, Pow10OfWholeAndBrokenExponents) {
    EXPECT_NEAR(Pow10(2), 100, 1e-11);
    EXPECT_NEAR(Pow10(-3), 0.001, 1e-16);
    // Fractional exponents must agree with std::pow to a relative 1e-13.
    for (double x : {-9.0, -0.43, 0.7, 7.9}) EXPECT_NEAR(Pow10(x) / std::pow(10.0, x), 1, 1e-13);
}

}  // namespace
}  // namespace zelko
