#include "script/interpreter.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/exception_handler.h"
#include "app/rebuild.h"
#include "app/solve_commands.h"
#include "app/solve_state.h"
#include "core/sound.h"
#include "core/ui_helpers.h"
#include "script/key_mode.h"
#include "script/script_commands.h"
#include "support/text_lines.h"
#include "support/token_reader.h"

namespace zelko {

namespace {

constexpr std::size_t MaxScriptLines = 1000;
constexpr std::size_t MaxLineLength = 255;
constexpr int ScriptEndTone = 90;

enum class ReadResult { Read, Unreadable, TooLong };

ReadResult ReadScriptLines(Program& prog, const std::string& path, std::vector<std::string>& lines) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return ReadResult::Unreadable;
    // A script started while an earlier error is still flagged reads no lines.
    if (prog.Flags.ErrorFlag) return ReadResult::Read;
    return ReadTextLines(file, MaxScriptLines, MaxLineLength, lines) ? ReadResult::Read
                                                                      : ReadResult::TooLong;
}

// A NUL byte cannot be part of a name or a value: a file name would end at
// it, so that every result file of "NAM a<NUL>b" became the file "a".
bool HasNulByte(const std::string& line) { return line.find('\0') != std::string::npos; }

// The line as a report may print it: a NUL shown as "<NUL>".
std::string ShownLine(const std::string& line) {
    if (!HasNulByte(line)) return line;
    std::string shown;
    for (char c : line) {
        if (c == '\0')
            shown += "<NUL>";
        else
            shown += c;
    }
    return shown;
}

// Counts the script runs on the stack while one runs.
struct DepthCount {
    explicit DepthCount(Program& prog) : prog_(prog) { ++prog_.ScriptDepth; }
    ~DepthCount() { --prog_.ScriptDepth; }
    DepthCount(const DepthCount&) = delete;
    DepthCount& operator=(const DepthCount&) = delete;
    Program& prog_;
};

void EndScript(Program& prog) {
    // A rebuild that fails inside still lets the script end, so that the
    // next "Run script" is not refused for a script that is long gone.
    if (prog.Flags.RebuildPending) Guarded(prog, [&] { RebuildFromPanel(prog); });
    prog.Flags.ScriptRunning = false;
    EndScriptKeyMode(prog);
    FinishSolveState(prog);
    prog.ui.ProcessMessages();
    SignalTone(prog, ScriptEndTone);
    prog.Timer.MainRepaintCountdown = RepaintDelayTicks;
}

}  // namespace

ScriptOutcome RunScriptFile(Program& prog, const std::string& path) {
    std::vector<std::string> lines;
    ReadResult read = ReadScriptLines(prog, path, lines);
    if (read == ReadResult::Unreadable) return ScriptOutcome::Unreadable;
    if (read == ReadResult::TooLong) return ScriptOutcome::TooLong;

    const DepthCount depth(prog);
    // A script of its own starts afresh; one started inside it ends the
    // program for both.
    if (prog.ScriptDepth == 1) prog.Flags.EndRequested = false;
    ScriptRun run;
    run.Path = path;
    prog.Script = ScriptState{};
    prog.Flags.ErrorFlag = false;
    prog.Flags.StopRequested = false;
    prog.Flags.ScriptRunning = true;

    for (std::size_t i = 0; i < lines.size() && !prog.Flags.ErrorFlag; ++i) {
        std::string text = CleanScriptLine(lines[i]);
        if (text.empty()) continue;
        const int number = static_cast<int>(i) + 1;
        const std::string shown = ShownLine(lines[i]);
        prog.Script.CurrentLine = number;
        prog.Script.CurrentText = shown;
        prog.Script.LineReason.clear();
        prog.Status.FailureReason.clear();
        bool ended = false;
        try {
            if (HasNulByte(lines[i]))
                FailScriptLine(prog, "a NUL byte in the line; a script is plain text");
            else
                ended = ExecuteLine(prog, run, text);
        } catch (const MemoryRefusal& refusal) {
            HandleMemoryFailure(prog, refusal.Caption(), refusal.Text());
            FailScriptLine(prog, refusal.what());
        } catch (const std::bad_alloc&) {
            HandleMemoryFailure(prog, OutOfMemoryCaption, OutOfMemoryText);
            FailScriptLine(prog, std::string(OutOfMemoryCaption) + ": " + OutOfMemoryText);
        } catch (const std::exception& e) {
            // A line that fails inside (a range error above all) stops the
            // script like a faulty line, and the script still ends normally.
            // The box tells the desktop, which prints no stop line, why.
            HandleInternalError(prog, e.what());
            FailScriptLine(prog, std::string("stopped by an internal error: ") + e.what());
        }
        // A nested script (F8) started afresh and ended with its own lines.
        prog.Script.CurrentLine = number;
        prog.Script.CurrentText = shown;
        if (prog.Flags.ErrorFlag) {
            prog.Script.FailedLine = number;
            prog.Script.FailedText = shown;
            prog.Script.FailedReason = prog.Script.LineReason.empty() ? prog.Status.FailureReason
                                                                      : prog.Script.LineReason;
        }
        // TER, ERA or the X key, here or in a nested script: the program ends.
        if (ended || prog.Flags.EndRequested) return ScriptOutcome::Ended;
    }
    prog.Script.CurrentLine = 0;
    prog.Script.CurrentText.clear();
    EndScript(prog);
    return ScriptOutcome::Ran;
}

void RunScript(Program& prog) {
    if (SolveBusy(prog)) return;
    if (RebuildIfPending(prog)) return;
    if (prog.Flags.ScriptRunning) {
        InfoBox(prog, "Denied.  A script is running.", "zelko");
        return;
    }
    CancelKeyPrefix(prog);
    std::string name = prog.Flags.StartupScriptChecked ? prog.Panel.EditBoxName.Text
                                                       : std::string("StartupScript");
    RunScriptFile(prog, prog.ProgDir + name + ".txt");
}

}  // namespace zelko
