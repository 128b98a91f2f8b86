/*
 * Carries out the display commands on the Program's view and display settings, each followed by
 * the read-out update and redraw it needs. Zoom and pan change the ViewLayout. They redraw only
 * once the windows exist, or when the pan actually moved. The annotation, current and intensity
 * toggles skip the redraw during a solve. Rescaling is refused during a solve. It changes the user
 * map's scale index, marks the potentials invalid, converts the pixel-width text to the new scale
 * and re-imports the map from its kept image.
 */
#include "app/display_commands.h"

#include <algorithm>

#include "app/map_panel.h"
#include "app/panel_hook.h"
#include "app/refresh_display.h"
#include "app/solve_commands.h"
#include "core/ui_helpers.h"
#include "current/current_image.h"
#include "display/pixel_width_text.h"
#include "map/map_import.h"

namespace zelko {

void SetFieldMode(Program& prog, FieldMode mode) {
    prog.Display.Settings.Mode = mode;
    prog.RefreshDisplay();
}

void StepLineDensity(Program& prog, int delta) {
    int& density = prog.Display.Settings.LineDensity;
    // Held within MinLineDensity ... MaxLineDensity, so a key pressed at a limit only redraws.
    density = std::clamp(density + delta, MinLineDensity, MaxLineDensity);
    prog.RefreshDisplay();
}

void SetZoom(Program& prog, int index) {
    ViewLayout& view = prog.Display.View;
    view.ZoomIndex = std::clamp(index, 0, ZoomLevels - 1);
    // The pan is clamped again, so that it stays within the limits at the new zoom.
    ClampPan(view);
    if (!prog.Flags.WindowsReady) return;
    // The client area is unchanged; the layout is recomputed as the window does.
    LayoutView(view, view.ViewW, view.ViewH + LabelStripHeight);
    UpdateReadout(prog);
    prog.RefreshDisplay();
}

void StepZoom(Program& prog, int delta) {
    SetZoom(prog, SteppedZoomIndex(prog.Display.View.ZoomIndex, delta));
}

void PanViewTo(Program& prog, int x, int y) {
    ViewLayout& view = prog.Display.View;
    const int oldX = view.PanX, oldY = view.PanY;
    PanTo(view, x, y);
    // A pan already at its limit leaves the view unchanged; then neither the read-out nor the
    // picture is touched.
    if (view.PanX == oldX && view.PanY == oldY) return;
    UpdateReadout(prog);
    prog.RefreshDisplay();
}

void PanViewStep(Program& prog, int dx, int dy) {
    const ViewLayout& view = prog.Display.View;
    const double zoom = view.ZoomFactor();
    // At least one image pixel, so that a step always moves a view that can move.
    const int stepX = std::max(1, RoundPixel(view.ViewW / (8 * zoom)));
    const int stepY = std::max(1, RoundPixel(view.ViewH / (8 * zoom)));
    PanViewTo(prog, view.PanX + dx * stepX, view.PanY + dy * stepY);
}

void CentreView(Program& prog) {
    // Only the pan is reset here; no read-out update or redraw follows.
    prog.Display.View.PanX = 0;
    prog.Display.View.PanY = 0;
}

void LayoutMainView(Program& prog, int clientWidth, int clientHeight) {
    LayoutView(prog.Display.View, clientWidth, clientHeight);
}

void MouseMoved(Program& prog, int x, int y) {
    prog.Display.MouseX = x;
    prog.Display.MouseY = y;
    UpdateReadout(prog);
}

void SetAnnotation(Program& prog, bool on) {
    prog.Display.Settings.Annotate = on;
    if (!prog.Flags.SolveInProgress) prog.RefreshDisplay();
}

void TogglePlotCurrents(Program& prog) {
    bool& on = prog.Display.Settings.PlotCurrents;
    on = !on;
    if (!prog.Flags.SolveInProgress) prog.RefreshDisplay();
}

void ToggleHighIntensity(Program& prog) {
    prog.Current.HighIntensityOn = !prog.Current.HighIntensityOn;
    if (prog.Flags.SolveInProgress) return;
    // The current image is rebuilt only when CondCurrent holds more than one entry; otherwise the
    // display is redrawn with the image as it stands.
    if (prog.Current.CondCurrent.size() > 1)
        BuildCurrentImage(prog.Map, prog.Current, prog.Current.HighIntensityOn);
    prog.RefreshDisplay();
}

namespace {

// The user map drawn again from its kept image at the new scale.
void ReloadAtScale(Program& prog) {
    PanelHook hook(prog);
    const ImportOutcome outcome =
        ReloadUserMap(MapOptionsFromPanel(prog), prog.Map, prog.StdTable, prog.UserMap, hook);
    if (outcome.TotalCounted) ShowConductorTotal(prog);
    if (!outcome.Message.empty()) InfoBox(prog, outcome.Message, outcome.Caption);
    prog.RefreshDisplay();
}

// The new scale: potentials of the old map no longer fit, and the pixel
// width text is rescaled to keep the physical size.
void ChangeScale(Program& prog, int index) {
    const int old = prog.UserMap.RescaleIndex;
    // The old index is kept so that the pixel-width text can be converted from the old scale to
    // the new one.
    prog.UserMap.RescaleIndex = index;
    // Potentials solved at the old scale no longer match the map's pixels.
    prog.Estatic.PotentialsValid = false;
    EditBox& width = prog.Panel.EditBoxPixelWidth;
    width.Text = AdjustPixelWidthText(width.Text, old, index);
    prog.ui.PanelChanged();
    UpdateReadout(prog);
}

}  // namespace

void RescaleTo(Program& prog, int index) {
    if (prog.Flags.SolveInProgress) {
        SolveDenied(prog);
        return;
    }
    // Out-of-range indices are held at 50 or 300 %; choosing the current scale does nothing.
    index = std::clamp(index, Rescale50, Rescale300);
    if (index == prog.UserMap.RescaleIndex) return;
    ChangeScale(prog, index);
    ReloadAtScale(prog);
}

void StepRescale(Program& prog, int delta) {
    if (prog.Flags.SolveInProgress) {
        SolveDenied(prog);
        return;
    }
    // Only a user map has a kept image to redraw; other maps ignore the keys.
    if (prog.Map.MapKind != MapKindUser) return;
    ChangeScale(prog, std::clamp(prog.UserMap.RescaleIndex + delta, Rescale50, Rescale300));
    // Before the windows exist, the scale index and text change but the map is not reloaded.
    if (prog.Flags.WindowsReady) ReloadAtScale(prog);
}

}  // namespace zelko
