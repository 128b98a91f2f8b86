/*
 * Turns a LineTable into text: each caller comment prefixed "# ", a columns line chosen by
 * conductor count, then one row per frequency with Hz and, in R, L, G, C order, the self term and,
 * for a pair, the mutual.
 */
#include "model/rlgc_table.h"

#include "support/data_text.h"

namespace zelko {

namespace {

std::string ColumnsLine(int conductors) {
    if (conductors == 1) return "# columns: f_Hz R_ohm_per_m L_H_per_m G_S_per_m C_F_per_m\n";
    return "# columns: f_Hz R11_ohm_per_m R12_ohm_per_m L11_H_per_m L12_H_per_m G11_S_per_m "
           "G12_S_per_m C11_F_per_m C12_F_per_m\n";
}

}  // namespace

std::string RlgcTableText(const LineTable& table, const std::vector<std::string>& comments) {
    std::string text;
    for (const std::string& c : comments) text += "# " + c + "\n";
    text += ColumnsLine(table.Conductors);
    // Serves both as a flag and as column j of Index, so a pair reads entry (0, 1).
    const int mutual = table.Conductors == 1 ? 0 : 1;
    for (std::size_t f = 0; f < table.Frequencies(); ++f) {
        text += RoundTripText(table.Hz[f]);
        for (const std::vector<double>* x : {&table.R, &table.L, &table.G, &table.C}) {
            text += " " + RoundTripText((*x)[table.Index(f, 0, 0)]);
            if (mutual) text += " " + RoundTripText((*x)[table.Index(f, 0, mutual)]);
        }
        text += "\n";
    }
    return text;
}

}  // namespace zelko
