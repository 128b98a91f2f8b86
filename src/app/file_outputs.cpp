#include "app/file_outputs.h"

#include <optional>
#include <stdexcept>

#include "app/refresh_display.h"
#include "current/currents_file.h"
#include "display/image_export.h"
#include "estatic/voltage_dump.h"

namespace zelko {

namespace {
constexpr const char* SaveImageFilter = "Images (*.bmp *.png *.tif *.tiff)";
}  // namespace

void WriteVoltageDump(Program& prog) {
    std::string path = VoltageDumpPath(prog.ProgDir, prog.Panel.EditBoxName.Text);
    // A dump that cannot be written ends the command like any failed write.
    if (!WriteVoltageDump(path, prog.Estatic.Grids))
        throw std::runtime_error("cannot write " + path);
}

void WriteCurrentsFile(Program& prog) {
    // Nothing is written before an L and Rs solve, or when every current is 0.
    WriteCurrentsFile(CurrentsFilePath(prog.ProgDir, prog.Panel.EditBoxName.Text), prog.Current);
}

void SaveDisplayedImage(Program& prog, bool ask) {
    // The whole image, not only the part in view.
    prog.Display.FullImage = true;
    RefreshDisplay(prog);
    const std::string name = ExportFileName(prog.Display.Settings.Mode, prog.Display.Settings.PlotCurrents,
                                            prog.Map.MapTitle, prog.Map.MapFileExt);
    std::string path = prog.SaveFolder + name;
    if (ask) {
        const std::optional<std::string> chosen = prog.ui.SaveFileDialog(prog.ProgDir, name, SaveImageFilter);
        if (!chosen) return;
        path = *chosen;
    }
    // A picture that cannot be written ends the command like any failed write.
    if (prog.Codec == nullptr ||
        !WriteDisplayImage(prog.Display.Image.data(), *prog.Codec, path, ExportFormat(prog.Map.MapFileExt)))
        throw std::runtime_error("cannot write " + path);
}

}  // namespace zelko
