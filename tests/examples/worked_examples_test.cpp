// The worked examples of examples/worked, run through the batch face and
// checked against the textbook formulas for their lines.
//
// Every tolerance comes from the map's pixel count. A drawn circle's edge
// lies anywhere within half a pixel of the true circle, and the current
// solve's filaments sit at pixel centres, half a pixel inside a conductor's
// surface: so a radius of r pixels is good to 0.5 / r of itself, and a
// height of h pixels to half a pixel, or to a whole one where the current
// flows on two facing surfaces. Each check below turns that into the
// figure it tests, and adds what the closed form itself leaves out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/answer_blocks.h"
#include "examples/closed_forms.h"
#include "examples/example_run.h"

namespace zelko::worked {
namespace {

struct Check {
    std::string What;
    double Measured;
    double Expected;
    double Tolerance;  // relative
};

// Half a pixel on a length of n pixels, relative.
double HalfPixel(double pixels) {
    return 0.5 / pixels;
}

// ln(D/d), with both radii drawn to half a pixel, relative.
double LogRatioTolerance(double innerPixels, double outerPixels, double D, double d) {
    return (HalfPixel(innerPixels) + HalfPixel(outerPixels)) / std::log(D / d);
}

// --- Coax with PTFE --------------------------------------------------------
// 0.9 mm in 3.0 mm of PTFE (er 2.1, from the example's colour file) at 1 GHz.
// With 2000 conductor pixels at this frequency the builder draws the centre
// conductor 24 pixels in radius and the shield's inside 80 (18.75 um a pixel).
std::vector<Check> CoaxPtfe(const ExampleRun& run) {
    constexpr double d = 0.9e-3, D = 3.0e-3, er = 2.1, f = 1e9;
    const double lnTol = LogRatioTolerance(24, 80, D, d);  // 2.2 %
    const double rs = CoaxRs(f, CopperRho, D, d);
    const ResultsTab& r = run.Parsed.Results;
    // Zo = sqrt(L / C) takes half of each error. vf = sqrt(C_air / C) takes
    // none: the field fills the PTFE, so C is er C_air on any grid, to the
    // four decimals the tab shows.
    return {
        {"Zo (ohms)", r.Zo, CoaxZo(er, D, d), lnTol},
        {"C (pF/m)", r.CpF, CoaxC(er, D, d) * 1e12, lnTol},
        {"L (uH/m)", r.LuH, (CoaxLExternal(D, d) + InternalInductance(rs, f)) * 1e6, lnTol},
        {"vf", r.Vf, 1 / std::sqrt(er), 1e-4},
        // 1/a + 1/b: the centre conductor's radius weighs most and is the
        // fewest pixels.
        {"Rs (ohms/m)", r.Rs, rs, HalfPixel(24)},
    };
}

// --- 300-ohm twin lead -----------------------------------------------------
// Two 1.0 mm wires 6.13 mm apart in vacuum at 1 GHz. With 1000 conductor
// pixels the builder draws each wire 28 pixels in radius, so the centres
// are 343 pixels apart.
std::vector<Check> Twinlead300(const ExampleRun& run) {
    constexpr double d = 1e-3, D = 6.13e-3, f = 1e9;
    constexpr double radiusPixels = 28;
    const double ratio = D / d;
    // acosh(D/d) moves by (D/d) / sqrt((D/d)^2 - 1) times the relative
    // change of d.
    const double pixelTol =
        HalfPixel(radiusPixels) * ratio / std::sqrt(ratio * ratio - 1) / std::acosh(ratio);
    // The electrostatic solve carries the field out past the apron's edge
    // (its far field), so C, like L, answers only for the pixels.
    const double cTol = pixelTol;  // 0.7 %
    const double lTol = pixelTol;
    const double rs = TwinRs(f, CopperRho, D, d);
    const ResultsTab& r = run.Parsed.Results;
    return {
        {"Zo (ohms)", r.Zo, TwinZo(D, d), (lTol + cTol) / 2},
        {"C (pF/m)", r.CpF, TwinC(D, d) * 1e12, cTol},
        {"L (uH/m)", r.LuH, (TwinLExternal(D, d) + InternalInductance(rs, f)) * 1e6, lTol},
        // A line in vacuum: C_air is C, and vf is 1 to the tab's decimals.
        {"vf", r.Vf, 1.0, 1e-4},
        {"Rs (ohms/m)", r.Rs, rs, HalfPixel(radiusPixels)},
    };
}

// --- Microstrip on FR-4 ----------------------------------------------------
// A 2.1 mm strip, 50 um thick, on 1.0 mm of the colour table's FR-4 (er 3.7)
// at 1 GHz, 0.05 mm a pixel: the board is 20 pixels high. The first solve is
// the line itself (L, C, Zo, vf), the second the strip with the board taken
// away (C in air).
std::vector<Check> MicrostripFr4(const ExampleRun& run) {
    constexpr double w = 2.1e-3, h = 1.0e-3, t = 50e-6, er = 3.7, f = 1e9, pixel = 50e-6;
    const Microstrip line = HammerstadJensen(w, h, t, er);
    auto capacitance = [](const Microstrip& m) { return std::sqrt(m.EpsEff) / (C0 * m.Zo); };
    auto airCapacitance = [](const Microstrip& m) { return 1 / (C0 * m.ZoAir); };
    const Microstrip halfPixelHigher = HammerstadJensen(w, h + pixel / 2, t, er);
    const Microstrip pixelHigher = HammerstadJensen(w, h + pixel, t, er);
    constexpr double formulaTol = 0.01;  // Hammerstad and Jensen with their thickness term
    // C from half a pixel on the board's height (1.6 %), in air as well.
    const double cTol = std::abs(capacitance(halfPixelHigher) / capacitance(line) - 1);
    const double cAirTol = std::abs(airCapacitance(halfPixelHigher) / airCapacitance(line) - 1);
    // L from a whole pixel: the strip's current flows half a pixel above its
    // underside, the plane's half a pixel or more below its top (2.8 %).
    const double lTol = std::abs(pixelHigher.ZoAir / line.ZoAir - 1);
    // C / C(air) cancels the grid's error at the strip's edges, which both
    // solves share; half a pixel on the height moves the board's share of the
    // field by 0.2 %.
    const double ratioTol = std::abs(halfPixelHigher.EpsEff / line.EpsEff - 1);

    const LrsSummary& lrs = run.Parsed.Lrs.at(0);
    const double cLine = run.Parsed.Cgp.at(0).CpF * 1e-12;
    const double cAir = run.Parsed.Cgp.at(1).CpF * 1e-12;
    const CombinedSummary& combined = run.Parsed.Combined.at(0);
    // The strip's internal inductance, Rs / omega, is not part of the
    // quasi-static line.
    const double lExternal = lrs.LuH * 1e-6 - InternalInductance(lrs.Rs, f);
    return {
        {"Zo from L and C (ohms)", combined.Zo, line.Zo, formulaTol + (lTol + cTol) / 2},
        // The combined line's vf is sqrt(C_air / C) of the full solve's own
        // vacuum twin: as good as the ratio below, to its three decimals.
        {"eps_eff from vf", 1 / (combined.Vf * combined.Vf), line.EpsEff,
         formulaTol + ratioTol + 0.004},
        {"Zo from C and C(air) (ohms)", 1 / (C0 * std::sqrt(cLine * cAir)), line.Zo,
         formulaTol + (cTol + cAirTol) / 2},
        {"eps_eff = C / C(air)", cLine / cAir, line.EpsEff, formulaTol + ratioTol},
        {"C (pF/m)", cLine * 1e12, capacitance(line) * 1e12, formulaTol + cTol},
        {"external L (uH/m)", lExternal * 1e6, line.ZoAir / C0 * 1e6, formulaTol + lTol},
    };
}

// --- Loss of a polyethylene coax -------------------------------------------
// 2.26 mm in 7.24 mm of polyethylene (er 2.26, tan d 0.00064) at 1 GHz; with
// 2000 conductor pixels the centre conductor is 24 pixels in radius and the
// shield's inside 77.
std::vector<Check> CoaxLoss(const ExampleRun& run) {
    constexpr double d = 2.26e-3, D = 7.24e-3, er = 2.26, tanDelta = 0.00064, f = 1e9;
    const double lnTol = LogRatioTolerance(24, 77, D, d);  // 2.4 %
    const double zo = CoaxZo(er, D, d);
    const double alphaC = ConductorAttenuation(CoaxRs(f, CopperRho, D, d), zo);
    const double alphaD = DielectricAttenuation(f, er, tanDelta);
    const ResultsTab& r = run.Parsed.Results;
    const double measuredC = ConductorAttenuation(r.Rs, r.Zo);
    const double measuredD = ShuntAttenuation(r.Gp, r.Zo);
    // Rs / (2 Zo): the errors of Rs and of Zo add.
    const double cTol = HalfPixel(24) + lnTol;
    // Gp Zo / 2 = omega C tan d sqrt(L / C) / 2: only sqrt(L C) is solved,
    // which takes half of each error.
    const double dTol = lnTol;
    return {
        {"alpha_c (Np/m)", measuredC, alphaC, cTol},
        {"alpha_d (Np/m)", measuredD, alphaD, dTol},
        {"attenuation (dB/m)", DbPerNeper * (measuredC + measuredD), DbPerNeper * (alphaC + alphaD),
         std::max(cTol, dTol)},
    };
}

// --- PCB lines built from their dimensions ------------------------------
// Their figures are read from the answer blocks.

// The value of `name` in each answer block that has it, in order.
std::vector<double> AnswerValues(const ExampleRun& run, const std::string& name) {
    std::vector<double> values;
    for (const test::Answer& a : test::AnswersOf(run.Out)) {
        // The results tab printed after the last answer repeats some names:
        // only each block's first line of a name counts.
        for (const auto& [n, v] : a.Lines)
            if (n == name) {
                values.push_back(std::stod(v));
                break;
            }
    }
    return values;
}

// Two solves of a line at thickness t and 2t, taken on to no thickness:
// the figures move nearly linearly in t while it is a few per cent of the
// gaps and heights.
double NoThickness(const std::vector<double>& atT, std::size_t t, std::size_t twoT) {
    return 2 * atT.at(t) - atT.at(twoT);
}

// FIT on a 50-ohm microstrip at 300 conductor pixels: the trace is about 60
// pixels wide, a pixel of width about 0.8 % of Zo. The line printed gives
// the width found and its lossless Zo; the full solve there follows.
std::vector<Check> PcbMicrostripFit(const ExampleRun& run) {
    constexpr double h = 0.16e-3, t = 35e-6, er = 4.3;
    const std::size_t at = run.Out.find("Fit: TRW = ");
    const std::size_t zoAt = run.Out.find("gives Zo = ", at);
    if (at == std::string::npos || zoAt == std::string::npos) return {{"Fit line", 0, 1, 0}};
    const double w = std::stod(run.Out.substr(at + 11)) * 1e-3;  // typed in mm
    const double fitZo = std::stod(run.Out.substr(zoAt + 11));
    const Microstrip line = HammerstadJensen(w, h, t, er);
    // Half a pixel of width, relative, moves Zo by about half of it.
    const double stepTol = 0.5 * 0.008;
    const std::string lossless = run.Out.substr(run.Out.find("C_air: ", zoAt) + 7);
    return {
        {"Zo found (ohms)", fitZo, 50, 2 * stepTol},
        {"Zo found against Hammerstad and Jensen (ohms)", fitZo, line.Zo, 0.01 + stepTol},
        {"the full solve's lossless Zo is the one found", std::stod(lossless), fitZo, 1e-4},
        {"eps_eff", AnswerValues(run, "eps_eff").at(0), line.EpsEff, 0.01 + stepTol},
    };
}

// The pair in 17 um copper, then in 4 um and 8 um: those two taken to no
// thickness against Cohn. All in one dielectric, both modes travel at its
// speed: eps_eff = er exactly, C and C_air sharing one grid.
std::vector<Check> PcbStriplinePair(const ExampleRun& run) {
    constexpr double w = 0.12e-3, s = 0.2e-3, b = 0.4e-3, er = 4.3;
    const CoupledStripline cohn = CohnCoupledStripline(w, s, b, er);
    const std::vector<double> zDiff = AnswerValues(run, "Zdiff");
    const std::vector<double> zComm = AnswerValues(run, "Zcomm");
    const std::string odd = run.Out.substr(run.Out.find("  Zodd "));
    const std::string even = run.Out.substr(run.Out.find("  Zeven "));
    auto epsOf = [](const std::string& line) {
        return std::stod(line.substr(line.find("eps_eff ") + 8));
    };
    return {
        {"Zdiff of the 17 um pair (ohms)", zDiff.at(0), 100, 0.02},
        {"Zdiff at no thickness (ohms)", NoThickness(zDiff, 1, 2), 2 * cohn.ZOdd, 0.01},
        {"Zcomm at no thickness (ohms)", NoThickness(zComm, 1, 2), cohn.ZEven / 2, 0.01},
        {"odd mode eps_eff", epsOf(odd), er, 1e-4},
        {"even mode eps_eff", epsOf(even), er, 1e-4},
    };
}

// 5 um and 10 um of copper taken to none, against the conformal mapping.
std::vector<Check> PcbCpw(const ExampleRun& run) {
    const Coplanar line = GroundedCoplanar(0.3e-3, 0.15e-3, 0.2e-3, 4.3);
    return {
        {"Zo at no thickness (ohms)", NoThickness(AnswerValues(run, "Zo"), 0, 1), line.Zo, 0.015},
        {"eps_eff at no thickness", NoThickness(AnswerValues(run, "eps_eff"), 0, 1), line.EpsEff,
         0.015},
    };
}

struct WorkedCase {
    const char* Name;  // the example's folder and script stem
    // Summary lines the batch face prints: one per solve.
    std::size_t LrsLines;
    std::size_t CgpLines;
    std::size_t CombinedLines;
    std::vector<Check> (*Checks)(const ExampleRun&);
};

const WorkedCase Cases[] = {
    {"coax_ptfe", 1, 1, 1, CoaxPtfe},
    {"twinlead_300", 1, 1, 1, Twinlead300},
    {"microstrip_fr4", 1, 2, 1, MicrostripFr4},
    {"coax_loss", 1, 1, 1, CoaxLoss},
    {"pcb_microstrip_fit", 1, 1, 1, PcbMicrostripFit},
    {"pcb_stripline_pair", 0, 3, 0, PcbStriplinePair},
    {"pcb_cpw", 0, 2, 0, PcbCpw},
};

void PrintTo(const WorkedCase& example, std::ostream* out) {
    *out << example.Name;
}

class WorkedExampleTest : public testing::TestWithParam<WorkedCase> {};

TEST_P(WorkedExampleTest, AgreesWithTheClosedForm) {
    const WorkedCase& example = GetParam();
    const ExampleRun run = RunWorkedExample(example.Name);
    ASSERT_EQ(run.Code, 0) << run.Out << run.Err;
    EXPECT_EQ(run.Err, "");
    ASSERT_EQ(run.Parsed.Lrs.size(), example.LrsLines) << run.Out;
    ASSERT_EQ(run.Parsed.Cgp.size(), example.CgpLines) << run.Out;
    ASSERT_EQ(run.Parsed.Combined.size(), example.CombinedLines) << run.Out;
    for (const Check& check : example.Checks(run)) {
        EXPECT_NEAR(check.Measured, check.Expected, check.Tolerance * std::abs(check.Expected))
            << check.What << ": off by " << 100 * (check.Measured / check.Expected - 1)
            << " %, allowed " << 100 * check.Tolerance << " %";
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, WorkedExampleTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<WorkedCase>& info) {
                             return std::string(info.param.Name);
                         });

// --- Frequency sweep of L and Rs -------------------------------------------

// The numbers of a result file, one a row, each row ended by CR LF.
std::vector<double> Rows(const ExampleRun& run, const std::string& file) {
    std::vector<double> rows;
    const auto found = run.Written.find(file);
    if (found == run.Written.end()) {
        ADD_FAILURE() << file << " was not written";
        return rows;
    }
    std::string text = found->second;
    for (std::size_t end; (end = text.find("\r\n")) != std::string::npos;) {
        std::istringstream row(text.substr(0, end));
        double value = 0;
        if (!(row >> value)) ADD_FAILURE() << file << ": not a number: " << text.substr(0, end);
        rows.push_back(value);
        text.erase(0, end + 2);
    }
    EXPECT_EQ(text, "") << file << " ends without a line end";
    return rows;
}

// An air-filled coax, 0.9 mm in 3.0 mm, from 1 MHz to 10 GHz at two steps a
// decade. With 2000 conductor pixels the builder draws the centre conductor
// 23 to 25 pixels in radius and the shield's inside 77 to 83 from 10 MHz up
// (at 1 and 3 MHz the skin is deep and the conductors are drawn coarser).
TEST(WorkedExampleTest, CoaxSweepFollowsTheSkinEffect) {
    constexpr double d = 0.9e-3, D = 3.0e-3;
    constexpr std::size_t steps = 9;
    const ExampleRun run = RunWorkedExample("coax_sweep");
    ASSERT_EQ(run.Code, 0) << run.Out << run.Err;
    EXPECT_EQ(run.Err, "");
    ASSERT_EQ(run.Parsed.Lrs.size(), steps) << run.Out;
    const std::vector<double> inductances = Rows(run, "Coax sweep Inductances.txt");
    const std::vector<double> resistances = Rows(run, "Coax sweep Resistances.txt");
    ASSERT_EQ(inductances.size(), steps);
    ASSERT_EQ(resistances.size(), steps);

    const double lnTol = LogRatioTolerance(23, 77, D, d);  // 2.3 %
    // Rs to half a pixel on the centre conductor, plus the first curvature
    // term of a round wire, delta / (2 a), which the closed form leaves out.
    auto rsTol = [&](double hertz) { return HalfPixel(23) + SkinDepth(hertz, CopperRho) / d; };
    for (std::size_t i = 0; i < steps; ++i) {
        const double hertz = 1e6 * std::pow(10.0, static_cast<double>(i) / 2);
        // Each row is its step's solve, as the summary line printed it.
        EXPECT_NEAR(inductances[i], run.Parsed.Lrs[i].LuH, 0.0005) << "step " << i;
        EXPECT_NEAR(resistances[i], run.Parsed.Lrs[i].Rs, 0.000005) << "step " << i;
        // Above 10 MHz the skin is thinner than a twentieth of the centre
        // conductor's radius: L is the external inductance plus the skin's
        // own, which falls as 1 / sqrt(f).
        const double rs = CoaxRs(hertz, CopperRho, D, d);
        if (hertz >= 10e6) {
            const double l = (CoaxLExternal(D, d) + InternalInductance(rs, hertz)) * 1e6;
            EXPECT_NEAR(inductances[i], l, lnTol * l) << hertz << " Hz";
        }
        if (hertz >= 100e6) {
            EXPECT_NEAR(resistances[i], rs, rsTol(hertz) * rs) << hertz << " Hz";
        }
    }
    // Rs grows as sqrt(f) from 100 MHz to 10 GHz: the slope on log scales is
    // 1/2, to the two ends' tolerances over the two decades.
    const double slope = std::log(resistances[8] / resistances[4]) / std::log(100.0);
    EXPECT_NEAR(slope, 0.5, (rsTol(100e6) + rsTol(10e9)) / std::log(100.0));
}

}  // namespace
}  // namespace zelko::worked
