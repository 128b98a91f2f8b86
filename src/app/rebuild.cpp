#include "app/rebuild.h"

#include <cmath>

#include "app/geometry_check.h"
#include "app/map_panel.h"
#include "app/materials_tab.h"
#include "app/open_map.h"
#include "app/pcb_panel.h"
#include "app/refresh_display.h"
#include "core/panel_values.h"
#include "core/ui_helpers.h"
#include "core/value_entry.h"
#include "estatic/cgp_solve.h"
#include "map/build_coax.h"
#include "map/build_round_twinlead.h"
#include "map/build_square_twinlead.h"
#include "support/number_text.h"

namespace zelko {

namespace {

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

// Draws the map of the current kind from copies of the panel values. False
// when the build could not finish (ShowBuild has said why).
bool BuildCurrentKind(Program& prog) {
    const MapOptions options = MapOptionsFromPanel(prog);
    const PanelValues& v = prog.Values;
    switch (prog.Map.MapKind) {
        case MapKindRoundTwinlead:
            return ShowBuild(prog, BuildRoundTwinlead(options, TwinleadFromPanel(v, prog.Panel),
                                                      prog.Map, prog.StdTable));
        case MapKindSquareTwinlead:
            return ShowBuild(prog, BuildSquareTwinlead(options, TwinleadFromPanel(v, prog.Panel),
                                                       prog.Map, prog.StdTable));
        case MapKindCoaxial:
            return ShowBuild(
                prog, BuildCoax(options, CoaxFromPanel(v, prog.Panel), prog.Map, prog.StdTable));
        case MapKindPcbLine:
            if (!ShowBuild(prog, BuildPcbLine(options, PcbFromPanel(v, prog.Panel), prog.Map,
                                              prog.StdTable)))
                return false;
            prog.ui.ReportSummary(PcbBuildSummary(prog.Map));
            return true;
        default:
            BuildMaterials(prog.Map, prog.StdTable, options.RestrictToSkinDepth);
            RebuildUserMap(prog);
            return true;
    }
}

// The range the frequency box may hold, in MHz. Below it the skin depth
// outgrows any map; above it the skin-deep rings of a build are thinner than
// a double can size in pixels. Both lie far beyond any line worth solving.
constexpr double MinFrequencyMHz = 1e-20;
constexpr double MaxFrequencyMHz = 1e20;

std::string FrequencyProblem(Program& prog) {
    const EditBox& box = prog.Panel.EditBoxFrequency;
    ReadPanelBox(prog, box);
    if (ValueTextFault(prog, box, box.Text) != ValueFault::None)
        return "The frequency \"" + box.Text + "\" is not a number of MHz.";
    const double f = prog.Values.FrequencyMHz;
    if (f >= MinFrequencyMHz && f <= MaxFrequencyMHz) return "";
    return "The frequency " + box.Text + " MHz is out of range: it must lie between " +
           CompactText(MinFrequencyMHz) + " and " + CompactText(MaxFrequencyMHz) + " MHz.";
}

std::string PixelTotalProblem(Program& prog) {
    const EditBox& box = prog.Panel.EditBoxTotalConductorPixels;
    ReadPanelBox(prog, box);
    if (ValueTextFault(prog, box, box.Text) != ValueFault::None)
        return "The conductor pixel total \"" + box.Text + "\" is not a count in digits.";
    if (prog.Values.TotalConductorPixels < 2)
        return "The conductor pixel total " + box.Text + " is below 2.";
    return "";
}

// The box of a failed check: its caption and the words that lead its text,
// which the reason follows.
struct CheckBoxText {
    const char* Caption;
    const char* Lead;
};

CheckBoxText BoxTextOf(int check) {
    switch (check) {
        case InvalidGeometry: return {"Invalid geometry", "Error in dimension"};
        case InvalidFrequency: return {"", "Invalid frequency"};
        case InvalidPixelTotal: return {"", "Invalid pixel total"};
        default: return {"", ""};
    }
}

std::string BoxText(const PanelProblem& problem) {
    return std::string(BoxTextOf(problem.Check).Lead) + ": " + problem.Text;
}

}  // namespace

void ShowPanelProblem(Program& prog, const PanelProblem& problem) {
    if (problem.Check == PanelValid) return;
    InfoBox(prog, BoxText(problem), BoxTextOf(problem.Check).Caption);
}

PanelProblem CheckPanel(Program& prog) {
    // Later checks win: bad geometry outranks a bad pixel total, which
    // outranks a bad frequency. Every box is read whatever comes first.
    PanelProblem problem;
    const std::string frequency = FrequencyProblem(prog);
    const std::string pixels = PixelTotalProblem(prog);
    const std::string geometry = GeometryProblem(prog);
    if (!frequency.empty()) problem = {InvalidFrequency, frequency};
    if (!pixels.empty()) problem = {InvalidPixelTotal, pixels};
    if (!geometry.empty()) problem = {InvalidGeometry, geometry};
    return problem;
}

int ValidatePanel(Program& prog) {
    return CheckPanel(prog).Check;
}

std::string PanelCheckText(Program& prog) {
    const PanelProblem problem = CheckPanel(prog);
    if (problem.Check == PanelValid) return "";
    const char* caption = BoxTextOf(problem.Check).Caption;
    return *caption == '\0' ? BoxText(problem) : std::string(caption) + ": " + BoxText(problem);
}

int RebuildFromPanel(Program& prog) {
    prog.Flags.RebuildPending = false;
    const PanelProblem problem = CheckPanel(prog);
    if (problem.Check != PanelValid) {
        ShowPanelProblem(prog, problem);
        return problem.Check;
    }
    // No stale field may be drawn over the new map.
    ReleaseEstatic(prog.Estatic);
    ApplyPixelWidth(prog, prog.Values.EnteredPixelWidth, true);
    prog.Omega = prog.Values.FrequencyMHz * TwoPiMega;
    prog.Panel.ButtonResume.Enabled = false;
    prog.Results.InductanceL = 0;
    prog.Results.CValue = 0;
    prog.Results.CAirValue = 0;
    if (!BuildCurrentKind(prog)) return BuildFailed;
    // The read-out names the new map's pixel and no longer a potential.
    UpdateReadout(prog);
    ShowMaterials(prog, prog.Materials, prog.Map, prog.StdTable);
    prog.ui.PanelChanged();
    prog.ui.ProcessMessages();
    return PanelValid;
}

bool RebuildIfPending(Program& prog) {
    if (prog.Flags.RebuildPending && RebuildFromPanel(prog) == BuildFailed) return true;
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
