#pragma once
// Capacitance and shunt conductance from the stored field energy, and the
// statistics of the apron's outer edge (the far potential and the flux that
// leaves through the edge).
#include <vector>

#include "estatic/grids.h"
#include "map/map_grid.h"

namespace zelko {

struct CapacitanceTerms {
    double CValue = 0;  // F/m
    double GValue = 0;  // S/m
};

// Energy per metre of the field in every active insulator pixel of the core
// and every active apron cell outside the core grid. A pixel with corner
// potentials V00, V10, V01, V11 holds, in units of eps0 / 4,
//   t = ((V00 - V11)^2 + (V10 - V01)^2) eps_r
// independent of the pixel size; an 8 x 8 apron cell uses the same formula.
// C = eps0 sum(t) / 2 (1 V between the conductors), G = omega eps0
// sum(t tan delta) / 2; both are divided by 4 when +1 V and -1 V conductors
// are both present, because they are then 2 V apart.
CapacitanceTerms EnergySum(const EstaticGrids& g, const MapGrid& map, double frequencyMHz);

// The same sums row by row, so that threads can share the rows: the core's
// pixel rows first, then the apron's cell rows, EnergyRowCount in all.
// TermsOfRows adds them up in that order, so the result is the same however
// the rows were shared, and the same as EnergySum's.
struct EnergyRows {
    std::vector<double> Energy, Loss;  // EnergyRowCount entries each
};
int EnergyRowCount(const EstaticGrids& g);
// Rows first..end - 1.
void SumEnergyRows(const EstaticGrids& g, const MapGrid& map, int first, int end, EnergyRows& rows);
CapacitanceTerms TermsOfRows(const EstaticGrids& g, const MapGrid& map, const EnergyRows& rows,
                             double frequencyMHz);

struct EdgeStatistics {
    double EdgeMeanV = 0;  // mean potential of the free nodes on the apron's outer edge
    double EdgeFlux = 0;   // sum over them of edge potential minus inner neighbour
};

// Over the free nodes of the apron's outer edge, each paired with its inner
// neighbour (corner nodes count twice). Keeps EdgeMeanV when there is no
// such node. Returns the number of pairs.
int EdgeStats(const EstaticGrids& g, EdgeStatistics& edge);

// The charge imbalance in per cent: 0 without the apron; otherwise the flux
// through the apron's outer edge against the capacitance.
double ChargeImbalance(const EstaticGrids& g, EdgeStatistics& edge, double cValue);

// The share of the charge of the +1 V conductors whose field ends on the far
// boundary of the solve (the apron's outer edge) instead of on a drawn
// conductor: the flux out through the edge, eps0 eps_r (V_inner - V_edge)
// summed over the links that cross it, against the charge C dV of the +1 V
// conductors (dV = 2 when -1 V conductors are present, else 1). 0 without
// the apron or without a capacitance.
double FarReturnShare(const EstaticGrids& g, const MapGrid& map, double cValue);

}  // namespace zelko
