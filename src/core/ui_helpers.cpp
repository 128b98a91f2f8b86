/*
 * Writes user-facing text into the core's status and panel model and pushes it to the face through
 * core.ui, letting the window system run after each change. Panel helpers edit core.Panel fields
 * and then call PanelChanged so that the widgets mirror them. Status helpers go through
 * SetStatusLine and remember the text in core.Status. ProgramErrorAt sets core.Status.ErrorCaption
 * and ProgramError uses it, resetting it once its box has been shown.
 */
#include "core/ui_helpers.h"

#include <string>

namespace zelko {

namespace {
constexpr std::size_t StageCapacity = 32;
constexpr int NumberedStepPauseMs = 300;

std::string FirstChars(const std::string& text, std::size_t n) {
    return text.substr(0, n);
}
}  // namespace

void ShowStatus(Core& core, const std::string& text) {
    // The old text is blanked and shown blank once before the new one appears,
    // so a repeated status still visibly flickers to tell the user it is new.
    core.ui.SetStatusLine("");
    core.ui.ProcessMessages();
    core.Status.LastStatus = text;
    core.ui.SetStatusLine(text);
    core.ui.ProcessMessages();
}

void ShowNumberedStatus(Core& core, const std::string& text) {
    // The number shown is the value before the increment: with NumberedStep 3 the line reads "3.
    // text", and the next call shows 4.
    ShowStatus(core, std::to_string(core.Status.NumberedStep) + ". " + text);
    ++core.Status.NumberedStep;
    // The pause lets a watching user read each numbered step; faces without a viewer skip it.
    core.ui.Pause(NumberedStepPauseMs);
}

void ShowStage(Core& core, const std::string& text) {
    core.Panel.Label17.Text = FirstChars(text, StageCapacity);
    core.ui.PanelChanged();
    core.ui.ProcessMessages();
}

void ShowDrawStage(Core& core, const std::string& text) {
    // Without developer mode the draw-stage label keeps whatever it held.
    if (!core.Switches[Switch::DeveloperMode]) return;
    core.Panel.Label18.Text = FirstChars(text, StageCapacity);
    core.ui.PanelChanged();
    core.ui.ProcessMessages();
}

void ClearStageLabels(Core& core) {
    core.Panel.Label36.Text.clear();
    core.Panel.Label39.Text.clear();
    core.Panel.Label40.Text.clear();
    core.Panel.Label17.Text.clear();
    core.ui.PanelChanged();
    core.ui.ProcessMessages();
}

void InfoBox(Core& core, const std::string& text, const std::string& caption) {
    core.ui.MessageBox(text, caption, MsgButtons::Ok);
    core.ui.ProcessMessages();
}

void ReportFailure(Core& core, const std::string& reason) {
    core.Flags.ErrorFlag = true;
    // Only the first reason is kept; later failures still set the flag and show their own box.
    if (core.Status.FailureReason.empty()) core.Status.FailureReason = reason;
    InfoBox(core, reason, "zelko");
}

void ProgramError(Core& core, int number) {
    // Once Alt was held when an earlier box was dismissed, later program errors show no box and
    // cannot set StopRequested, but they still pause and process messages.
    if ((core.Flags.PanelShiftState & AltBit) == 0) {
        MsgResult answer =
            core.ui.MessageBox("Program error " + std::to_string(number) +
                                   ". (Zelko has detected a situation that should be impossible.)",
                               core.Status.ErrorCaption, MsgButtons::OkCancel);
        core.Status.ErrorCaption = "zelko stop";
        // Holding Alt while dismissing the box silences the ones that follow.
        core.Flags.PanelShiftState = core.ui.KeyboardShiftState();
        if (answer == MsgResult::Cancel) core.Flags.StopRequested = true;
    }
    core.ui.Pause(1);
    core.ui.ProcessMessages();
}

void ProgramErrorAt(Core& core, int number, int x, int y, int offsetX, int offsetY) {
    std::string caption = "Usermap " + std::to_string(x + offsetX) + "," +
                          std::to_string(y + offsetY) + "  (" + std::to_string(x) + "," +
                          std::to_string(y) + ")";
    // Map position first, then grid node, cut to 64 characters: node (5, 7) with offsets (100,
    // 200) gives "Usermap 105,207  (5,7)".
    core.Status.ErrorCaption = caption.substr(0, 64);
    ProgramError(core, number);
}

void ShowPanel(Core& core, int tab) {
    if (tab >= 0) {
        core.Panel.TabIndex = tab;
        // Tabs up to TabMaterials decide whether the conductor-pixel box and Label5 are enabled;
        // they are enabled only on tabs up to TabPcbLine.
        if (tab <= TabMaterials) {
            bool builtMapTab = tab <= TabPcbLine;
            core.Panel.EditBoxTotalConductorPixels.Enabled = builtMapTab;
            core.Panel.Label5.Enabled = builtMapTab;
        }
        core.ui.LayoutPanel();
    }
    core.ui.PanelChanged();
    // With the main window minimised the panel is shown without being brought to the front.
    core.ui.ShowPanelWindow(!core.Flags.Minimized);
    core.ui.ProcessMessages();
}

void ShowThreadCount(Core& core, int count) {
    // A count of 1 gives " - 1 thread", and 4 gives " - 4 threads".
    core.Panel.Label43.Text = " - " + std::to_string(count) + " thread" + (count == 1 ? "" : "s");
    core.ui.PanelChanged();
}

void ShowSwitches(Core& core) {
    std::string text;
    for (int i = 0; i < SwitchCount; ++i) {
        if (!core.Switches[Switch{i}]) continue;
        // Lists the numbers of the switches that are on, separated by commas: switches 2 and 9
        // give "2,9".
        if (!text.empty()) text += ",";
        text += std::to_string(i);
    }
    core.Panel.Label37.Text = text;
    core.ui.PanelChanged();
}

void SetOptionSwitch(Core& core, int index, bool on) {
    const std::optional<Switch> which = SwitchFromNumber(index);
    // A number that names no switch is ignored, and the label is not rewritten.
    if (!which) return;
    core.Switches.Set(*which, on);
    ShowSwitches(core);
}

void EndProgram(Core& core) {
    // The flag is set first because Terminate only takes effect once control returns to the event
    // loop.
    core.Flags.EndRequested = true;
    core.ui.Terminate();
}

}  // namespace zelko
