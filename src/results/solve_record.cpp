/*
 * Maps a solve's ending and a map kind number to the words written into the result records. A
 * value outside the known set gives an empty text rather than a guess.
 */
#include "results/solve_record.h"

namespace zelko {

const char* SolveEndingText(SolveEnding ending) {
    switch (ending) {
        case SolveEnding::Solved: return "solved";
        case SolveEnding::Stopped: return "stopped";
        case SolveEnding::Failed: return "failed";
    }
    return "";
}

// Kinds 0 to 4 have names; any other number gives an empty text.
const char* MapKindText(int kind) {
    switch (kind) {
        case 0: return "round twinlead";
        case 1: return "square twinlead";
        case 2: return "coaxial";
        case 3: return "user map";
        case 4: return "pcb line";
        default: return "";
    }
}

}  // namespace zelko
