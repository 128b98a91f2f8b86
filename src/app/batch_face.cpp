#include "app/batch_face.h"

#include <filesystem>

#include "app/batch_watcher.h"
#include "app/exception_handler.h"
#include "app/folder_lock.h"
#include "app/headless_ui.h"
#include "app/solve_commands.h"
#include "app/startup.h"
#include "app/stop_signals.h"
#include "app/thread_selector.h"
#include "core/draw_list_text.h"
#include "core/program_folder.h"
#include "script/interpreter.h"
#include "script/script_commands.h"
#include "support/file_write.h"
#include "support/text_input.h"

namespace zelko {

namespace {

// The results tab and the converging tab's read-outs as text, once the
// script has produced any result.
void PrintPanelTabs(const Program& prog, std::ostream& out) {
    if (prog.Results.InductanceL == 0 && prog.Results.CValue == 0) return;
    out << "Results:\n";
    for (const std::string& row : TextRows(prog.ResultsImage)) out << "  " << row << '\n';
    if (prog.Results.CValue == 0) return;
    const PanelModel& p = prog.Panel;
    out << "Converging: " << p.Label16.Text << ", " << p.Label36.Text << ", last "
        << p.Label24.Text;
    if (!p.Label40.Text.empty()) out << ", " << p.Label40.Text;
    out << '\n';
}

// Why a script path cannot be run; empty when it can be read. It is looked
// at without being read or waited on: a pipe or a device is refused here,
// before anything else of the run is done.
std::string ScriptProblem(const std::filesystem::path& script) {
    const TextInput input = CheckTextInput(script.string());
    if (input.Fault == InputFault::Folder) return "it is a folder, not a script file";
    return input.Reason;
}

// The results file's form; false after a message when its name asks for none.
bool ResultsFormOf(const BatchOptions& options, std::optional<ResultsFile>& file,
                   std::ostream& err) {
    if (!options.ResultsPath) return true;
    const std::string& path = *options.ResultsPath;
    const std::optional<RecordForm> form = RecordFormOf(path);
    if (!form) {
        err << "zelko: the results file " << path << " must end in .csv or .jsonl\n";
        return false;
    }
    file = ResultsFile{path, *form};
    return true;
}

// Whether the results file could take records; false after a message. It is
// not created here: a run refused before its first solve leaves none.
bool ResultsFileWritable(const std::optional<ResultsFile>& file, std::ostream& err) {
    if (!file) return true;
    const std::string problem = AppendProblem(file->Path);
    if (problem.empty()) return true;
    err << "zelko: cannot write the results file " << file->Path << ": " << problem << '\n';
    return false;
}

// The failing line, and why: the script's own reason, and for a result step
// the reason its solve gave.
void ReportStoppedScript(const Program& prog, const BatchWatcher& watcher, std::ostream& err) {
    const ScriptState& s = prog.Script;
    std::string reason = s.FailedReason;
    const std::string solveReason = watcher.FailureAt(s.FailedLine);
    if (!solveReason.empty()) reason += (reason.empty() ? "" : ": ") + solveReason;
    err << "zelko: script stopped at line " << s.FailedLine << ": " << s.FailedText;
    if (!reason.empty()) err << " (" << reason << ")";
    err << '\n';
}

}  // namespace

int RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    std::filesystem::path script = std::filesystem::absolute(options.ScriptPath, ec);
    const std::string problem = ec ? "no such file" : ScriptProblem(script);
    if (!problem.empty()) {
        err << "zelko: cannot read script " << options.ScriptPath << ": " << problem << '\n';
        return 2;
    }
    std::optional<ResultsFile> results;
    if (!ResultsFormOf(options, results, err)) return 2;
    const std::string folder = FolderOf(script.string());
    FolderLocks locks;
    if (!locks.Hold(folder)) {
        err << "zelko: the folder " << folder << " is busy: another run is using it\n";
        return 2;
    }
    if (!ResultsFileWritable(results, err)) return 2;
    // Every file the run writes holds its folder from then on, as the
    // script's folder is held; the results table, which runs share, is
    // held record by record instead.
    const WriteGateScope gate(
        [&locks](const std::string& path) { return locks.WriteProblem(path); });

    HeadlessUi ui(out, err);
    BatchWatcher watcher(ui, out, err, results);
    Program prog(ui);
    prog.Codec = options.Codec;
    prog.Reports.Watcher = &watcher;
    StartOptions start = ProcessStartOptions();
    start.ProgDir = folder;
    StartProgram(prog, start);
    // The script's folder stands for the current folder: pictures saved by
    // SAV land beside the script, wherever the program was started from.
    prog.SaveFolder = *start.ProgDir;
    // The batch face runs only the script it was given.
    prog.Flags.StartupScriptChecked = true;
    if (options.Threads) SetThreadCount(prog, *options.Threads);

    // A stop signal stops the solve under way, as Stop would, and ends the
    // script at its line; the results so far are kept.
    StopSignalGuard signals;
    bool signalSeen = false;
    ui.SetMessagePump([&] {
        if (StopSignalReceived() == 0) return;
        StopSolve(prog);
        if (signalSeen) return;
        signalSeen = true;
        FailScriptLine(prog,
                       std::string("stopped by signal ") + StopSignalName(StopSignalReceived()));
    });
    ScriptOutcome outcome = ScriptOutcome::Unreadable;
    Guarded(prog, [&] { outcome = RunScriptFile(prog, script.string()); });
    ui.SetMessagePump(nullptr);
    if (outcome == ScriptOutcome::Unreadable) {
        // The file changed since it was looked at; it is looked at again for why.
        const std::string why = ScriptProblem(script);
        err << "zelko: cannot read script " << options.ScriptPath << (why.empty() ? "" : ": ")
            << why << '\n';
        return 2;
    }
    if (outcome == ScriptOutcome::TooLong) {
        err << "zelko: " << options.ScriptPath << " has more than 1000 lines; not run\n";
        return 2;
    }
    PrintPanelTabs(prog, out);
    if (prog.Flags.ErrorFlag) {
        ReportStoppedScript(prog, watcher, err);
        return 1;
    }
    const std::size_t failed = watcher.Failures().size();
    if (failed > 0) {
        err << "zelko: " << failed << " solve" << (failed == 1 ? "" : "s")
            << " of the script ended without " << (failed == 1 ? "its" : "their") << " result\n";
        return 1;
    }
    if (watcher.ResultsFileFailed()) return 1;
    return 0;
}

}  // namespace zelko
