#include "results/record_format.h"

#include <array>
#include <cstdint>
#include <optional>

#include "support/data_text.h"

namespace zelko {

namespace {

// One value of a record as both forms write it.
struct Cell {
    enum class Kind { Null, Number, Integer, Text, List };
    Kind What = Kind::Null;
    double Number = 0;
    long long Integer = 0;
    std::string Text;
    std::vector<double> List;
};

Cell Null() {
    return {};
}
Cell Number(const std::optional<double>& x) {
    if (!x) return Null();
    Cell c;
    c.What = Cell::Kind::Number;
    c.Number = *x;
    return c;
}
Cell Integer(long long n) {
    Cell c;
    c.What = Cell::Kind::Integer;
    c.Integer = n;
    return c;
}
template <class T>
Cell Integer(const std::optional<T>& n) {
    return n ? Integer(static_cast<long long>(*n)) : Null();
}
// An empty text is no value.
Cell Text(const std::string& text) {
    if (text.empty()) return Null();
    Cell c;
    c.What = Cell::Kind::Text;
    c.Text = text;
    return c;
}
Cell List(const std::optional<std::vector<double>>& list) {
    if (!list) return Null();
    Cell c;
    c.What = Cell::Kind::List;
    c.List = *list;
    return c;
}

// The modal figures of a record that has them.
using Optional = std::optional<double>;
Cell Modal(const SolveRecord& r, Optional ModalAnswer::*figure) {
    return r.Modes ? Number((*r.Modes).*figure) : Null();
}
Cell Mode(const SolveRecord& r, LineAnswer ModalAnswer::*mode, Optional LineAnswer::*figure) {
    return r.Modes ? Number((*r.Modes).*mode.*figure) : Null();
}
Cell Element(const SolveRecord& r, std::optional<PairMatrix> ModalAnswer::*matrix,
             double PairMatrix::*element) {
    if (!r.Modes || !((*r.Modes).*matrix)) return Null();
    return Number(*((*r.Modes).*matrix).*element);
}

struct Field {
    const char* Name;
    Cell (*Get)(const SolveRecord&);
};

using R = const SolveRecord&;
const std::array<Field, 52> Fields{{
    {"name", [](R r) { return Text(r.Name); }},
    {"map_kind", [](R r) { return Text(MapKindText(r.MapKind)); }},
    {"map_title", [](R r) { return Text(r.MapTitle); }},
    {"script_line", [](R r) { return r.ScriptLine > 0 ? Integer(r.ScriptLine) : Null(); }},
    {"command", [](R r) { return Text(r.Command); }},
    {"sweep", [](R r) { return Text(r.Sweep); }},
    {"sweep_step", [](R r) { return r.SweepStep > 0 ? Integer(r.SweepStep) : Null(); }},
    {"sweep_value", [](R r) { return Number(r.SweepValue); }},
    {"sweep_unit", [](R r) { return Text(r.SweepUnit); }},
    {"freq_Hz", [](R r) { return Number(r.FrequencyHz); }},
    {"pixel_width_m", [](R r) { return Number(r.PixelWidth); }},
    {"conductor_pixels", [](R r) { return Integer(r.ConductorPixels); }},
    {"L_H_per_m", [](R r) { return Number(r.Halves.L); }},
    {"Rs_ohm_per_m", [](R r) { return Number(r.Halves.Rs); }},
    {"C_F_per_m", [](R r) { return Number(r.Halves.C); }},
    {"Gp_S_per_m", [](R r) { return Number(r.Halves.Gp); }},
    {"Zo_ohm", [](R r) { return Number(r.Answer.Zo); }},
    {"Zo_from", [](R r) { return Text(ZoBasisText(r.Answer.Basis)); }},
    {"vf", [](R r) { return Number(r.Answer.Vf); }},
    {"eps_eff", [](R r) { return Number(r.Answer.EpsEff); }},
    {"dielectric_vf", [](R r) { return Number(r.Halves.DielectricVF); }},
    {"alpha_c_dB_per_m", [](R r) { return Number(r.Answer.AlphaConductor); }},
    {"alpha_d_dB_per_m", [](R r) { return Number(r.Answer.AlphaDielectric); }},
    {"alpha_dB_per_m", [](R r) { return Number(r.Answer.AlphaTotal); }},
    {"ground_return_share", [](R r) { return Number(r.GroundReturn); }},
    {"float_V", [](R r) { return List(r.FloatVolts); }},
    {"lrs_time_s", [](R r) { return Integer(r.LrsSeconds); }},
    {"cgp_time_s", [](R r) { return Integer(r.CgpSeconds); }},
    {"cgp_cycles", [](R r) { return Integer(r.CgpCycles); }},
    {"ended", [](R r) { return Text(SolveEndingText(r.Ending)); }},
    {"message", [](R r) { return Text(r.Message); }},
    // Added later: readers that take the columns by position find the older
    // ones where they were.
    {"C_air_F_per_m", [](R r) { return Number(r.Halves.CAir); }},
    {"Zo_lossless_ohm", [](R r) { return Number(r.Answer.ZoLossless); }},
    {"far_return_share", [](R r) { return Number(r.FarReturnShare); }},
    // A pair's modes and its per-conductor matrices.
    {"Zdiff_ohm", [](R r) { return Modal(r, &ModalAnswer::Zdiff); }},
    {"Zcomm_ohm", [](R r) { return Modal(r, &ModalAnswer::Zcomm); }},
    {"Zodd_ohm", [](R r) { return Modal(r, &ModalAnswer::Zodd); }},
    {"Zeven_ohm", [](R r) { return Modal(r, &ModalAnswer::Zeven); }},
    {"eps_eff_odd", [](R r) { return Mode(r, &ModalAnswer::Odd, &LineAnswer::EpsEff); }},
    {"eps_eff_even", [](R r) { return Mode(r, &ModalAnswer::Even, &LineAnswer::EpsEff); }},
    {"alpha_odd_dB_per_m", [](R r) { return Mode(r, &ModalAnswer::Odd, &LineAnswer::AlphaTotal); }},
    {"alpha_even_dB_per_m",
     [](R r) { return Mode(r, &ModalAnswer::Even, &LineAnswer::AlphaTotal); }},
    {"C11_F_per_m", [](R r) { return Element(r, &ModalAnswer::C, &PairMatrix::Self); }},
    {"C12_F_per_m", [](R r) { return Element(r, &ModalAnswer::C, &PairMatrix::Mutual); }},
    {"L11_H_per_m", [](R r) { return Element(r, &ModalAnswer::L, &PairMatrix::Self); }},
    {"L12_H_per_m", [](R r) { return Element(r, &ModalAnswer::L, &PairMatrix::Mutual); }},
    {"R11_ohm_per_m", [](R r) { return Element(r, &ModalAnswer::R, &PairMatrix::Self); }},
    {"R12_ohm_per_m", [](R r) { return Element(r, &ModalAnswer::R, &PairMatrix::Mutual); }},
    {"G11_S_per_m", [](R r) { return Element(r, &ModalAnswer::G, &PairMatrix::Self); }},
    {"G12_S_per_m", [](R r) { return Element(r, &ModalAnswer::G, &PairMatrix::Mutual); }},
    {"fit_keyword", [](R r) { return Text(r.FitKeyword); }},
    {"fit_value", [](R r) { return Number(r.FitValue); }},
}};

// A number neither form can carry (an infinity, NaN) is written as no value.
std::string NumberOrEmpty(double x) {
    return RoundTripText(x);
}

// What a lead byte asks of the bytes after it: how many make the sequence,
// and the range of the first of them (the others lie in 0x80..0xBF). The
// narrower ranges keep out overlong forms, surrogate halves and code points
// beyond U+10FFFF. A length of 0: the byte leads no sequence.
struct Lead {
    std::size_t Length;
    unsigned char Low, High;
};

Lead LeadOf(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF};
    if (b == 0xED) return {3, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
    if (b == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// The length of the UTF-8 sequence at `at`, and whether it is whole and
// well formed. A broken one is as long as its longest start that could
// still have been right (at least one byte), so that one U+FFFD stands for
// it, as a UTF-8 decoder that replaces errors reads it: a Latin-1 "é" is one,
// an overlong form or a surrogate half one per byte.
std::size_t SequenceAt(const std::string& text, std::size_t at, bool& whole) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    whole = byte(at) < 0x80;
    if (whole) return 1;
    Lead lead = LeadOf(byte(at));
    if (lead.Length == 0) return 1;
    for (std::size_t n = 1; n < lead.Length; ++n) {
        if (at + n >= text.size() || byte(at + n) < lead.Low || byte(at + n) > lead.High) return n;
        lead.Low = 0x80;
        lead.High = 0xBF;
    }
    whole = true;
    return lead.Length;
}

constexpr const char* ReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// The text as UTF-8, each broken sequence replaced by U+FFFD: a CSV file has
// no escapes, and a reader that decodes UTF-8 refuses the raw bytes.
std::string Utf8Text(const std::string& text) {
    std::string out;
    bool whole = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = SequenceAt(text, at, whole);
        out += whole ? text.substr(at, n) : ReplacementCharacter;
        at += n;
    }
    return out;
}

std::string CsvQuoted(const std::string& raw) {
    const std::string text = Utf8Text(raw);
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char ch : text) {
        if (ch == '"') quoted += '"';
        quoted += ch;
    }
    return quoted + '"';
}

std::string CsvCell(const Cell& c) {
    switch (c.What) {
        case Cell::Kind::Null: return "";
        case Cell::Kind::Number: return NumberOrEmpty(c.Number);
        case Cell::Kind::Integer: return std::to_string(c.Integer);
        case Cell::Kind::Text: return CsvQuoted(c.Text);
        case Cell::Kind::List: {
            // One cell holds the list, its values separated by semicolons.
            std::string text;
            for (std::size_t i = 0; i < c.List.size(); ++i) {
                if (i > 0) text += ';';
                text += NumberOrEmpty(c.List[i]);
            }
            return text;
        }
    }
    return "";
}

// One character of a JSON string: quote, backslash and the control
// characters escaped, the rest as it is.
void AppendJsonCharacter(char ch, std::string& out) {
    static constexpr char Hex[] = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
        out += '\\';
        out += ch;
    } else if (byte < 0x20) {
        out += "\\u00";
        out += Hex[byte >> 4];
        out += Hex[byte & 0xF];
    } else {
        out += ch;
    }
}

