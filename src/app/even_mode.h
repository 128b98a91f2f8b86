#pragma once
// A coupled pair's second drive. The map as drawn drives its two signal
// conductors at +1 V and -1 V over ground: the odd mode. After each solve of
// such a map the same solver runs once more on a copy of it with the -1 V
// conductors taken to +1 V, the even mode, and Results.EvenDrive keeps its
// figures; the picture, the potentials and the currents the user sees stay
// those of the map as drawn. See results/modal_answer.h for what the two
// drives give.
#include "app/program.h"

namespace zelko {

// The analysed map has conductors at +1 V, at -1 V and at 0 V.
bool DrivesAPair(const MapGrid& map);

// After a solved L and Rs: the even drive's L and Rs, or zeros when the map
// is no pair, a stop came, or the solve was refused (its box is shown).
void SolveEvenLRs(Program& prog);

// After a converged C and Gp with its C_air: the even drive's C, Gp and
// C_air, or zeros as above.
void SolveEvenCGp(Program& prog);

}  // namespace zelko
