#pragma once
// C_air: the capacitance of the drawn conductors with every dielectric taken
// as vacuum. With it the answer gives eps_eff = C / C_air, where both figures
// come from one grid and one conductor outline, so that their discretisation
// errors cancel (an air line gives exactly 1).
#include "app/program.h"
#include "estatic/cgp_options.h"

namespace zelko {

// True when the field of the analysed map meets an insulator whose
// permittivity is not 1.
bool FieldMeetsDielectric(const MapGrid& map);

// Sets Results.CAirValue after a converged C and Gp solve: a second solve of
// the same map in vacuum, or C itself when the
// field meets no dielectric. The map's floating potentials and AllThree stay
// as the real solve left them, and so do the grids the display reads. A stop
// leaves CAirValue at 0 (eps_eff then falls back to L C).
void SolveVacuumC(Program& prog, CgpOptions options);

// The same for any analysed map whose converged capacitance is `c`: C_air,
// `c` itself when no dielectric meets the field, 0 after a stop.
double VacuumCapacitance(Program& prog, CgpOptions options, MapGrid& map,
                         const FieldRegions& regions, double c);

}  // namespace zelko
