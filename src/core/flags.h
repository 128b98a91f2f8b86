#pragma once
// The control flags through which the control layer knows what is running,
// and the state of the 200 ms timer.
namespace zelko {

struct ControlFlags {
    bool SolveInProgress = false;
    bool StopRequested = false;
    bool RebuildPending = false;
    bool ErrorFlag = false;
    bool SolveSucceeded = false;
    bool Closing = false;
    bool Minimized = false;
    bool DisplayBusy = false;
    bool WindowsReady = false;
    bool StartupScriptChecked = false;
    bool ScriptRunning = false;
    // TER, ERA or the X key asked the program to end: no further script
    // line runs, in a nested script or in the one that started it.
    bool EndRequested = false;
    // Stop was pressed but the stopped work has not yet returned to its
    // command; new work is kept out as during a solve.
    bool StoppedWorkPending = false;
    int StartShiftState = 0;
    int PanelShiftState = 0;
};

// Ticks between a request for a main-window repaint and the repaint, so
// that the panel has settled (laid out, script ended) before the map is drawn.
constexpr int RepaintDelayTicks = 2;

struct TimerState {
    int TimerNesting = 0;
    // Countdowns in ticks; 0 is idle.
    int MainRepaintCountdown = 0;
    int PanelLayoutCountdown = 0;
    int ResumeCountdown = 0;
    int DefocusCountdown = 0;
    double SolveStartTime = 0;  // seconds on Core::Clock
    int ElapsedSeconds = 0;
    int ShownSeconds = 0;
    bool NoticePending = false;
    int NoticeSecond = 0;
};

}  // namespace zelko
