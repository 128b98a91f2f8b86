/*
 * Answers each solve-hook call through the shared Core: text goes to the status and stage helpers,
 * redraws to RefreshDisplay, faults to the program-error box, and Stop is read from the
 * StopRequested flag.
 */
#include "app/panel_hook.h"

#include "core/ui_helpers.h"

namespace zelko {

int PanelHook::Step(const std::string& text) {
    // The step number is read before ShowNumberedStatus shows the text, so the caller gets the
    // number that stood when its text went up.
    const int number = core_.Status.NumberedStep;
    ShowNumberedStatus(core_, text);
    return number;
}

void PanelHook::Status(const std::string& text) {
    ShowStatus(core_, text);
}

void PanelHook::Stage(const std::string& text) {
    ShowStage(core_, text);
}

void PanelHook::DrawStage(const std::string& text) {
    ShowDrawStage(core_, text);
}

void PanelHook::Redraw() {
    // RefreshDisplay is a callable that may be empty, so a redraw is skipped when none is set.
    if (core_.RefreshDisplay) core_.RefreshDisplay();
}

bool PanelHook::KeepGoing() {
    // Pending messages are handled first, so a Stop click made during a long solve sets the flag
    // before it is read.
    core_.ui.ProcessMessages();
    return !core_.Flags.StopRequested;
}

bool PanelHook::StopAsked() const {
    return core_.Flags.StopRequested;
}

void PanelHook::InternalFault(int number, int x, int y, int offsetX, int offsetY) {
    ProgramErrorAt(core_, number, x, y, offsetX, offsetY);
}

double PanelHook::Now() const {
    return core_.Now();
}

}  // namespace zelko
