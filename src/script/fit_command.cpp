/*
 * Runs the FIT keyword in a script. It reads one word and maps it to a PCB dimension, checks that
 * nothing follows and that no solve is running, and counts the coming solve against the script. It
 * then hands the fit and its final solve to FitAndSolve and fails the line with any reason that
 * comes back.
 */
#include "script/fit_command.h"

#include <optional>

#include "app/fit_and_solve.h"
#include "app/solve_commands.h"
#include "script/keywords.h"

namespace zelko {

namespace {

// Only the five PCB dimension keywords map to a dimension; every other keyword, unknown words
// included, gives none.
std::optional<PcbFitDimension> DimensionOf(Keyword keyword) {
    switch (keyword) {
        case KwTRW: return PcbFitDimension::TraceWidth;
        case KwGAP: return PcbFitDimension::Gap;
        case KwSUB: return PcbFitDimension::Substrate;
        case KwABO: return PcbFitDimension::Above;
        case KwEPS: return PcbFitDimension::Permittivity;
        default: return std::nullopt;
    }
}

}  // namespace

void FitCommand(Program& prog, ScriptRun& run, TokenReader& reader) {
    const std::string word = reader.NextToken();
    const std::optional<PcbFitDimension> dimension = DimensionOf(LookUpKeyword(word));
    if (!dimension) {
        FailScriptLine(prog, "not a dimension FIT can set: " + word +
                                 " (FIT takes TRW, GAP, SUB, ABO or EPS)");
        return;
    }
    // Extra words on the line fail it before the busy check, so a malformed line is reported even
    // while a solve runs.
    if (!LineEndsHere(prog, reader)) return;
    if (SolveBusy(prog)) return SolveDenied(prog);
    // The solve that ends a fit counts as a solve of the script's.
    ++run.LrsLine;
    ++run.CgpLine;
    const std::string why = FitAndSolve(prog, *dimension);
    // An empty reason means the fit and its solve succeeded.
    if (!why.empty()) FailScriptLine(prog, why);
}

}  // namespace zelko
