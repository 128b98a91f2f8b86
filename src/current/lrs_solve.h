#pragma once
// The L and Rs solve: every conductor pixel a filament with one complex
// current, all filaments of a conductor at one voltage drop per metre, the
// dense complex system of them solved, and the series inductance and
// resistance per metre of the line taken from the solution.
#include <cstdint>
#include <string>

#include "core/solve_hook.h"
#include "current/current_state.h"
#include "current/line_figures.h"
#include "current/pixel_resistance.h"
#include "map/colour_table.h"
#include "map/map_grid.h"

namespace zelko {

// What the control layer tells the solve, read from the panel before it.
struct LrsOptions {
    int Threads = 1;  // worker pool and BLAS threads, 1..MaxSlots; RunnableSlots of it run
    bool PixelWidthGiven = true;        // the pixel-width box holds a width
    double Omega = 0;                   // rad/s
    ResistanceModelChoices Model;       // developer choices; all off in normal use
    std::uint64_t AvailableMemory = 0;  // bytes the system may take
};

enum class LrsEnd {
    Solved,
    Stopped,  // Stop between LU panels
    Refused,  // no pixel width, too few conductors, not enough memory
    Failed,   // a singular system, a non-finite result or an internal error
};

struct [[nodiscard]] LrsSummary {
    LrsEnd Ended = LrsEnd::Refused;
    int Equations = 0;
    int PanelsDone = 0;
    LineFigures Figures;  // Solved only
    bool RsWarning = false;
    double StartTime = 0;  // on the hook's clock, when the elimination began
    // The box to show for Refused and Failed: its text and caption.
    std::string Message;
    std::string Caption;
};

// Runs on the calling thread after map analysis (IndexMap, FindFieldRegions,
// UnmarkRegions). Steps, progress lines and redraws go to the hook, which is
// asked between LU panels whether to go on. On Solved the currents are kept
// in `state` and drawn into SavedColor; on every other end `state` keeps the
// currents of the last solved run.
LrsSummary SolveLRs(const LrsOptions& options, MapGrid& map, const ColourTable& table,
                    CurrentState& state, SolveHook& hook);

}  // namespace zelko
