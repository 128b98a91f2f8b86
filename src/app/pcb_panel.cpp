/*
 * Maps the PCB tab's three radio buttons to a structure and back, and copies the panel's values
 * into a builder's inputs. SelectPcbStructure turns the map into a PCB line, or marks a rebuild
 * for the timer. PcbGeometryInvalid rejects any dimension set the builder cannot draw.
 */
#include "app/pcb_panel.h"

#include <cmath>
#include <numbers>

#include "app/new_map.h"
#include "app/solve_commands.h"

namespace zelko {

PcbStructure PcbStructureOf(const PanelModel& panel) {
    // Stripline is tested first, so it wins if more than one button is checked. With neither
    // stripline nor coplanar checked, the structure is microstrip.
    if (panel.RadioStripline.Checked) return PcbStructure::Stripline;
    if (panel.RadioCoplanar.Checked) return PcbStructure::Coplanar;
    return PcbStructure::Microstrip;
}

void ChoosePcbStructure(PanelModel& panel, PcbStructure structure) {
    panel.RadioMicrostrip.Checked = structure == PcbStructure::Microstrip;
    panel.RadioStripline.Checked = structure == PcbStructure::Stripline;
    panel.RadioCoplanar.Checked = structure == PcbStructure::Coplanar;
}

PcbInputs PcbFromPanel(const PanelValues& values, const PanelModel& panel) {
    PcbInputs in;
    in.Structure = PcbStructureOf(panel);
    in.TraceWidth = values.TraceWidth;
    in.TraceThickness = values.TraceThickness;
    in.Substrate = values.Substrate;
    in.Above = values.Above;
    in.Gap = values.Gap;
    in.Permittivity = values.PcbPermittivity;
    in.TanDelta = values.PcbTanDelta;
    in.Pair = panel.CheckBoxPair.Checked;
    in.TotalConductorPixels = values.TotalConductorPixels;
    in.EtchAngle = values.EtchAngle;
    in.MaskThickness = values.MaskThickness;
    in.MaskPermittivity = values.MaskPermittivity;
    return in;
}

void SelectPcbStructure(Program& prog, PcbStructure structure) {
    // While a solve runs, the radio buttons are left as they were.
    if (prog.Flags.SolveInProgress) return SolveDenied(prog);
    ChoosePcbStructure(prog.Panel, structure);
    // A map of another kind is replaced by a new PCB line structure. On a PCB line map only a
    // rebuild is marked.
    if (prog.Map.MapKind != MapKindPcbLine) return NewStructure(prog, MapKindPcbLine);
    prog.Flags.RebuildPending = true;
    prog.ui.PanelChanged();
}

bool PcbGeometryInvalid(const PcbInputs& in) {
    // A gap is required only where it is drawn: on a pair, or on a coplanar line.
    const bool gap = in.Pair || in.Structure == PcbStructure::Coplanar;
    // Written so that a value that is not a number (an unreadable box reads
    // as -1 or NaN) is invalid too.
    return !(in.TraceWidth > 0) || !(in.TraceThickness > 0) || !(in.Substrate > 0) ||
           (in.Structure == PcbStructure::Stripline && !(in.Above > 0)) || (gap && !(in.Gap > 0)) ||
           !(in.Permittivity >= 1) || !(in.TanDelta >= 0) || !(in.MaskThickness >= 0) ||
           !(in.MaskPermittivity >= 1) || !(in.EtchAngle > 0 && in.EtchAngle <= 90) ||
           // The etch must leave the trace a top.
           !(in.TraceWidth >
             2 * in.TraceThickness / std::tan(in.EtchAngle * std::numbers::pi / 180));
}

}  // namespace zelko
