#include "app/batch_face.h"

#include <filesystem>
#include <fstream>

#include "app/exception_handler.h"
#include "app/headless_ui.h"
#include "app/startup.h"
#include "app/thread_selector.h"
#include "core/draw_list_text.h"
#include "core/program_folder.h"
#include "script/interpreter.h"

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
    out << "Converging: " << p.Label16.Text << ", " << p.Label36.Text << ", last " << p.Label24.Text;
    if (!p.Label40.Text.empty()) out << ", " << p.Label40.Text;
    out << '\n';
}

}  // namespace

int RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    std::filesystem::path script = std::filesystem::absolute(options.ScriptPath, ec);
    if (ec || !std::ifstream(script).good()) {
        err << "zelko: cannot read script " << options.ScriptPath << '\n';
        return 2;
    }
    HeadlessUi ui(out, err);
    Program prog(ui);
    prog.Codec = options.Codec;
    StartOptions start = ProcessStartOptions();
    start.ProgDir = FolderOf(script.string());
    StartProgram(prog, start);
    // The script's folder stands for the current folder: pictures saved by
    // SAV land beside the script, wherever the program was started from.
    prog.SaveFolder = *start.ProgDir;
    // The batch face runs only the script it was given.
    prog.Flags.StartupScriptChecked = true;
    if (options.Threads) SetThreadCount(prog, *options.Threads);

    ScriptOutcome outcome = ScriptOutcome::Unreadable;
    Guarded(prog, [&] { outcome = RunScriptFile(prog, script.string()); });
    if (outcome == ScriptOutcome::Unreadable) {
        err << "zelko: cannot read script " << options.ScriptPath << '\n';
        return 2;
    }
    if (outcome == ScriptOutcome::TooLong) {
        err << "zelko: " << options.ScriptPath << " has more than 1000 lines; not run\n";
        return 2;
    }
    PrintPanelTabs(prog, out);
    if (prog.Flags.ErrorFlag) {
        err << "zelko: script stopped at line " << prog.Script.FailedLine << ": "
            << prog.Script.FailedText << '\n';
        return 1;
    }
    return 0;
}

}  // namespace zelko
