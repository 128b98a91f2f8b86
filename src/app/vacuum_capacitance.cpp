#include "app/vacuum_capacitance.h"

#include "app/panel_hook.h"
#include "core/ui_helpers.h"
#include "estatic/cgp_solve.h"

namespace zelko {

namespace {

// The vacuum solve shows only its one status line: the converging tab, the
// stage labels and the picture stay with the real solve. Stop still acts.
class VacuumHook final : public SilentCgpHook {
public:
    explicit VacuumHook(Program& prog) : panel_(prog) {}
    bool KeepGoing() override { return panel_.KeepGoing(); }
    bool StopAsked() const override { return panel_.StopAsked(); }
    void InternalFault(int number, int x, int y, int offsetX, int offsetY) override {
        panel_.InternalFault(number, x, y, offsetX, offsetY);
    }
    double Now() const override { return panel_.Now(); }

private:
    PanelHook panel_;
};

}  // namespace

bool FieldMeetsDielectric(const MapGrid& map) {
    for (int i = 0; i < map.PalCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (k >= map.PalPixels.size() || k >= map.Materials.size()) break;
        if (map.PalCode[k] == PixInsul && map.PalPixels[k] > 0 &&
            map.Materials[k].Permittivity != 1.0)
            return true;
    }
    return false;
}

void SolveVacuumC(Program& prog, CgpOptions options) {
    prog.Results.CAirValue = 0;
    if (!FieldMeetsDielectric(prog.Map)) {
        prog.Results.CAirValue = prog.Results.CValue;
        return;
    }
    ShowNumberedStatus(prog, "Solving C in vacuum.  ");
    // The field prediction stays as the panel has it: on an open map a start
    // from 0 V can settle short of the far field (0.4 % low on the worked
    // microstrip in air).
    options.Vacuum = true;
    const auto floatV = prog.Map.FloatV;
    const bool allThree = prog.Map.AllThree;
    EstaticState vacuum;
    VacuumHook hook(prog);
    const CgpSummary summary = SolveCGp(options, prog.Map, prog.Regions, vacuum, hook);
    prog.Map.FloatV = floatV;
    prog.Map.AllThree = allThree;
    if (summary.Ended == CgpEnd::Converged && summary.Figures && summary.Figures->CValue > 0)
        prog.Results.CAirValue = summary.Figures->CValue;
}

}  // namespace zelko
