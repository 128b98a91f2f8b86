#include "app/rebuild.h"

#include <cmath>

#include "app/map_panel.h"
#include "app/materials_tab.h"
#include "app/open_map.h"
#include "app/pcb_panel.h"
#include "core/panel_values.h"
#include "core/ui_helpers.h"
#include "core/value_entry.h"
#include "estatic/cgp_solve.h"
#include "map/build_coax.h"
#include "map/build_round_twinlead.h"
#include "map/build_square_twinlead.h"

namespace zelko {

namespace {

bool GeometryInvalid(Program& prog) {
    PanelModel& p = prog.Panel;
    PanelValues& v = prog.Values;
    auto read = [&](EditBox& box) { ReadPanelBox(prog, box); };
    switch (prog.Map.MapKind) {
        case 0:
            for (EditBox* box :
                 {&p.EditBoxWireSeparation, &p.EditBoxWireDiameter, &p.EditBoxInsulationDiameter,
                  &p.EditBoxVerticalSkew, &p.EditBoxSideDistance, &p.EditBoxTopDistance,
                  &p.EditBoxBottomDistance})
                read(*box);
            return v.WireDiameter <= 0 || v.InsulationDiameter < 0;
        case 1:
            for (EditBox* box :
                 {&p.EditBoxWireSeparation, &p.EditBoxWireWidth, &p.EditBoxWireHeight,
                  &p.EditBoxTopDistance, &p.EditBoxBottomDistance, &p.EditBoxVerticalSkew})
                read(*box);
            return v.WireWidth <= 0 || v.WireHeight <= 0 || v.BottomDistance < 0;
        case 2:
            for (EditBox* box : {&p.EditBoxShieldOuterDia, &p.EditBoxShieldInnerDia,
                                 &p.EditBoxCenterConductorDia, &p.EditBoxVerticalSkew})
                read(*box);
            return v.CenterConductorDia >= v.ShieldInnerDia || v.CenterConductorDia <= 0;
        case MapKindPcbLine:
            for (EditBox* box : {&p.EditBoxTraceWidth, &p.EditBoxTraceThickness, &p.EditBoxSubstrate,
                                 &p.EditBoxAbove, &p.EditBoxGap, &p.EditBoxPcbPermittivity,
                                 &p.EditBoxPcbTanDelta, &p.EditBoxEtchAngle,
                                 &p.EditBoxMaskThickness, &p.EditBoxMaskPermittivity})
                read(*box);
            return PcbGeometryInvalid(PcbFromPanel(v, p));
        default: return false;
    }
}

TwinleadInputs TwinleadFromPanel(const PanelValues& v, const PanelModel& p) {
    TwinleadInputs in;
    in.WireSeparation = v.WireSeparation;
    in.WireDiameter = v.WireDiameter;
    in.InsulationDiameter = v.InsulationDiameter;
    in.WireWidth = v.WireWidth;
    in.WireHeight = v.WireHeight;
    in.SideDistance = v.SideDistance;
    in.TopDistance = v.TopDistance;
    in.BottomDistance = v.BottomDistance;
    in.VerticalSkew = v.VerticalSkew;
    in.TotalConductorPixels = v.TotalConductorPixels;
    in.OneWire = p.CheckBoxOneWire.Checked;
    in.AddGroundedWire = p.CheckboxAddGroundedWire.Checked;
    in.AddFloatingWire = p.CheckBoxAddFloatingWire.Checked;
    in.AddTopPlane = p.CheckBoxAddTopPlane.Checked;
    in.AddBottomPlane = p.CheckBoxAddBottomPlane.Checked;
    in.AddSidePlanes = p.CheckBoxAddSidePlanes.Checked;
    in.InsulationVertical = p.CheckBoxInsulationVertical.Checked;
    in.InsulationHorizontal = p.CheckBoxInsulationHorizontal.Checked;
    return in;
}

// The coaxial tab shows the one-wire box as "2 wire".
CoaxInputs CoaxFromPanel(const PanelValues& v, const PanelModel& p) {
    CoaxInputs in;
    in.CenterConductorDia = v.CenterConductorDia;
    in.ShieldInnerDia = v.ShieldInnerDia;
    in.ShieldOuterDia = v.ShieldOuterDia;
    in.VerticalSkew = v.VerticalSkew;
    in.TotalConductorPixels = v.TotalConductorPixels;
    in.TwoWire = p.CheckBoxOneWire.Checked;
    in.AirDielectric = p.CheckBoxAirDielectric.Checked;
    return in;
}

// Draws the map of the current kind from copies of the panel values.
void BuildCurrentKind(Program& prog) {
    const MapOptions options = MapOptionsFromPanel(prog);
    switch (prog.Map.MapKind) {
        case MapKindRoundTwinlead:
            ShowBuild(prog, BuildRoundTwinlead(options, TwinleadFromPanel(prog.Values, prog.Panel),
                                               prog.Map, prog.StdTable));
            break;
        case MapKindSquareTwinlead:
            ShowBuild(prog, BuildSquareTwinlead(options, TwinleadFromPanel(prog.Values, prog.Panel),
                                                prog.Map, prog.StdTable));
            break;
        case MapKindCoaxial:
            ShowBuild(prog, BuildCoax(options, CoaxFromPanel(prog.Values, prog.Panel), prog.Map,
                                      prog.StdTable));
            break;
        case MapKindPcbLine:
            ShowBuild(prog, BuildPcbLine(options, PcbFromPanel(prog.Values, prog.Panel), prog.Map,
                                         prog.StdTable));
            prog.ui.ReportSummary(PcbBuildSummary(prog.Map));
            break;
        default:
            BuildMaterials(prog.Map, prog.StdTable, options.RestrictToSkinDepth);
            RebuildUserMap(prog);
            break;
    }
}

// The box that reports a failed panel check: its text and caption.
struct CheckMessage {
    const char* Text;
    const char* Caption;
};

CheckMessage PanelCheckMessage(int check) {
    switch (check) {
        case InvalidGeometry: return {"Error in dimension", "Invalid geometry"};
        case InvalidFrequency: return {"Invalid frequency", ""};
        case InvalidPixelTotal: return {"Invalid pixel total", ""};
        default: return {"", ""};
    }
}

void ShowPanelCheck(Program& prog, int check) {
    const CheckMessage message = PanelCheckMessage(check);
    if (*message.Text != '\0') InfoBox(prog, message.Text, message.Caption);
}

}  // namespace

std::string PanelCheckText(int check) {
    const CheckMessage message = PanelCheckMessage(check);
    if (*message.Caption == '\0') return message.Text;
    return std::string(message.Caption) + ": " + message.Text;
}

int ValidatePanel(Program& prog) {
    ReadPanelBox(prog, prog.Panel.EditBoxFrequency);
    ReadPanelBox(prog, prog.Panel.EditBoxTotalConductorPixels);
    // Later checks win: bad geometry outranks a bad pixel total, which
    // outranks a bad frequency.
    int check = PanelValid;
    if (prog.Values.FrequencyMHz < 1e-20) check = InvalidFrequency;
    if (prog.Values.TotalConductorPixels < 2) check = InvalidPixelTotal;
    if (GeometryInvalid(prog)) check = InvalidGeometry;
    return check;
}

int RebuildFromPanel(Program& prog) {
    prog.Flags.RebuildPending = false;
    int check = ValidatePanel(prog);
    if (check != PanelValid) {
        ShowPanelCheck(prog, check);
        return check;
    }
    // No stale field may be drawn over the new map.
    ReleaseEstatic(prog.Estatic);
    ApplyPixelWidth(prog, prog.Values.EnteredPixelWidth, true);
    prog.Omega = prog.Values.FrequencyMHz * TwoPiMega;
    prog.Panel.ButtonResume.Enabled = false;
    prog.Results.InductanceL = 0;
    prog.Results.CValue = 0;
    prog.Results.CAirValue = 0;
    BuildCurrentKind(prog);
    ShowMaterials(prog, prog.Materials, prog.Map, prog.StdTable);
    prog.ui.PanelChanged();
    prog.ui.ProcessMessages();
    return PanelValid;
}

bool RebuildIfPending(Program& prog) {
    if (prog.Flags.RebuildPending) RebuildFromPanel(prog);
    return ValidatePanel(prog) != PanelValid;
}

void CheckPixelWidthChange(Program& prog) {
    double entered = prog.Values.EnteredPixelWidth;
    double applied = prog.Map.PixelWidth;
    if (std::isnan(entered) || std::isnan(applied) || entered != applied)
        prog.Flags.RebuildPending = true;
}

void CheckFrequencyChange(Program& prog) {
    ReadPanelBox(prog, prog.Panel.EditBoxFrequency);
    // The skin depths of the materials (and, with "Restrict to skin depth",
    // the map itself) were made for prog.Omega; a rebuild makes them anew.
    if (prog.Values.FrequencyMHz * TwoPiMega != prog.Omega) prog.Flags.RebuildPending = true;
}

}  // namespace zelko
