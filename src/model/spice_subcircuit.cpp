#include "model/spice_subcircuit.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <complex>
#include <cstddef>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

#include "model/ladder_fit.h"
#include "support/number_text.h"

namespace zelko {

namespace {

// A cascade of symmetric (Pi or T) sections of electrical length b has
// cos(phase) = 1 - b^2 / 2 per section, a phase of b + b^3 / 24: the
// cascade runs long by (b^2 / 24) of the line's electrical length. Eighty
// sections to the shortest wavelength make that 2.6e-4, under a tenth of a
// degree per wavelength and under half a degree over five wavelengths; the
// sections' own impedance is then within 0.1 % of the line's (off by
// b^2 / 8), a mismatch below -60 dB.
constexpr double SegmentsPerWavelength = 80;
// Even an electrically short line keeps a few sections, so that the
// distributed loss and the line's delay are still spread along it.
constexpr int MinimumSegments = 4;
// Beyond this a line is too long in wavelengths for a lumped model any
// simulator would run in reasonable time (each segment is tens of elements).
constexpr double MaximumSegments = 100000;

// The joined references. A 0 V source between them would make the circuit
// singular when both are grounded, and ngspice turns a 0 ohm resistor into
// 1 milliohm; a nanohm is no impedance beside any line's.
constexpr double ReturnJoinOhms = 1e-9;

// The least weight of a frequency in the fits, against 1 for the frequency
// where the line is electrically longest (see PropagationWeights). On a
// 0.1 m FR-4 line fitted from 1 MHz to 1 GHz it leaves the phase where it
// was without a floor and brings G's worst error from 2 % to 0.6 %.
constexpr double LeastWeight = 0.03;

// A pair's two diagonals (and its two mutual terms) may differ by this share
// of the diagonal, from the rounding of a solve; they are averaged.
constexpr double PairSymmetry = 1e-4;

// The per-metre constants of one line (the single line, or one mode of a
// pair), one value per frequency.
struct Line {
    std::string Label;  // "" for the single line, "even" or "odd"
    std::vector<double> R, L, G, C;
};

struct FittedLine {
    std::string Label;
    SeriesFit Series;
    ShuntFit Shunt;
    double ShortestWavelength = 0;  // m
};

double Omega(double hz) {
    return 2 * std::numbers::pi * hz;
}

// v as printf's %.<digits>g would write it in the C locale, whatever the
// process's locale: ngspice reads only a decimal point.
std::string GeneralText(double v, int digits) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, digits);
    return std::string(buffer, result.ptr);
}

// An element's value: ten digits keep the fitted curves to well under a
// millionth, far finer than the fit itself.
std::string ValueText(double v) {
    return GeneralText(v, 10);
}

// Lengths and frequencies in the comments.
std::string ShortText(double v) {
    return GeneralText(v, 6);
}

std::string PercentText(double relative) {
    return FixedText(relative * 100, 0, 3) + " %";
}

// One line of the netlist: the fields joined by spaces.
std::string NetLine(std::initializer_list<std::string> fields) {
    std::string line;
    for (const std::string& field : fields) {
        if (!line.empty()) line += ' ';
        line += field;
    }
    return line += '\n';
}

bool NameIsValid(const std::string& name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front()))) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// "" when the table's sizes and frequencies are usable.
std::string TableProblem(const LineTable& t) {
    if (t.Conductors != 1 && t.Conductors != 2) return "a line of 1 or 2 conductors is needed";
    if (t.Hz.empty()) return "the table has no frequencies";
    for (std::size_t f = 0; f < t.Hz.size(); ++f)
        if (!(t.Hz[f] > 0) || (f > 0 && !(t.Hz[f] > t.Hz[f - 1])))
            return "the frequencies must rise from above zero";
    const std::size_t size = t.Frequencies() * t.MatrixSize();
    if (t.R.size() != size || t.L.size() != size || t.G.size() != size || t.C.size() != size)
        return "the table's matrices do not match its frequencies";
    return "";
}

// One conductor's matrices are 1 x 1: the table's values are the line's.
Line SingleLine(const LineTable& t) {
    return {"", t.R, t.L, t.G, t.C};
}

