#pragma once
// What the control layer tells a C and Gp solve, read before it starts.
#include <cstdint>

#include "core/option_switches.h"

namespace zelko {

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
};

}  // namespace zelko
