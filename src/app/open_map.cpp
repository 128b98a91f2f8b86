#include "app/open_map.h"

#include "app/display_commands.h"
#include "app/map_panel.h"
#include "app/materials_tab.h"
#include "app/panel_hook.h"
#include "app/refresh_display.h"
#include "core/panel_values.h"
#include "core/ui_helpers.h"
#include "core/value_entry.h"
#include "map/map_import.h"
#include "support/number_text.h"

namespace zelko {

namespace {

// Stands in when the face has no imaging library: no file can be read.
class NoImageCodec : public ImageCodec {
public:
    bool Decode(const std::string&, RgbImage&) override { return false; }
    bool EncodeBytes(const RgbImage&, ImageFormat, std::string&) override { return false; }
};

// A user map's pixel width stays editable: empty without a scale, else the
// bracket of the file name as written. The box is read back as a typed text
// would be, so that every later solve step (LRS, a sweep) that applies the
// entered width finds the width of the name, not the one before the open.
void ShowImportedScale(Program& prog) {
    EditBox& box = prog.Panel.EditBoxPixelWidth;
    box.Text = prog.Map.PixelWidth > 0 ? prog.Entry.NameLengthText : "";
    ReadPanelBox(prog, box);
    box.Enabled = true;
    prog.ui.PanelChanged();
}

// The conductor total once it was counted, then the palette's box when the
// map could not be completed.
void ShowImportEnd(Program& prog, const ImportOutcome& outcome) {
    if (outcome.TotalCounted) ShowConductorTotal(prog);
    if (!outcome.Message.empty()) InfoBox(prog, outcome.Message, outcome.Caption);
}

}  // namespace

OpenOutcome OpenMapFile(Program& prog, const std::string& path) {
    ClearStageLabels(prog);
    prog.Flags.ErrorFlag = false;
    NoImageCodec noCodec;
    ImageCodec& codec = prog.Codec != nullptr ? *prog.Codec : noCodec;
    PanelHook hook(prog);
    const ImportOutcome outcome = OpenUserMap(codec, MapOptionsFromPanel(prog), prog.Map,
                                              prog.StdTable, prog.UserMap, path, hook);
    if (outcome.Ended == OpenOutcome::NotLoaded || outcome.Ended == OpenOutcome::TooManyColours) {
        // The previous map and its results stay.
        InfoBox(prog, outcome.Message, outcome.Caption);
        prog.Flags.ErrorFlag = true;
        return outcome.Ended;
    }
    // Nothing of the previous map may be drawn or read over the new one:
    // neither its potentials nor its current colours.
    prog.Estatic.PotentialsValid = false;
    prog.Results.InductanceL = 0;
    prog.Results.CValue = 0;
    prog.Results.CAirValue = 0;
    CentreView(prog);
    UpdateReadout(prog);
    // The import named the window after the file and enabled rescaling.
    prog.ui.MainWindowChanged();
    prog.Entry.NameLengthText = outcome.NameLengthText;
    ShowImportedScale(prog);
    // Read for the number and unit texts the script shows and sweeps; the
    // import took the scale from the same text.
    ReadLength(prog, nullptr);
    ShowImportEnd(prog, outcome);
    if (outcome.Ended == OpenOutcome::Opened) {
        ShowStatus(prog, IntText(prog.Map.PalCount) + " colors found");
        prog.RefreshDisplay();
        ShowPanel(prog, TabMaterials);
        ShowMaterials(prog, prog.Materials, prog.Map, prog.StdTable);
    }
    return outcome.Ended;
}

void RebuildUserMap(Program& prog) {
    PanelHook hook(prog);
    const ImportOutcome outcome =
        ReloadUserMap(MapOptionsFromPanel(prog), prog.Map, prog.StdTable, prog.UserMap, hook);
    ShowImportEnd(prog, outcome);
    prog.Estatic.PotentialsValid = false;
    UpdateReadout(prog);
    if (outcome.Ended != OpenOutcome::Opened) return;
    prog.RefreshDisplay();
    ShowPanel(prog, TabMaterials);
}

}  // namespace zelko
