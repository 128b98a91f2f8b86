#include "estatic/charge_distribution.h"

#include <cmath>
#include <vector>

#include "core/worker_pool.h"
#include "estatic/charge_tree.h"
#include "estatic/island_potentials.h"
#include "estatic/island_walk.h"
#include "support/number_text.h"

namespace zelko {

namespace {

constexpr double HalfCharge = 0.5;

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

// The field at every surface of the pair from the charges of the others,
// into EfieldX and EfieldY (0 for the rest); a surface on the same node as
// another leaves that one out. The tree is the caller's, so that the
// iterations reuse its arrays.
void PairFields(WorkerPool& pool, SurfaceList& list, std::int8_t pos, std::int8_t neg,
                ChargeTree& tree) {
    tree.Build(list, false, pos, neg, &pool);
    auto& s = list.Surfaces;
    ParallelRange(pool, 0, static_cast<int>(s.size()), [&](int first, int last, int) {
        for (int k = first; k < last; ++k) {
            SurfaceRecord& r = s[static_cast<std::size_t>(k)];
            FieldVector e;
            bool coincident = false;
            if (InPair(r, pos, neg)) e = tree.FieldAt(r.conX, r.conY, coincident);
            r.EfieldX = e.Ex;
            r.EfieldY = e.Ey;
        }
    });
}

}  // namespace

bool SolvePairCharges(PredictionRun& run, std::int8_t pos, std::int8_t neg) {
    SurfaceList& list = run.list;
    for (SurfaceRecord& s : list.Surfaces)
        s.sCharge = s.sType == pos ? HalfCharge : (s.sType == neg ? -HalfCharge : 0.0);
    {
        // The workers spin only while the iterations run.
        WorkerPool pool(RunnableSlots(run.options.Threads));
        ChargeTree tree;
        for (int i = 1; i <= ChargeIterations; ++i) {
            run.Poll();
            if (run.Stopped()) return false;
            run.hook.Stage("B" + IntText(i));
            PairFields(pool, list, pos, neg, tree);
            TakeNormalField(list, pos, neg);
        }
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
