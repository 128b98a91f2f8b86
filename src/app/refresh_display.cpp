#include "app/refresh_display.h"

#include "app/panel_hook.h"
#include "core/ui_helpers.h"
#include "display/notice.h"
#include "display/readout.h"
#include "display/refresh.h"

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
    // One thread. A redraw is a few milliseconds of work in half a dozen
    // row phases, and the pool's workers spin between them: on a machine
    // whose cores are busy with anything else, every phase waits for a
    // descheduled worker, and bench_display measures two threads at five to
    // eight times the time of one. During a solve its own workers hold the
    // processors anyway.
    o.Threads = 1;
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
