#include "script/interpreter.h"

#include <sstream>
#include <vector>

#include "app/exception_handler.h"
#include "app/rebuild.h"
#include "app/solve_commands.h"
#include "app/solve_state.h"
#include "app/stop_signals.h"
#include "core/sound.h"
#include "core/ui_helpers.h"
#include "script/key_mode.h"
#include "script/script_commands.h"
#include "support/text_input.h"
#include "support/text_lines.h"
#include "support/token_reader.h"

namespace zelko {

namespace {

constexpr std::size_t MaxScriptLines = 1000;
constexpr int ScriptEndTone = 90;

enum class ReadResult { Read, Unreadable, TooLong };

// The lines are read whole (the file is bounded), so that a line that runs
// past its capacity can be told from one that fits.
ReadResult ReadScriptLines(Program& prog, const std::string& path,
                           std::vector<std::string>& lines) {
    const TextInput input = ReadTextInput(path);
    if (input.Fault != InputFault::None) return ReadResult::Unreadable;
    // A script started while an earlier error is still flagged reads no lines.
    if (prog.Flags.ErrorFlag) return ReadResult::Read;
    std::istringstream text(input.Text);
    return ReadTextLines(text, MaxScriptLines, TextInputLimit, lines) ? ReadResult::Read
                                                                      : ReadResult::TooLong;
}

// A line is read up to its capacity. What lies past it in a comment, or as
// blanks at the end, says nothing; a word past it would be cut without a
// word, and FOL or NAM would go on with a shorter folder or name.
bool RunsPastCapacity(const std::string& line) {
    std::string_view said(line);
    said = said.substr(0, said.find('|'));
    while (!said.empty() && (said.back() == ' ' || said.back() == '\t')) said.remove_suffix(1);
    return said.size() > ScriptLineCapacity;
}

// A NUL byte cannot be part of a name or a value: a file name would end at
// it, so that every result file of "NAM a<NUL>b" became the file "a".
bool HasNulByte(const std::string& line) {
    return line.find('\0') != std::string::npos;
}

// The line as a report may print it: its capacity at most, "..." telling
// that more followed, and a NUL shown as "<NUL>".
std::string ShownLine(const std::string& line) {
    const std::string kept = line.substr(0, ScriptLineCapacity);
    const std::string more = line.size() > kept.size() ? "..." : "";
    if (!HasNulByte(kept)) return kept + more;
    std::string shown;
    for (char c : kept) {
        if (c == '\0')
            shown += "<NUL>";
        else
            shown += c;
    }
    return shown + more;
}

// Why a line may not run as it stands; empty when it may.
std::string LineProblem(const std::string& line) {
    if (HasNulByte(line)) return "a NUL byte in the line; a script is plain text";
    if (RunsPastCapacity(line))
        return "the line is longer than " + std::to_string(ScriptLineCapacity) +
               " characters, all a script line holds before its comment";
    return {};
}

// A stop signal ends the run at the line it came in, whatever the line
// does: a solve command clears the error as it ends its solve state, and a
// line that never pumps messages never sees the signal at all. The signal's
// reason comes first; what the stop cost the line follows it.
bool StopSignalled(Program& prog) {
    const int signal = StopSignalReceived();
    if (signal == 0) return false;
    const std::string why = std::string("stopped by signal ") + StopSignalName(signal);
    std::string& reason = prog.Script.LineReason;
    if (reason.rfind(why, 0) != 0) reason = reason.empty() ? why : why + "; " + reason;
    prog.Flags.ErrorFlag = true;
    return true;
}

// Runs one line, unless a stop signal came before it; a signal that comes
// while it runs stops the script at it. True when the line ended the program.
bool RunLine(Program& prog, ScriptRun& run, const std::string& text, const std::string& problem) {
    if (StopSignalled(prog)) return false;
    bool ended = false;
    if (problem.empty())
        ended = ExecuteLine(prog, run, text);
    else
        FailScriptLine(prog, problem);
    StopSignalled(prog);
    return ended;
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
        // Blanks that push the words past the capacity leave nothing once
        // the line is cut: such a line is not empty.
        if (text.empty() && !RunsPastCapacity(lines[i])) continue;
        const std::string problem = LineProblem(lines[i]);
        const int number = static_cast<int>(i) + 1;
        const std::string shown = ShownLine(lines[i]);
        prog.Script.CurrentLine = number;
        prog.Script.CurrentText = shown;
        prog.Script.LineReason.clear();
        prog.Status.FailureReason.clear();
        bool ended = false;
        try {
            ended = RunLine(prog, run, text, problem);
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
            prog.Script.FailedReason =
                prog.Script.LineReason.empty() ? prog.Status.FailureReason : prog.Script.LineReason;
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
