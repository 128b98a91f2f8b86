#pragma once
// The solves a line model is made from: every L and Rs solve of the line as
// it now stands, one a frequency, and its latest converged C and Gp solve.
// A solve of another line (another map, dimension or material) starts the
// history afresh, so that a sweep of a dimension never mixes its lines into
// one model; a change of frequency alone keeps it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/panel.h"
#include "results/line_answer.h"

namespace zelko {

struct Program;

// What makes two solves solves of the same line.
struct LineIdentity {
    int MapKind = -1;
    std::string MapTitle;
    PanelValues Values;                  // frequency and model settings cleared
    std::vector<std::uint8_t> Switches;  // the geometry's check boxes and radio buttons
    std::vector<double> Materials;       // each palette entry's constants
    bool operator==(const LineIdentity&) const = default;
};

// One drive's constants at one frequency. A pair's even drive is empty for
// a line that is no pair.
struct HistoryPoint {
    double Hz = 0;
    LineHalves Odd;                  // the map as drawn
    std::optional<LineHalves> Even;  // both signal conductors at +1 V
};

struct LineHistory {
    LineIdentity Line;
    std::vector<HistoryPoint> Lrs;    // ascending in Hz
    std::optional<HistoryPoint> Cgp;  // the latest converged one
};

LineIdentity IdentityOf(const Program& prog);
// Called by the solvers after a result and (for a pair) its even drive.
void RememberLrs(Program& prog);
void RememberCgp(Program& prog);

}  // namespace zelko
