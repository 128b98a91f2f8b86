/*
 * Formats one solve record as the indented text block the batch face prints. AnswerBlock calls the
 * section writers in a fixed order (heading, impedance, pair modes, per-metre constants, pair
 * matrices, loss, then how the solve ended), and each writer appends to the same string through
 * Line, printing only the figures that are present.
 */
#include "results/answer_block.h"

#include <vector>

#include "support/data_text.h"

namespace zelko {

namespace {

constexpr int Digits = 5;

std::string Value(double x) {
    return SignificantText(x, Digits);
}

// Each line is two spaces, the name padded to eight characters, then "= " and the text: "Zo" with
// "50 ohm" gives "  Zo      = 50 ohm"; resize would cut a longer name to eight.
void Line(std::string& out, const char* name, const std::string& text) {
    std::string label = name;
    label.resize(8, ' ');
    out += "  " + label + "= " + text + "\n";
}

// The script position appears only when ScriptLine is above zero, naming the sweep when there is
// one and the command otherwise; the frequency is printed in MHz, so 1e9 Hz shows as 1000.
std::string Heading(const SolveRecord& r) {
    std::string where;
    if (r.ScriptLine > 0) {
        where =
            "line " + std::to_string(r.ScriptLine) + ": " + (r.Sweep.empty() ? r.Command : r.Sweep);
        if (r.SweepStep > 0) where += ", step " + std::to_string(r.SweepStep);
        if (r.SweepValue) where += ", " + Value(*r.SweepValue) + " " + r.SweepUnit;
    }
    std::string text = "Answer";
    if (!where.empty()) text += " (" + where + ")";
    return text + " at " + Value(r.FrequencyHz / 1e6) + " MHz:\n";
}

void ImpedanceLines(std::string& out, const SolveRecord& r) {
    const LineAnswer& a = r.Answer;
    if (a.Zo) {
        std::string text = Value(*a.Zo) + " ohm";
        // A one-sided impedance names the assumed dielectric vf, one from C and C_air says it is
        // lossless, and otherwise a lossless value from C_air, when known, is printed beside as a
        // cross-check.
        if (a.Basis == ZoBasis::LAndDielectricVf || a.Basis == ZoBasis::CAndDielectricVf)
            text += "  (from " + std::string(ZoBasisText(a.Basis)) + " = " +
                    Value(r.Halves.DielectricVF) + ", assumed)";
        else if (a.Basis == ZoBasis::CAndCAir)
            text += "  (from C and C_air, lossless)";
        else if (a.ZoLossless)
            text += "  (lossless, from C and C_air: " + Value(*a.ZoLossless) + ")";
        Line(out, "Zo", text);
    }
    if (a.Vf) Line(out, "vf", Value(*a.Vf));
    if (a.EpsEff) Line(out, "eps_eff", Value(*a.EpsEff));
}

// The modes of a pair: the two impedances a designer asks for first, then
// each mode's own with its wave speed and loss.
void ModeLines(std::string& out, const ModalAnswer& m) {
    if (m.Zdiff) Line(out, "Zdiff", Value(*m.Zdiff) + " ohm");
    if (m.Zcomm) Line(out, "Zcomm", Value(*m.Zcomm) + " ohm");
    // Each mode's note carries its eps_eff and one loss figure: the total when known, else
    // whichever single part was computed.
    auto mode = [&](const char* name, const std::optional<double>& z, const LineAnswer& a) {
        if (!z) return;
        std::string text = Value(*z) + " ohm";
        std::vector<std::string> more;
        if (a.EpsEff) more.push_back("eps_eff " + Value(*a.EpsEff));
        if (a.AlphaTotal)
            more.push_back("loss " + Value(*a.AlphaTotal) + " dB/m");
        else if (a.AlphaConductor)
            more.push_back("conductor loss " + Value(*a.AlphaConductor) + " dB/m");
        else if (a.AlphaDielectric)
            more.push_back("dielectric loss " + Value(*a.AlphaDielectric) + " dB/m");
        for (std::size_t i = 0; i < more.size(); ++i) text += (i == 0 ? "  (" : ", ") + more[i];
        if (!more.empty()) text += ")";
        Line(out, name, text);
    };
    mode("Zodd", m.Zodd, m.Odd);
    mode("Zeven", m.Zeven, m.Even);
}

// Per conductor of the pair: self and mutual terms.
void MatrixLines(std::string& out, const ModalAnswer& m) {
    // The scale turns SI values into the printed units: 2e-7 H/m times 1e6 shows 0.2 uH/m, and C
    // times 1e12 gives pF/m.
    auto pair = [&](const char* self, const char* mutual, const std::optional<PairMatrix>& x,
                    double scale, const char* unit) {
        if (!x) return;
        Line(out, self, Value(x->Self * scale) + unit);
        Line(out, mutual, Value(x->Mutual * scale) + unit);
    };
    pair("L11", "L12", m.L, 1e6, " uH/m");
    pair("C11", "C12", m.C, 1e12, " pF/m");
    pair("R11", "R12", m.R, 1, " ohm/m");
    pair("G11", "G12", m.G, 1, " S/m");
}

void ConstantLines(std::string& out, const LineHalves& h) {
    if (h.L) Line(out, "L", Value(*h.L * 1e6) + " uH/m");
    if (h.C) Line(out, "C", Value(*h.C * 1e12) + " pF/m");
    // C_air is printed only beside a known C, and only when it differs from it.
    if (h.CAir && h.C && *h.CAir != *h.C) Line(out, "C_air", Value(*h.CAir * 1e12) + " pF/m");
    if (h.Rs) Line(out, "R", Value(*h.Rs) + " ohm/m");
    if (h.Gp) Line(out, "G", Value(*h.Gp) + " S/m");
}

void LossLine(std::string& out, const LineAnswer& a) {
    // AnswerOf sets AlphaTotal only when both parts are known, so both may be read here.
    if (a.AlphaTotal) {
        Line(out, "loss",
             Value(*a.AlphaTotal) + " dB/m  (conductor " + Value(*a.AlphaConductor) +
                 ", dielectric " + Value(*a.AlphaDielectric) + ")");
    } else if (a.AlphaConductor) {
        Line(out, "loss", Value(*a.AlphaConductor) + " dB/m  (conductor only)");
    } else if (a.AlphaDielectric) {
        Line(out, "loss", Value(*a.AlphaDielectric) + " dB/m  (dielectric only)");
    }
}

}  // namespace

std::string AnswerBlock(const SolveRecord& r) {
    std::string out = Heading(r);
    ImpedanceLines(out, r);
    if (r.Modes) ModeLines(out, *r.Modes);
    ConstantLines(out, r.Halves);
    if (r.Modes) MatrixLines(out, *r.Modes);
    LossLine(out, r.Answer);
    // A solve that did not end as solved gets a last line with its ending and any message; the
    // final "\n" leaves the empty line that closes the block.
    if (r.Ending != SolveEnding::Solved) {
        std::string text = SolveEndingText(r.Ending);
        if (!r.Message.empty()) text += ": " + r.Message;
        Line(out, "ended", text);
    }
    return out + "\n";
}

}  // namespace zelko
