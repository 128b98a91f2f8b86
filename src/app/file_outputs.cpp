#include "app/file_outputs.h"

#include <stdexcept>

#include "current/currents_file.h"
#include "estatic/voltage_dump.h"

namespace zelko {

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

// The displayed image is made by the field display, which this build does
// not have yet: there is nothing to save, and the request is passed over.
void SaveDisplayedImage(Program&) {}

}  // namespace zelko
