#pragma once
// FIT on a PCB line: the one dimension that gives the line a target
// impedance. Each trial builds the line with a trial value into a scratch
// map and solves C with and without the dielectric: the lossless
// Zo = 1 / (c0 sqrt(C C_air)), which for a pair is Zdiff. The panel's map,
// its pictures and its results are not touched; the caller writes the value
// found into its box and solves there.
#include <functional>
#include <string>

#include "app/program.h"
#include "map/build_pcb_line.h"
#include "support/monotone_fit.h"

namespace zelko {

enum class PcbFitDimension { TraceWidth, Gap, Substrate, Above, Permittivity };

// The input a dimension sets: metres, or the relative permittivity.
double& InputOf(PcbInputs& in, PcbFitDimension dimension);

// Why the dimension cannot be fitted on this structure ("" when it can): a
// gap needs a pair or a coplanar line, the space above a stripline.
std::string FitRefusal(const PcbInputs& in, PcbFitDimension dimension);

// Where the search may go, from the other dimensions: widths and gaps from
// a tenth to ten times the dielectric's height, heights from a tenth to ten
// times the trace's width, er from 1 to 20.
MonotoneFitInputs FitRange(const PcbInputs& in, PcbFitDimension dimension, double target);

// The lossless Zo of the line `in`; NaN after a stop or a solve that gave
// no converged C (its message, if any, in `failure`).
double TrialZo(Program& prog, const PcbInputs& in, std::string& failure);

// The search from the inputs' present value; each trial is shown on the
// status line, its value as `trialText` writes it ("TRW = 0.3 mm").
MonotoneFitResult FitPcbLine(Program& prog, const PcbInputs& in, PcbFitDimension dimension,
                             const std::function<std::string(double)>& trialText, double target,
                             std::string& failure);

}  // namespace zelko
