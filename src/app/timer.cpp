/*
 * Runs one timer tick. TimerNesting guards it against re-entry. The tick serves the four
 * countdowns. On a pending rebuild it gives the start-up script its one chance before rebuilding
 * from the panel. It then updates the elapsed-time label and expires the solver's notice.
 */
#include "app/timer.h"

#include <cmath>
#include <filesystem>

#include "app/cgp_entry.h"
#include "app/panel_scale.h"
#include "app/rebuild.h"
#include "app/solve_commands.h"
#include "display/notice.h"
#include "script/interpreter.h"
#include "support/number_text.h"

namespace zelko {

namespace {

// Keeps TimerNesting balanced however the tick's work ends.
class NestingGuard {
public:
    explicit NestingGuard(int& nesting) : nesting_(nesting) { ++nesting_; }
    ~NestingGuard() { --nesting_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    int& nesting_;
};

// Lowers a countdown; true when it reaches 0 on this tick.
bool CountDown(int& countdown) {
    // Idle (0) or negative countdowns stay unchanged; a countdown set to 2 fires on the second
    // tick after.
    if (countdown <= 0) return false;
    return --countdown == 0;
}

void ServeCountdowns(Program& prog) {
    TimerState& t = prog.Timer;
    if (CountDown(t.MainRepaintCountdown)) prog.ui.RepaintMainWindow();
    if (CountDown(t.PanelLayoutCountdown)) RelayoutPanel(prog);
    if (CountDown(t.ResumeCountdown)) ResumeCGp(prog);
    if (CountDown(t.DefocusCountdown)) prog.ui.RemovePanelFocus();
}

// True when the start-up script was run, which ends the tick.
bool RunStartupScriptOnce(Program& prog) {
    // Checked once per run, since both branches set StartupScriptChecked.
    if (prog.Flags.StartupScriptChecked) return false;
    // Shift held as the program started skips the script.
    bool shiftHeld = (prog.Flags.StartShiftState & ShiftBit) != 0;
    // The error_code overload makes an unreadable path count as no script instead of throwing.
    std::error_code ec;
    if (!shiftHeld && std::filesystem::exists(prog.ProgDir + "StartupScript.txt", ec)) {
        RunScript(prog);
        // The script run takes the place of the pending rebuild, so this tick does not rebuild
        // from the panel.
        prog.Flags.RebuildPending = false;
        prog.Flags.StartupScriptChecked = true;
        return true;
    }
    prog.Flags.StartupScriptChecked = true;
    return false;
}

void ShowElapsedTime(Program& prog) {
    TimerState& t = prog.Timer;
    // Whole seconds since the solve started, truncated: 61.9 s gives 61.
    t.ElapsedSeconds = static_cast<int>(std::trunc(prog.Now() - t.SolveStartTime));
    // The label is rewritten only during a solve and only when the second changes, so most ticks
    // cause no panel repaint.
    if (prog.Flags.SolveInProgress && t.ElapsedSeconds != t.ShownSeconds) {
        t.ShownSeconds = t.ElapsedSeconds;
        prog.Panel.Label39.Text = ElapsedText(t.ElapsedSeconds);
        prog.ui.PanelChanged();
    }
    if (t.NoticePending && !NoticeStillShown(t.ElapsedSeconds, t.NoticeSecond)) {
        t.NoticePending = false;
        prog.RefreshDisplay();
    }
}
}  // namespace

std::string ElapsedText(int seconds) {
    return IntText(seconds / 60) + ":" + IntTextZero(seconds % 60, 2);
}

void TimerTick(Program& prog) {
    // Before WindowsReady the program is not set up yet, so ticks are ignored.
    if (!prog.Flags.WindowsReady || prog.Timer.TimerNesting != 0) return;
    NestingGuard guard(prog.Timer.TimerNesting);
    ServeCountdowns(prog);
    if (prog.Flags.RebuildPending) {
        // The first pending rebuild may run the start-up script instead, which ends the tick.
        if (RunStartupScriptOnce(prog)) return;
        if (SolveBusy(prog)) {
            // A panel change during a solve is not rebuilt; the next solve
            // command checks the panel again.
            prog.Flags.RebuildPending = false;
            return;
        }
        RebuildFromPanel(prog);
    }
    ShowElapsedTime(prog);
}

}  // namespace zelko
