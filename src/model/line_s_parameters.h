#pragma once
// The scattering parameters of a length of line at one frequency, between
// ports of one real reference impedance: what a circuit simulator or a
// network analyser's file compares against.
//
// One conductor gives a 2-port (port 1 the near end, port 2 the far end).
// A symmetric pair gives a 4-port: port 1 conductor 1 near end, port 2
// conductor 2 near end, port 3 conductor 1 far end, port 4 conductor 2 far
// end.
#include <complex>
#include <cstddef>
#include <vector>

#include "model/line_table.h"

namespace zelko {

constexpr double DefaultReferenceOhms = 50.0;

// S at t.Hz[f] for `length` metres, as an N x N row-major matrix (N = 2 for
// one conductor, 4 for a pair). Empty when the table cannot give it: f out
// of range, a matrix missing, Conductors not 1 or 2, a negative length or a
// reference not above zero.
std::vector<std::complex<double>> LineSParameters(const LineTable& t, std::size_t f, double length,
                                                  double reference = DefaultReferenceOhms);

// The two numbers that make up the S of a uniform single line between equal
// references: S11 = S22 and S21 = S12.
struct TwoPortWave {
    std::complex<double> Reflection, Transmission;
};

// A uniform line of series impedance z and shunt admittance y per metre
// (z = R + jwL, y = G + jwC), `length` metres long.
TwoPortWave UniformLineWave(std::complex<double> z, std::complex<double> y, double length,
                            double reference);

}  // namespace zelko
