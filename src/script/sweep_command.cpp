#include "script/sweep_command.h"

#include <cmath>

#include "app/panel_events.h"
#include "core/value_entry.h"
#include "script/keywords.h"
#include "script/result_files.h"
#include "script/script_commands.h"
#include "support/number_text.h"
#include "support/value_parse.h"

namespace zelko {

namespace {
constexpr std::size_t StepNumberChars = 11;
}  // namespace

EditBox* SweepableBox(PanelModel& panel, const std::string& keyword) {
    return ValueBoxOf(panel, LookUpKeyword(keyword));
}

std::string SweepStepText(double v, const std::string& unit, bool integerBox) {
    // The pixel total is read as an integer; decimals would make it invalid.
    if (integerBox) return IntText(static_cast<int>(std::nearbyint(v))) + unit;
    return FixedText(v, 10, 10).substr(0, StepNumberChars) + unit;
}

void RunSweepCommand(Program& prog, ScriptRun& run, TokenReader& reader) {
    bool& error = prog.Flags.ErrorFlag;
    EditBox* box = SweepableBox(prog.Panel, reader.NextToken());
    if (box == nullptr) {
        error = true;
        return;
    }
    int steps = reader.NextInteger();
    double perDecade = reader.NextReal();
    // Zero steps per decade has no step factor: refused like a negative count.
    if (error || steps < 1 || perDecade <= 0) {
        error = true;
        return;
    }
    double factor = std::pow(10.0, 1.0 / perDecade);

    if (ReadLength(prog, box) < 0) {
        error = true;
        return;
    }
    std::optional<double> start = ParseReal(prog.Entry.LastNumberText);
    if (!start) {
        error = true;
        return;
    }
    double v = *start;
    std::string unit = prog.Entry.LastUnitText;
    bool integerBox = box == &prog.Panel.EditBoxTotalConductorPixels;

    for (int i = 0; i < steps && !error && !prog.Flags.StopRequested; ++i) {
        ++run.LrsLine;
        SetEditText(prog, *box, SweepStepText(v, unit, integerBox));
        LRsResultStep(prog, run.LrsLine);
        if (prog.Switches[Switch::AnalyseOnly]) prog.Flags.StopRequested = true;
        v *= factor;
    }
}

}  // namespace zelko
