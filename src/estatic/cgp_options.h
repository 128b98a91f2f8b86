#pragma once
// What the control layer tells a C and Gp solve, read before it starts.
#include <cstdint>

namespace zelko {

struct CgpOptions {
    int Threads = 1;  // worker pool slots, 1..MaxSlots; the solve runs RunnableSlots of it
    bool SkipPrediction = false;  // every free node starts at 0 V instead of the predicted field
    bool VoZero = false;          // the offset Vo of a +1 V / -1 V pair is held at 0
    double FrequencyMHz = 1;      // for the loss of the dielectrics, Gp
    // Every insulator is taken as vacuum (permittivity 1, no loss): the solve
    // gives C_air, the capacitance of the conductors alone, for eps_eff.
    bool Vacuum = false;
    // Cycles after which a run that tests for convergence gives up; 0: the
    // grid's own cap (RelaxationCycleCap). An unending run has none.
    std::uint32_t MaxCycles = 0;

    // Developer choices, all off in normal use. The first three end the solve
    // early as stopped, the potentials left on the display for inspection.
    bool ShowBareMap = false;       // after the islands, at the starting potentials
    bool StopAfterCharges = false;  // once the prediction has its surface charges
    // After the predicted fill, with its node marks kept; relaxation is
    // skipped (without a prediction the starting potentials are summed).
    bool StopAfterFill = false;
    // Neither islands nor a field prediction: every free node starts at 0 V.
    bool NoIslands = false;
    // The walks and fills of the prediction weight each step by the relative
    // permittivity of the material stepped into.
    bool PermittivityWalk = false;
    // Every predicted field value is a direct sum over the surface charges,
    // not read from the coarse field grid.
    bool DirectField = false;
    bool HoldVo = false;  // the offset Vo stays where it is
    // The alternative surface list, one record per free node next to a
    // conductor, is built beside the usual one.
    bool AltSurfaces = false;
    // The draw-stage label shows "relax", and the prediction records each
    // surface's charge and field for the read-outs.
    bool StageReadouts = false;
    // Redraws after the islands and after the charges, for the debug overlay.
    bool RedrawPrediction = false;
    bool RedrawSurfaces = false;  // a redraw once the conductor surfaces are found
};

}  // namespace zelko
