#include "current/solve_progress.h"

#include <cmath>

#include "core/ui_helpers.h"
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

SolveProgress::SolveProgress(Core& core, std::int64_t equations)
    : core_(core), equations_(equations), step_(core.Status.NumberedStep - 1), start_(core.Now()) {}

void SolveProgress::Show(double share) {
    const int percent = static_cast<int>(100.0 * share);
    const int minutes = MinutesRemaining(share, core_.Now() - start_);
    if (percent == lastPercent_ && minutes == lastMinutes_) return;
    lastPercent_ = percent;
    lastMinutes_ = minutes;
    ShowStatus(core_, ProgressText(step_, equations_, percent, minutes));
}

}  // namespace zelko
