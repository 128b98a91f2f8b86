/*
 * Fits one dimension of a PCB line to a target impedance by a monotone search. FitRange sets the
 * start, slope guess, bracket and tolerance from the other dimensions. Each trial in FitPcbLine
 * writes the value into a copy of the inputs, and TrialZo builds that copy into a scratch map,
 * analyses it and solves C twice, with and without the dielectric. Every solve uses a
 * QuietCgpHook, so Stop is still heard, and a trial that gives no converged C returns NaN to the
 * search.
 */
#include "app/pcb_fit.h"

#include <algorithm>
#include <cmath>

#include "app/cgp_entry.h"
#include "app/map_panel.h"
#include "app/quiet_cgp_hook.h"
#include "app/region_paint.h"
#include "core/constants.h"
#include "core/ui_helpers.h"
#include "estatic/cgp_solve.h"
#include "map/map_analysis.h"
#include "support/data_text.h"

namespace zelko {

namespace {

// Brackets span a factor of ten each way: a 1.6 mm substrate lets a trace width range from 0.16 mm
// to 16 mm.
constexpr double RangeFactor = 10;
constexpr double MaxPermittivity = 20;

// The height the trace's width is measured against: the substrate, or a
// stripline's whole spacing between its planes.
double DielectricHeight(const PcbInputs& in) {
    // With a 0.2 mm substrate, a 0.035 mm trace and 0.2 mm above, the height is 0.435 mm.
    if (in.Structure == PcbStructure::Stripline) return in.Substrate + in.TraceThickness + in.Above;
    return in.Substrate;
}

// d ln Zo / d ln x near a 50-ohm line: a first step the size of the miss.
double SlopeGuess(PcbFitDimension dimension) {
    switch (dimension) {
        case PcbFitDimension::TraceWidth: return -0.45;
        case PcbFitDimension::Gap: return 0.15;
        case PcbFitDimension::Substrate: return 0.45;
        case PcbFitDimension::Above: return 0.2;
        case PcbFitDimension::Permittivity: return -0.45;
    }
    // Reached only for a value outside the enum's listed members.
    return -0.45;
}

// One converged C of the analysed scratch map, or 0.
double ConvergedC(Program& prog, CgpOptions options, MapGrid& map, const FieldRegions& regions,
                  bool vacuum, std::string& failure) {
    // Each call gets its own EstaticState, so the vacuum solve starts with no field left from the
    // dielectric solve.
    options.Vacuum = vacuum;
    EstaticState state;
    QuietCgpHook hook(prog);
    const CgpSummary summary = SolveCGp(options, map, regions, state, hook);
    // Only a converged end that has figures counts; a stop or any other end returns 0 and leaves
    // the solve's message in failure.
    if (summary.Ended == CgpEnd::Converged && summary.Figures) return summary.Figures->CValue;
    failure = summary.Message;
    return 0;
}

}  // namespace

double& InputOf(PcbInputs& in, PcbFitDimension dimension) {
    switch (dimension) {
        case PcbFitDimension::TraceWidth: return in.TraceWidth;
        case PcbFitDimension::Gap: return in.Gap;
        case PcbFitDimension::Substrate: return in.Substrate;
        case PcbFitDimension::Above: return in.Above;
        case PcbFitDimension::Permittivity: return in.Permittivity;
    }
    return in.TraceWidth;
}

std::string FitRefusal(const PcbInputs& in, PcbFitDimension dimension) {
    if (dimension == PcbFitDimension::Gap && !in.Pair && in.Structure != PcbStructure::Coplanar)
        return "GAP sets nothing on this line: it needs a pair (PAI Y) or a coplanar line (CPW)";
    if (dimension == PcbFitDimension::Above && in.Structure != PcbStructure::Stripline)
        return "ABO sets nothing on this line: it is the space above a stripline's trace (STR)";
    return "";
}

MonotoneFitInputs FitRange(const PcbInputs& in, PcbFitDimension dimension, double target) {
    MonotoneFitInputs fit;
    fit.Target = target;
    // InputOf needs a mutable reference, so the start value is read from a copy and the caller's
    // inputs stay as they are.
    PcbInputs copy = in;
    fit.Start = InputOf(copy, dimension);
    fit.SlopeGuess = SlopeGuess(dimension);
    fit.MaxEvaluations = 16;
    // A drawn line's Zo moves in steps as its edges cross pixels: once the
    // bracket is narrower than half a pixel there is nothing left to find.
    fit.InputTolerance = 1e-3;
    // The tolerance is relative: a 0.01 mm pixel with a 0.2 mm start gives 0.5 * 0.01 / 0.2 =
    // 0.025. Permittivity is not a length, so it keeps 1e-3.
    if (dimension != PcbFitDimension::Permittivity && fit.Start > 0)
        fit.InputTolerance = std::max(fit.InputTolerance, 0.5 * PcbPixelWidth(in) / fit.Start);
    double scale = 0;
    switch (dimension) {
        case PcbFitDimension::TraceWidth:
        case PcbFitDimension::Gap: scale = DielectricHeight(in); break;
        case PcbFitDimension::Substrate:
        case PcbFitDimension::Above: scale = in.TraceWidth; break;
        case PcbFitDimension::Permittivity:
            fit.Low = 1;
            fit.High = MaxPermittivity;
            return fit;
    }
    // For every case but permittivity, the bracket is centred on scale as a ratio.
    fit.Low = scale / RangeFactor;
    fit.High = scale * RangeFactor;
    return fit;
}

double TrialZo(Program& prog, const PcbInputs& in, std::string& failure) {
    MapGrid map;
    FieldRegions regions;
    QuietCgpHook hook(prog);
    // The line is drawn into a local map, so the panel's map and its regions are untouched.
    const BuildOutcome built = BuildPcbLine(MapOptionsFromPanel(prog), in, map, prog.StdTable);
    if (!built.Built()) {
        failure = built.Message;
        return std::nan("");
    }
    if (!IndexMap(map, prog.StdTable, hook).Accepted ||
        !FindFieldRegions(map, regions, RegionPaintFromSwitches(prog), hook).Accepted) {
        failure = "the line could not be analysed";
        return std::nan("");
    }
    const CgpOptions options = CgpOptionsFromPanel(prog);
    const double c = ConvergedC(prog, options, map, regions, false, failure);
    // A return of 0 from ConvergedC means no converged C, which becomes NaN here.
    if (c <= 0) return std::nan("");
    const double cAir = ConvergedC(prog, options, map, regions, true, failure);
    if (cAir <= 0) return std::nan("");
    // With C = 100 pF/m and C_air = 40 pF/m, sqrt(C C_air) = 6.32e-11, and Zo = 1 / (3.0e8 *
    // 6.32e-11), about 52.7 ohm.
    return 1 / (SpeedOfLight * std::sqrt(c * cAir));
}

MonotoneFitResult FitPcbLine(Program& prog, const PcbInputs& in, PcbFitDimension dimension,
                             const std::function<std::string(double)>& trialText, double target,
                             std::string& failure) {
    const MonotoneFitInputs range = FitRange(in, dimension, target);
    // The lambda writes each trial value into this one copy by reference; failure keeps the
    // message of the last trial that failed.
    PcbInputs trial = in;
    auto zo = [&](double x) {
        InputOf(trial, dimension) = x;
        const double z = TrialZo(prog, trial, failure);
        // A failed trial shows nothing on the status line, but its NaN still goes to the search.
        if (std::isfinite(z))
            ShowStatus(prog, "Fit: trying " + trialText(x) +
                                 " gives Zo = " + SignificantText(z, 5) + " ohm");
        return z;
    };
    return FitMonotone(zo, range);
}

}  // namespace zelko
