#include "results/answer_block.h"

#include "support/data_text.h"

namespace zelko {

namespace {

constexpr int Digits = 5;

std::string Value(double x) {
    return SignificantText(x, Digits);
}

void Line(std::string& out, const char* name, const std::string& text) {
    std::string label = name;
    label.resize(8, ' ');
    out += "  " + label + "= " + text + "\n";
}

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

void ConstantLines(std::string& out, const LineHalves& h) {
    if (h.L) Line(out, "L", Value(*h.L * 1e6) + " uH/m");
    if (h.C) Line(out, "C", Value(*h.C * 1e12) + " pF/m");
    if (h.CAir && h.C && *h.CAir != *h.C) Line(out, "C_air", Value(*h.CAir * 1e12) + " pF/m");
    if (h.Rs) Line(out, "R", Value(*h.Rs) + " ohm/m");
    if (h.Gp) Line(out, "G", Value(*h.Gp) + " S/m");
}

void LossLine(std::string& out, const LineAnswer& a) {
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
    ConstantLines(out, r.Halves);
    LossLine(out, r.Answer);
    if (r.Ending != SolveEnding::Solved) {
        std::string text = SolveEndingText(r.Ending);
        if (!r.Message.empty()) text += ": " + r.Message;
        Line(out, "ended", text);
    }
    return out + "\n";
}

}  // namespace zelko
