// The ngspice subcircuit of a line, run in ngspice between 50 ohm ports and
// compared with the line's own transmission from its per-metre constants.
#include "model/spice_subcircuit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <complex>
#include <locale>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "model/ngspice_run.h"

namespace zelko {
namespace {

using Complex = std::complex<double>;

constexpr double C0 = 299792458.0;
constexpr double Port = 50.0;

std::vector<double> FourPerDecade(double lowHz, int points) {
    std::vector<double> hz;
    for (int k = 0; k < points; ++k) hz.push_back(lowHz * std::pow(10.0, k / 4.0));
    return hz;
}

double Omega(double hz) {
    return 2 * std::numbers::pi * hz;
}

// A conductor's internal impedance Rdc sqrt(1 + j f / fc): Rdc at low
// frequencies, then R = wL_internal, both rising as sqrt(f), as in a wire
// whose skin depth falls below its size. It is causal (the square root of a
// positive-real function), so a passive ladder can follow it.
Complex SkinImpedance(double rdc, double cornerHz, double hz) {
    return rdc * std::sqrt(Complex(1, hz / cornerHz));
}

// A line of one conductor: skin-effect conductor, external inductance
// `lExternal`, capacitance c, and loss tangent tanDelta (G = wC tan d).
struct SingleLineCase {
    const char* Name;
    double Length;
    double Rdc, CornerHz, LExternal, C, TanDelta;
};

LineTable SingleTable(const SingleLineCase& c, const std::vector<double>& hz) {
    LineTable t;
    t.Hz = hz;
    for (double f : hz) {
        const Complex zi = c.Rdc > 0 ? SkinImpedance(c.Rdc, c.CornerHz, f) : Complex(0, 0);
        t.R.push_back(zi.real());
        t.L.push_back(c.LExternal + zi.imag() / Omega(f));
        t.C.push_back(c.C);
        t.G.push_back(Omega(f) * c.C * c.TanDelta);
    }
    return t;
}

// The two numbers of a uniform line between 50 ohm ports, from its ABCD
// matrix: A = D = cosh(gl), B = Zc sinh(gl), C = sinh(gl) / Zc.
struct TwoPort {
    Complex S11, S21;
};

TwoPort LineTwoPort(Complex z, Complex y, double length) {
    const Complex gl = std::sqrt(z * y) * length, zc = std::sqrt(z / y);
    const Complex a = std::cosh(gl), b = zc * std::sinh(gl), c = std::sinh(gl) / zc;
    const Complex sum = a + b / Port + c * Port + a;
    return {(b / Port - c * Port) / sum, 2.0 / sum};
}

// The single line of table t at its frequency f.
TwoPort TableTwoPort(const LineTable& t, std::size_t f, double length) {
    const double w = Omega(t.Hz[f]);
    return LineTwoPort(Complex(t.R[f], w * t.L[f]), Complex(t.G[f], w * t.C[f]), length);
}

double DbOf(Complex s) {
    return 20 * std::log10(std::abs(s));
}

double DegreesBetween(Complex a, Complex b) {
    return std::fabs(std::arg(a / b)) * 180 / std::numbers::pi;
}

// The source (1 V behind 50 ohm) and load around a line model.
const char* SingleCircuit = "Vs src 0 AC 1\nRs src in 50\nXline in 0 out 0 line\nRload out 0 50\n";

TEST(SpiceSubcircuit, ALineInNgspiceTransmitsAsItsConstantsSay) {
    // A 50 ohm PTFE coax (copper inner conductor of 0.5 mm radius; the
    // skin depth equals the radius near 20 kHz); a 50 ohm FR-4 microstrip
    // with a loss tangent of 0.02; a thin 75 ohm wire whose resistance
    // rules the bottom of the band; and a lossless 60 ohm line over six
    // wavelengths long at the top, where only the segments' phase error is
    // left: 2.6e-4 of its 2400 degrees. The models agree to thousandths of
    // a dB and half a degree (the lossless line's 0.6 degrees of segments);
    // a misplaced element shows far beyond these bounds.
    const double maxDb = 0.02, maxDegrees = 1, maxS11 = 0.02;
    const double coaxL = 2e-7 * std::log(3.345),
                 coaxC = 2 * std::numbers::pi * 8.854e-12 * 2.1 / std::log(3.345);
    const double microstripV = C0 / std::sqrt(3.3), wireV = C0 / std::sqrt(2.3), lineV = C0 / 2;
    for (const SingleLineCase& c : {
             SingleLineCase{"coax", 0.5, 0.03, 4.8e4, coaxL, coaxC, 0},
             SingleLineCase{"FR-4", 0.1, 0.164, 1.68e6, 50 / microstripV, 1 / (50 * microstripV),
                            0.02},
             SingleLineCase{"thin wire", 1.0, 3, 2e7, 75 / wireV, 1 / (75 * wireV), 0.001},
             SingleLineCase{"lossless", 1.0, 0, 1, 60 / lineV, 1 / (60 * lineV), 0},
         }) {
        SCOPED_TRACE(c.Name);
        const std::vector<double> hz = FourPerDecade(1e6, 13);
        const LineTable table = SingleTable(c, hz);
        const SpiceModel model = SpiceSubcircuitOf(table, {"line", c.Length});
        ASSERT_FALSE(model.Text.empty()) << model.Error;
        const test::TempFolder folder;
        const test::AcVoltages run =
            test::RunAc(folder, model.Text, SingleCircuit, 1e6, 1e9, 4, {"in", "out"});
        ASSERT_EQ(run.Hz.size(), hz.size()) << run.Log;
        for (std::size_t f = 0; f < hz.size(); ++f) {
            SCOPED_TRACE(hz[f]);
            const TwoPort line = TableTwoPort(table, f, c.Length);
            const Complex s21 = 2.0 * run.Volts[f][1], s11 = 2.0 * run.Volts[f][0] - 1.0;
            EXPECT_NEAR(run.Hz[f] / hz[f], 1, 1e-6);
            EXPECT_NEAR(DbOf(s21), DbOf(line.S21), maxDb);
            EXPECT_LE(DegreesBetween(s21, line.S21), maxDegrees);
            EXPECT_LE(std::abs(s11 - line.S11), maxS11);
        }
    }
}

// A coupled pair given by its modes: impedance and effective permittivity
// of each, the skin effect of each conductor and of the mutual (return)
// term, and a loss tangent.
LineTable PairTable(const std::vector<double>& hz, double tanDelta) {
    const double zEven = 65, zOdd = 40, vEven = C0 / std::sqrt(3.4), vOdd = C0 / std::sqrt(2.9);
    const double lEven = zEven / vEven, lOdd = zOdd / vOdd;
    const double cEven = 1 / (zEven * vEven), cOdd = 1 / (zOdd * vOdd);
    LineTable t;
    t.Conductors = 2;
    t.Hz = hz;
    for (double f : hz) {
        const double w = Omega(f);
        const Complex self = SkinImpedance(0.16, 1.7e6, f), mutual = SkinImpedance(0.03, 3e6, f);
        const double r[] = {self.real(), mutual.real(), mutual.real(), self.real()};
        const double lSelf = (lEven + lOdd) / 2 + self.imag() / w;
        const double lMutual = (lEven - lOdd) / 2 + mutual.imag() / w;
        const double l[] = {lSelf, lMutual, lMutual, lSelf};
        const double cSelf = (cEven + cOdd) / 2, cMutual = (cEven - cOdd) / 2;  // below zero
        const double c[] = {cSelf, cMutual, cMutual, cSelf};
        for (int k = 0; k < 4; ++k) {
            t.R.push_back(r[k]);
            t.L.push_back(l[k]);
            t.C.push_back(c[k]);
            t.G.push_back(w * c[k] * tanDelta);
        }
    }
    return t;
}

// Conductor 1 driven, every end on 50 ohm: even and odd modes each see a
// source of 1 / sqrt 2 V and 50 ohm ends, so with the modes' own S
//   S11 = (S11e + S11o) / 2, near-end crosstalk = (S11e - S11o) / 2,
//   through = (S21e + S21o) / 2, far-end crosstalk = (S21e - S21o) / 2.
// Without dielectric loss the modal lines have no path to the reference at
// DC but through the converters and the circuit outside: that must solve.
TEST(SpiceSubcircuit, APairInNgspiceTransmitsAndCouplesAsItsModesSay) {
    for (double tanDelta : {0.0, 0.015}) {
        SCOPED_TRACE(tanDelta);
        const std::vector<double> hz = FourPerDecade(1e6, 13);
        const LineTable table = PairTable(hz, tanDelta);
        const double length = 0.15;
        const SpiceModel model = SpiceSubcircuitOf(table, {"pair", length});
        ASSERT_FALSE(model.Text.empty()) << model.Error;
        const test::TempFolder folder;
        const std::string circuit =
            "Vs src 0 AC 1\nRs src in1 50\nRnear in2 0 50\n"
            "Xpair in1 in2 0 out1 out2 0 pair\nRout1 out1 0 50\nRout2 out2 0 50\n";
        const test::AcVoltages run =
            test::RunAc(folder, model.Text, circuit, 1e6, 1e9, 4, {"in1", "in2", "out1", "out2"});
        ASSERT_EQ(run.Hz.size(), hz.size()) << run.Log;
        for (std::size_t f = 0; f < hz.size(); ++f) {
            SCOPED_TRACE(hz[f]);
            // The modes from the matrices: self + mutual and self - mutual.
            const double w = Omega(hz[f]);
            auto mode = [&](double sign) {
                auto term = [&](const std::vector<double>& m) {
                    return m[table.Index(f, 0, 0)] + sign * m[table.Index(f, 0, 1)];
                };
                return LineTwoPort(Complex(term(table.R), w * term(table.L)),
                                   Complex(term(table.G), w * term(table.C)), length);
            };
            const TwoPort even = mode(1), odd = mode(-1);
            EXPECT_NEAR(run.Hz[f] / hz[f], 1, 1e-6);
            const std::vector<Complex>& v = run.Volts[f];
            const Complex through = 2.0 * v[2], expectedThrough = (even.S21 + odd.S21) / 2.0;
            EXPECT_NEAR(DbOf(through), DbOf(expectedThrough), 0.02);
            EXPECT_LE(DegreesBetween(through, expectedThrough), 1);
            EXPECT_LE(std::abs(2.0 * v[0] - 1.0 - (even.S11 + odd.S11) / 2.0), 0.02);
            // The crosstalk reaches 0.14 (near end) and 0.2 (far end).
            EXPECT_LE(std::abs(2.0 * v[1] - (even.S11 - odd.S11) / 2.0), 0.005);
            EXPECT_LE(std::abs(2.0 * v[3] - (even.S21 - odd.S21) / 2.0), 0.005);
        }
    }
}

// The element lines of a netlist: R, L or C and a value.
struct Element {
    std::string Subcircuit, Name;
    double Value = 0;
};

std::vector<Element> ElementsOf(const std::string& text) {
    std::vector<Element> elements;
    std::istringstream lines(text);
    std::vector<std::string> open;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string first, a, b, value;
        fields >> first;
        if (first == ".subckt") {
            fields >> a;
            open.push_back(a);
        } else if (first == ".ends") {
            open.pop_back();
        } else if (!first.empty() && std::string("RLC").find(first[0]) != std::string::npos) {
            fields >> a >> b >> value;
            elements.push_back({open.empty() ? "" : open.back(), first, std::stod(value)});
        }
    }
    return elements;
}

// The four percentages of the fit's comment line.
std::vector<double> FitErrorPercents(const std::string& text) {
    const std::string key = "* worst fit error: ";
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return {};
    std::istringstream fields(text.substr(at + key.size(), text.find('\n', at) - at - key.size()));
    std::vector<double> percents;
    std::string name, percent;  // "R 0.012 %," and so on
    double value = 0;
    while (fields >> name >> value >> percent) percents.push_back(value);
    return percents;
}

TEST(SpiceSubcircuit, TheFileStatesItsFitAndHoldsOnlyPositiveElements) {
    // Lossless and lossy dielectric: the shunt has R-C branches only when G
    // is there to be fitted.
    const double v = C0 / std::sqrt(3.3);
    for (double tanDelta : {0.0, 0.02}) {
        SCOPED_TRACE(tanDelta);
        const SingleLineCase c{"", 0.1, 0.164, 1.68e6, 50 / v, 1 / (50 * v), tanDelta};
        const SpiceModel model =
            SpiceSubcircuitOf(SingleTable(c, FourPerDecade(1e6, 13)), {"strip", c.Length});
        ASSERT_FALSE(model.Text.empty()) << model.Error;
        EXPECT_NE(model.Text.find("\n.subckt strip in inref out outref\n"), std::string::npos);
        EXPECT_EQ(model.Text.substr(model.Text.size() - 13), "\n.ends strip\n");

        const std::vector<double> percents = FitErrorPercents(model.Text);
        ASSERT_EQ(percents.size(), 4u);
        EXPECT_NEAR(*std::max_element(percents.begin(), percents.end()), 100 * model.WorstFitError,
                    0.0005);

        int shuntResistors = 0, segments = 0;
        for (const Element& e : ElementsOf(model.Text)) {
            EXPECT_GT(e.Value, 0) << e.Subcircuit << " " << e.Name;
            if (e.Subcircuit == "strip_shunt" && e.Name[0] == 'R') ++shuntResistors;
        }
        std::istringstream lines(model.Text);
        for (std::string line; std::getline(lines, line);)
            if (line[0] == 'X' && line.ends_with(" strip_series")) ++segments;
        EXPECT_EQ(segments, model.Segments);
        if (tanDelta == 0)
            EXPECT_EQ(shuntResistors, 0);
        else
            EXPECT_GT(shuntResistors, 0);
    }
}

TEST(SpiceSubcircuit, WhatCannotBeModelledGivesNoFile) {
    const double v = C0 / 2;
    const SingleLineCase good{"", 1, 0.1, 1e6, 50 / v, 1 / (50 * v), 0.01};
    const LineTable single = SingleTable(good, FourPerDecade(1e6, 5));
    LineTable noInductance = single, negativeG = single, fewValues = single, tooMany = single;
    noInductance.L[2] = 0;
    negativeG.G[1] = -1e-6;
    fewValues.C.pop_back();
    tooMany.Conductors = 3;
    LineTable unequalPair = PairTable(FourPerDecade(1e6, 5), 0.01);
    unequalPair.C[unequalPair.Index(2, 1, 1)] *= 1.01;
    struct Case {
        const char* Name;
        LineTable Table;
        SpiceOptions Options;
    };
    for (const Case& c :
         {Case{"bad name", single, {"2line", 1}}, Case{"name with space", single, {"a line", 1}},
          Case{"zero length", single, {"line", 0}},
          Case{"no inductance", noInductance, {"line", 1}},
          Case{"negative G", negativeG, {"line", 1}}, Case{"sizes", fewValues, {"line", 1}},
          Case{"three conductors", tooMany, {"line", 1}},
          Case{"unequal pair", unequalPair, {"pair", 1}}}) {
        SCOPED_TRACE(c.Name);
        const SpiceModel model = SpiceSubcircuitOf(c.Table, c.Options);
        EXPECT_TRUE(model.Text.empty());
        EXPECT_FALSE(model.Error.empty());
    }
}

class SpiceCommaLocaleTest : public testing::Test {
protected:
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    }
};

TEST_F(SpiceCommaLocaleTest, TheFileIsTheSameUnderACommaLocale) {
    const double v = C0 / 2;
    const SingleLineCase c{"", 0.3, 0.1, 1e6, 50 / v, 1 / (50 * v), 0.01};
    const LineTable table = SingleTable(c, FourPerDecade(1e6, 9));
    const std::string underC = SpiceSubcircuitOf(table, {"line", 0.3}).Text;
    ASSERT_FALSE(underC.empty());
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE locale here";
    std::locale::global(std::locale("de_DE.UTF-8"));
    EXPECT_EQ(SpiceSubcircuitOf(table, {"line", 0.3}).Text, underC);
}

}  // namespace
}  // namespace zelko
