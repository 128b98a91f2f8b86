#pragma once
// A length of the line as an ngspice subcircuit of lumped elements: a
// cascade of short symmetric Pi segments, each a series R-L ladder fitted to
// the line's R(f) and L(f) (skin effect) between two halves of a shunt C-G
// network fitted to its C(f) and G(f) (dielectric loss). Every element is a
// positive R, L or C, so the model is passive and causal, and it runs in
// any analysis: AC, transient, noise.
//
// One conductor gives
//   .subckt NAME in inref out outref
// A symmetric pair gives
//   .subckt NAME in1 in2 inref out1 out2 outref
// built as its even and odd modes, each a line of its own, joined to the
// conductors at both ends by ideal mode converters of controlled sources.
//
// The return conductor's impedance is carried in the signal path (the table's
// R and L are those of the loop), so the two reference terminals are joined.
#include <string>

#include "model/line_table.h"

namespace zelko {

struct SpiceOptions {
    std::string Name;   // the subcircuit's name: letters, digits and "_", a letter first
    double Length = 1;  // m
};

struct SpiceModel {
    std::string Text;          // the whole file, ready to write; empty when Error says why
    double WorstFitError = 0;  // relative, the worst of the fitted R, L, C and G (both modes
                               // of a pair) against the table at its frequencies
    int Segments = 0;          // Pi segments along the line (each mode of a pair has as many)
    std::string Error;         // empty when Text holds the model
};

SpiceModel SpiceSubcircuitOf(const LineTable& table, const SpiceOptions& options);

}  // namespace zelko
