/*
 * Fits one dimension of a PCB line to a target impedance and solves there. FitAndSolve first
 * checks the map and the panel inputs. It then works out the unit the dimension's box is written
 * in and runs the fit inside the solve state. On success it writes the value back into the box in
 * that unit and reports it. It also keeps the keyword and value in Reports for the length of one
 * full solve. Every failure comes back as a reason string, which PressFitWidth shows in a box.
 */
#include "app/fit_and_solve.h"

#include <optional>

#include "app/panel_events.h"
#include "app/pcb_panel.h"
#include "app/solve_commands.h"
#include "app/solve_report.h"
#include "app/solve_state.h"
#include "core/panel_values.h"
#include "core/ui_helpers.h"
#include "core/value_entry.h"
#include "support/data_text.h"
#include "support/value_parse.h"

namespace zelko {

namespace {

// The significant digits of every value written back or reported here.
constexpr int ValueDigits = 6;

// How the box writes a value: its number per SI unit and its unit word, so
// that the value found goes back in the unit the user typed.
struct BoxUnit {
    // Box units per SI unit. For millimetres it is 1000, so 0.000282981 m is written as "0.282981
    // mm" by Text and as "0.282981mm" by BoxText.
    double PerSi = 1;
    std::string Word;  // "mm", "mil", ...; empty for a plain number
    std::string Text(double si) const {
        return SignificantText(si * PerSi, ValueDigits) + (Word.empty() ? "" : " " + Word);
    }
    // As the box holds it: the unit word as typed, none for inches.
    std::string BoxText(double si) const {
        return SignificantText(si * PerSi, ValueDigits) + (Word == "inch" ? "" : Word);
    }
};

// PerSi is the typed number over the length it reads as. For "10 mil" that is 10 / 0.000254 m,
// about 39370. A non-length box keeps PerSi 1 and no word.
BoxUnit UnitOf(Program& prog, const EditBox& box, bool length) {
    BoxUnit unit;
    if (!length) return unit;
    const double metres = ReadLength(prog, &box);
    const std::optional<double> number = ParseReal(prog.Entry.LastNumberText);
    unit.Word = prog.Entry.LastUnitText;
    // Lower-cased, so that "MM" reads as "mm" and "AWG" matches the gauge test below.
    for (char& c : unit.Word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // A value that reads as 0 or gives no number leaves PerSi at 1.
    if (number && metres > 0) unit.PerSi = *number / metres;
    // A bare number in a length box is in inches. A wire gauge is no scale
    // a width can be written in: the value goes back in millimetres.
    if (unit.Word.empty()) unit.Word = "inch";
    if (unit.Word == "awg") {
        unit.Word = "mm";
        unit.PerSi = 1e3;
    }
    return unit;
}

// The fit's inputs from the panel, or the reason there are none.
std::optional<PcbInputs> FitInputs(Program& prog, PcbFitDimension dimension, double& target,
                                   std::string& why) {
    // The map kind is checked first, so a map that is no PCB line is refused before any box is
    // read.
    if (prog.Map.MapKind != MapKindPcbLine) {
        why = "FIT needs a PCB line: MIC, STR or CPW in a script, or File, New PCB line";
        return std::nullopt;
    }
    ReadAllPanelValues(prog);
    target = prog.Values.TargetZo;
    // Written as !(target > 0) so that a NaN target is refused too.
    if (!(target > 0)) {
        why = "FIT needs a target impedance above 0 ohm: TAR in a script, or the Target Zo box";
        return std::nullopt;
    }
    const PcbInputs in = PcbFromPanel(prog.Values, prog.Panel);
    if (PcbGeometryInvalid(in)) {
        why = "the PCB line's dimensions cannot be drawn";
        return std::nullopt;
    }
    why = FitRefusal(in, dimension);
    if (!why.empty()) return std::nullopt;
    return in;
}

std::string Unfound(const Program& prog, const MonotoneFitResult& r, const char* keyword,
                    const BoxUnit& unit, const MonotoneFitInputs& range,
                    const std::string& failure) {
    if (r.Ended == MonotoneFitEnd::OutOfReach)
        return "target " + SignificantText(range.Target, 5) + " ohm is out of reach: " + keyword +
               " from " + unit.Text(range.Low) + " to " + unit.Text(range.High) +
               " gives Zo from " + SignificantText(r.YAtLow, 5) + " to " +
               SignificantText(r.YAtHigh, 5) + " ohm";
    // A stop takes precedence over the trial's failure, since the trial may have failed because of
    // the stop.
    if (prog.Flags.StopRequested) return "the fit was stopped";
    return std::string("the fit's trial at ") + keyword + " = " + unit.Text(r.FailedAt) +
           " could not be solved" + (failure.empty() ? "" : ": " + failure);
}

EditBox& BoxOf(PanelModel& p, PcbFitDimension dimension) {
    switch (dimension) {
        case PcbFitDimension::TraceWidth: return p.EditBoxTraceWidth;
        case PcbFitDimension::Gap: return p.EditBoxGap;
        case PcbFitDimension::Substrate: return p.EditBoxSubstrate;
        case PcbFitDimension::Above: return p.EditBoxAbove;
        case PcbFitDimension::Permittivity: return p.EditBoxPcbPermittivity;
    }
    // Reached only for a value outside the enumeration.
    return p.EditBoxTraceWidth;
}

}  // namespace

const char* FitKeywordOf(PcbFitDimension dimension) {
    switch (dimension) {
        case PcbFitDimension::TraceWidth: return "TRW";
        case PcbFitDimension::Gap: return "GAP";
        case PcbFitDimension::Substrate: return "SUB";
        case PcbFitDimension::Above: return "ABO";
        case PcbFitDimension::Permittivity: return "EPS";
    }
    // Reached only for a value outside the enumeration.
    return "";
}

std::string FitAndSolve(Program& prog, PcbFitDimension dimension) {
    std::string why;
    double target = 0;
    const std::optional<PcbInputs> in = FitInputs(prog, dimension, target, why);
    if (!in) return why;
    EditBox& box = BoxOf(prog.Panel, dimension);
    const BoxUnit unit = UnitOf(prog, box, dimension != PcbFitDimension::Permittivity);
    const std::string keyword = FitKeywordOf(dimension);

    // The solve state is entered before the fit and finished before any return, whether the fit
    // succeeds or fails.
    EnterSolveState(prog);
    std::string failure;
    // Labels each trial, e.g. "TRW = 0.25 mm", in the unit the box uses.
    const auto trialText = [&](double x) { return keyword + " = " + unit.Text(x); };
    const MonotoneFitResult r = FitPcbLine(prog, *in, dimension, trialText, target, failure);
    FinishSolveState(prog);
    if (r.Ended != MonotoneFitEnd::Found)
        return Unfound(prog, r, keyword.c_str(), unit, FitRange(*in, dimension, target), failure);

    // Only a found value changes the box; every refusal above leaves its text as it was.
    SetEditText(prog, box, unit.BoxText(r.X));
    const std::string found = "Fit: " + keyword + " = " + unit.Text(r.X) +
                              " gives Zo = " + SignificantText(r.Y, 5) + " ohm";
    prog.ui.ReportSummary(found);
    // The keyword and value are set only across SolveFully and cleared after it, so later solves
    // carry no fit.
    prog.Reports.FitKeyword = keyword;
    prog.Reports.FitValue = r.X;
    SolveFully(prog);
    // At the desktop the solve's own lines have covered it by now.
    if (prog.ui.Interactive() && !prog.Flags.ErrorFlag) ShowStatus(prog, found);
    prog.Reports.FitKeyword.clear();
    prog.Reports.FitValue.reset();
    return "";
}

void PressFitWidth(Program& prog) {
    // Refused while a solve is busy, before any input is read.
    if (SolveBusy(prog)) return SolveDenied(prog);
    const std::string why = FitAndSolve(prog, PcbFitDimension::TraceWidth);
    if (!why.empty()) InfoBox(prog, "The width was not fitted: " + why + ".", "Fit width");
}

}  // namespace zelko
