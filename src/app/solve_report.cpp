/*
 * Tracks what one solve command produced, for an optional watcher. Each SolveScope raises
 * prog.Reports.Depth; only the outermost scope resets the tally, stores what was asked and reports
 * the begin and end, so nested solves fold into one report. The Note functions write into that
 * shared tally while a scope is open, or pass straight to the watcher.
 */
#include "app/solve_report.h"

#include <exception>

#include "app/program.h"

namespace zelko {

SolveScope::SolveScope(Program& prog, bool lrs, bool cgp)
    : prog_(prog), outermost_(prog.Reports.Depth == 0), exceptions_(std::uncaught_exceptions()) {
    ++prog_.Reports.Depth;
    if (!outermost_) return;
    prog_.Reports.Tally = SolveTally{};
    prog_.Reports.Tally.AskedLrs = lrs;
    prog_.Reports.Tally.AskedCgp = cgp;
    if (prog_.Reports.Watcher) prog_.Reports.Watcher->SolveBegun(prog_);
}

SolveScope::~SolveScope() {
    --prog_.Reports.Depth;
    // A command left by an exception is reported where the exception is
    // handled (the script line it stopped), not here while it unwinds.
    if (std::uncaught_exceptions() > exceptions_) return;
    if (outermost_ && prog_.Reports.Watcher)
        prog_.Reports.Watcher->SolveEnded(prog_, prog_.Reports.Tally);
}

void SolveScope::Busy() {
    if (outermost_) prog_.Reports.Tally.Busy = true;
}

void SolveScope::Refused(const std::string& reason) {
    // Only the first refusal reason is kept; later ones are ignored.
    if (outermost_ && prog_.Reports.Tally.Refusal.empty()) prog_.Reports.Tally.Refusal = reason;
}

void NoteLrsSolved(Program& prog) {
    if (prog.Reports.Depth > 0) prog.Reports.Tally.LrsSolved = true;
}

void NoteCgpProduced(Program& prog, bool converged, std::uint32_t cycles) {
    if (prog.Reports.Depth == 0) return;
    SolveTally& t = prog.Reports.Tally;
    t.CgpProduced = true;
    t.CgpConverged = converged;
    t.CgpCycles = cycles;
}

void NoteRelaxing(Program& prog, std::uint32_t cycles, double c) {
    if (prog.Reports.Watcher) prog.Reports.Watcher->Relaxing(prog, cycles, c);
}

void NoteMapOpened(Program& prog) {
    if (prog.Reports.Watcher) prog.Reports.Watcher->MapOpened(prog);
}

void NoteCommandFellShort(Program& prog, const std::string& reason) {
    if (prog.Reports.Watcher) prog.Reports.Watcher->CommandFellShort(prog, reason);
}

}  // namespace zelko
