#include "script/fit_command.h"

#include <cmath>
#include <optional>

#include "app/panel_events.h"
#include "app/pcb_fit.h"
#include "app/pcb_panel.h"
#include "app/solve_commands.h"
#include "app/solve_state.h"
#include "core/panel_values.h"
#include "core/ui_helpers.h"
#include "core/value_entry.h"
#include "script/keywords.h"
#include "support/data_text.h"
#include "support/value_parse.h"

namespace zelko {

namespace {

constexpr int ValueDigits = 6;

std::optional<PcbFitDimension> DimensionOf(Keyword keyword) {
    switch (keyword) {
        case KwTRW: return PcbFitDimension::TraceWidth;
        case KwGAP: return PcbFitDimension::Gap;
        case KwSUB: return PcbFitDimension::Substrate;
        case KwABO: return PcbFitDimension::Above;
        case KwEPS: return PcbFitDimension::Permittivity;
        default: return std::nullopt;
    }
}

// How the box writes a value: its number per SI unit and its unit word, so
// that the value found goes back in the unit the user typed.
struct BoxUnit {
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

BoxUnit UnitOf(Program& prog, const EditBox& box, bool length) {
    BoxUnit unit;
    if (!length) return unit;
    const double metres = ReadLength(prog, &box);
    const std::optional<double> number = ParseReal(prog.Entry.LastNumberText);
    unit.Word = prog.Entry.LastUnitText;
    for (char& c : unit.Word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (number && metres > 0) unit.PerSi = *number / metres;
    // A bare number in a length box is in inches.
    if (unit.Word.empty()) unit.Word = "inch";
    return unit;
}

// The fit's inputs from the panel, or the reason there are none.
std::optional<PcbInputs> FitInputs(Program& prog, PcbFitDimension dimension, double& target) {
    if (prog.Map.MapKind != MapKindPcbLine) {
        FailScriptLine(prog, "FIT needs a PCB line: choose MIC, STR or CPW first");
        return std::nullopt;
    }
    ReadAllPanelValues(prog);
    target = prog.Values.TargetZo;
    if (!(target > 0)) {
        FailScriptLine(prog, "FIT needs a target impedance above 0 ohm: set it with TAR");
        return std::nullopt;
    }
    const PcbInputs in = PcbFromPanel(prog.Values, prog.Panel);
    if (PcbGeometryInvalid(in)) {
        FailScriptLine(prog, "the PCB line's dimensions cannot be drawn: " +
                                 std::string("every length above 0 and er at least 1"));
        return std::nullopt;
    }
    const std::string refusal = FitRefusal(in, dimension);
    if (!refusal.empty()) {
        FailScriptLine(prog, refusal);
        return std::nullopt;
    }
    return in;
}

void ReportUnfound(Program& prog, const MonotoneFitResult& r, const char* keyword,
                   const BoxUnit& unit, const MonotoneFitInputs& range,
                   const std::string& failure) {
    const std::string target = SignificantText(range.Target, 5) + " ohm";
    switch (r.Ended) {
        case MonotoneFitEnd::OutOfReach:
            FailScriptLine(prog, "target " + target + " is out of reach: " + keyword + " from " +
                                     unit.Text(range.Low) + " to " + unit.Text(range.High) +
                                     " gives Zo from " + SignificantText(r.YAtLow, 5) + " to " +
                                     SignificantText(r.YAtHigh, 5) + " ohm");
            return;
        case MonotoneFitEnd::Failed:
            if (prog.Flags.StopRequested) {
                FailScriptLine(prog, "the fit was stopped");
                return;
            }
            FailScriptLine(prog, std::string("the fit's trial at ") + keyword + " = " +
                                     unit.Text(r.FailedAt) + " could not be solved" +
                                     (failure.empty() ? "" : ": " + failure));
            return;
        case MonotoneFitEnd::Found: return;
    }
}

}  // namespace

void FitCommand(Program& prog, ScriptRun& run, TokenReader& reader) {
    const std::string word = reader.NextToken();
    const Keyword keyword = LookUpKeyword(word);
    const std::optional<PcbFitDimension> dimension = DimensionOf(keyword);
    if (!dimension) {
        FailScriptLine(prog, "not a dimension FIT can set: " + word +
                                 " (FIT takes TRW, GAP, SUB, ABO or EPS)");
        return;
    }
    if (SolveBusy(prog)) return SolveDenied(prog);
    double target = 0;
    const std::optional<PcbInputs> in = FitInputs(prog, *dimension, target);
    if (!in) return;
    EditBox& box = *ValueBoxOf(prog.Panel, keyword);
    const bool length = *dimension != PcbFitDimension::Permittivity;
    const BoxUnit unit = UnitOf(prog, box, length);
    std::string upper = word.substr(0, 3);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');

    EnterSolveState(prog);
    std::string failure;
    const auto trialText = [&](double x) { return upper + " = " + unit.Text(x); };
    const MonotoneFitResult r = FitPcbLine(prog, *in, *dimension, trialText, target, failure);
    FinishSolveState(prog);
    if (r.Ended != MonotoneFitEnd::Found)
        return ReportUnfound(prog, r, upper.c_str(), unit, FitRange(*in, *dimension, target),
                             failure);

    SetEditText(prog, box, unit.BoxText(r.X));
    prog.ui.ReportSummary("Fit: " + upper + " = " + unit.Text(r.X) +
                          " gives Zo = " + SignificantText(r.Y, 5) + " ohm");
    prog.Reports.FitKeyword = upper;
    prog.Reports.FitValue = r.X;
    ++run.LrsLine;
    ++run.CgpLine;
    SolveFully(prog);
    prog.Reports.FitKeyword.clear();
    prog.Reports.FitValue.reset();
}

}  // namespace zelko
