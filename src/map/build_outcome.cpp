/*
 * Runs a build's drawing, catching a range error or a memory refusal as an outcome that keeps the
 * step reached and the error's text.
 */
#include "map/build_outcome.h"

#include "core/memory_refusal.h"
#include "core/range_error.h"

namespace zelko {

BuildOutcome RunBuild(const std::function<void(BuildStep& reached)>& draw) {
    BuildOutcome outcome;
    try {
        draw(outcome.Reached);
        // This is reached only when the drawing returns; a throw leaves the step the drawing had
        // reached.
        outcome.Reached = BuildStep::Built;
    } catch (const RangeError& error) {
        outcome.Message = error.what();
    } catch (const MemoryRefusal& refusal) {
        outcome.Message = refusal.Text();
        outcome.MemoryCaption = refusal.Caption();
    }
    return outcome;
}

}  // namespace zelko