bool Close(double a, double b, double scale) {
    return std::fabs(a - b) <= PairSymmetry * scale;
}

// The self and mutual term of a symmetric pair's matrix at frequency f;
// false when the matrix is not symmetric with equal diagonals.
bool PairTerms(const LineTable& t, const std::vector<double>& m, std::size_t f, double& self,
               double& mutual) {
    const double d1 = m[t.Index(f, 0, 0)], d2 = m[t.Index(f, 1, 1)];
    const double m1 = m[t.Index(f, 0, 1)], m2 = m[t.Index(f, 1, 0)];
    const double scale = std::max(std::fabs(d1), std::fabs(d2));
    if (!Close(d1, d2, scale) || !Close(m1, m2, scale)) return false;
    self = (d1 + d2) / 2;
    mutual = (m1 + m2) / 2;
    return true;
}

// The even and odd modes: (1, 1) / sqrt 2 and (1, -1) / sqrt 2 make every
// matrix of a symmetric pair diagonal, with self + mutual and self - mutual
// on the diagonal. Empty when the pair is not symmetric.
std::vector<Line> PairModes(const LineTable& t) {
    Line even{"even", {}, {}, {}, {}}, odd{"odd", {}, {}, {}, {}};
    const std::vector<double>* tables[] = {&t.R, &t.L, &t.G, &t.C};
    std::vector<double>* evens[] = {&even.R, &even.L, &even.G, &even.C};
    std::vector<double>* odds[] = {&odd.R, &odd.L, &odd.G, &odd.C};
    for (std::size_t f = 0; f < t.Frequencies(); ++f) {
        for (int k = 0; k < 4; ++k) {
            double self = 0, mutual = 0;
            if (!PairTerms(t, *tables[k], f, self, mutual)) return {};
            evens[k]->push_back(self + mutual);
            odds[k]->push_back(self - mutual);
        }
    }
    return {even, odd};
}

// |gamma| = |sqrt((R + jwL)(G + jwC))|, per metre, at each frequency.
std::vector<double> GammaMagnitudes(const std::vector<double>& hz, const Line& line) {
    std::vector<double> gamma(hz.size());
    for (std::size_t f = 0; f < hz.size(); ++f) {
        const double w = Omega(hz[f]);
        const std::complex<double> z(line.R[f], w * line.L[f]), y(line.G[f], w * line.C[f]);
        gamma[f] = std::sqrt(std::abs(z) * std::abs(y));
    }
    return gamma;
}

// |gamma| at each frequency over its largest, but not below LeastWeight.
// A line's transmission is exp(-gamma length), so a relative error e in its
// Z or Y moves that exponent by about |gamma| length e / 2: errors count in
// proportion to |gamma|. Where no causal network meets the table (C constant
// under a loss tangent constant over decades) this puts the unavoidable
// error where the line is electrically short, and keeps the phase right at
// the top of the band, where the line is longest in wavelengths. The floor
// keeps the bottom of a wide band from counting for nothing: its R is the
// DC resistance that sets a long line's settled level.
std::vector<double> PropagationWeights(const std::vector<double>& gamma) {
    const double largest = *std::max_element(gamma.begin(), gamma.end());
    if (!(largest > 0) || !std::isfinite(largest))
        return std::vector<double>(gamma.size(), 1.0);  // a table the fits refuse
    std::vector<double> weights(gamma.size());
    for (std::size_t f = 0; f < gamma.size(); ++f)
        weights[f] = std::max(gamma[f] / largest, LeastWeight);
    return weights;
}

// 2 pi / |gamma| where |gamma| is largest (the top of the band, for any line
// but one ruled by its losses): the wavelength the segments must be short
// against, losses included.
double ShortestWavelength(const std::vector<double>& gamma) {
    return 2 * std::numbers::pi / *std::max_element(gamma.begin(), gamma.end());
}

