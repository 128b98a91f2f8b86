#pragma once
// The progress line of the L and Rs solve: step number, equation count, the
// share of the factorisation done and an estimate of the time left.
#include <cstdint>
#include <string>

#include "core/solve_hook.h"

namespace zelko {

// "5. Solving 1234 equations   37%", followed when minutes > 0 by
// "    Time remaining:  3 minutes" ("minute" for 1).
std::string ProgressText(int step, std::int64_t equations, int percent, int minutes);

// Minutes left when `share` (0..1) of the work took `elapsedSeconds`,
// rounded; 0 while the share is too small to extrapolate from.
int MinutesRemaining(double share, double elapsedSeconds);

class SolveProgress {
public:
    // Starts the clock of the elimination now. The line carries `step`, the
    // number of the status step it continues ("Solving N equations").
    SolveProgress(SolveHook& hook, int step, std::int64_t equations);

    // Shows the line for `share` of the work done, but only when the percent
    // or the minutes differ from the line shown last; the first call always
    // shows.
    void Show(double share);

    double StartTime() const { return start_; }

private:
    SolveHook& hook_;
    std::int64_t equations_;
    int step_;
    double start_;
    int lastPercent_ = -1;
    int lastMinutes_ = 0;
};

}  // namespace zelko