// A JSON string is UTF-8 or no JSON at all: a broken sequence is written
// as the escape of U+FFFD.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    bool whole = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = SequenceAt(text, at, whole);
        if (!whole)
            out += "\\ufffd";
        else if (n == 1)
            AppendJsonCharacter(text[at], out);
        else
            out.append(text, at, n);
        at += n;
    }
    return out + '"';
}

std::string JsonNumber(double x) {
    const std::string text = NumberOrEmpty(x);
    return text.empty() ? "null" : text;
}

std::string JsonValue(const Cell& c) {
    switch (c.What) {
        case Cell::Kind::Null: return "null";
        case Cell::Kind::Number: return JsonNumber(c.Number);
        case Cell::Kind::Integer: return std::to_string(c.Integer);
        case Cell::Kind::Text: return JsonString(c.Text);
        case Cell::Kind::List: {
            std::string text = "[";
            for (std::size_t i = 0; i < c.List.size(); ++i)
                text += (i > 0 ? ", " : "") + JsonNumber(c.List[i]);
            return text + "]";
        }
    }
    return "null";
}

}  // namespace

std::string CsvHeader() {
    std::string line;
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        if (i > 0) line += ',';
        line += Fields[i].Name;
    }
    return line + "\n";
}

std::string CsvRow(const SolveRecord& record) {
    std::string line;
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        if (i > 0) line += ',';
        line += CsvCell(Fields[i].Get(record));
    }
    return line + "\n";
}

std::string JsonLine(const SolveRecord& record) {
    std::string line = "{";
    for (std::size_t i = 0; i < Fields.size(); ++i)
        line += (i > 0 ? ", " : "") + JsonString(Fields[i].Name) + ": " +
                JsonValue(Fields[i].Get(record));
    return line + "}\n";
}

}  // namespace zelko
