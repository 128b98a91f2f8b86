/*
 * Records each solve's constants in the program's one line history, so that a line model can later
 * be built from them. RememberLrs and RememberCgp both go through HistoryFor first. HistoryFor
 * compares the current LineIdentity with the stored one and, on any difference, replaces the whole
 * history before the new point is added. L and Rs points stay sorted by hertz with one point per
 * frequency, while the C and Gp solve keeps only its newest point. When the map drives a pair,
 * each point also carries the even drive's halves.
 */
#include "app/line_history.h"

#include <algorithm>
#include <cmath>

#include "app/even_mode.h"
#include "app/program.h"
#include "app/solved_frequency.h"

namespace zelko {

namespace {

// The boxes that say how a line is drawn besides its dimensions.
std::vector<std::uint8_t> GeometrySwitches(const PanelModel& p) {
    // Each box gives one byte, 1 when checked, and the three radio buttons follow the thirteen
    // boxes. The vector therefore always has sixteen entries in this fixed order.
    const CheckBox* boxes[] = {&p.CheckBoxPair,
                               &p.CheckBoxAirDielectric,
                               &p.CheckBoxAddTopPlane,
                               &p.CheckBoxAddBottomPlane,
                               &p.CheckBoxAddSidePlanes,
                               &p.CheckBoxShortGroundPlane,
                               &p.CheckBoxHalfGroundPlane,
                               &p.CheckBoxAddFloatingWire,
                               &p.CheckboxAddGroundedWire,
                               &p.CheckBoxInsulationVertical,
                               &p.CheckBoxInsulationHorizontal,
                               &p.CheckBoxOneWire,
                               &p.CheckBoxBuildCoil};
    std::vector<std::uint8_t> on;
    for (const CheckBox* box : boxes) on.push_back(box->Checked ? 1 : 0);
    for (const RadioButton* radio : {&p.RadioMicrostrip, &p.RadioStripline, &p.RadioCoplanar})
        on.push_back(radio->Checked ? 1 : 0);
    return on;
}

// Five numbers per palette entry: its palette code, then resistivity, permittivity, tan delta and
// permeability, so a change to any material constant makes a new line. The list is empty while
// materials are unbuilt.
std::vector<double> MaterialConstants(const MapGrid& map) {
    std::vector<double> constants;
    if (!map.MaterialsBuilt) return constants;
    for (std::size_t i = 0; i < map.Materials.size(); ++i) {
        const MaterialRec& m = map.Materials[i];
        constants.insert(constants.end(), {static_cast<double>(map.PalCode[i]), m.Resistivity,
                                           m.Permittivity, m.TanDelta, m.Permeability});
    }
    return constants;
}

// Keeps `line`'s history, or starts it afresh for another line.
LineHistory& HistoryFor(Program& prog) {
    LineIdentity line = IdentityOf(prog);
    // A mismatch drops both the L and Rs list and the C and Gp point, not only the kind being
    // remembered.
    if (!(line == prog.History.Line)) prog.History = LineHistory{std::move(line), {}, {}};
    return prog.History;
}

// Copies only the half this solve produced: L and Rs when lrs is set, otherwise C, Gp and CAir;
// DielectricVF is copied either way. Returns nullopt when the map drives no pair, so the point's
// Even stays empty.
std::optional<LineHalves> EvenHalves(const Program& prog, bool lrs) {
    if (!DrivesAPair(prog.Map)) return std::nullopt;
    const ResultRecord::Drive& d = prog.Results.EvenDrive;
    LineHalves h;
    h.DielectricVF = prog.Results.DielectricVF;
    if (lrs) {
        h.L = d.L;
        h.Rs = d.Rs;
    } else {
        h.C = d.C;
        h.Gp = d.Gp;
        h.CAir = d.CAir;
    }
    return h;
}

}  // namespace

LineIdentity IdentityOf(const Program& prog) {
    LineIdentity line;
    line.MapKind = prog.Map.MapKind;
    // Built maps leave the title empty, so only a user map's title can tell two lines apart.
    if (prog.Map.MapKind == MapKindUser) line.MapTitle = prog.Map.MapTitle;
    line.Values = prog.Values;
    // The frequency is what a model's solves differ in; the pixel width of a
    // built line follows the skin depth; the model's own settings and FIT's
    // target draw nothing.
    line.Values.FrequencyMHz = 0;
    line.Values.EnteredPixelWidth = 0;
    line.Values.TargetZo = 0;
    line.Values.LineLength = line.Values.ReferenceOhms = line.Values.Roughness = 0;
    line.Switches = GeometrySwitches(prog.Panel);
    line.Materials = MaterialConstants(prog.Map);
    return line;
}

void RememberLrs(Program& prog) {
    LineHistory& history = HistoryFor(prog);
    HistoryPoint point;
    // Keyed by the frequency the solve actually used, rather than the panel's box.
    point.Hz = HertzOf(SolvedMHz(prog));
    point.Odd.L = prog.Results.InductanceL;
    point.Odd.Rs = prog.Results.ResistanceRs;
    point.Even = EvenHalves(prog, true);
    std::vector<HistoryPoint>& lrs = history.Lrs;
    // lower_bound finds the first point not below the new hertz. With points at 1e6 and 1e7 Hz, a
    // new 5e6 Hz point is inserted between them, and a new 1e7 Hz point overwrites the second one.
    const auto at = std::lower_bound(lrs.begin(), lrs.end(), point.Hz,
                                     [](const HistoryPoint& p, double hz) { return p.Hz < hz; });
    // A frequency solved again counts once, with its latest figures.
    if (at != lrs.end() && at->Hz == point.Hz)
        *at = point;
    else
        lrs.insert(at, point);
}

void RememberCgp(Program& prog) {
    LineHistory& history = HistoryFor(prog);
    HistoryPoint point;
    // Keyed by the panel's frequency, and any earlier C and Gp point is overwritten whatever its
    // frequency.
    point.Hz = HertzOf(prog.Values.FrequencyMHz);
    point.Odd.C = prog.Results.CValue;
    point.Odd.Gp = prog.Results.GValue;
    // CAir is set only when positive, so a zero result leaves it unset.
    if (prog.Results.CAirValue > 0) point.Odd.CAir = prog.Results.CAirValue;
    point.Odd.DielectricVF = prog.Results.DielectricVF;
    point.Even = EvenHalves(prog, false);
    history.Cgp = point;
}

}  // namespace zelko
