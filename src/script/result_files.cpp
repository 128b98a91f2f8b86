/*
 * Solves the current map for one batch step and writes its results to text files, one per
 * quantity, named after the NAM box. Each step function solves first and fails the script line
 * when the solve gave no result. Otherwise it passes its values through WriteResultLine with the
 * step number n that the caller counts.
 */
#include "script/result_files.h"

#include <cmath>

#include "app/map_panel.h"
#include "app/solve_commands.h"
#include "core/failure_reasons.h"
#include "core/ui_helpers.h"
#include "script/script_commands.h"
#include "support/file_write.h"
#include "support/number_text.h"

namespace zelko {

namespace {

constexpr std::size_t ResultLineCapacity = 16;
constexpr const char* CrLf = "\r\n";

std::string ResultPath(const Program& prog, const std::string& suffix) {
    // No separator is added, so ProgDir must end in one, as SetFolder ensures: "out/" and "coax"
    // give "out/coax Inductances.txt".
    return prog.ProgDir + prog.Panel.EditBoxName.Text + suffix;
}

}  // namespace

void WriteResultLine(Program& prog, const std::string& path, const std::string& text, int n) {
    if (prog.Switches[Switch::AnalyseOnly]) return;
    // Any later line, and any line written with the append switch on, goes to the end of the file.
    bool rewrite = n == 1 && !prog.Switches[Switch::AppendResults];
    // Appending to a file that does not exist yet creates it.
    const std::string line = text.substr(0, ResultLineCapacity);
    const std::string failure = rewrite ? WriteWholeFile(path, line) : AppendToFile(path, line);
    if (!failure.empty()) ReportFailure(prog, reason::CannotWrite(path, failure));
}

void LRsResultStep(Program& prog, int n) {
    ApplyPixelWidth(prog, prog.Values.EnteredPixelWidth, true);
    prog.Flags.RebuildPending = true;
    SweepSolve(prog, prog.Map.MapKind, true);
    if (!prog.Flags.SolveSucceeded) {
        FailScriptLine(prog, reason::NoSolveResult);
        return;
    }
    const ResultRecord& r = prog.Results;
    WriteResultLine(prog, ResultPath(prog, " Inductances.txt"),
                    FixedText(r.InductanceL * 1e6, 10, 8) + CrLf, n);
    WriteResultLine(prog, ResultPath(prog, " Resistances.txt"),
                    FixedText(r.ResistanceRs, 10, 8) + CrLf, n);
}

void CGpResultStep(Program& prog, int n) {
    SweepSolve(prog, prog.Map.MapKind, false);
    if (!prog.Flags.SolveSucceeded) {
        FailScriptLine(prog, reason::NoSolveResult);
        return;
    }
    const ResultRecord& r = prog.Results;
    WriteResultLine(prog, ResultPath(prog, " Capacitances.txt"),
                    FixedText(r.CValue * 1e12, 10, 8) + CrLf, n);
    // A conductance of 1e-16 or less writes nothing. So when step 1 writes nothing here, later
    // steps append to whatever the file held before.
    if (std::fabs(r.GValue) > 1e-16)
        WriteResultLine(prog, ResultPath(prog, " Conductances.txt"),
                        FixedText(r.GValue, 12, 12) + CrLf, n);
    if (r.InductanceL != 0)
        WriteResultLine(prog, ResultPath(prog, " VFactors.txt"), FixedText(LineVf(r), 10, 8) + CrLf,
                        n);
}

}  // namespace zelko
