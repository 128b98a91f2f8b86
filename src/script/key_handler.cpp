/*
 * Dispatches one key code at a time to the program's commands. A key that is one of the prefix
 * characters is only stored in prog.Keys.KeyMode, and the next key is read together with it by
 * PrefixedKey, after which the mode goes back to blank, so a prefix covers exactly one following
 * key. A key with no prefix goes through SingleKey, which tries the display keys first, then Ctrl
 * panning, then the rest. Each route returns true when the key was taken, even where it then does
 * nothing, and false when no branch knows it.
 */
#include "script/key_handler.h"

#include "app/display_commands.h"
#include "app/example_maps.h"
#include "app/file_outputs.h"
#include "app/panel_scale.h"
#include "app/solve_commands.h"
#include "app/users_manual.h"
#include "core/sound.h"
#include "core/ui_helpers.h"
#include "script/fixed_sweeps.h"
#include "script/goal_searches.h"
#include "script/interpreter.h"
#include "script/script_commands.h"

namespace zelko {

namespace {

constexpr int KeyEnter = '\r';
constexpr int KeyPageUp = SpecialKeyBase + 0x21;
constexpr int KeyPageDown = SpecialKeyBase + 0x22;
constexpr int KeyEnd = SpecialKeyBase + 0x23;
constexpr int KeyHome = SpecialKeyBase + 0x24;
constexpr int KeyLeft = SpecialKeyBase + 0x25;
constexpr int KeyUp = SpecialKeyBase + 0x26;
constexpr int KeyRight = SpecialKeyBase + 0x27;
constexpr int KeyDown = SpecialKeyBase + 0x28;
constexpr int KeyInsert = SpecialKeyBase + 0x2D;
constexpr int KeyDelete = SpecialKeyBase + 0x2E;
constexpr int KeyF1 = SpecialKeyBase + 0x70;
constexpr int KeyF2 = SpecialKeyBase + 0x71;
constexpr int KeyF4 = SpecialKeyBase + 0x73;
constexpr int KeyF5 = SpecialKeyBase + 0x74;
constexpr int KeyF6 = SpecialKeyBase + 0x75;
constexpr int KeyF8 = SpecialKeyBase + 0x77;
constexpr int SwitchSoundTone = 130;

// Only ASCII lowercase letters are raised, so "f" starts the F prefix and "*m" redraws just as
// "*M" does; every other code passes unchanged.
int Capital(int key) {
    return (key >= 'a' && key <= 'z') ? key - 'a' + 'A' : key;
}

// Checked after Capital, so both F and f become a prefix and neither ever reaches SingleKey as a
// key of its own.
bool IsPrefix(int key) {
    switch (key) {
        case '!':
        case '@':
        case '#':
        case '$':
        case '&':
        case '*':
        case '~':
        case '^':
        case 'F': return true;
        default: return false;
    }
}

// A number SwitchFromNumber does not know is ignored, with no toggle and no tone.
void ToggleSwitch(Program& prog, int number) {
    const std::optional<Switch> which = SwitchFromNumber(number);
    if (!which) return;
    SetOptionSwitch(prog, number, !prog.Switches[*which]);
    // The desktop plays a system sound here; the tone stands in for it.
    if (prog.Flags.WindowsReady) SignalTone(prog, SwitchSoundTone);
}

// "F" followed by a digit: the function keys from a script.
bool FunctionDigit(Program& prog, int key) {
    switch (key) {
        case '1': OpenUsersManual(prog); return true;
        case '2': SaveDisplayedImage(prog, true); return true;
        case '4': SolveFully(prog); return true;
        case '5': SolveForLRs(prog); return true;
        case '6': SolveForCGp(prog); return true;
        case '8': {
            // ScriptDepth already counts the running script, so a top-level script is 1 and the
            // eighth level's F8 is refused as a failed line instead of starting a ninth run.
            if (prog.ScriptDepth >= MaxScriptDepth) {
                std::string reason = "KEY F8 would nest scripts more than ";
                reason += std::to_string(MaxScriptDepth);
                reason += " deep";
                FailScriptLine(prog, reason);
                return true;
            }
            // A nested script, named after the panel even inside a script.
            bool running = prog.Flags.ScriptRunning;
            bool checked = prog.Flags.StartupScriptChecked;
            // Clearing ScriptRunning keeps RunScript from refusing with "A script is running".
            // Setting StartupScriptChecked makes it take EditBoxName rather than StartupScript.
            // Both are put back afterwards, whatever the nested script left in them.
            prog.Flags.ScriptRunning = false;
            prog.Flags.StartupScriptChecked = true;
            RunScript(prog);
            prog.Flags.ScriptRunning = running;
            prog.Flags.StartupScriptChecked = checked;
            return true;
        }
        // Any other digit (F3, F7, F9, F0) is taken and does nothing; a non-digit after F is
        // unknown and returns false.
        default: return key >= '0' && key <= '9';
    }
}

// "!", "@", "#", "$", "*" and "~" followed by a digit toggle a switch whose
// tens digit the prefix gives, only while switch 9 is on; "*9" always works.
// With switch 9 on, "*" (or "~") followed by a letter opens an example map
// and "*M" redraws.
bool SwitchDigit(Program& prog, int prefix, int key) {
    // "~" behaves exactly as "*" everywhere below.
    bool starred = prefix == '*' || prefix == '~';
    if (starred && key == '9') {
        ToggleSwitch(prog, SwitchNumber(Switch::DeveloperMode));
        return true;
    }
    // With switch 9 off, every other pair is swallowed: it returns true but toggles nothing.
    if (!prog.Switches[Switch::DeveloperMode]) return true;
    // X ends the program after any of these prefixes, not only the starred ones.
    if (key == 'X') {
        EndProgram(prog);
        return true;
    }
    if (starred && key == 'M') {
        prog.RefreshDisplay();
        return true;
    }
    if (starred && OpenExample(prog, key)) return true;
    // A starred letter that opens no example map, and any other non-digit, falls out here as
    // unknown.
    if (key < '0' || key > '9') return false;
    int tens = 0;
    // The starred prefixes give tens 0: "*5" toggles switch 5, "@7" toggles 27 and "$0" toggles
    // 40.
    switch (prefix) {
        case '!': tens = 1; break;
        case '@': tens = 2; break;
        case '#': tens = 3; break;
        case '$': tens = 4; break;
        default: tens = 0; break;
    }
    ToggleSwitch(prog, tens * 10 + (key - '0'));
    return true;
}

bool Ampersand(Program& prog, int key) {
    switch (key) {
        case 'G': FunctionSearch(prog); return true;
        case 'J': WriteCurrentsFile(prog); return true;
        case 'K': TargetSearch(prog); return true;
        case 'L': LandRsSweep(prog); return true;
        case 'T': TwinleadSweep(prog); return true;
        case 'V': WriteVoltageDump(prog); return true;
        default: return false;
    }
}

bool PrefixedKey(Program& prog, int prefix, int key) {
    switch (prefix) {
        case 'F': return FunctionDigit(prog, key);
        case '&': return Ampersand(prog, key);
        // "^" takes whatever key follows it and does nothing with it.
        case '^': return true;
        default: return SwitchDigit(prog, prefix, key);
    }
}

// The display's keys: redraw, zoom, line density, the field modes, the
// current colours' switches and the rescale of a user map.
bool DisplayKey(Program& prog, int key) {
    switch (key) {
        case KeyEnter: prog.RefreshDisplay(); return true;
        case '+':
        case '=': StepZoom(prog, 1); return true;
        case '-': StepZoom(prog, -1); return true;
        case '<':
        case KeyDelete: StepLineDensity(prog, -1); return true;
        case '>':
        case KeyInsert: StepLineDensity(prog, 1); return true;
        case 'U': SetFieldMode(prog, FieldMode::None); return true;
        case 'V': SetFieldMode(prog, FieldMode::V); return true;
        case 'E': SetFieldMode(prog, FieldMode::E); return true;
        case 'D': SetFieldMode(prog, FieldMode::D); return true;
        // T alone selects the loss display; the & T sweep is reached only through the prefix.
        case 'T': SetFieldMode(prog, FieldMode::Loss); return true;
        case 'L': SetFieldMode(prog, FieldMode::Equipotentials); return true;
        case 'B': SetFieldMode(prog, FieldMode::BothLines); return true;
        case 'N': SetFieldMode(prog, FieldMode::FieldLines); return true;
        case 'H': ToggleHighIntensity(prog); return true;
        case 'J': TogglePlotCurrents(prog); return true;
        case '[':
        case KeyPageDown: StepRescale(prog, -1); return true;
        case ']':
        case KeyPageUp: StepRescale(prog, 1); return true;
        case KeyF2: SaveDisplayedImage(prog, true); return true;
        default: return false;
    }
}

// Ctrl with an arrow pans the view; the arrow alone moves the pointer.
bool PanKey(Program& prog, int key) {
    // Without Ctrl this returns false, so SingleKey's own arrow cases move the pointer; PanKey
    // must run before them for Ctrl with an arrow to pan.
    if (!(prog.Flags.PanelShiftState & CtrlBit)) return false;
    switch (key) {
        case KeyLeft: PanViewStep(prog, -1, 0); return true;
        case KeyRight: PanViewStep(prog, 1, 0); return true;
        case KeyUp: PanViewStep(prog, 0, -1); return true;
        case KeyDown: PanViewStep(prog, 0, 1); return true;
        default: return false;
    }
}

bool SingleKey(Program& prog, int key) {
    // DisplayKey comes first, so its letters (U, V, E, D, T, L, B, N, H, J) and F2 never reach the
    // cases below.
    if (DisplayKey(prog, key)) return true;
    if (PanKey(prog, key)) return true;
    switch (key) {
        case KeyF1: OpenUsersManual(prog); return true;
        case KeyF4: SolveFully(prog); return true;
        case KeyF5: SolveForLRs(prog); return true;
        case KeyF6: SolveForCGp(prog); return true;
        case KeyF8: RunScript(prog); return true;
        // S only raises StopRequested; the goal searches test it after each solve through
        // Interrupted.
        case 'S': prog.Flags.StopRequested = true; return true;
        case 'X': EndProgram(prog); return true;
        // M alone is taken and does nothing; with a star it redraws.
        case 'M': return true;
        case KeyLeft: prog.ui.MovePointer(-1, 0); return true;
        case KeyRight: prog.ui.MovePointer(1, 0); return true;
        case KeyUp: prog.ui.MovePointer(0, -1); return true;
        case KeyDown: prog.ui.MovePointer(0, 1); return true;
        // The panel's scale steps are a developer's keys.
        case KeyHome:
        case KeyEnd:
            // Without developer mode Home and End are unknown keys; Home raises the panel scale
            // one step and End lowers it.
            if (!prog.Switches[Switch::DeveloperMode]) return false;
            StepPanelScale(prog, key == KeyHome ? 1 : -1);
            return true;
        default: return false;
    }
}

}  // namespace

bool HandleKey(Program& prog, int key) {
    prog.ui.RemovePanelFocus();
    key = Capital(key);
    // A blank KeyMode means no prefix is waiting.
    if (prog.Keys.KeyMode == ' ') {
        if (IsPrefix(key)) {
            prog.Keys.KeyMode = static_cast<char>(key);
            return true;
        }
        return SingleKey(prog, key);
    }
    char prefix = prog.Keys.KeyMode;
    prog.Keys.LastKeyMode = prefix;
    // KeyMode is cleared before the pair runs, so no prefix stays waiting even if the pair's
    // command fails or throws; LastKeyMode keeps the prefix that was used.
    prog.Keys.KeyMode = ' ';
    return PrefixedKey(prog, prefix, key);
}

}  // namespace zelko
