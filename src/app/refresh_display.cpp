#include "app/refresh_display.h"

#include <algorithm>

#include "app/panel_hook.h"
#include "core/ui_helpers.h"
#include "display/notice.h"
#include "display/readout.h"
#include "display/refresh.h"
#include "support/value_parse.h"

namespace zelko {

DisplayOptions DisplayOptionsFor(const Program& prog) {
    const DisplaySettings& s = prog.Display.Settings;
    DisplayOptions o;
    o.Mode = s.Mode;
    o.LineDensity = s.LineDensity;
    o.HighIntensity = prog.Current.HighIntensityOn;
    o.ShowCurrents = s.PlotCurrents && prog.Results.InductanceL != 0;
    o.DebugOverlay = prog.Switches[Switch::DebugOverlay];
    o.ApronMarks = prog.Switches[Switch::ApronMarks];
    o.ColourWheel = prog.Switches[Switch::ColourWheel];
    o.LineFunctionView = prog.Switches[Switch::LineFunctionView];
    o.ReadAnywhereInCore = prog.Switches[Switch::ReadAnywhereInCore];
    o.FullImage = prog.Display.FullImage;
    o.Annotate = s.Annotate;
    // The scale bar speaks the unit the pixel width is typed in.
    o.MapUnit = LengthUnitOf(ParseLength(prog.Panel.EditBoxPixelWidth.Text).UnitText);
    // The threads the solves use. With the cores free, two threads halve a
    // redraw (bench_display); with them busy, each row phase can wait for a
    // descheduled worker, and the thread selector is where to say so. During
    // a solve its own workers hold the processors.
    o.Threads = prog.Flags.SolveInProgress ? 1 : std::max(1, prog.Panel.UpDown1.Position);
    return o;
}

void RefreshDisplay(Program& prog) {
    DisplayState& d = prog.Display;
    if (!d.FullImage && !prog.ui.ShowsView()) return;
    prog.Flags.DisplayBusy = true;
    const FieldSources src{prog.Map, prog.Estatic.Grids, prog.Estatic.Surfaces,
                           prog.Estatic.PotentialsValid};
    PanelHook hook(prog);
    RedrawView(d, src, DisplayOptionsFor(prog), hook);
    TimerState& t = prog.Timer;
    if (t.NoticePending) {
        if (NoticeStillShown(t.ElapsedSeconds, t.NoticeSecond))
            DrawNotice(d.Picture, d.View);
        else
            t.NoticePending = false;
    }
    if (prog.Flags.DisplayBusy) prog.ui.ShowView(d.Picture);
    d.FullImage = false;
    prog.Flags.DisplayBusy = false;
    ShowDrawStage(prog, "");
}

void UpdateReadout(Program& prog) {
    ReadoutInputs in;
    in.MouseX = prog.Display.MouseX;
    in.MouseY = prog.Display.MouseY;
    in.PotentialsValid = prog.Estatic.PotentialsValid;
    in.DebugOverlay = prog.Switches[Switch::DebugOverlay];
    in.LineFunctionView = prog.Switches[Switch::LineFunctionView];
    in.ReadAnywhereInCore = prog.Switches[Switch::ReadAnywhereInCore];
    prog.ui.ShowReadout(
        ComputeReadout(prog.Display, prog.Map, prog.Estatic.Grids, prog.StdTable, in));
    prog.ui.ProcessMessages();
}

}  // namespace zelko
