/*
 * Finds the field strength shown at full brightness in two parallel sweeps over the map rows.
 * FindPeak takes the largest strength over the active-insulator pixels; FindFieldScale then sorts
 * every strength into per-slot histograms spanning 0 to that peak, adds them up and reads the
 * quantile. Both sweeps visit pixels through ForActiveStrengths, so they see the same pixels with
 * the same mode factor. The peak has to come first because it sets the bin width, and without a
 * positive peak no histogram is built.
 */
#include "display/field_scale.h"

#include <algorithm>
#include <array>

#include "display/field_colours.h"
#include "display/grid_geometry.h"
#include "display/row_split.h"

namespace zelko {

namespace {

// Calls visit(strength) for every active-insulator pixel of map rows
// [first, last) whose square of four core nodes lies inside the core.
template <class Visit>
void ForActiveStrengths(const FieldSources& src, const MaterialFactors& factors, FieldMode mode,
                        int first, int last, const Visit& visit) {
    const EstaticGrids& g = src.Grids;
    const MapGrid& map = src.Map;
    const std::size_t w = static_cast<std::size_t>(g.Cwid);
    for (int uy = first; uy < last; ++uy) {
        const int cy = uy + g.UtoCY;
        // The pixel's square reads nodes (cx, cy) to (cx + 1, cy + 1); these limits keep its lower
        // and right nodes inside the core.
        if (cy < 0 || cy >= g.Chei - 2) continue;
        for (int ux = 0; ux < map.Uwid; ++ux) {
            const std::size_t u =
                static_cast<std::size_t>(ux) + static_cast<std::size_t>(uy) * map.Uwid;
            const int cx = ux + g.UtoCX;
            if (map.MapCode[u] != PixActive || cx < 0 || cx >= g.Cwid - 2) continue;
            const std::uint8_t m = map.MapIndex[u];
            // The palette index m picks the factor: the permittivity for D, permittivity times
            // loss tangent for Loss, and 1 for every other mode.
            const double k = mode == FieldMode::D      ? factors.Eps[m]
                             : mode == FieldMode::Loss ? factors.EpsTanD[m]
                                                       : 1.0;
            const std::size_t i = CoreIndex(g, cx, cy);
            visit(k * CornerGradient(g.Cvolts[i], g.Cvolts[i + 1], g.Cvolts[i + w],
                                     g.Cvolts[i + w + 1]));
        }
    }
}

double FindPeak(const FieldSources& src, const MaterialFactors& factors, FieldMode mode,
                WorkerPool& pool) {
    // One maximum per slot, all starting at zero, so a slot that gets no rows leaves 0 and cannot
    // raise the result.
    std::array<double, MaxSlots + 1> slotMax{};
    ForRows(pool, 0, src.Map.Uhei, [&](int first, int last, int slot) {
        double best = 0;
        ForActiveStrengths(src, factors, mode, first, last,
                           [&](double s) { best = std::max(best, s); });
        slotMax[static_cast<std::size_t>(slot)] = best;
    });
    return *std::max_element(slotMax.begin(), slotMax.end());
}

}  // namespace

// Example: four bins holding 50, 50, 0, 0 with peak 8 and quantile 0.98 give wanted = 98; the
// running count first reaches 98 at bin 1 (100), which returns 8 * 2 / 4 = 4.
double QuantileOfHistogram(const std::uint32_t* bins, int binCount, double peak, double quantile) {
    std::uint64_t total = 0;
    for (int b = 0; b < binCount; ++b) total += bins[b];
    // With no counts, or a zero, negative or NaN peak, the result is 0.
    if (total == 0 || !(peak > 0)) return 0;
    const double wanted = quantile * static_cast<double>(total);
    std::uint64_t running = 0;
    for (int b = 0; b < binCount; ++b) {
        running += bins[b];
        if (static_cast<double>(running) >= wanted) return peak * (b + 1) / binCount;
    }
    // Reached only when the running count never reaches wanted, as with a quantile above 1.
    return peak;
}

FieldScale FindFieldScale(const FieldSources& src, const MaterialFactors& factors, FieldMode mode,
                          WorkerPool& pool, std::vector<std::uint32_t>& scratch) {
    FieldScale scale;
    scale.Peak = FindPeak(src, factors, mode, pool);
    if (!(scale.Peak > 0)) return scale;
    // One histogram per slot, summed into the first afterwards, so that no
    // slot writes where another one counts.
    const std::size_t slots = MaxSlots + 1, bins = FieldHistogramBins;
    // The buffer is resized only when its size differs, then zeroed on every call, so its storage
    // is reused across redraws.
    if (scratch.size() != slots * bins) scratch.assign(slots * bins, 0);
    std::fill(scratch.begin(), scratch.end(), 0u);
    const double perBin = bins / scale.Peak;
    ForRows(pool, 0, src.Map.Uhei, [&](int first, int last, int slot) {
        std::uint32_t* h = scratch.data() + static_cast<std::size_t>(slot) * bins;
        ForActiveStrengths(src, factors, mode, first, last, [&](double s) {
            // s * perBin maps 0 to Peak onto the bins; a strength equal to the peak lands on index
            // bins, which min folds into the last bin.
            ++h[std::min(bins - 1, static_cast<std::size_t>(s * perBin))];
        });
    });
    // Adds every other slot's bins into slot 0's, which is the histogram QuantileOfHistogram then
    // reads.
    for (std::size_t k = 1; k < slots; ++k)
        for (std::size_t b = 0; b < bins; ++b) scratch[b] += scratch[k * bins + b];
    scale.Full =
        QuantileOfHistogram(scratch.data(), FieldHistogramBins, scale.Peak, FieldScaleQuantile);
    return scale;
}

}  // namespace zelko
