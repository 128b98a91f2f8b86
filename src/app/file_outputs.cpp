#include "app/file_outputs.h"

#include <optional>

#include "app/refresh_display.h"
#include "core/failure_reasons.h"
#include "core/ui_helpers.h"
#include "current/currents_file.h"
#include "display/annotate.h"
#include "display/image_export.h"
#include "estatic/voltage_dump.h"

namespace zelko {

namespace {
constexpr const char* SaveImageFilter = "Images (*.bmp *.png *.tif *.tiff)";
// The painted image as the file gets it: with the outlines, legend and
// scale bar of the screen unless the user turned them off.
bool WriteAnnotatedImage(Program& prog, const std::string& path, std::string* why) {
    RgbImage rgb;
    ImageToRgb(prog.Display.Image.data(), rgb);
    const DisplayOptions options = DisplayOptionsFor(prog);
    if (options.Annotate) {
        const FieldSources src{prog.Map, prog.Estatic.Grids, prog.Estatic.Surfaces,
                               prog.Estatic.PotentialsValid};
        WorkerPool pool(options.Threads);
        AnnotateImage(rgb, prog.Display, src, options, pool);
    }
    return prog.Codec->Encode(rgb, path, ExportFormat(prog.Map.MapFileExt), why);
}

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
    if (prog.Codec == nullptr || !WriteAnnotatedImage(prog, path, &why))
        ReportFailure(prog, reason::CannotWrite(path, why));
}

}  // namespace zelko
