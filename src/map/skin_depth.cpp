/*
 * Finds a colour's skin depth from its resistivity and permeability, using built materials when
 * they exist and the standard table's resistivity otherwise.
 */
#include "map/skin_depth.h"

#include <cmath>
#include <numbers>

#include "core/constants.h"
#include "core/range_error.h"

namespace zelko {

namespace {
constexpr double PiMu0 = std::numbers::pi * Mu0;
constexpr double TwoPi = 2 * std::numbers::pi;
static_assert(PiMu0 == 3.947841760435743e-6);  // 4 pi^2 1e-7, the value the tables were made with
}  // namespace

double SkinDepthOf(MapGrid& map, const ColourTable& table, double omega, std::uint32_t colour) {
    int i = PaletteIndexOf(map, table, colour);
    if (i < 0) return 0;
    double resistivity = 0;
    double permeability = 1;
    if (map.MaterialsBuilt) {
        const MaterialRec& material = At(map.Materials, i, "Materials");
        resistivity = material.Resistivity;
        permeability = material.Permeability;
    } else if (map.PalStd[i] != NotInStdTable) {
        resistivity = At(table.StdRho, map.PalStd[i], "StdRho");
    }
    // omega / TwoPi is the frequency f, so the divisor is pi f mu0 mur; a resistivity left at 0
    // gives depth 0.
    return std::sqrt(resistivity * OhmMetresPerMicroOhmCm / (permeability * PiMu0 * omega / TwoPi));
}

}  // namespace zelko