bool FitLine(const std::vector<double>& hz, const Line& line, FittedLine& fitted) {
    const std::vector<double> gamma = GammaMagnitudes(hz, line);
    const std::vector<double> weights = PropagationWeights(gamma);
    fitted.Label = line.Label;
    fitted.Series = FitSeriesLadder(hz, line.R, line.L, weights);
    fitted.Shunt = FitShuntNetwork(hz, line.C, line.G, weights);
    fitted.ShortestWavelength = ShortestWavelength(gamma);
    const SeriesLadder& s = fitted.Series.Ladder;
    return fitted.Series.Fitted && fitted.Shunt.Fitted && (s.L0 > 0 || !s.Branches.empty()) &&
           std::isfinite(fitted.ShortestWavelength);
}

double WorstOf(const FittedLine& line) {
    return std::max({line.Series.WorstR, line.Series.WorstL, line.Shunt.WorstC, line.Shunt.WorstG});
}

double ShortestOf(const std::vector<FittedLine>& lines) {
    double shortest = lines.front().ShortestWavelength;
    for (const FittedLine& line : lines) shortest = std::min(shortest, line.ShortestWavelength);
    return shortest;
}

// The segments the line needs; 0 when it needs more than MaximumSegments.
int SegmentCount(double length, const std::vector<FittedLine>& lines) {
    const double wanted = std::ceil(SegmentsPerWavelength * length / ShortestOf(lines));
    if (!(wanted <= MaximumSegments)) return 0;
    return static_cast<int>(std::max<double>(MinimumSegments, wanted));
}

// The subcircuits' names: NAME_series or NAME_even_series.
std::string InnerName(const std::string& name, const std::string& label, const char* kind) {
    return name + "_" + (label.empty() ? "" : label + "_") + kind;
}

// One segment's series ladder, `dz` metres of it, from a to b: R0, L0 and
// the R || L branches in series, those present each from the last node to
// the next (a, s1, s2, ..., b).
std::string SeriesSubcircuit(const std::string& subcircuitName, const SeriesLadder& ladder,
                             double dz) {
    const int count = (ladder.R0 > 0 ? 1 : 0) + (ladder.L0 > 0 ? 1 : 0) +
                      static_cast<int>(ladder.Branches.size());
    auto node = [count](int i) -> std::string {
        if (i == 0) return "a";
        if (i == count) return "b";
        std::string inner = "s";  // appended, not "s" + ...: GCC 12 warns falsely on that
        return inner += IntText(i);
    };
    std::string text = NetLine({".subckt", subcircuitName, "a", "b"});
    int at = 0;
    // The two nodes of the next element along the chain, which moves past it.
    auto next = [&]() {
        ++at;
        return std::pair{node(at - 1), node(at)};
    };
    if (ladder.R0 > 0) {
        const auto [from, to] = next();
        text += NetLine({"R0", from, to, ValueText(ladder.R0 * dz)});
    }
    if (ladder.L0 > 0) {
        const auto [from, to] = next();
        text += NetLine({"L0", from, to, ValueText(ladder.L0 * dz)});
    }
    for (std::size_t k = 0; k < ladder.Branches.size(); ++k) {
        const std::string n = IntText(static_cast<long long>(k + 1));
        const auto [from, to] = next();
        text += NetLine({"R" + n, from, to, ValueText(ladder.Branches[k].R * dz)});
        text += NetLine({"L" + n, from, to, ValueText(ladder.Branches[k].L * dz)});
    }
    return text + NetLine({".ends", subcircuitName});
}

// The shunt network of `dz` metres of line, from a to ref.
std::string ShuntSubcircuit(const std::string& subcircuitName, const ShuntNetwork& network,
                            double dz) {
    std::string text = NetLine({".subckt", subcircuitName, "a", "ref"});
    if (network.CInf > 0) text += NetLine({"C0", "a", "ref", ValueText(network.CInf * dz)});
    if (network.G0 > 0) text += NetLine({"R0", "a", "ref", ValueText(1 / (network.G0 * dz))});
    for (std::size_t k = 0; k < network.Branches.size(); ++k) {
        const std::string n = IntText(static_cast<long long>(k + 1));
        const ShuntBranch& b = network.Branches[k];
        text += NetLine({"R" + n, "a", "c" + n, ValueText(b.R / dz)});
        text += NetLine({"C" + n, "c" + n, "ref", ValueText(b.C * dz)});
    }
    return text + NetLine({".ends", subcircuitName});
}

