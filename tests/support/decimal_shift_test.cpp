#include "support/decimal_shift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zelko {
namespace {

// The decimal the number was typed as, moved by whole decades, read back to
// the nearest double: what the user meant, where a binary product is off by
// an ulp (1000 * 1e6 after 2 pi and back, 5.623413251 * 1e6).
TEST(DecimalShiftTest, MovesTheTypedDecimalExactly) {
    struct Case {
        double X;
        int Decades;
        double Exact;  // the double nearest the moved decimal
    };
    const Case cases[] = {
        {1000, 6, 1e9},
        {5.623413251, 6, 5623413.251},
        {56.23413251, 6, 56234132.51},
        {0.3, 3, 300},
        {2.4, 3, 2400},
        {50, -6, 0.00005},
        {100, -3, 0.1},
        {-2.5, 2, -250},
        {1.5e300, 8, 1.5e308},
        {4.9e-320, 2, 4.9e-318},  // subnormal on either side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.X);
        SCOPED_TRACE(c.Decades);
        EXPECT_EQ(DecimalShift(c.X, c.Decades), c.Exact);
    }
    // The binary products these replace are not exact.
    EXPECT_NE(5.623413251 * 1e6, 5623413.251);
}

TEST(DecimalShiftTest, EdgesKeepTheirValue) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(DecimalShift(0.0, 5), 0.0);
    EXPECT_EQ(DecimalShift(12.5, 0), 12.5);
    EXPECT_EQ(DecimalShift(inf, 3), inf);
    EXPECT_TRUE(std::isnan(DecimalShift(std::nan(""), 3)));
    // Beyond the range of a double: the plain product.
    EXPECT_EQ(DecimalShift(1e300, 20), inf);
    EXPECT_EQ(DecimalShift(-1e300, 20), -inf);
    EXPECT_EQ(DecimalShift(1e-300, -40), 0.0);
}

}  // namespace
}  // namespace zelko
