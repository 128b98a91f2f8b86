#include "app/file_outputs.h"

#include <optional>

#include "app/refresh_display.h"
#include "core/failure_reasons.h"
#include "core/ui_helpers.h"
#include "current/currents_file.h"
#include "display/image_export.h"
#include "estatic/voltage_dump.h"

namespace zelko {

namespace {
constexpr const char* SaveImageFilter = "Images (*.bmp *.png *.tif *.tiff)";
}  // namespace

void WriteVoltageDump(Program& prog) {
    std::string path = VoltageDumpPath(prog.ProgDir, prog.Panel.EditBoxName.Text);
    std::string why;
    if (!WriteVoltageDump(path, prog.Estatic.Grids, &why))
        ReportFailure(prog, reason::CannotWrite(path, why));
}

void WriteCurrentsFile(Program& prog) {
    // Nothing is written before an L and Rs solve, or when every current is 0.
    const std::string path = CurrentsFilePath(prog.ProgDir, prog.Panel.EditBoxName.Text);
    std::string why;
    if (!WriteCurrentsFile(path, prog.Current, &why) && !why.empty())
        ReportFailure(prog, reason::CannotWrite(path, why));
}

void SaveDisplayedImage(Program& prog, bool ask) {
    // The whole image, not only the part in view.
    prog.Display.FullImage = true;
    RefreshDisplay(prog);
    const std::string name =
        ExportFileName(prog.Display.Settings.Mode, prog.Display.Settings.PlotCurrents,
                       prog.Map.MapTitle, prog.Map.MapFileExt);
    std::string path = prog.SaveFolder + name;
    if (ask) {
        const std::optional<std::string> chosen =
            prog.ui.SaveFileDialog(prog.ProgDir, name, SaveImageFilter);
        if (!chosen) return;
        path = *chosen;
    }
    std::string why = "no image library";
    if (prog.Codec == nullptr || !WriteDisplayImage(prog.Display.Image.data(), *prog.Codec, path,
                                                    ExportFormat(prog.Map.MapFileExt), &why))
        ReportFailure(prog, reason::CannotWrite(path, why));
}

}  // namespace zelko
