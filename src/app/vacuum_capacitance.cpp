#include "app/vacuum_capacitance.h"

#include "app/quiet_cgp_hook.h"
#include "core/ui_helpers.h"
#include "estatic/cgp_solve.h"

namespace zelko {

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

double VacuumCapacitance(Program& prog, CgpOptions options, MapGrid& map,
                         const FieldRegions& regions, double c) {
    if (!FieldMeetsDielectric(map)) return c;
    ShowNumberedStatus(prog, "Solving C in vacuum.  ");
    // The field prediction stays as the panel has it: on an open map a start
    // from 0 V can settle short of the far field (0.4 % low on the worked
    // microstrip in air).
    options.Vacuum = true;
    const auto floatV = map.FloatV;
    const bool allThree = map.AllThree;
    EstaticState vacuum;
    QuietCgpHook hook(prog);
    const CgpSummary summary = SolveCGp(options, map, regions, vacuum, hook);
    map.FloatV = floatV;
    map.AllThree = allThree;
    if (summary.Ended == CgpEnd::Converged && summary.Figures && summary.Figures->CValue > 0)
        return summary.Figures->CValue;
    return 0;
}

void SolveVacuumC(Program& prog, CgpOptions options) {
    prog.Results.CAirValue = 0;
    prog.Results.CAirValue =
        VacuumCapacitance(prog, options, prog.Map, prog.Regions, prog.Results.CValue);
}

}  // namespace zelko
