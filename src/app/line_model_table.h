#pragma once
// The table a line model is made from, gathered from the line's history:
// R and L of every current solve (one row per frequency), C and G of its
// latest electrostatic solve carried to each frequency by the dielectric's
// law, and R raised by the conductors' surface roughness.
#include <optional>
#include <string>

#include "app/line_history.h"
#include "model/line_table.h"

namespace zelko {

struct ModelSettings {
    double RoughnessRms = 0;  // m; 0 for smooth conductors
    double Resistivity = 0;   // ohm m, of the +1 V conductor
    double Permeability = 1;  // relative, of the same
    bool WidebandDielectric = false;
};

struct ModelTable {
    std::optional<LineTable> Table;  // empty when the history cannot make one
    std::string Refusal;             // then why not
    double CgpHz = 0;                // where the C and G it holds were solved
};

ModelTable ModelTableOf(const LineHistory& history, const ModelSettings& settings);

}  // namespace zelko
