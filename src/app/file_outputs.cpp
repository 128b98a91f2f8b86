#include "app/file_outputs.h"

namespace zelko {

// Each of these files is made from the output of a solver or of the field
// display. Until a solve has left that output behind there is nothing to
// write, and the request is passed over.
void WriteVoltageDump(Program&) {}
void WriteCurrentsFile(Program&) {}
void SaveDisplayedImage(Program&) {}

}  // namespace zelko
