#pragma once
// The hook of a C and Gp solve that runs beside the one the user watches
// (the vacuum twin, a pair's even drive): it shows only the status line its
// caller sets, leaves the converging tab, the stage labels and the picture
// to the watched solve, and still hears Stop.
#include "app/panel_hook.h"
#include "estatic/cgp_hook.h"

namespace zelko {

class QuietCgpHook final : public SilentCgpHook {
public:
    explicit QuietCgpHook(Core& core) : panel_(core) {}
    bool KeepGoing() override { return panel_.KeepGoing(); }
    bool StopAsked() const override { return panel_.StopAsked(); }
    void InternalFault(int number, int x, int y, int offsetX, int offsetY) override {
        panel_.InternalFault(number, x, y, offsetX, offsetY);
    }
    double Now() const override { return panel_.Now(); }

private:
    PanelHook panel_;
};

}  // namespace zelko
