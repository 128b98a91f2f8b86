#include "estatic/relax_factor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "estatic/grids.h"

namespace zelko {

namespace {

// The ratio of two checks in a row must agree this closely, as a share of
// the distance 1 - L, before the factor follows it.
constexpr double SteadyRatio = 0.1;
// Checks in a row with growing changes before the factor is lowered. The
// core reads the apron by interpolation and the apron reads the core where
// it covers it: the coupled system is not symmetric, and a factor near 2
// can make it diverge, so a run must not wait long to back off.
constexpr int GrowingChecks = 3;
// A new factor stirs the error up before its own slowest mode shows: the
// checks right after a change say nothing yet.
constexpr int SettlingChecks = 2;

double OptimalFactor(double jacobiRadius) {
    return 2 / (1 + std::sqrt(std::max(0.0, 1 - jacobiRadius * jacobiRadius)));
}

}  // namespace

double StartingFactor(const EstaticGrids& g) {
    const double side = std::max(8, std::min(g.Cwid, g.Chei) / 2);
    return std::min(MaxRelaxFactor, 2 / (1 + std::sin(std::numbers::pi / side)));
}

void RefineFactor(RelaxFactor& f, double changeBefore, double changeLast) {
    if (!(changeBefore > 0) || !(changeLast >= 0)) return;
    const double ratio = std::sqrt(changeLast / changeBefore);
    const double previous = f.LastRatio;
    f.LastRatio = ratio;
    if (f.Settling > 0) {
        --f.Settling;
        return;
    }
    if (ratio >= 1) {
        if (++f.Growing >= GrowingChecks) {
            f.Ceiling = std::min(f.Ceiling, f.Omega);
            f.Omega = std::min(f.Steady, f.Omega);
            // No factor below the ceiling has shrunk them yet: back off by
            // doubling the distance to 2, which roughly doubles the error
            // modes' rate of decay rather than giving up the acceleration.
            if (f.Omega >= f.Ceiling) f.Omega = std::max(1.0, 2 - 2 * (2 - f.Ceiling));
            f.Growing = 0;
            f.Settling = SettlingChecks;
        }
        return;
    }
    f.Growing = 0;
    f.Steady = f.Omega;
    const double w = f.Omega;
    // At or above the optimum the modes turn complex and shrink by w - 1:
    // the ratio then says nothing more about the optimum.
    if (ratio <= w - 1) return;
    if (std::fabs(ratio - previous) > SteadyRatio * (1 - ratio)) return;
    const double radius = (ratio + w - 1) / (w * std::sqrt(ratio));
    if (!(radius < 1)) return;
    double next = std::clamp(OptimalFactor(radius), w, MaxRelaxFactor);
    if (next >= f.Ceiling) next = std::max(w, (w + f.Ceiling) / 2);
    if (next > w) f.Settling = SettlingChecks;
    f.Omega = next;
}

double CycleContraction(const RelaxFactor& f, int sweeps) {
    if (f.Settling > 0 || f.Growing > 0 || !(f.LastRatio > 0 && f.LastRatio < 1)) return 1;
    return std::pow(f.LastRatio, sweeps);
}

}  // namespace zelko
