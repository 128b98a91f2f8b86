#include "script/goal_searches.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/panel_events.h"
#include "app/solve_commands.h"
#include "app/solve_report.h"
#include "core/ui_helpers.h"
#include "current/surface_tables.h"
#include "script/calibration_setup.h"
#include "script/result_files.h"
#include "script/target_file.h"
#include "script/trial_solve.h"
#include "support/data_text.h"
#include "support/number_text.h"

namespace zelko {

namespace {

constexpr int MaxFunctionUpdates = 7;
constexpr int MaxTargetUpdates = 10;
constexpr double FirstStep = 1.001;         // the second trial value, relative to the first
constexpr double FunctionTolerance = 1e-6;  // on the change of the correction
constexpr double TargetTolerance = 1e-8;    // on the relative resistance error
constexpr double CorrectionRunaway = 100;   // beyond this the target is out of reach
// The depth factors &K may try: the built-in ones lie near 0.4, and far
// beyond these bounds the factor describes no surface at all.
constexpr double LowestDepth = 0.01;
constexpr double HighestDepth = 10;
constexpr double LowestCorrection = 0.1;
constexpr double HighestCorrection = 2;
// With switch 35 the steps below this one are not searched but written as
// 1: at the low frequencies the correction stays close to 1.
constexpr int LowSearchSteps = 11;

// Why a search may not start: a solve running (it does nothing, as a solve
// command does), a letter outside A..F or an unusable target file. The last
// two show a box, set ErrorFlag and end with EndSolve's error beep, as a
// refused solve command does; nothing is written and no switch is touched.
bool SearchRefused(Program& prog, std::vector<double>& target) {
    if (SolveBusy(prog)) {
        SolveScope scope(prog, true, false);
        scope.Busy();
        return true;
    }
    const std::string& name = prog.Panel.EditBoxName.Text;
    std::string problem = CalibLetterProblem(name);
    if (problem.empty()) {
        const std::string path = TargetPath(prog, CalibLetterOf(name));
        TargetFile file = ReadTargetFile(path);
        problem = TargetFileProblem(path, file);
        target = std::move(file.Values);
    }
    if (problem.empty()) return false;
    ReportFailure(prog, problem);
    NoteCommandFellShort(prog, problem);
    EndSolve(prog);
    return true;
}

bool Interrupted(const Program& prog) {
    return prog.Flags.ErrorFlag || prog.Flags.StopRequested;
}

// The secant search of one frequency, from the built-in correction e with
// resistance g towards the target d. False when a solve was stopped or
// failed; `x` is then not a result.
bool SearchCorrection(Program& prog, double e, double g, double d, double& x) {
    x = e * FirstStep;
    for (int j = 1;;) {
        if (j > MaxFunctionUpdates) {
            prog.ui.SystemBeep();
            return true;
        }
        const double h = SolveRAt(prog, x);
        if (Interrupted(prog)) return false;
        if (h == g) return true;
        const double m = (x - e) * (d - g) / (h - g) + e;
        if (std::fabs(m - x) < FunctionTolerance || m > CorrectionRunaway) {
            x = m;
            return true;
        }
        ++j;
        // A negative correction has no meaning; it is written as the lowest.
        if (m < 0) {
            x = m;
            return true;
        }
        e = x;
        x = m;
        g = h;
    }
}

// The correction of step i, or false when the search was interrupted.
bool CorrectionAt(Program& prog, int i, double target, double& x) {
    if (i < LowSearchSteps && prog.Switches[Switch::SkipLowSearchSteps]) {
        x = 1;
        return true;
    }
    SetEditText(prog, prog.Panel.EditBoxFrequency, CompactText(TargetFrequencyMHz(i)));
    const double e = SkinCorrectionAt(prog.Current.Calib.Letter, i);
    const double g = SolveRAt(prog, e);
    if (Interrupted(prog)) return false;
    return SearchCorrection(prog, e, g, target, x);
}

void RunFunctionSearch(Program& prog, const std::vector<double>& target) {
    const SearchSwitches switches(prog, {Switch::CalibCorrection}, {Switch::CalibCorrection});
    const std::string path =
        prog.ProgDir + "Function " + std::string(1, prog.Current.Calib.Letter) + ".txt";
    for (int i = 0; i < TargetSteps; ++i) {
        double x = 0;
        if (!CorrectionAt(prog, i, target[static_cast<std::size_t>(i)], x)) return;
        x = std::min(x, HighestCorrection);
        const std::string text = FixedText(std::max(x, LowestCorrection), 13, 8);
        WriteResultLine(prog, path, (i == 0 ? "" : ",") + text, i + 1);
    }
}

// Shows the search's state in the name box, where the user looks for it.
void ShowTrial(Program& prog, double b, double d) {
    SetEditText(prog, prog.Panel.EditBoxName,
                FixedText(b, 14, 10) + ".   trying " + FixedText(d, 14, 10));
}

// The resistances at the two bounds of the depth factor, solved once when
// a trial first leaves them.
struct DepthReach {
    bool Known = false;
    double AtLowest = 0, AtHighest = 0;
    bool Holds(double target) const {
        return target >= std::min(AtLowest, AtHighest) && target <= std::max(AtLowest, AtHighest);
    }
};

std::string OutOfReach(char letter, double target, const DepthReach& reach) {
    return "target " + SignificantText(target, 6) +
           " ohm/m at 10000 MHz is out of reach of letter " + std::string(1, letter) +
           ": depth factors from " + SignificantText(LowestDepth, 3) + " to " +
           SignificantText(HighestDepth, 3) + " give " + SignificantText(reach.AtLowest, 6) +
           " to " + SignificantText(reach.AtHighest, 6) + " ohm/m";
}

// The next trial kept within the bounds; false when the target lies beyond
// what the bounds reach (or a solve was interrupted).
bool KeepInReach(Program& prog, double target, DepthReach& reach, double& trial) {
    if (std::isfinite(trial) && trial >= LowestDepth && trial <= HighestDepth) return true;
    if (!reach.Known) {
        reach.AtLowest = SolveRAt(prog, LowestDepth);
        if (Interrupted(prog)) return false;
        reach.AtHighest = SolveRAt(prog, HighestDepth);
        if (Interrupted(prog)) return false;
        reach.Known = true;
    }
    if (!reach.Holds(target)) return false;
    trial = std::isfinite(trial) && trial > HighestDepth ? HighestDepth : LowestDepth;
    return true;
}

// A target out of reach puts the name box back to `name` and is reported
// as the command's failure, with the resistances the bounds reach.
void RunTargetSearch(Program& prog, double a, const std::string& name) {
    const char letter = prog.Current.Calib.Letter;
    // Letter C stands for every pixel while it is fitted, with no skin
    // correction anywhere.
    std::vector<Switch> on{Switch::CalibDepth};
    if (letter == 'C') on.insert(on.end(), {Switch::AllLetterC, Switch::NoSkinCorrection});
    const SearchSwitches switches(
        prog, on, {Switch::AllLetterC, Switch::NoSkinCorrection, Switch::CalibDepth});
    SetEditText(prog, prog.Panel.EditBoxFrequency, "10000");
    double b = DepthFactor[static_cast<std::size_t>(LetterIndex(letter))];
    double e = SolveRAt(prog, b);
    if (Interrupted(prog)) return;
    double d = b * FirstStep;
    DepthReach reach;
    for (int k = 1;;) {
        ShowTrial(prog, b, d);
        const double g = SolveRAt(prog, d);
        if (Interrupted(prog)) return;
        if (g == e) break;
        double h = (d - b) * (a - e) / (g - e) + b;
        b = d;
        if (std::fabs(g / a - 1) < TargetTolerance) break;
        ++k;
        if (!KeepInReach(prog, a, reach, h)) {
            if (Interrupted(prog)) return;
            SetEditText(prog, prog.Panel.EditBoxName, name);
            const std::string problem = OutOfReach(letter, a, reach);
            ReportFailure(prog, problem);
            NoteCommandFellShort(prog, problem);
            return;
        }
        d = h;
        e = g;
        if (k > MaxTargetUpdates) {
            prog.ui.SystemBeep();
            break;
        }
    }
    SetEditText(prog, prog.Panel.EditBoxName, std::string(1, letter) + " " + FixedText(b, 14, 10));
}

}  // namespace

void FunctionSearch(Program& prog) {
    std::vector<double> target;
    if (SearchRefused(prog, target)) return;
    prog.Current.Calib.Letter = CalibLetterOf(prog.Panel.EditBoxName.Text);
    RunFunctionSearch(prog, target);
    EndSolve(prog);
}

void TargetSearch(Program& prog) {
    std::vector<double> target;
    if (SearchRefused(prog, target)) return;
    const std::string name = prog.Panel.EditBoxName.Text;
    prog.Current.Calib.Letter = CalibLetterOf(name);
    RunTargetSearch(prog, target[TargetSteps - 1], name);
    EndSolve(prog);
}

}  // namespace zelko
