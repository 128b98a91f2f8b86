#pragma once
// The value of one input that brings a monotone, positive output to a
// target: the search behind FIT. Each evaluation is a solve, so the search
// spends few: it works on ln(output) against ln(input), where a line's
// impedance is close to a straight line, takes secant steps from a guessed
// slope, and once it has points on both sides of the target keeps them as a
// bracket (a secant step inside it, halving when the step would land near
// an end).
#include <functional>

namespace zelko {

struct MonotoneFitInputs {
    double Target = 0;
    double Start = 0;              // clamped into [Low, High]
    double Low = 0, High = 0;      // the input's allowed range, both above 0
    double SlopeGuess = -0.5;      // d ln(output) / d ln(input), sign included
    double Tolerance = 1e-3;       // |output / target - 1| that ends the search
    double InputTolerance = 1e-4;  // a bracket this narrow (relative) ends it too
    int MaxEvaluations = 24;
};

enum class MonotoneFitEnd {
    Found,       // X gives Y, within Tolerance of the target or the best of a tight bracket
    OutOfReach,  // the target lies beyond what Low and High give: YAtLow, YAtHigh
    Failed,      // an evaluation gave no number (a stop, a solve that failed)
};

struct MonotoneFitResult {
    MonotoneFitEnd Ended = MonotoneFitEnd::Failed;
    double X = 0, Y = 0;
    double YAtLow = 0, YAtHigh = 0;
    double FailedAt = 0;  // the input whose evaluation failed
    int Evaluations = 0;
};

// `output` gives a positive number for any input in [Low, High], or NaN to
// end the search.
MonotoneFitResult FitMonotone(const std::function<double(double)>& output,
                              const MonotoneFitInputs& in);

}  // namespace zelko
