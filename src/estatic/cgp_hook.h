#pragma once
// What a C and Gp solve reports beyond the steps, stages and stops of every
// long computation: the size of its grids and the number of conductor
// surfaces once known, every new value of its convergence history (the
// capacitance after each relaxation cycle, the offset while a prediction
// corrects it), a prediction that gave up, and the end of relaxation. It
// asks one more question: whether a converged run goes on.
#include <cstdint>

#include "core/solve_hook.h"
#include "estatic/convergence.h"
#include "map/map_grid.h"

namespace zelko {

// One new value of the history, with what the face shows beside it.
struct CgpProgress {
    const ConvergenceState& History;
    // 0: the history was started afresh; > 0: the value is History.CHistory[0];
    // < 0: an offset the history does not keep (nothing changed).
    double Value;
    std::uint32_t Cycles;  // relaxation cycles so far, resumed runs included
    const MapGrid& Map;    // FloatV holds the floating conductors' potentials
};

class CgpHook : public virtual SolveHook {
public:
    // The grids are placed: the core grid spans width x height pixels.
    virtual void GridsPlaced(int width, int height) = 0;
    // The conductor surfaces are listed: `count` links from a conductor node
    // to a free neighbour.
    virtual void SurfacesFound(int count) = 0;
    // The solve has reached the point where its history is the thing to
    // watch (after the surfaces, and again when relaxation starts).
    virtual void Converging() = 0;
    virtual void Progress(const CgpProgress& progress) = 0;
    // The field prediction gave up and every free node starts at 0 V.
    virtual void PredictionFailed() = 0;
    // A short wait between the visible steps of the offset ramp.
    virtual void Pause(int milliseconds) = 0;
    // Asked after every cycle: a converged run goes on (until a stop) while
    // this is true. The face may change its answer while the run goes on.
    [[nodiscard]] virtual bool UnendingRun() const = 0;
    // Relaxation is over, by convergence or a stop; only the final sums
    // follow, and nothing after this asks whether to stop.
    virtual void RelaxationOver() = 0;
};

// A C and Gp hook that shows nothing and never stops or runs unending: for
// solves nobody watches (benchmarks).
class SilentCgpHook : public SilentHook, public CgpHook {
public:
    void GridsPlaced(int, int) override {}
    void SurfacesFound(int) override {}
    void Converging() override {}
    void Progress(const CgpProgress&) override {}
    void PredictionFailed() override {}
    void Pause(int) override {}
    bool UnendingRun() const override { return false; }
    void RelaxationOver() override {}
};

}  // namespace zelko
