#include "map/build_outcome.h"

#include "core/range_error.h"

namespace zelko {

BuildOutcome RunBuild(const std::function<void(BuildStep& reached)>& draw) {
    BuildOutcome outcome;
    try {
        draw(outcome.Reached);
        outcome.Reached = BuildStep::Built;
    } catch (const RangeError& error) {
        outcome.Message = error.what();
    }
    return outcome;
}

}  // namespace zelko
