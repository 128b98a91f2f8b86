#pragma once
// The PCB line tab: which structure its radio buttons choose, and the
// builder's inputs read from the panel.
#include "app/program.h"
#include "core/panel.h"
#include "map/build_pcb_line.h"

namespace zelko {

PcbStructure PcbStructureOf(const PanelModel& panel);
// Checks the structure's radio button and clears the other two.
void ChoosePcbStructure(PanelModel& panel, PcbStructure structure);
// The inputs of a build, copied from the panel's values at a rebuild.
PcbInputs PcbFromPanel(const PanelValues& values, const PanelModel& panel);
// A structure whose dimensions cannot be drawn: a length that is not
// positive where the structure needs it, a permittivity below 1, a negative
// loss tangent.
bool PcbGeometryInvalid(const PcbInputs& in);

// A structure chosen on the tab: the map becomes a PCB line of it, built
// afresh at the next timer tick. Refused while a solve runs.
void SelectPcbStructure(Program& prog, PcbStructure structure);

}  // namespace zelko