// A line's three inner subcircuits: the series ladder of a segment, the shunt between
// two segments (a whole segment's), and the shunt at either end (half).
std::string InnerSubcircuits(const std::string& name, const FittedLine& line, double dz) {
    return SeriesSubcircuit(InnerName(name, line.Label, "series"), line.Series.Ladder, dz) +
           ShuntSubcircuit(InnerName(name, line.Label, "shunt"), line.Shunt.Network, dz) +
           ShuntSubcircuit(InnerName(name, line.Label, "end"), line.Shunt.Network, dz / 2);
}

// The cascade from node `first` to node `last`, its shunts to `ref`:
// half shunt, then series and whole shunt by turns, and a half shunt at the
// far end, so that every segment is a symmetric Pi. Inner nodes and
// instances are named with `tag`.
std::string Cascade(const std::string& name, const FittedLine& line, int segments,
                    const std::string& tag, const std::string& first, const std::string& last,
                    const std::string& ref) {
    const std::string series = InnerName(name, line.Label, "series");
    const std::string shunt = InnerName(name, line.Label, "shunt");
    const std::string end = InnerName(name, line.Label, "end");
    auto node = [&](int i) { return i == 0 ? first : i == segments ? last : tag + IntText(i); };
    auto instance = [&](const char* kind, int i) { return "X" + tag + kind + IntText(i); };
    std::string text = NetLine({instance("h", 0), first, ref, end});
    for (int i = 1; i <= segments; ++i) {
        text += NetLine({instance("s", i), node(i - 1), node(i), series});
        if (i < segments) text += NetLine({instance("p", i), node(i), ref, shunt});
    }
    return text + NetLine({instance("h", segments), last, ref, end});
}

// An ideal converter between a pair's conductors (t1, t2 against tref) and
// its modes (me, mo against mref): each conductor's voltage is
// (v_even +- v_odd) / sqrt 2, made by two voltage-controlled sources in
// series, and each mode takes (i1 +- i2) / sqrt 2 of the conductors'
// currents, sensed by 0 V sources, through current-controlled sources. The
// conversion is orthonormal, so it keeps power: the converters add nothing
// and lose nothing. Linear sources are used, not POLY, which ngspice would
// turn into code-model devices that also change the transient's tolerances.
std::string Converter(const std::string& end, const std::string& t1, const std::string& t2,
                      const std::string& tref, const std::string& me, const std::string& mo,
                      const std::string& mref) {
    const std::string k = ValueText(1 / std::numbers::sqrt2);
    const std::string minusK = ValueText(-1 / std::numbers::sqrt2);
    const std::string v1 = "V" + end + "1", v2 = "V" + end + "2";
    const std::string x1 = end + "x1", x2 = end + "x2", y1 = end + "y1", y2 = end + "y2";
    std::string text = NetLine({v1, t1, x1, "0"}) + NetLine({v2, t2, x2, "0"});
    // Each conductor's voltage: its even share, then its odd share, in series.
    text += NetLine({"E" + end + "1e", x1, y1, me, mref, k});
    text += NetLine({"E" + end + "1o", y1, tref, mo, mref, k});
    text += NetLine({"E" + end + "2e", x2, y2, me, mref, k});
    text += NetLine({"E" + end + "2o", y2, tref, mo, mref, minusK});
    // Each mode's current, driven from mref into the mode's node.
    text += NetLine({"F" + end + "e1", mref, me, v1, k});
    text += NetLine({"F" + end + "e2", mref, me, v2, k});
    text += NetLine({"F" + end + "o1", mref, mo, v1, k});
    text += NetLine({"F" + end + "o2", mref, mo, v2, minusK});
    return text;
}

std::string FitErrorLine(const FittedLine& line) {
    return "* " + (line.Label.empty() ? std::string() : line.Label + " mode ") +
           "worst fit error: R " + PercentText(line.Series.WorstR) + ", L " +
           PercentText(line.Series.WorstL) + ", C " + PercentText(line.Shunt.WorstC) + ", G " +
           PercentText(line.Shunt.WorstG) + "\n";
}

