#include "estatic/charge_distribution.h"

#include <cmath>
#include <vector>

#include "estatic/island_potentials.h"
#include "estatic/island_walk.h"
#include "support/number_text.h"

namespace zelko {

namespace {

constexpr double HalfCharge = 0.5;
constexpr double MinDistance = 1e-20;

bool InPair(const SurfaceRecord& s, std::int8_t pos, std::int8_t neg) {
    return s.sType == pos || s.sType == neg;
}

// Normal field magnitude as the new charge, and the totals held at +-0.5.
void TakeNormalField(SurfaceList& list, std::int8_t pos, std::int8_t neg) {
    double p = 0, n = 0;
    for (SurfaceRecord& s : list.Surfaces) {
        const double h = s.conX == s.insX ? std::fabs(s.EfieldY) : std::fabs(s.EfieldX);
        s.LastCharge1 = s.sCharge;
        if (s.sType == pos) {
            s.sCharge = h;
            p += h;
        } else if (s.sType == neg) {
            s.sCharge = -h;
            n += h;
        }
    }
    const double fp = p > 0 ? HalfCharge / p : 0, fn = n > 0 ? HalfCharge / n : 0;
    for (SurfaceRecord& s : list.Surfaces) {
        if (s.sType == pos)
            s.sCharge *= fp;
        else if (s.sType == neg)
            s.sCharge *= fn;
    }
}

void ChooseIslands(PredictionRun& run, std::int8_t pos, std::int8_t neg) {
    auto& islands = run.p.Islands;
    for (int k = static_cast<int>(islands.size()) - 1; k >= 0; --k) {
        const std::int8_t t = islands[static_cast<std::size_t>(k)].iType;
        if (t == PixGround) run.p.GroundIsland = k;
        if (t == pos) run.p.PlusIsland = k;
        if (t == neg) run.p.RefIsland = k;
    }
    if (auto* ref = IslandAt(run, run.p.RefIsland)) ref->iV = neg;
    if (auto* plus = IslandAt(run, run.p.PlusIsland)) plus->iV = pos;
}

}  // namespace

void PairFields(SurfaceList& list, std::int8_t pos, std::int8_t neg) {
    auto& s = list.Surfaces;
    // The pair's surfaces as flat arrays. Each unordered pair of surfaces is
    // met once: a charge q at distance r along (dx, dy) gives q (dx, dy) / r^2,
    // and the one division serves both ends.
    std::vector<std::size_t> member;
    std::vector<double> x, y, q, ex, ey;
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i].EfieldX = s[i].EfieldY = 0;
        if (!InPair(s[i], pos, neg)) continue;
        member.push_back(i);
        x.push_back(s[i].conX);
        y.push_back(s[i].conY);
        q.push_back(s[i].sCharge);
    }
    const std::size_t n = member.size();
    ex.assign(n, 0.0);
    ey.assign(n, 0.0);
    for (std::size_t a = 0; a < n; ++a) {
        double sx = 0, sy = 0;
        for (std::size_t b = a + 1; b < n; ++b) {
            const double dx = x[b] - x[a], dy = y[b] - y[a];
            const double r2 = dx * dx + dy * dy;
            if (r2 <= MinDistance * MinDistance) continue;
            const double inv = 1 / r2;
            sx += q[b] * inv * dx;
            sy += q[b] * inv * dy;
            ex[b] -= q[a] * inv * dx;
            ey[b] -= q[a] * inv * dy;
        }
        ex[a] += sx;
        ey[a] += sy;
    }
    for (std::size_t k = 0; k < n; ++k) {
        s[member[k]].EfieldX = ex[k];
        s[member[k]].EfieldY = ey[k];
    }
}

bool SolvePairCharges(PredictionRun& run, std::int8_t pos, std::int8_t neg) {
    SurfaceList& list = run.list;
    for (SurfaceRecord& s : list.Surfaces)
        s.sCharge = s.sType == pos ? HalfCharge : (s.sType == neg ? -HalfCharge : 0.0);
    for (int i = 1; i <= ChargeIterations; ++i) {
        run.Poll();
        if (run.Stopped()) return false;
        run.hook.Stage("B" + IntText(i));
        PairFields(list, pos, neg);
        TakeNormalField(list, pos, neg);
    }
    run.hook.Stage("B");
    ChooseIslands(run, pos, neg);
    WalkFrom(run, run.p.RefIsland, 0.0);
    FarPotential(run);
    const IslandRecord* plus = IslandAt(run, run.p.PlusIsland);
    const IslandRecord* ref = IslandAt(run, run.p.RefIsland);
    const double vPlus = plus ? plus->iV : 0, vRef = ref ? ref->iV : 0;
    double scale = vPlus != 0 ? 1 / vPlus : 1 / (1 - vRef);
    // A walk that found nothing usable leaves the charges as they are.
    if (!std::isfinite(scale)) scale = 1;
    run.p.ChargeScale = scale;
    for (SurfaceRecord& s : list.Surfaces) s.sCharge *= scale;
    run.p.FarV *= scale;
    return true;
}

void CombineCharges(PredictionRun& run) {
    const PredictionState& p = run.p;
    for (SurfaceRecord& s : run.list.Surfaces)
        s.sCharge = p.CoefRB * s.sRBcharge + p.CoefRG * s.sRGcharge + p.CoefGB * s.sGBcharge;
    WalkFrom(run, p.StartIsland);
}

}  // namespace zelko
