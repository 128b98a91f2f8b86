#pragma once
// The cross sections the benchmarks solve: the panel's default round
// twinlead and coaxial line at 1000 conductor pixels.
#include "core/core.h"
#include "map/build_coax.h"
#include "map/build_round_twinlead.h"

namespace zelko::bench {

inline void DefaultTwinlead(Core& core, MapGrid& map, ColourTable& table) {
    constexpr double inch = 0.0254;
    TwinleadInputs in;
    in.WireSeparation = 0.2 * inch;
    in.WireDiameter = 0.05 * inch;
    in.SideDistance = 0.2 * inch;
    in.TopDistance = 0.05 * inch;
    in.BottomDistance = 0.05 * inch;
    in.TotalConductorPixels = 1000;
    BuildRoundTwinlead(core, map, table, in);
}

inline void DefaultCoax(Core& core, MapGrid& map, ColourTable& table) {
    constexpr double inch = 0.0254;
    CoaxInputs in;
    in.CenterConductorDia = 0.2 * inch;
    in.ShieldInnerDia = 0.4 * inch;
    in.ShieldOuterDia = 0.45 * inch;
    in.TotalConductorPixels = 1000;
    BuildCoax(core, map, table, in);
}

}  // namespace zelko::bench
