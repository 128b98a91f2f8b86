#pragma once
// How a parametric build ends. A build meets an index outside its map only
// through a sizing it could not foresee (a skew larger than the map, no
// pixels to spend); such a build stops where it is and says how far it got,
// because the panel shows the pixel width and clears the solve read-outs at
// fixed points of a build, finished or not.
#include <functional>
#include <string>

namespace zelko {

enum class BuildStep {
    Started,  // nothing shown has changed yet
    Scaled,   // the pixel width is chosen: the panel shows it, locked
    Sizing,   // the map is being sized: the read-outs of the last solve are stale
    Built,    // drawn, materials built, SavedColor taken
};

struct [[nodiscard]] BuildOutcome {
    BuildStep Reached = BuildStep::Started;
    std::string Message;  // the range error that ended an unfinished build
    // The map was refused for want of memory: Message says its size, and
    // this is the box's caption.
    std::string MemoryCaption;

    bool Built() const { return Reached == BuildStep::Built; }
};

// Runs the drawing of a build, which moves `reached` on as it goes. A range
// error or a memory refusal ends it with the step reached so far and the
// error's text; a drawing that returns has built the map.
BuildOutcome RunBuild(const std::function<void(BuildStep& reached)>& draw);

}  // namespace zelko