std::string Header(const LineTable& t, const SpiceOptions& options,
                   const std::vector<FittedLine>& lines, int segments) {
    std::string text = "* " + options.Name + ": " + ShortText(options.Length) + " m of line, " +
                       (t.Conductors == 2 ? "a symmetric pair" : "one conductor") +
                       " over its return\n";
    text += "* fitted to the per-metre R, L, G, C at " +
            IntText(static_cast<long long>(t.Frequencies())) + " frequencies from " +
            ShortText(t.Hz.front()) + " Hz to " + ShortText(t.Hz.back()) + " Hz\n";
    text += "* " + IntText(segments) + " Pi segments of " + ShortText(options.Length / segments) +
            " m; shortest wavelength " + ShortText(ShortestOf(lines)) + " m\n";
    for (const FittedLine& line : lines) text += FitErrorLine(line);
    return text;
}

std::string SingleBody(const SpiceOptions& options, const FittedLine& line, int segments) {
    const double dz = options.Length / segments;
    return NetLine({".subckt", options.Name, "in", "inref", "out", "outref"}) +
           InnerSubcircuits(options.Name, line, dz) +
           Cascade(options.Name, line, segments, "n", "in", "out", "inref") +
           NetLine({"Rreturn", "inref", "outref", ValueText(ReturnJoinOhms)}) +
           NetLine({".ends", options.Name});
}

std::string PairBody(const SpiceOptions& options, const std::vector<FittedLine>& modes,
                     int segments) {
    const double dz = options.Length / segments;
    // The modes' far nodes; appended, as "e" + ... draws a false warning from GCC 12.
    std::string evenEnd = "e", oddEnd = "o";
    evenEnd += IntText(segments);
    oddEnd += IntText(segments);
    std::string text =
        NetLine({".subckt", options.Name, "in1", "in2", "inref", "out1", "out2", "outref"});
    for (const FittedLine& mode : modes) text += InnerSubcircuits(options.Name, mode, dz);
    text += Converter("n", "in1", "in2", "inref", "e0", "o0", "inref");
    text += Cascade(options.Name, modes[0], segments, "e", "e0", evenEnd, "inref");
    text += Cascade(options.Name, modes[1], segments, "o", "o0", oddEnd, "inref");
    text += Converter("f", "out1", "out2", "outref", evenEnd, oddEnd, "inref");
    return text + NetLine({"Rreturn", "inref", "outref", ValueText(ReturnJoinOhms)}) +
           NetLine({".ends", options.Name});
}

SpiceModel Refusal(const std::string& why) {
    SpiceModel model;
    model.Error = why;
    return model;
}

}  // namespace

SpiceModel SpiceSubcircuitOf(const LineTable& table, const SpiceOptions& options) {
    if (!NameIsValid(options.Name))
        return Refusal("the name must be letters, digits and _, a letter first");
    if (!(options.Length > 0) || !std::isfinite(options.Length))
        return Refusal("the length must be above zero");
    if (const std::string problem = TableProblem(table); !problem.empty()) return Refusal(problem);
    const std::vector<Line> lines =
        table.Conductors == 1 ? std::vector<Line>{SingleLine(table)} : PairModes(table);
    if (lines.empty()) return Refusal("the pair's matrices are not symmetric with equal diagonals");
    std::vector<FittedLine> fitted(lines.size());
    for (std::size_t m = 0; m < lines.size(); ++m)
        if (!FitLine(table.Hz, lines[m], fitted[m]))
            return Refusal(
                "no passive network fits the line's constants (L and C must be above "
                "zero, R and G not below it)");
    SpiceModel model;
    model.Segments = SegmentCount(options.Length, fitted);
    if (model.Segments == 0)
        return Refusal("the line is too many wavelengths long for a model of lumped segments");
    for (const FittedLine& line : fitted)
        model.WorstFitError = std::max(model.WorstFitError, WorstOf(line));
    model.Text = Header(table, options, fitted, model.Segments) +
                 (table.Conductors == 1 ? SingleBody(options, fitted[0], model.Segments)
                                        : PairBody(options, fitted, model.Segments));
    return model;
}

}  // namespace zelko
