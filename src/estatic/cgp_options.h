#pragma once
// What the control layer tells a C and Gp solve, read before it starts.
#include <cstdint>

#include "core/option_switches.h"

namespace zelko {

// How the relaxation solves the potentials. Both solve the same equations.
enum class RelaxScheme {
    // Red-black sweeps with a factor chosen for the grid and refined as the
    // run goes; a run stops once C is estimated to lie within
    // ExtrapolatedTolerance of where the sweeps lead.
    Accelerated,
    // Red-black Gauss-Seidel sweeps of the core with a coarse-grid
    // correction between them (core_multigrid.h); the apron, when open,
    // takes accelerated sweeps. Stops like Accelerated.
    Multigrid,
    // The sixteen directional passes with factor 1.5, every slot sweeping
    // the whole grid; a run stops once its history of C has settled.
    Classic,
};

struct CgpOptions {
    int Threads = 1;  // worker pool slots, 1..MaxSlots; the solve runs RunnableSlots of it
    bool SkipPrediction = false;  // every free node starts at 0 V instead of the predicted field
    bool VoZero = false;          // the offset Vo of a +1 V / -1 V pair is held at 0
    double FrequencyMHz = 1;      // for the loss of the dielectrics, Gp
    // Every insulator is taken as vacuum (permittivity 1, no loss): the solve
    // gives C_air, the capacitance of the conductors alone, for eps_eff.
    bool Vacuum = false;
    // 0, 1, 2, 3, 7, 9, 11, 13, 26, 30 and 44 act here.
    OptionSwitches Switches;
    // Cycles after which a run that tests for convergence gives up; 0: the
    // grid's own cap (RelaxationCycleCap). An unending run has none.
    std::uint32_t MaxCycles = 0;
    RelaxScheme Scheme = RelaxScheme::Multigrid;
};

}  // namespace zelko
