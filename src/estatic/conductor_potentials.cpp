/*
 * Moves the conductor potentials between relaxation cycles. FloatUpdate averages the core
 * potentials at the free ends of each floating conductor's surfaces, over-relaxes that mean and
 * writes it back through SetFloatNodes. VoUpdate reads the apron's outer edge through EdgeStats,
 * steps the offset Vo and shifts both grids by the change with ShiftGrid. Both write Cvolts in
 * place, so the next sweeps start from the new potentials.
 */
#include "estatic/conductor_potentials.h"

#include <algorithm>
#include <cmath>

namespace zelko {

namespace {

// The fixed gain against the edge mean, used when the control gives no OffsetField or gives one
// that is not measured.
constexpr double VoGain = 1.9;

// Shared by the pool's slots in equal stretches: every node is its own.
// Each node moves by d times field[i], or by d where there is no field.
void ShiftGrid(WorkerPool& pool, LargeArray<double>& v, const LargeArray<std::uint8_t>& cls,
               double d, const LargeArray<double>* field) {
    // Only nodes held by both arrays are visited; with n = 0 nothing moves.
    const int n = static_cast<int>(std::min(v.size(), cls.size()));
    // A field whose size differs from v's is ignored, and the shift is then uniform.
    const bool shaped = field != nullptr && field->size() == v.size();
    ParallelRange(pool, 0, n, [&](int first, int last, int) {
        for (int i = first; i < last; ++i) {
            const auto k = static_cast<std::size_t>(i);
            // Ground, and floating conductors that sit at exactly 0 V, stay put.
            if ((cls[k] & ClassFree) || ((cls[k] & ClassConductor) && v[k] != 0.0))
                v[k] += shaped ? d * (*field)[k] : d;
        }
    });
}

}  // namespace

void SetFloatNodes(EstaticGrids& g, MapGrid& map, int p) {
    const double v = map.FloatV[static_cast<std::size_t>(p)];
    const auto n = static_cast<std::size_t>(std::max(0, map.CondCount));
    auto set = [&](int x, int y) {
        // Corners outside the core grid are skipped, so a pixel on the core's border writes only
        // the corners that lie inside.
        if (x < 0 || y < 0 || x >= g.Cwid || y >= g.Chei) return;
        g.Cvolts[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid] = v;
    };
    // At most CondCount entries are scanned, and never past CondX; a negative CondCount scans
    // none.
    for (std::size_t i = 0; i < n && i < map.CondX.size(); ++i) {
        const int ux = map.CondX[i], uy = map.CondY[i];
        if (map.MapIndex[static_cast<std::size_t>(ux) + static_cast<std::size_t>(uy) * map.Uwid] !=
            p)
            continue;
        const int x = ux + g.UtoCX, y = uy + g.UtoCY;
        set(x, y);
        set(x, y + 1);
        set(x + 1, y);
        set(x + 1, y + 1);
    }
}

void FloatUpdate(EstaticGrids& g, const SurfaceList& list, MapGrid& map) {
    for (int p = std::min(map.PalCount, PaletteCapacity) - 1; p >= 0; --p) {
        if (map.PalCode[static_cast<std::size_t>(p)] != PixFloat) continue;
        double sum = 0;
        int n = 0;
        for (const SurfaceRecord& s : list.Surfaces) {
            if (s.sM != p) continue;
            sum += g.Cvolts[static_cast<std::size_t>(s.insX) +
                            static_cast<std::size_t>(s.insY) * g.Cwid];
            ++n;
        }
        if (n == 0) continue;
        double& fv = map.FloatV[static_cast<std::size_t>(p)];
        // With w = 1.5, a mean of 0.4 V and an old 0.2 V: 0.6 - 0.1 = 0.5 V, past the mean.
        fv = FloatOverRelaxation * (sum / n) - (FloatOverRelaxation - 1) * fv;
        SetFloatNodes(g, map, p);
    }
}

void VoUpdate(WorkerPool& pool, EstaticGrids& g, const SurfaceList& list,
              const OffsetControl& control, double& vo, EdgeStatistics& edge) {
    // Vo is only solved when the list has both plus and minus surfaces and the control asks for
    // it.
    if (list.SurfPlus <= 0 || list.SurfMinus <= 0 || !control.SolveVo) return;
    const double old = vo;
    // Refreshes EdgeMeanV; with no free edge node the previous mean is kept.
    EdgeStats(g, edge);
    const OffsetField* field =
        control.Field != nullptr && control.Field->Measured() ? control.Field : nullptr;
    if (!control.HoldVo) {
        if (field == nullptr)
            vo -= VoGain * edge.EdgeMeanV;
        else if (field->Response >= MinOffsetResponse)
            vo -= edge.EdgeMeanV / field->Response;
    }
    // The clamp applies even when Vo is held, so a Vo passed in beyond the limit is pulled back
    // and the grids shift by that difference.
    vo = std::clamp(vo, -VoLimit, VoLimit);
    const double d = vo - old;
    if (d == 0) return;
    // Core and apron move together, so the apron values the core border reads shift with the core.
    ShiftGrid(pool, g.Cvolts, g.CoreClass, d, field ? &field->Core : nullptr);
    ShiftGrid(pool, g.Avolts, g.ApronClass, d, field ? &field->Apron : nullptr);
}

}  // namespace zelko
