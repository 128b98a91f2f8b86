#pragma once
// From charges to conductor potentials: the far potential on the apron's
// outer edge, and the solutions that put every island at its nominal
// potential, a driven pair directly, three driven conductor classes by a
// mixture of the three pair solutions corrected step by step.
#include "estatic/prediction_run.h"

namespace zelko {

constexpr int MaxCorrectionSteps = 30;
constexpr double VoSettled = 1e-5;

// The island record, or null for an index outside the list.
IslandRecord* IslandAt(PredictionRun& run, int island);

// Mean potential of the free nodes on the apron's outer edge, reached by
// integrating the field outward from the network's nodes on the core border
// and then along the edges. Sets FarV; 0 without the apron.
double FarPotential(PredictionRun& run);

// One pair of driven codes: the charges are doubled for a +1 V / -1 V pair
// (2 V apart), the network is walked from the reference island and, when Vo
// is solved, Vo = -FarPotential.
void PairPotentials(PredictionRun& run);

// Three driven classes: the pair solutions are mixed, scaled to 2 V between
// the plus and minus islands, and corrected until Vo settles (after at least
// four steps) or for at most 30 steps. The graph follows Vo meanwhile.
void ThreeConductorPotentials(PredictionRun& run);

}  // namespace zelko
