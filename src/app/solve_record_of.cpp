#include "app/solve_record_of.h"

#include "app/solved_frequency.h"
#include "core/constants.h"
#include "core/panel_values.h"
#include "support/data_text.h"
#include "support/decimal_shift.h"
#include "support/token_reader.h"
#include "support/value_parse.h"

namespace zelko {

namespace {

SolveEnding EndingOf(const SolveTally& t) {
    const bool missing = (t.AskedLrs && !t.LrsSolved) || (t.AskedCgp && !t.CgpProduced);
    if (missing) return SolveEnding::Failed;
    if (t.CgpProduced && !t.CgpConverged) return SolveEnding::Stopped;
    return SolveEnding::Solved;
}

// The halves of one drive, as far as the command solved them.
LineHalves HalvesOf(const ResultRecord::Drive& d, double dielectricVf, bool lrs, bool cgp) {
    LineHalves h;
    if (lrs) {
        h.L = d.L;
        h.Rs = d.Rs;
    }
    if (cgp) {
        h.C = d.C;
        h.Gp = d.Gp;
        if (d.CAir > 0) h.CAir = d.CAir;
    }
    h.DielectricVF = dielectricVf;
    return h;
}

// The map as drawn; for a pair, the odd drive.
LineHalves HalvesOf(const ResultRecord& r, const SolveTally& t) {
    const ResultRecord::Drive drawn{r.InductanceL, r.ResistanceRs, r.CValue, r.CAirValue, r.GValue};
    return HalvesOf(drawn, r.DielectricVF, t.LrsSolved, t.CgpProduced);
}

// A pair's even drive: zero figures were not solved.
LineHalves EvenHalvesOf(const ResultRecord& r, const SolveTally& t) {
    const ResultRecord::Drive& d = r.EvenDrive;
    return HalvesOf(d, r.DielectricVF, t.LrsSolved && d.L > 0, t.CgpProduced && d.C > 0);
}

// The potentials of the floating conductors, in palette order.
std::vector<double> FloatVoltsOf(const MapGrid& map) {
    std::vector<double> volts;
    for (int i = 0; i < map.PalCount && i < PaletteCapacity; ++i)
        if (map.PalCode[static_cast<std::size_t>(i)] == PixFloat)
            volts.push_back(map.FloatV[static_cast<std::size_t>(i)]);
    return volts;
}

void TakeCurrentFigures(const Program& prog, SolveRecord& r) {
    r.LrsSeconds = prog.Results.LrsSeconds;
    // The share is measured only where a +1 V current can return through 0 V.
    if (prog.Map.HasPlus && prog.Map.HasGround) r.GroundReturn = prog.Results.GroundReturn;
}

void TakeFieldFigures(const Program& prog, const SolveTally& t, SolveRecord& r) {
    r.CgpSeconds = prog.Results.CgpSeconds;
    r.CgpCycles = t.CgpCycles;
    if (prog.Map.CountFloat > 0) r.FloatVolts = FloatVoltsOf(prog.Map);
    if (prog.Regions.OpenField) r.FarReturnShare = prog.Results.FarReturn;
}

// The swept box's value in SI units, read as the box reads it. The units are moved in
// as strings: GCC 12 warns falsely (-Wrestrict) of a literal assigned here
// once the function is inlined.
void TakeSweptValue(const Program& prog, const EditBox& box, SolveRecord& r) {
    switch (KindOf(prog, box)) {
        case BoxKind::Length:
            r.SweepValue = ParseLength(box.Text).Metres;
            r.SweepUnit = std::string("m");
            break;
        case BoxKind::Real:
            if (const auto mhz = ParseReal(box.Text)) r.SweepValue = HertzOf(*mhz);
            r.SweepUnit = std::string("Hz");
            break;
        case BoxKind::Integer:
            if (const auto count = ParseInteger(box.Text)) r.SweepValue = *count;
            r.SweepUnit = std::string("pixels");
            break;
        case BoxKind::Number:
            if (const auto number = ParseReal(box.Text)) r.SweepValue = *number;
            break;
        case BoxKind::Text: break;
    }
}

}  // namespace

std::string KeywordOfLine(const std::string& line) {
    bool unused = false;
    TokenReader reader(CleanScriptLine(line), unused);
    std::string word = reader.NextToken().substr(0, 3);
    for (char& c : word)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return word;
}

SolveRecord SolveRecordOf(const Program& prog, const SolveTally& t, const std::string& reason) {
    SolveRecord r;
    r.Name = prog.Panel.EditBoxName.Text;
    r.MapKind = prog.Map.MapKind;
    if (r.MapKind == MapKindUser) r.MapTitle = prog.Map.MapTitle;
    r.ScriptLine = prog.Script.CurrentLine;
    r.Command = KeywordOfLine(prog.Script.CurrentText);
    r.Sweep = prog.Reports.Sweep;
    r.SweepStep = prog.Reports.SweepStep;
    if (prog.Reports.SweepBox) TakeSweptValue(prog, *prog.Reports.SweepBox, r);
    r.FitKeyword = prog.Reports.FitKeyword;
    r.FitValue = prog.Reports.FitValue;
    // The current solve ran at the angular frequency of the last rebuild;
    // the electrostatic solve takes the panel's frequency for its loss.
    r.FrequencyHz = HertzOf(t.LrsSolved ? SolvedMHz(prog) : prog.Values.FrequencyMHz);
    if (prog.Map.PixelWidth > 0) r.PixelWidth = prog.Map.PixelWidth;
    r.ConductorPixels = prog.Map.CondCount;
    r.Halves = HalvesOf(prog.Results, t);
    r.Answer = AnswerOf(r.Halves);
    const LineHalves even = EvenHalvesOf(prog.Results, t);
    if (even.L || even.C) r.Modes = ModalAnswerOf(r.Halves, even);
    if (t.LrsSolved) TakeCurrentFigures(prog, r);
    if (t.CgpProduced) TakeFieldFigures(prog, t, r);
    r.Ending = EndingOf(t);
    if (r.Ending != SolveEnding::Solved) r.Message = reason;
    return r;
}

}  // namespace zelko
