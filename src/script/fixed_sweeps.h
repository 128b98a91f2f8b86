#pragma once
// Two fixed test sweeps of the L and Rs solver, started by keys (& L, & T):
// forty small lines at 1 Hz whose inductances are known in closed form, and
// a round twinlead over eight decades of frequency.
#include <optional>
#include <string>

#include "app/program.h"

namespace zelko {

// The wire separation of the twinlead sweep for a map name: n + 10 mm for
// an integer n, 10.5 mm for "0" and 10.25 mm for "00"; nothing for a name
// that is not an integer.
std::optional<std::string> TwinleadSeparationText(const std::string& name);

// The frequency text of twinlead step i (1..10): 1000, 100, 10, 1 MHz as
// whole numbers, then 0.100000 down to 0.000001 with six decimals.
std::string TwinleadFrequencyText(int step);

// & L: a coaxial line, then 39 square twinleads of 1 mm wires, all at 1 Hz
// without the skin-depth restriction; one comma-separated line of 40 values
// in "LandRs NAME Inductances.txt" and "LandRs NAME Resistances.txt".
void LandRsSweep(Program& prog);

// & T: a round twinlead of 10 mm wires from 1 GHz down to 1 Hz, one line per
// step in "Twinlead Inductances NAME.txt" and "Twinlead Resistances NAME.txt".
void TwinleadSweep(Program& prog);

}  // namespace zelko
