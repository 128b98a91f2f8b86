#pragma once
// The C and Gp solve hook as the control layer answers it: the panel hook's
// steps, stages, redraws, faults and Stop, and on top of them the core size
// in Label16, the surface count in Label36, the converging tab with its
// read-outs and graph, the "prediction failed" notice, and "Unending run"
// read from its check box whenever the solve asks.
#include "app/panel_hook.h"
#include "app/program.h"
#include "estatic/cgp_hook.h"

namespace zelko {

class PanelCgpHook : public PanelHook, public CgpHook {
public:
    explicit PanelCgpHook(Program& prog) : PanelHook(prog), prog_(prog) {}

    void GridsPlaced(int width, int height) override;
    void SurfacesFound(int count) override;
    void Converging() override;
    void Progress(const CgpProgress& progress) override;
    void PredictionFailed() override;
    void Pause(int milliseconds) override;
    bool UnendingRun() const override;
    // Nothing changes on the panel when a fresh solve's relaxation ends.
    void RelaxationOver() override {}

protected:
    Program& prog_;
};

}  // namespace zelko
