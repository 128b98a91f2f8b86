#pragma once
// The plainest line model: a text table of the per-metre constants, one row
// per frequency, for a simulator or script that interpolates them itself.
//
//   # comment lines, each starting with "# "
//   # columns: f_Hz R_ohm_per_m L_H_per_m G_S_per_m C_F_per_m
//   1e+06 0.0532 2.51e-07 0 1.005e-10
//
// A pair has the columns f_Hz R11 R12 L11 L12 G11 G12 C11 C12 (its
// matrices are symmetric with equal diagonals; C12 and G12 negative).
// Numbers are written to round-trip, with "." whatever the locale.
#include <string>
#include <vector>

#include "model/line_table.h"

namespace zelko {

std::string RlgcTableText(const LineTable& table, const std::vector<std::string>& comments);

}  // namespace zelko
