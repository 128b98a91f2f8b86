#pragma once
// The solve hook as the control layer answers it: steps and progress on the
// status line, stages on the panel's stage labels, redraws through
// RefreshDisplay, internal faults as "Program error" boxes, and Stop as the
// StopRequested flag, which the Stop button, a Cancel and the exception
// handler set.
#include "core/core.h"
#include "core/solve_hook.h"

namespace zelko {

class PanelHook : public virtual SolveHook {
public:
    explicit PanelHook(Core& core) : core_(core) {}

    int Step(const std::string& text) override;
    void Status(const std::string& text) override;
    void Stage(const std::string& text) override;
    void DrawStage(const std::string& text) override;
    void Redraw() override;
    bool KeepGoing() override;
    bool StopAsked() const override;
    void InternalFault(int number, int x, int y, int offsetX, int offsetY) override;
    double Now() const override;

protected:
    Core& core_;
};

}  // namespace zelko
