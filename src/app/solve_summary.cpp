/*
 * Reports a finished solve. Each public entry builds its summary line and passes it, with that
 * solver's seconds, to Report. Report stores the line, shows it and any combined line, and appends
 * a log entry.
 */
#include "app/solve_summary.h"

#include <ctime>

#include "core/failure_reasons.h"
#include "core/program_errors.h"
#include "core/ui_helpers.h"
#include "results/summary.h"

namespace zelko {

namespace {

void Report(Program& prog, std::string summary, int seconds) {
    ResultRecord& r = prog.Results;
    r.LastSummary = std::move(summary);
    prog.ui.ReportSummary(r.LastSummary);
    const std::string combined = CombinedLine(r);
    if (!combined.empty()) prog.ui.ReportSummary(combined);
    // A non-empty return is the reason the log could not be written, and it is reported against
    // the log file's path.
    const std::string failure = LogResult(prog.ProgDir, r, seconds, std::time(nullptr));
    if (!failure.empty()) ReportFailure(prog, reason::CannotWrite(prog.ProgDir + LogName, failure));
}

}  // namespace

void ReportLrsSummary(Program& prog) {
    Report(prog, LrsSummaryLine(prog.Map, prog.Results, prog.Panel.EditBoxName.Text),
           prog.Results.LrsSeconds);
}

void ReportCgpSummary(Program& prog) {
    if (prog.Results.CValue == 0) return ProgramError(prog, ZeroCapacitanceError);
    Report(prog, CgpSummaryLine(prog.Map, prog.Results, prog.Panel.EditBoxName.Text),
           prog.Results.CgpSeconds);
}

}  // namespace zelko
