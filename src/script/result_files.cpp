#include "script/result_files.h"

#include <cmath>
#include <fstream>

#include "app/map_panel.h"
#include "app/solve_commands.h"
#include "script/script_commands.h"
#include "support/number_text.h"

namespace zelko {

namespace {

constexpr std::size_t ResultLineCapacity = 16;
constexpr const char* CrLf = "\r\n";
constexpr const char* NoResult = "the solve gave no result";

std::string ResultPath(const Program& prog, const std::string& suffix) {
    return prog.ProgDir + prog.Panel.EditBoxName.Text + suffix;
}

}  // namespace

void WriteResultLine(Program& prog, const std::string& path, const std::string& text, int n) {
    if (prog.Switches[Switch::AnalyseOnly]) return;
    bool rewrite = n == 1 && !prog.Switches[Switch::AppendResults];
    // Appending to a file that does not exist yet creates it.
    std::ofstream file(path, std::ios::binary | (rewrite ? std::ios::trunc : std::ios::app));
    file << text.substr(0, ResultLineCapacity);
}

void LRsResultStep(Program& prog, int n) {
    ApplyPixelWidth(prog, prog.Values.EnteredPixelWidth, true);
    prog.Flags.RebuildPending = true;
    SweepSolve(prog, prog.Map.MapKind, true);
    if (!prog.Flags.SolveSucceeded) {
        FailScriptLine(prog, NoResult);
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
        FailScriptLine(prog, NoResult);
        return;
    }
    const ResultRecord& r = prog.Results;
    WriteResultLine(prog, ResultPath(prog, " Capacitances.txt"),
                    FixedText(r.CValue * 1e12, 10, 8) + CrLf, n);
    if (std::fabs(r.GValue) > 1e-16)
        WriteResultLine(prog, ResultPath(prog, " Conductances.txt"),
                        FixedText(r.GValue, 12, 12) + CrLf, n);
    if (r.InductanceL != 0)
        WriteResultLine(prog, ResultPath(prog, " VFactors.txt"),
                        FixedText(1.0 / (std::sqrt(r.InductanceL * r.CValue) * SpeedOfLight), 10, 8) +
                            CrLf,
                        n);
}

}  // namespace zelko
