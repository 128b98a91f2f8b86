// The search behind FIT, on outputs whose answer is known.
#include "support/monotone_fit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zelko {
namespace {

// Impedance-like outputs: a power law, one that bends, and a staircase like
// a drawn line's (each pixel of width a step).
double PowerLaw(double x) {
    // Falls as x grows, giving 50 at x = 0.3. Target 75 therefore lies at about x = 0.3 /
    // 1.5^(1/0.45), near 0.122.
    return 50 * std::pow(x / 0.3, -0.45);
}
double Bending(double x) {
    return 30 * std::log(1 + 4 / x);
}
// x is rounded to a multiple of 1/400 = 0.0025 first, so the output is flat between steps. This
// case allows a looser tolerance and up to 16 evaluations.
double Staircase(double x) {
    return PowerLaw(std::round(x * 400) / 400);
}

TEST(MonotoneFit, FindsTargetsInsideTheRange) {
    struct Case {
        const char* Name;
        double (*Output)(double);
        double Target;
        double Tolerance;  // relative, of the output reached
        int MaxEvaluations;
    };
    for (const Case& c :
         {Case{"power law", PowerLaw, 75, 1e-3, 5}, Case{"power law far", PowerLaw, 20, 1e-3, 7},
          Case{"bending", Bending, 100, 1e-3, 8}, Case{"staircase", Staircase, 50.3, 5e-3, 16}}) {
        SCOPED_TRACE(c.Name);
        MonotoneFitInputs in;
        in.Target = c.Target;
        in.Start = 0.3;
        in.Low = 0.01;
        in.High = 10;
        in.SlopeGuess = -0.4;
        const MonotoneFitResult r = FitMonotone(c.Output, in);
        ASSERT_EQ(r.Ended, MonotoneFitEnd::Found);
        EXPECT_NEAR(r.Y / c.Target, 1, c.Tolerance);
        // Y must be the output actually computed at the returned X, not an estimate between two
        // points.
        EXPECT_DOUBLE_EQ(r.Y, c.Output(r.X));
        EXPECT_LE(r.Evaluations, c.MaxEvaluations);
    }
}

TEST(MonotoneFit, ATargetBeyondTheRangeGivesTheRangeReached) {
    // Over x in [0.03, 3], PowerLaw runs from about 50 * 10^0.45 ≈ 141 down to 50 * 10^-0.45 ≈
    // 17.7, so both 5 and 500 are out of reach.
    for (double target : {5.0, 500.0}) {
        SCOPED_TRACE(target);
        MonotoneFitInputs in;
        in.Target = target;
        in.Start = 0.3;
        in.Low = 0.03;
        in.High = 3;
        const MonotoneFitResult r = FitMonotone(PowerLaw, in);
        ASSERT_EQ(r.Ended, MonotoneFitEnd::OutOfReach);
        EXPECT_DOUBLE_EQ(r.YAtLow, PowerLaw(0.03));
        EXPECT_DOUBLE_EQ(r.YAtHigh, PowerLaw(3));
    }
}

TEST(MonotoneFit, AnOutputThatGivesNoNumberEndsTheSearch) {
    MonotoneFitInputs in;
    in.Target = 75;
    in.Start = 0.3;
    in.Low = 0.01;
    in.High = 10;
    int calls = 0;
    const MonotoneFitResult r =
        FitMonotone([&](double x) { return ++calls == 2 ? std::nan("") : PowerLaw(x); }, in);
    EXPECT_EQ(r.Ended, MonotoneFitEnd::Failed);
    EXPECT_EQ(r.Evaluations, 2);
    EXPECT_GT(r.FailedAt, 0);
}

}  // namespace
}  // namespace zelko
