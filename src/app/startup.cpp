/*
 * Brings a new Program to its ready state in two steps that mirror window creation. The
 * main-window step clears the status, allocates the default map and schedules a repaint. The
 * control-panel step sets the thread count, folders, colour table and panel values, and resets
 * flags, switches and results. It must run second, because it replaces all of ControlFlags and
 * then sets WindowsReady, which lets TimerTick start work.
 */
#include "app/startup.h"

#include <cstdlib>

#include "app/example_maps.h"
#include "app/users_manual.h"
#include "core/panel_values.h"
#include "core/program_folder.h"
#include "core/ui_helpers.h"
#include "core/usable_cpus.h"

namespace zelko {

namespace {
constexpr int DefaultMapWidth = 600;
constexpr int DefaultMapHeight = 400;

// What the main window does as it is created.
void CreateMainWindow(Program& prog) {
    prog.Status.LastStatus.clear();
    ClearStageLabels(prog);
    // A fixed size of at least one pixel, which the allocation cannot refuse.
    static_assert(DefaultMapWidth >= 1 && DefaultMapHeight >= 1);
    (void)AllocateMap(prog.Map, DefaultMapWidth, DefaultMapHeight);
    prog.Map.MapTitle = "Default";
    prog.Map.MapFileExt = "bmp";
    prog.UserMap.WindowCaption = "zelko  -  Twinlead";
    prog.UserMap.RescaleEnabled = false;
    prog.ui.MainWindowChanged();
    prog.Flags.StartShiftState = prog.ui.KeyboardShiftState();
    prog.Timer.MainRepaintCountdown = RepaintDelayTicks;
}

// What the control panel does as it is created.
void CreateControlPanel(Program& prog, const StartOptions& options) {
    prog.PanelScale = 1.0;
    prog.ProcessorCount = ProcessorCountFrom(options.ProcessorsVariable, options.HardwareThreads);
    prog.Panel.UpDown1.Max = prog.ProcessorCount;
    prog.Panel.UpDown1.Position = prog.ProcessorCount;
    ShowThreadCount(prog, prog.ProcessorCount);
    // A folder given in the options wins; otherwise each address is derived from the executable's
    // folder.
    prog.ProgDir = options.ProgDir ? *options.ProgDir
                                   : DesktopProgramFolder(ExecutableFolder(), StartFolder());
    prog.ExampleDir =
        options.ExampleDir ? *options.ExampleDir : ExampleFolderFor(ExecutableFolder());
    prog.ManualAddress =
        options.ManualAddress ? *options.ManualAddress : GuideAddressFor(ExecutableFolder());
    prog.Omega = InitialOmega;
    prog.Status.ErrorCaption = "zelko stop";
    // A faulty colour file is shown in a box but does not stop start-up.
    const ColourFileOutcome colours = LoadStdTable(prog.StdTable, prog.ProgDir);
    if (colours.Faulty) InfoBox(prog, colours.Message, colours.Caption);
    prog.Materials = MaterialsTab{};
    prog.Map.PixelWidth = 0;
    ReadAllPanelValues(prog);
    prog.Map.Materials.assign(1, MaterialRec{});
    prog.Panel.CheckBoxShowStandardColors.Checked = false;
    prog.Map.MapKind = 0;
    // Replacing the whole struct drops the StartShiftState read by the main-window step, so it is
    // read again on the next line.
    prog.Flags = ControlFlags{};
    prog.Flags.StartShiftState = prog.ui.KeyboardShiftState();
    // Marks the default map stale, so the first working tick rebuilds it from the panel or runs
    // the start-up script.
    prog.Flags.RebuildPending = true;
    prog.Panel.Label16.Text.clear();
    prog.Panel.Label24.Text.clear();
    prog.Switches = OptionSwitches{};
    ShowSwitches(prog);
    prog.Flags.PanelShiftState = 0;
    prog.Panel.TabIndex = TabRoundTwinlead;
    prog.Results = ResultRecord{};
    prog.Timer.SolveStartTime = prog.Now();
    prog.Timer.TimerNesting = 0;
    // Set last: until now every TimerTick returns at once.
    prog.Flags.WindowsReady = true;
    prog.ui.PanelChanged();
}
}  // namespace

void StartProgram(Program& prog, const StartOptions& options) {
    CreateMainWindow(prog);
    CreateControlPanel(prog, options);
}

StartOptions ProcessStartOptions() {
    StartOptions options;
    options.ProcessorsVariable = std::getenv("NUMBER_OF_PROCESSORS");
    // An empty ZELKO_MANUAL counts as unset, which leaves the guide beside the executable.
    if (const char* manual = std::getenv("ZELKO_MANUAL"); manual != nullptr && *manual != '\0')
        options.ManualAddress = manual;
    options.HardwareThreads = static_cast<unsigned>(UsableProcessorCount());
    return options;
}

}  // namespace zelko
