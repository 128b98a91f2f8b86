// The line-model examples run through the built program: the Touchstone
// file against the telegrapher's equations of the table written beside it,
// and the subcircuit simulated by ngspice itself against the Touchstone
// file, at every frequency the table holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "examples/example_run.h"
#include "model/ngspice_run.h"
#include "model/touchstone_reader.h"

namespace zelko::worked {
namespace {

using Complex = std::complex<double>;

// What the circuit simulator must reproduce of the Touchstone file.
constexpr double SpiceDb = 0.2, SpiceDegrees = 3;
// The Touchstone file against the table: the printed digits only.
constexpr double TableDb = 0.01, TableDegrees = 0.01;

struct RlgcRow {
    double Hz, R, L, G, C;
};

// The .rlgc rows of a single line: f R L G C, after "#" comment lines.
std::vector<RlgcRow> ReadRlgc(const std::string& text) {
    std::vector<RlgcRow> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        RlgcRow r{};
        if (fields >> r.Hz >> r.R >> r.L >> r.G >> r.C) rows.push_back(r);
    }
    return rows;
}

// S21 of `length` of the line between ports of z0, from its chain matrix.
Complex TelegrapherS21(const RlgcRow& r, double length, double z0) {
    const double w = 2 * std::numbers::pi * r.Hz;
    const Complex z(r.R, w * r.L), y(r.G, w * r.C);
    const Complex gamma = std::sqrt(z * y), zc = std::sqrt(z / y);
    const Complex a = std::cosh(gamma * length), b = zc * std::sinh(gamma * length),
                  c = std::sinh(gamma * length) / zc;
    return 2.0 / (a + b / z0 + c * z0 + a);
}

double DbOf(Complex s) {
    return 20 * std::log10(std::abs(s));
}
double DegreesBetween(Complex a, Complex b) {
    return std::arg(a / b) * 180 / std::numbers::pi;
}

struct Agreement {
    double Db = 0, Degrees = 0;
};

void Widen(Agreement& worst, Complex measured, Complex reference) {
    worst.Db = std::max(worst.Db, std::abs(DbOf(measured) - DbOf(reference)));
    worst.Degrees = std::max(worst.Degrees, std::abs(DegreesBetween(measured, reference)));
}

std::vector<Complex> S21Of(const std::string& touchstone) {
    std::vector<Complex> s21;
    for (const test::Record& r : test::Records(test::ReadTouchstone(touchstone), 2))
        s21.push_back(r.S[2]);  // row 2, column 1
    return s21;
}

// The table and the Touchstone file agree, and ngspice's S21 of the
// subcircuit (driven by `volts`, one per frequency) agrees with both.
void CheckModel(const ExampleRun& run, const std::string& stem, double length,
                const std::vector<double>& spiceHz, const std::vector<Complex>& spiceS21) {
    const std::vector<RlgcRow> rows = ReadRlgc(run.Written.at(stem + ".rlgc"));
    const std::vector<Complex> touchstone = S21Of(run.Written.at(stem + ".s2p"));
    ASSERT_EQ(rows.size(), 13u);
    ASSERT_EQ(touchstone.size(), rows.size());
    ASSERT_EQ(spiceS21.size(), rows.size());
    Agreement table, spice;
    for (std::size_t f = 0; f < rows.size(); ++f) {
        SCOPED_TRACE(rows[f].Hz);
        EXPECT_NEAR(spiceHz[f], rows[f].Hz, rows[f].Hz * 1e-8);
        Widen(table, touchstone[f], TelegrapherS21(rows[f], length, 50));
        Widen(spice, spiceS21[f], touchstone[f]);
    }
    EXPECT_LT(table.Db, TableDb);
    EXPECT_LT(table.Degrees, TableDegrees);
    EXPECT_LT(spice.Db, SpiceDb);
    EXPECT_LT(spice.Degrees, SpiceDegrees);
    std::cout << stem << ": ngspice against Touchstone within " << spice.Db << " dB, "
              << spice.Degrees << " degrees\n";
}

// The coax of the first run, 0.5 m, with the example's own test bench: its
// source gives 1 V into a matched load, so V(out) is S21.
TEST(LineModelExamples, CoaxSubcircuitInNgspiceMatchesItsTouchstoneFile) {
    const ExampleRun run = RunWorkedExample("line_model_coax");
    ASSERT_EQ(run.Code, 0) << run.Err;
    test::TempFolder bench;
    bench.Write("coax.cir", run.Written.at("coax.cir"));
    const std::string tb =
        std::string(ZELKO_SOURCE_DIR) + "/examples/worked/line_model_coax/coax_tb.cir";
    const std::string command = "cd \"" + bench.PathOf("") + "\" && " + test::NgspiceProgram +
                                " -b \"" + tb + "\" > ngspice.log 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << bench.Read("ngspice.log");
    test::AcVoltages out;
    test::ReadRows(bench.Read("coax_s21.txt"), 1, out);
    std::vector<Complex> s21;
    for (const auto& v : out.Volts) s21.push_back(v[0]);
    CheckModel(run, "coax", 0.5, out.Hz, s21);
}

// A lossy FR-4 microstrip, 10 cm, rough copper and a wideband dielectric.
TEST(LineModelExamples, LossyMicrostripSubcircuitInNgspiceMatchesItsTouchstoneFile) {
    const ExampleRun run = RunWorkedExample("line_model_fr4");
    ASSERT_EQ(run.Code, 0) << run.Err;
    test::TempFolder bench;
    const test::AcVoltages out =
        test::RunAc(bench, run.Written.at("microstrip.cir"),
                    "VS src 0 AC 2\nRS src in 50\nXLINE in 0 out 0 microstrip\nRL out 0 50\n", 1e6,
                    1e9, 4, {"out"});
    std::vector<Complex> s21;
    for (const auto& v : out.Volts) s21.push_back(v[0]);
    ASSERT_FALSE(s21.empty()) << out.Log;
    CheckModel(run, "microstrip", 0.1, out.Hz, s21);
}

// A coupled microstrip pair, 10 cm: port 1 driven, ports 2, 3 and 4 in
// 50 ohms, so that the voltages at the three are S21 (near-end crosstalk),
// S31 (through) and S41 (far-end crosstalk) of the 4-port.
TEST(LineModelExamples, PairSubcircuitInNgspiceMatchesItsFourPortTouchstoneFile) {
    const ExampleRun run = RunWorkedExample("line_model_pair");
    ASSERT_EQ(run.Code, 0) << run.Err;
    const std::vector<test::Record> touchstone =
        test::Records(test::ReadTouchstone(run.Written.at("pair.s4p")), 4);
    ASSERT_EQ(touchstone.size(), 7u);
    test::TempFolder bench;
    const test::AcVoltages out = test::RunAc(bench, run.Written.at("pair.cir"),
                                             "VS src 0 AC 2\nRS src in1 50\nR2 in2 0 50\n"
                                             "XPAIR in1 in2 0 out1 out2 0 pair\n"
                                             "R3 out1 0 50\nR4 out2 0 50\n",
                                             1e6, 1e9, 2, {"in2", "out1", "out2"});
    ASSERT_EQ(out.Volts.size(), touchstone.size()) << out.Log;
    Agreement through;
    double crosstalk = 0;
    for (std::size_t f = 0; f < touchstone.size(); ++f) {
        SCOPED_TRACE(touchstone[f].Hz);
        EXPECT_NEAR(out.Hz[f], touchstone[f].Hz, touchstone[f].Hz * 1e-8);
        const std::vector<Complex>& s = touchstone[f].S;  // row-major, 4 x 4
        Widen(through, out.Volts[f][1], s[2 * 4 + 0]);
        crosstalk = std::max({crosstalk, std::abs(out.Volts[f][0] - s[1 * 4 + 0]),
                              std::abs(out.Volts[f][2] - s[3 * 4 + 0])});
    }
    EXPECT_LT(through.Db, SpiceDb);
    EXPECT_LT(through.Degrees, SpiceDegrees);
    // The crosstalk grows to 0.19 at 1 GHz; a wrong coupling would miss it
    // by far more than 0.005, the fit by far less.
    EXPECT_LT(crosstalk, 0.005);
    std::cout << "pair: ngspice against Touchstone within " << through.Db << " dB, "
              << through.Degrees << " degrees, crosstalk within " << crosstalk << "\n";
}

}  // namespace
}  // namespace zelko::worked
