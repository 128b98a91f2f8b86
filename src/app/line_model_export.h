#pragma once
// EXP and File > Export line model...: the line's model written in the
// format its file's extension names, from the solves of the line so far.
//
//   .rlgc        the per-metre R, L, G, C table over frequency
//   .s2p / .s4p  Touchstone S-parameters of the line of the model's length
//                (.s4p for a pair) between ports of the reference impedance
//   .cir         an ngspice subcircuit reproducing the line over the band
#include <string>

#include "app/program.h"

namespace zelko {

struct ExportOutcome {
    bool Written = false;
    std::string Message;  // what was written, or why nothing was
};

ExportOutcome ExportLineModel(Program& prog, const std::string& path);

// File > Export line model... and the model tab's button: asks for the file,
// writes it and says so on the status line, or in a box why not.
void PressExportModel(Program& prog);

}  // namespace zelko
