#include "script/script_commands.h"

#include <filesystem>
#include <optional>

#include "app/display_commands.h"
#include "app/file_outputs.h"
#include "app/open_map.h"
#include "app/panel_events.h"
#include "app/pcb_panel.h"
#include "app/solve_commands.h"
#include "app/solve_report.h"
#include "app/stop_signals.h"
#include "app/thread_selector.h"
#include "app/unit_refusal.h"
#include "core/failure_reasons.h"
#include "core/panel_values.h"
#include "core/ui_helpers.h"
#include "map/map_import.h"
#include "script/export_command.h"
#include "script/fit_command.h"
#include "script/key_handler.h"
#include "script/keywords.h"
#include "script/result_files.h"
#include "script/sweep_command.h"
#include "support/data_text.h"
#include "support/token_reader.h"
#include "support/value_parse.h"

namespace zelko {

namespace {

constexpr int BeepPauseMs = 600;

// The check box a BOX number names, or null.
CheckBox* NumberedBox(PanelModel& p, int number) {
    switch (number) {
        case 1: return &p.CheckBoxRestrict;
        case 2: return &p.CheckBoxUnending;
        case 3: return &p.CheckBoxNoPrediction;
        case 4: return &p.CheckBoxVoZero;
        case 10: return &p.CheckBoxAddTopPlane;
        case 11: return &p.CheckBoxAddBottomPlane;
        case 12: return &p.CheckBoxAddSidePlanes;
        case 13: return &p.CheckBoxInsulationVertical;
        case 14: return &p.CheckBoxInsulationHorizontal;
        case 15: return &p.CheckBoxOneWire;
        case 20: return &p.CheckBoxAddFloatingWire;
        case 21: return &p.CheckboxAddGroundedWire;
        case 22: return &p.CheckBoxShortGroundPlane;
        case 23: return &p.CheckBoxHalfGroundPlane;
        case 30: return &p.CheckBoxAirDielectric;
        case 31: return &p.CheckBoxShowStandardColors;
        default: return nullptr;
    }
}

// A box keyword's value as the line gives it: one token, and the unit word
// when it stands as a token of its own ("DIA 1 mm").
struct BoxValue {
    std::string Text;
    std::string Word;  // empty when none follows
};

// Only a length and the frequency take a unit word apart from the number,
// and only after a number that has none of its own ("1mm mm" would read as
// the unknown word MMMM).
bool TakesWordApart(BoxKind kind, const std::string& value) {
    const bool valueHasUnit = value.back() < '0' || value.back() > '9';
    return (kind == BoxKind::Length || kind == BoxKind::Real) && !valueHasUnit;
}

// Keywords whose line holds nothing after them.
bool TakesNothing(Keyword keyword) {
    switch (keyword) {
        case KwTWI:
        case KwSQU:
        case KwCOA:
        case KwMIC:
        case KwSTR:
        case KwCPW:
        case KwSOL:
        case KwLRS:
        case KwCGP:
        case KwVMA:
        case KwSAV:
        case KwJMA:
        case KwTER:
        case KwERA:
        case KwBEE: return true;
        default: return false;
    }
}

// "Y" or "N" and nothing after it; nothing when the line says more.
std::optional<bool> YesNoAlone(Program& prog, TokenReader& reader) {
    const bool yes = reader.NextYesNo();
    if (!LineEndsHere(prog, reader)) return std::nullopt;
    return yes;
}

// The value of a box keyword: one token, which a length or the frequency may
// follow with its unit word. Anything else after the value would otherwise
// be dropped unseen, so it stops the script. False after such an error.
bool ReadBoxValue(Program& prog, const EditBox& box, TokenReader& reader, BoxValue& value) {
    value.Text = reader.NextToken();
    if (value.Text.empty()) {
        FailScriptLine(prog, reason::MissingValue);
        return false;
    }
    value.Word = reader.NextToken();
    if (value.Word.empty()) return true;
    if (!TakesWordApart(KindOf(prog, box), value.Text)) {
        FailScriptLine(prog, std::string(reason::UnexpectedText) + ": " + value.Word);
        return false;
    }
    return LineEndsHere(prog, reader);
}

// A unit the box does not take stops the line where it stands, with the box
// that a panel entry gets, instead of reaching the box as a value that reads
// as -1 and fails, naming neither, at the next solve.
void RefuseScriptUnit(Program& prog, const EditBox& box, const std::string& text,
                      const std::string& unit) {
    RefuseUnit(prog, box, text, unit, "");
    FailScriptLine(prog, UnknownUnitReason(prog, box, unit));
}

// A length's text for its box: the number and the unit word as given ("1 mm"
// reads as the box reads "1mm"); nothing after a refused unit.
std::optional<std::string> LengthText(Program& prog, const EditBox& box, const BoxValue& value) {
    if (!value.Word.empty()) {
        const std::string text = value.Text + ' ' + value.Word;
        if (IsLengthUnitWord(value.Word)) return text;
        RefuseScriptUnit(prog, box, text, value.Word);
        return std::nullopt;
    }
    if (const std::optional<std::string> unit = UnknownLengthUnit(prog, box, value.Text)) {
        RefuseScriptUnit(prog, box, value.Text, *unit);
        return std::nullopt;
    }
    return value.Text;
}

// The frequency's text for its box, which holds MHz: a number in Hz, kHz or
// GHz is moved to MHz by its decimal point, so that 1 GHz is 1000 MHz
// exactly; a number alone keeps the digits it was given.
std::optional<std::string> FrequencyText(Program& prog, const EditBox& box, const BoxValue& value) {
    const std::string text = value.Word.empty() ? value.Text : value.Text + ' ' + value.Word;
    if (!value.Word.empty() && !IsFrequencyUnitWord(value.Word)) {
        RefuseScriptUnit(prog, box, text, value.Word);
        return std::nullopt;
    }
    const FrequencyReading reading = ParseFrequency(text);
    if (!reading.UnitKnown) {
        RefuseScriptUnit(prog, box, text, reading.TypedUnit);
        return std::nullopt;
    }
    // An unreadable number goes on as it is given, for SetValue to refuse.
    if (reading.TypedUnit.empty() || !reading.MHz) return value.Text;
    return RoundTripText(*reading.MHz);
}

// A number that cannot be read, or a length too large to hold, stops the
// line where it is given: its box would read it as -1, which the skew or a
// plane's distance would take as meant and solve with.
bool ValueReadable(Program& prog, const EditBox& box, const BoxValue& value,
                   const std::string& text) {
    const std::string given = "the " + std::string(QuantityOf(prog, box)) + " " +
                              (value.Word.empty() ? value.Text : value.Text + ' ' + value.Word);
    switch (ValueTextFault(prog, box, text)) {
        case ValueFault::NotANumber:
            FailScriptLine(prog, std::string(reason::NotANumber) + ": " + given +
                                     (KindOf(prog, box) == BoxKind::Integer
                                          ? " (a count is written in digits alone)"
                                          : ""));
            return false;
        case ValueFault::OutOfRange:
            FailScriptLine(prog, std::string(reason::OutOfRange) + ": " + given +
                                     " is too large to hold as a length");
            return false;
        default: return true;
    }
}

void SetValue(Program& prog, EditBox& box, TokenReader& reader, bool marksStale) {
    BoxValue value;
    if (!ReadBoxValue(prog, box, reader, value)) return;
    std::optional<std::string> text = value.Text;
    switch (KindOf(prog, box)) {
        case BoxKind::Length: text = LengthText(prog, box, value); break;
        case BoxKind::Real: text = FrequencyText(prog, box, value); break;
        default: break;
    }
    if (!text || !ValueReadable(prog, box, value, *text)) return;
    SetEditText(prog, box, *text);
    if (marksStale) prog.Flags.RebuildPending = true;
}

void SetMapKind(Program& prog, int kind) {
    prog.Map.MapKind = kind;
    prog.Flags.RebuildPending = true;
}

void SetPcbStructure(Program& prog, PcbStructure structure) {
    ChoosePcbStructure(prog.Panel, structure);
    SetMapKind(prog, MapKindPcbLine);
}

void SetSwitch(Program& prog, TokenReader& reader) {
    int index = reader.NextInteger();
    bool on = reader.NextYesNo();
    if (!LineEndsHere(prog, reader)) return;
    // A switch that does not exist is a mistake in the script, not a no-op.
    if (index < 0 || index >= SwitchCount) {
        FailScriptLine(prog, reason::OutOfRange);
        return;
    }
    SetOptionSwitch(prog, index, on);
}

void SetFolder(Program& prog, TokenReader& reader) {
    std::string folder = reader.RestOfLine();
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    prog.ProgDir = folder;
}

void SetCheckBoxByNumber(Program& prog, TokenReader& reader) {
    int number = reader.NextInteger();
    bool checked = reader.NextYesNo();
    if (!LineEndsHere(prog, reader)) return;
    CheckBox* box = NumberedBox(prog.Panel, number);
    // The standard-colours box turns the materials tab to the other list, as
    // a click does.
    if (box == &prog.Panel.CheckBoxShowStandardColors)
        SetCheckBox(prog, *box, checked);
    else if (box)
        box->Checked = checked;
    else
        prog.ui.SystemBeep();
    prog.Flags.RebuildPending = true;
    prog.ui.PanelChanged();
}

void SetThreads(Program& prog, TokenReader& reader) {
    int count = reader.NextInteger();
    if (prog.Flags.ErrorFlag && (reader.LastToken == "+" || reader.LastToken == "-")) {
        prog.Flags.ErrorFlag = false;
        reader.ErrorReason.clear();
        count = prog.Panel.UpDown1.Position + (reader.LastToken == "+" ? 1 : -1);
    }
    if (!LineEndsHere(prog, reader)) return;
    SetThreadCount(prog, count);
}

void Launch(Program& prog, TokenReader& reader) {
    int showMode = reader.NextInteger();
    std::string target = reader.RestOfLineAsFile(prog.ProgDir);
    if (prog.Flags.ErrorFlag) return;
    if (!prog.ui.ShellOpen(target, showMode)) prog.ui.SystemBeep();
}

void SetWindow(Program& prog, TokenReader& reader) {
    int state = reader.NextInteger();
    if (LineEndsHere(prog, reader) && state >= 0 && state <= 2) prog.ui.SetWindowState(state);
}

void OpenCommand(Program& prog, TokenReader& reader) {
    const std::string path = reader.RestOfLineAsFile(prog.ProgDir);
    const OpenOutcome outcome = OpenMapFile(prog, path);
    if (outcome == OpenOutcome::TooManyColours) {
        FailScriptLine(prog, "more than " + std::to_string(MapColourLimit) + " colours: " + path);
        return;
    }
    if (prog.Flags.ErrorFlag) {
        std::error_code ec;
        FailScriptLine(prog, std::filesystem::exists(path, ec) ? "not a readable image: " + path
                                                               : "no such file: " + path);
        return;
    }
    NoteMapOpened(prog);
}

void PressKeys(Program& prog, TokenReader& reader) {
    const std::string keys = reader.NextToken();
    // Keys after a mistake would be typed before the line fails.
    if (!LineEndsHere(prog, reader)) return;
    for (char c : keys) {
        // After X (or a nested TER) the program is ending, after a stop
        // signal the run: no more keys.
        if (prog.Flags.EndRequested || StopSignalReceived() != 0) return;
        HandleKey(prog, static_cast<unsigned char>(c));
    }
}

void EraseScriptAndEnd(Program& prog, const ScriptRun& run) {
    std::error_code ec;
    std::filesystem::remove(run.Path, ec);
    if (ec) ReportFailure(prog, reason::CannotDelete(run.Path, ec.message()));
    EndProgram(prog);
}

bool RunCommand(Program& prog, ScriptRun& run, TokenReader& reader, Keyword keyword);

}  // namespace

void FailScriptLine(Program& prog, const std::string& reason) {
    prog.Flags.ErrorFlag = true;
    if (prog.Script.LineReason.empty()) prog.Script.LineReason = reason;
}

bool LineEndsHere(Program& prog, TokenReader& reader) {
    const std::string word = reader.NextToken();
    if (word.empty()) return !prog.Flags.ErrorFlag;
    FailScriptLine(prog, std::string(reason::UnexpectedText) + ": " + word);
    return false;
}

bool ExecuteLine(Program& prog, ScriptRun& run, const std::string& line) {
    TokenReader reader(line, prog.Flags.ErrorFlag);
    const bool ended = RunCommand(prog, run, reader, LookUpKeyword(reader.NextToken()));
    // A reading error came first: the command stopped at it.
    if (prog.Flags.ErrorFlag && !reader.ErrorReason.empty())
        prog.Script.LineReason = reader.ErrorReason;
    return ended;
}

namespace {

bool RunCommand(Program& prog, ScriptRun& run, TokenReader& reader, Keyword keyword) {
    if (EditBox* box = ValueBoxOf(prog.Panel, keyword)) {
        // The frequency and the line model's settings draw nothing.
        const bool drawn =
            keyword != KwFRE && keyword != KwLEN && keyword != KwREF && keyword != KwROU;
        SetValue(prog, *box, reader, drawn);
        return false;
    }
    // Words after a keyword that takes none would be dropped unseen.
    if (TakesNothing(keyword) && !LineEndsHere(prog, reader)) return false;
    switch (keyword) {
        case KwRES:
            if (const std::optional<bool> yes = YesNoAlone(prog, reader)) {
                prog.Panel.CheckBoxRestrict.Checked = *yes;
                prog.Flags.RebuildPending = true;
            }
            break;
        case KwTWI: SetMapKind(prog, 0); break;
        case KwSQU: SetMapKind(prog, 1); break;
        case KwCOA: SetMapKind(prog, 2); break;
        case KwMIC: SetPcbStructure(prog, PcbStructure::Microstrip); break;
        case KwSTR: SetPcbStructure(prog, PcbStructure::Stripline); break;
        case KwCPW: SetPcbStructure(prog, PcbStructure::Coplanar); break;
        case KwPAI:
            if (const std::optional<bool> yes = YesNoAlone(prog, reader)) {
                prog.Panel.CheckBoxPair.Checked = *yes;
                prog.Flags.RebuildPending = true;
            }
            break;
        case KwDEB: SetSwitch(prog, reader); break;
        case KwNAM:
            SetEditText(prog, prog.Panel.EditBoxName, reader.RestOfLine());
            run.LrsLine = 0;
            break;
        case KwFOL: SetFolder(prog, reader); break;
        case KwOPE: OpenCommand(prog, reader); break;
        case KwSWE: RunSweepCommand(prog, run, reader); break;
        case KwSOL:
            ++run.LrsLine;
            ++run.CgpLine;
            SolveFully(prog);
            break;
        case KwLRS: LRsResultStep(prog, ++run.LrsLine); break;
        case KwCGP: CGpResultStep(prog, ++run.CgpLine); break;
        case KwVMA: WriteVoltageDump(prog); break;
        case KwSAV: SaveDisplayedImage(prog, false); break;
        case KwKEY: PressKeys(prog, reader); break;
        case KwJMA: WriteCurrentsFile(prog); break;
        case KwTER: EndProgram(prog); return true;
        case KwERA: EraseScriptAndEnd(prog, run); return true;
        case KwLAU: Launch(prog, reader); break;
        case KwBOX: SetCheckBoxByNumber(prog, reader); break;
        case KwBEE:
            prog.ui.SystemBeep();
            prog.ui.Pause(BeepPauseMs);
            break;
        case KwWIN: SetWindow(prog, reader); break;
        case KwTHR: SetThreads(prog, reader); break;
        case KwFIT: FitCommand(prog, run, reader); break;
        case KwWBD:
            if (const std::optional<bool> yes = YesNoAlone(prog, reader))
                prog.Panel.CheckBoxWideband.Checked = *yes;
            break;
        case KwEXP: ExportCommand(prog, reader); break;
        case KwLEG:
            if (const std::optional<bool> yes = YesNoAlone(prog, reader)) SetAnnotation(prog, *yes);
            break;
        default: FailScriptLine(prog, reason::UnknownKeyword); break;
    }
    return false;
}

}  // namespace

}  // namespace zelko
