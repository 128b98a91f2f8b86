#pragma once
// How a long computation (a solve, a field prediction, a map analysis) talks
// to whoever started it. It reports steps, stage read-outs, redraw requests
// and internal faults, and asks one question back: go on or stop? The control
// layer maps it onto the status line, the panel labels, Ui::ProcessMessages
// and the Stop button; tests record it. The computation itself never sees a
// window, a panel control or a message box.
#include <string>

namespace zelko {

class SolveHook {
public:
    virtual ~SolveHook() = default;

    // A numbered step on the status line: "Create 1032 equations". Returns
    // the number it was shown under, so that progress lines can repeat it.
    virtual int Step(const std::string& text) = 0;
    // The status line as it is: a progress line, "done", or "" to clear it.
    virtual void Status(const std::string& text) = 0;
    // The stage read-out ("relax"), and the developer's finer draw read-out.
    virtual void Stage(const std::string& text) = 0;
    virtual void DrawStage(const std::string& text) = 0;
    // The map, the potentials or the currents changed and may be redrawn.
    virtual void Redraw() = 0;
    // Lets the window system run once (Stop, menus, timer ticks). False once
    // a stop has been asked for; the computation then ends at the next point
    // where its state is whole.
    [[nodiscard]] virtual bool KeepGoing() = 0;
    // True once a stop has been asked for, without letting anything run.
    [[nodiscard]] virtual bool StopAsked() const = 0;
    // An impossible situation at node (x, y) of a grid whose node (0, 0) is
    // map pixel (offsetX, offsetY): the face may show it and may ask for a
    // stop, which the next KeepGoing or StopAsked reports.
    virtual void InternalFault(int number, int x, int y, int offsetX, int offsetY) = 0;
    // Seconds on a monotonic clock.
    virtual double Now() const = 0;
};

// A hook that shows nothing and never stops: for computations run where
// nobody watches (tests, benchmarks).
class SilentHook : public virtual SolveHook {
public:
    int Step(const std::string&) override { return 0; }
    void Status(const std::string&) override {}
    void Stage(const std::string&) override {}
    void DrawStage(const std::string&) override {}
    void Redraw() override {}
    bool KeepGoing() override { return true; }
    bool StopAsked() const override { return false; }
    void InternalFault(int, int, int, int, int) override {}
    double Now() const override { return 0; }
};

}  // namespace zelko
