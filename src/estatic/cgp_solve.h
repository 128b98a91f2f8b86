#pragma once
// The C and Gp solve as a whole: grids and surfaces, the starting potentials,
// relaxation cycles on the worker pool until the capacitance has settled (or
// a stop), and the final figures.
//
// Every function runs on the calling thread and reports through the hook as
// it goes; the workers exist only while relaxation (or the prediction's
// field) runs and are stopped on every way out, a stop or an exception
// included.
#include <cstdint>
#include <optional>
#include <string>

#include "estatic/cgp_hook.h"
#include "estatic/cgp_options.h"
#include "estatic/estatic_state.h"
#include "map/field_regions.h"
#include "map/map_grid.h"

namespace zelko {

enum class CgpEnd {
    Converged,  // C came within the stop's margin of where the cycles lead
    Stopped,    // a stop, or a developer choice that ends the solve early
    Refused,    // a core wider or taller than MaxCoreNodes; or nothing to resume
    Failed,     // a capacitance that is not a finite number
    Unsettled,  // C did not converge within the cycle cap
};

// The cycles a run that tests for convergence may take on a core of
// cwid x chei nodes: far more than a settling run takes (the relaxation
// needs a number of cycles that grows with the core's side), so that only
// a run that would never settle meets it.
std::uint32_t RelaxationCycleCap(int cwid, int chei);

// The figures of a run whose relaxation ran (or was skipped by StopAfterFill).
struct CgpFigures {
    double CValue = 0;  // F/m
    double GValue = 0;  // S/m
    double Vo = 0;      // common offset of the driven conductors
    double QDif = 0;    // charge imbalance, per cent
    // Share of the +1 V conductors' charge whose field ends on the far
    // boundary of an open map (FarReturnShare); 0 on a closed one.
    double FarReturn = 0;
};

struct [[nodiscard]] CgpSummary {
    CgpEnd Ended = CgpEnd::Refused;
    std::uint32_t Cycles = 0;  // relaxation cycles, resumed runs included
    // Converged, and Stopped once relaxation was reached: the figures of the
    // potentials as they were left. A stop before relaxation leaves none.
    std::optional<CgpFigures> Figures;
    bool PredictionFailed = false;
    double StartTime = 0;  // on the hook's clock
    // Once relaxation was reached: the memory the solve's grids, coarse grids
    // and buffers hold at its end (EstaticBytes).
    std::uint64_t Bytes = 0;
    // The box to show for Refused and Failed: its text and caption.
    std::string Message;
    std::string Caption;
};

// The whole solve, after map analysis (IndexMap and FindFieldRegions). The
// field prediction gives the starting potentials (with SkipPrediction, or
// when it fails, every free node starts at 0 V); the surfaces decide
// AllThree of the map and whether Vo is solved (not VoZero, and both +1 V
// and -1 V surfaces). A core wider or taller than MaxCoreNodes is refused
// with "Aborted.  Usermap too large.". A stop during relaxation still gives
// the figures of the potentials reached; a stop before it gives none.
CgpSummary SolveCGp(const CgpOptions& options, MapGrid& map, const FieldRegions& regions,
                    EstaticState& state, CgpHook& hook);

// There is a prepared run to resume: a solve reached relaxation and the
// grids have not been released since.
bool CanResumeCGp(const EstaticState& state);

// Continues the last run from its potentials, cycles and offset until it
// converges (when the hook says the run is not unending) or stops, then
// gives its figures. Refused, without a message, when there is nothing to
// resume.
CgpSummary ResumeCGp(const CgpOptions& options, MapGrid& map, EstaticState& state, CgpHook& hook);

// Gives back the memory of the grids, their coarse grids and the
// prediction's buffers, and forgets the prepared run; for a rebuild of the
// cross section, and at the start of every solve.
void ReleaseEstatic(EstaticState& state);

}  // namespace zelko
