#include "current/solve_progress.h"

#include <cmath>

#include "support/number_text.h"

namespace zelko {

namespace {
// Below this share the elapsed time says nothing about the rest.
constexpr double MinimumShare = 0.0001;
}  // namespace

std::string ProgressText(int step, std::int64_t equations, int percent, int minutes) {
    std::string text = IntText(step) + ". Solving " + IntText(equations) + " equations   " +
                       IntText(percent) + "%";
    if (minutes > 0)
        text += "    Time remaining:  " + IntText(minutes) + " minute" + (minutes == 1 ? "" : "s");
    return text;
}

int MinutesRemaining(double share, double elapsedSeconds) {
    if (!(share >= MinimumShare)) return 0;
    // The work left is (1 - share) / share times the work done so far.
    return static_cast<int>(std::nearbyint(elapsedSeconds / 60.0 * (1.0 - share) / share));
}

SolveProgress::SolveProgress(SolveHook& hook, int step, std::int64_t equations)
    : hook_(hook), equations_(equations), step_(step), start_(hook.Now()) {}

void SolveProgress::Show(double share) {
    const int percent = static_cast<int>(100.0 * share);
    const int minutes = MinutesRemaining(share, hook_.Now() - start_);
    if (percent == lastPercent_ && minutes == lastMinutes_) return;
    lastPercent_ = percent;
    lastMinutes_ = minutes;
    hook_.Status(ProgressText(step_, equations_, percent, minutes));
}

}  // namespace zelko
