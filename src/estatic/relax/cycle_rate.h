#pragma once
// The contraction of the relaxation's cycles, from the changes of
// their last sweeps.
namespace zelko {

// How much each cycle shrinks the changes it makes: the ratio of the last
// sweep's changes to those of the cycle before, taken as a square root.
struct CycleRate {
    double LastChange = 0;
    double Ratio = 1, PreviousRatio = 1;
};
void RecordCycleChange(CycleRate& rate, double change);
// The contraction per cycle to extrapolate with: the larger of the last two
// ratios, 1 until two have been seen.
double CycleRateContraction(const CycleRate& rate);

}  // namespace zelko
