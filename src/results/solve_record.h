#pragma once
// One completed solve as the batch face records it: what was solved, with
// which inputs, what came out and how it ended. Every quantity the solve did
// not compute is left empty.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "results/line_answer.h"
#include "results/modal_answer.h"

namespace zelko {

// How a solve command ended.
enum class SolveEnding {
    Solved,   // every half it asked for gave its result (C and Gp converged)
    Stopped,  // C and Gp stopped before converging: the figures of the potentials reached
    Failed,   // a half it asked for gave no result; the other one did
};

const char* SolveEndingText(SolveEnding ending);  // "solved", "stopped", "failed"

struct SolveRecord {
    std::string Name;      // the panel's name, which the result files carry
    int MapKind = 0;       // 0 round twinlead, 1 square twinlead, 2 coaxial, 3 user map, 4 PCB line
    std::string MapTitle;  // a user map's title; empty for the built kinds
    int ScriptLine = 0;    // the script line that asked for it; 0 outside a script
    std::string Command;   // that line's keyword ("SOL", "LRS", "SWE"...)
    std::string Sweep;     // "SWE DIA" for a sweep step, else empty
    int SweepStep = 0;     // 1 for the first step of a sweep
    // The value the sweep step set, in SweepUnit: "m" for a length, "Hz"
    // for the frequency, "pixels" for the pixel total.
    std::optional<double> SweepValue;
    std::string SweepUnit;
    // The dimension FIT set for this solve and its value (metres for a length).
    std::string FitKeyword;
    std::optional<double> FitValue;

    double FrequencyHz = 0;            // of the L and Rs solve when it ran, else of the panel
    std::optional<double> PixelWidth;  // m; empty when the map has no scale
    std::int32_t ConductorPixels = 0;

    LineHalves Halves;
    LineAnswer Answer;
    // A pair's two modes, when the map drove a pair and its even drive was solved.
    std::optional<ModalAnswer> Modes;
    std::optional<double> GroundReturn;  // share of the +1 V current returning through 0 V
    std::optional<std::vector<double>> FloatVolts;  // floating conductors, by palette entry
    // Share of the +1 V charge whose field ends on the far boundary (open maps).
    std::optional<double> FarReturnShare;
    std::optional<int> LrsSeconds;
    std::optional<int> CgpSeconds;
    std::optional<std::uint32_t> CgpCycles;

    SolveEnding Ending = SolveEnding::Solved;
    std::string Message;  // why it was not solved; empty when it was
};

// "round twinlead", "square twinlead", "coaxial", "user map".
const char* MapKindText(int kind);

}  // namespace zelko
