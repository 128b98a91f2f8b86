#include "app/file_outputs.h"

#include <stdexcept>

#include "estatic/voltage_dump.h"

namespace zelko {

void WriteVoltageDump(Program& prog) {
    std::string path = VoltageDumpPath(prog);
    // A dump that cannot be written ends the command like any failed write.
    if (!WriteVoltageDump(path, prog.Estatic.Grids))
        throw std::runtime_error("cannot write " + path);
}

// These files are made from the output of the current solver and of the
// field display. Until those exist there is nothing to write, and the
// request is passed over.
void WriteCurrentsFile(Program&) {}
void SaveDisplayedImage(Program&) {}

}  // namespace zelko
