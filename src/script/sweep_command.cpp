#include "script/sweep_command.h"

#include <cmath>

#include "app/panel_events.h"
#include "app/solve_report.h"
#include "core/failure_reasons.h"
#include "core/value_entry.h"
#include "script/keywords.h"
#include "script/result_files.h"
#include "script/script_commands.h"
#include "support/decimal_shift.h"
#include "support/number_text.h"
#include "support/value_parse.h"

namespace zelko {

namespace {
constexpr std::size_t StepNumberChars = 11;
// Beyond this many decades no double is left to step to.
constexpr double MaxWholeDecades = 1000;
}  // namespace

EditBox* SweepableBox(PanelModel& panel, const std::string& keyword) {
    return ValueBoxOf(panel, LookUpKeyword(keyword));
}

std::string SweepStepText(double v, const std::string& unit, bool integerBox) {
    // The pixel total is read as an integer; decimals would make it invalid.
    if (integerBox) return IntText(static_cast<int>(std::nearbyint(v))) + unit;
    return FixedText(v, 10, 10).substr(0, StepNumberChars) + unit;
}

double SweepPoint(double start, int step, double perDecade) {
    const double decades = step / perDecade;
    if (decades == std::floor(decades) && std::fabs(decades) < MaxWholeDecades)
        return DecimalShift(start, static_cast<int>(decades));
    return start * std::pow(10.0, decades);
}

namespace {

// The sweep's name and step go with every solve it runs, so that a record
// of the step can say which sweep it belongs to; cleared on every way out.
class SweepLabel {
public:
    SweepLabel(Program& prog, const std::string& keyword, const EditBox& box)
        : reports_(prog.Reports) {
        reports_.Sweep = "SWE " + keyword;
        reports_.SweepBox = &box;
    }
    ~SweepLabel() {
        reports_.Sweep.clear();
        reports_.SweepStep = 0;
        reports_.SweepBox = nullptr;
    }
    SweepLabel(const SweepLabel&) = delete;
    SweepLabel& operator=(const SweepLabel&) = delete;
    void Step(int step) { reports_.SweepStep = step; }

private:
    SolveReports& reports_;
};

std::string Capitals(std::string word) {
    for (char& c : word)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return word;
}

}  // namespace

void RunSweepCommand(Program& prog, ScriptRun& run, TokenReader& reader) {
    bool& error = prog.Flags.ErrorFlag;
    const std::string keyword = reader.NextToken();
    EditBox* box = SweepableBox(prog.Panel, keyword);
    if (box == nullptr) {
        FailScriptLine(prog, (LookUpKeyword(keyword) == KwNone ? "unknown keyword: "
                                                               : "not a sweepable keyword: ") +
                                 keyword);
        return;
    }
    int steps = reader.NextInteger();
    double perDecade = reader.NextReal();
    if (!LineEndsHere(prog, reader)) return;
    // Zero steps per decade has no step factor: refused like a negative count.
    if (steps < 1 || perDecade <= 0) {
        FailScriptLine(prog, reason::OutOfRange);
        return;
    }
    if (ReadLength(prog, box) < 0) {
        FailScriptLine(prog, "value out of range: the box holds " +
                                 (box->Text.empty() ? std::string("nothing") : box->Text));
        return;
    }
    std::optional<double> start = ParseReal(prog.Entry.LastNumberText);
    if (!start) {
        FailScriptLine(prog, "not a number: the box holds " + box->Text);
        return;
    }
    std::string unit = prog.Entry.LastUnitText;
    bool integerBox = box == &prog.Panel.EditBoxTotalConductorPixels;

    SweepLabel label(prog, Capitals(keyword.substr(0, 3)), *box);
    int done = 0;
    for (int i = 0; i < steps && !error && !prog.Flags.StopRequested; ++i, ++done) {
        ++run.LrsLine;
        label.Step(i + 1);
        SetEditText(prog, *box, SweepStepText(SweepPoint(*start, i, perDecade), unit, integerBox));
        LRsResultStep(prog, run.LrsLine);
        if (prog.Switches[Switch::AnalyseOnly]) prog.Flags.StopRequested = true;
    }
    // A C and Gp solve ends with a stop that lasts until the next solve
    // begins, so a sweep right after one runs no step at all.
    if (!error && done < steps && !prog.Switches[Switch::AnalyseOnly])
        NoteCommandFellShort(prog, "the sweep ran " + IntText(done) + " of its " + IntText(steps) +
                                       " steps: a stop was still set (a C and Gp solve leaves "
                                       "one when it ends, until the next solve begins)");
}

}  // namespace zelko
