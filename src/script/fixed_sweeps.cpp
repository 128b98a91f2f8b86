/*
 * Runs the two fixed sweeps that write inductance and resistance figures to text files in the
 * program folder. LandRsSweep sets a near-zero frequency with the restriction off, then solves a
 * coax at step 0 and pairs of 1 mm square wires at steps 1 to 39. TwinleadSweep takes its wire
 * separation from the map name and solves one round twinlead at ten decreasing frequencies. Each
 * step sets the panel, marks it for rebuild, solves through SweepSolve, and writes figures only
 * when that solve succeeded. Both sweeps stop at the first step that sets StopRequested, and both
 * close with EndSolve.
 */
#include "script/fixed_sweeps.h"

#include <cmath>

#include "app/panel_events.h"
#include "app/rebuild.h"
#include "app/solve_commands.h"
#include "app/solve_report.h"
#include "map/map_grid.h"
#include "script/result_files.h"
#include "support/number_text.h"
#include "support/value_parse.h"

namespace zelko {

namespace {

// Step 0 (the coax) plus 39 pair offsets.
constexpr int LandRsSteps = 40;
constexpr int TwinleadSteps = 10;

// Separation and vertical skew, in millimetres, of the pair of 1 mm square
// wires of step i (1..39): the pixel offsets of the pair inductance table,
// (0, 1)..(0, 17) and (0, 900) along an axis, then (u, w) with
// 1 <= u <= w <= 6 row by row.
struct PairOffset {
    int Separation = 0;
    int Skew = 0;
};

constexpr int AxisSteps = 17;
constexpr int FarSeparation = 900;
constexpr int DiagonalLimit = 6;

// Steps 1 to 17 give (step, 0), and step 18 gives (900, 0). From step 19, left counts along the
// rows of the triangle: step 19 gives (1, 1), step 24 (6, 1), step 25 (2, 2) and step 39 (6, 6).
PairOffset LandRsOffset(int step) {
    if (step <= AxisSteps) return {step, 0};
    if (step == AxisSteps + 1) return {FarSeparation, 0};
    int left = step - AxisSteps - 2;
    for (int u = 1; u <= DiagonalLimit; ++u) {
        const int row = DiagonalLimit - u + 1;
        // A row for skew u holds the separations u to 6, so it has 7 - u entries.
        if (left < row) return {u + left, u};
        left -= row;
    }
    // Reached only for steps past 39.
    return {};
}

std::string Millimetres(int mm) {
    return IntText(mm) + "mm";
}

// Sets the panel for step i and returns the map kind it solves.
int SetLandRsStep(Program& prog, int step) {
    PanelModel& p = prog.Panel;
    // Step 0 is a single coaxial conductor with fixed shield and centre sizes; the one-wire box is
    // ticked for it.
    if (step == 0) {
        SetEditText(prog, p.EditBoxShieldOuterDia, "4.5mm");
        SetEditText(prog, p.EditBoxShieldInnerDia, "4mm");
        SetEditText(prog, p.EditBoxCenterConductorDia, "2mm");
        SetCheckBox(prog, p.CheckBoxOneWire, true);
        return MapKindCoaxial;
    }
    const PairOffset offset = LandRsOffset(step);
    SetEditText(prog, p.EditBoxWireSeparation, Millimetres(offset.Separation));
    SetEditText(prog, p.EditBoxWireWidth, "1mm");
    SetEditText(prog, p.EditBoxWireHeight, "1mm");
    SetEditText(prog, p.EditBoxVerticalSkew, Millimetres(offset.Skew));
    // The one-wire box is cleared so that both wires of the pair are solved.
    SetCheckBox(prog, p.CheckBoxOneWire, false);
    return MapKindSquareTwinlead;
}

// A sweep does nothing while a solve runs or when the panel is invalid;
// a face that watches solves is told why.
bool SweepRefused(Program& prog) {
    if (SolveBusy(prog)) {
        SolveScope scope(prog, true, false);
        scope.Busy();
        return true;
    }
    // When RebuildIfPending returns false, the sweep is not refused and goes ahead. Otherwise it
    // is refused with the panel check's text.
    if (!RebuildIfPending(prog)) return false;
    SolveScope scope(prog, true, false);
    scope.Refused(PanelCheckText(prog));
    return true;
}

void WriteFigures(Program& prog, const std::string& inductances, const std::string& resistances,
                  const std::string& before, const std::string& after, int line) {
    const ResultRecord& r = prog.Results;
    // L is written in micro-units with 8 decimals, and Rs as it stands.
    WriteResultLine(prog, inductances, before + FixedText(r.InductanceL * 1e6, 10, 8) + after,
                    line);
    WriteResultLine(prog, resistances, before + FixedText(r.ResistanceRs, 10, 8) + after, line);
}

}  // namespace

std::optional<std::string> TwinleadSeparationText(const std::string& name) {
    // The name "00" gives 10.25 mm and "0" gives 10.5 mm. Any other whole number n gives n + 10
    // mm, so "7" gives "17mm". A non-numeric name gives no separation.
    if (name == "00") return "10.25mm";
    const std::optional<int> n = ParseInteger(name);
    if (!n) return std::nullopt;
    if (*n == 0) return "10.5mm";
    // Widened to long long before adding 10, so the sum cannot overflow an int.
    return IntText(static_cast<long long>(*n) + 10) + "mm";
}

std::string TwinleadFrequencyText(int step) {
    // The value is 10^(10 - step) divided by 1e6: step 1 gives "1000" and step 4 gives "1".
    const double b = std::round(std::pow(10.0, TwinleadSteps - step));
    const double f = b / 1e6;
    // Values below 1 take fixed decimals: step 5 gives "0.100000" and step 10 gives "0.000001".
    if (b < 500001) return FixedText(f, 8, 6);
    return IntText(std::llround(f));
}

void LandRsSweep(Program& prog) {
    if (SweepRefused(prog)) return;
    SetCheckBox(prog, prog.Panel.CheckBoxRestrict, false);
    // One frequency serves every step, and the restriction stays off for the whole sweep.
    SetEditText(prog, prog.Panel.EditBoxFrequency, "0.000001");
    const std::string stem = prog.ProgDir + "LandRs " + prog.Panel.EditBoxName.Text;
    for (int i = 0; i < LandRsSteps; ++i) {
        const int kind = SetLandRsStep(prog, i);
        // Marks the rebuild after every panel change, so each solve sees that step's geometry.
        prog.Flags.RebuildPending = true;
        SweepSolve(prog, kind, true);
        // A step without a result writes nothing; every such step also
        // stops the sweep (a refusal or failure sets StopRequested).
        if (prog.Flags.SolveSucceeded)
            WriteFigures(prog, stem + " Inductances.txt", stem + " Resistances.txt",
                         i == 0 ? "" : ",", "", i + 1);
        if (prog.Flags.StopRequested) break;
    }
    EndSolve(prog);
}

void TwinleadSweep(Program& prog) {
    if (SweepRefused(prog)) return;
    const std::string name = prog.Panel.EditBoxName.Text;
    const std::optional<std::string> separation = TwinleadSeparationText(name);
    if (!separation) {
        NoteCommandFellShort(prog,
                             "the twinlead sweep takes its wire separation from a map name "
                             "that is a whole number; the name is " +
                                 name);
        return;
    }
    PanelModel& p = prog.Panel;
    SetEditText(prog, p.EditBoxWireSeparation, *separation);
    SetEditText(prog, p.EditBoxWireDiameter, "10mm");
    const std::string inductances = prog.ProgDir + "Twinlead Inductances " + name + ".txt";
    const std::string resistances = prog.ProgDir + "Twinlead Resistances " + name + ".txt";
    for (int step = 1; step <= TwinleadSteps; ++step) {
        SetEditText(prog, p.EditBoxFrequency, TwinleadFrequencyText(step));
        // The restriction box is ticked again at each step, before the rebuild is marked.
        SetCheckBox(prog, p.CheckBoxRestrict, true);
        prog.Flags.RebuildPending = true;
        SweepSolve(prog, MapKindRoundTwinlead, true);
        if (prog.Flags.SolveSucceeded)
            WriteFigures(prog, inductances, resistances, "", "\r\n", step);
        if (prog.Flags.StopRequested) break;
    }
    EndSolve(prog);
}

}  // namespace zelko
