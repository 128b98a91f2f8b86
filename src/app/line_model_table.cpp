/*
 * Turns a LineHistory into a LineTable. Series R and L come from every L and Rs point, and shunt C
 * and G from the single C and Gp point. An optional roughness correction follows, then the
 * dielectric law that carries C and G from their solve frequency to the table's frequencies. Only
 * the C and Gp point's even drive decides whether the line is a pair, and a pair then needs an
 * even drive at every point to form its modal matrices. Any failing step leaves Table empty and
 * sets Refusal.
 */
#include "app/line_model_table.h"

#include "model/roughness.h"
#include "model/wideband_dielectric.h"
#include "results/modal_answer.h"

namespace zelko {

namespace {

// Requires Cgp to be present, which ModelTableOf checks before calling this.
bool IsPair(const LineHistory& h) {
    return h.Cgp->Even.has_value();
}

// A 2 x 2 symmetric matrix with equal diagonals, row-major.
void AppendPairMatrix(std::vector<double>& to, const PairMatrix& m) {
    // Self 2 and Mutual 0.5 append {2, 0.5, 0.5, 2}.
    to.insert(to.end(), {m.Self, m.Mutual, m.Mutual, m.Self});
}

// R and L of each frequency; false when a pair's even drive is missing.
bool TakeSeries(const LineHistory& h, LineTable& t) {
    for (const HistoryPoint& p : h.Lrs) {
        t.Hz.push_back(p.Hz);
        if (t.Conductors == 1) {
            t.R.push_back(*p.Odd.Rs);
            t.L.push_back(*p.Odd.L);
            continue;
        }
        // A missing even drive, or an even L that is not positive (NaN included), stops the loop
        // with t partly filled; the caller then discards t.
        if (!p.Even || !(*p.Even->L > 0)) return false;
        const ModalAnswer modes = ModalAnswerOf(p.Odd, *p.Even);
        AppendPairMatrix(t.R, *modes.R);
        AppendPairMatrix(t.L, *modes.L);
    }
    return true;
}

// C and G where they were solved, as one matrix each.
bool TakeShunt(const LineHistory& h, int conductors, std::vector<double>& c,
               std::vector<double>& g) {
    const HistoryPoint& p = *h.Cgp;
    if (conductors == 1) {
        c = {*p.Odd.C};
        g = {*p.Odd.Gp};
        return true;
    }
    // The same test on the shunt point's even C.
    if (!p.Even || !(*p.Even->C > 0)) return false;
    const ModalAnswer modes = ModalAnswerOf(p.Odd, *p.Even);
    c.clear();
    g.clear();
    AppendPairMatrix(c, *modes.C);
    AppendPairMatrix(g, *modes.G);
    return true;
}

}  // namespace

ModelTable ModelTableOf(const LineHistory& history, const ModelSettings& settings) {
    ModelTable out;
    if (history.Lrs.empty() || !history.Cgp) {
        // The refusal names whichever of the two solves is missing, or both.
        out.Refusal = history.Lrs.empty() && !history.Cgp
                          ? "a line model needs an L and Rs solve and a C and Gp solve of the line"
                      : history.Lrs.empty() ? "a line model needs an L and Rs solve of the line too"
                                            : "a line model needs a C and Gp solve of the line too";
        return out;
    }
    LineTable t;
    t.Conductors = IsPair(history) ? 2 : 1;
    std::vector<double> c0, g0;
    // If the series step fails, the shunt step is not run.
    if (!TakeSeries(history, t) || !TakeShunt(history, t.Conductors, c0, g0)) {
        out.Refusal = "the pair's even mode was not solved with every solve of the line";
        return out;
    }
    // Roughness is applied only for a positive rms value and changes R alone, before C and G are
    // spread over the table's frequencies.
    if (settings.RoughnessRms > 0 &&
        !ApplyHammerstadRoughness(t, settings.RoughnessRms, settings.Resistivity,
                                  settings.Permeability)) {
        out.Refusal = "surface roughness needs a +1 V conductor that conducts";
        return out;
    }
    out.CgpHz = history.Cgp->Hz;
    const DielectricLaw law =
        settings.WidebandDielectric ? DielectricLaw::Wideband : DielectricLaw::ConstantLossTangent;
    // C and G are spread from the frequency where they were solved, so ApplyShuntLaw needs that
    // frequency to be above zero.
    if (!ApplyShuntLaw(t, out.CgpHz, c0, g0, law)) {
        out.Refusal = "the C and Gp solve's frequency must be above zero to carry G to others";
        return out;
    }
    out.Table = std::move(t);
    return out;
}

}  // namespace zelko
