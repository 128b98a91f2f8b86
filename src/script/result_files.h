#pragma once
// Batch results: one value per solve, one small text file per quantity, in
// the program folder. Line 1 starts its file afresh, later lines append.
#include <string>

#include "app/program.h"

namespace zelko {

// Writes `text` as line `n` of `path`: rewrites the file for line 1 unless
// option switch 23 (append) is on; writes nothing with switch 24 (analyse
// only). The text keeps at most 16 characters; no line end is added. A
// file that cannot be written is reported and sets ErrorFlag.
void WriteResultLine(Program& prog, const std::string& path, const std::string& text, int n);

// One L and Rs solve of the current map kind, then a line in the
// inductance and resistance files. Without results it sets ErrorFlag.
void LRsResultStep(Program& prog, int n);
// One C and Gp solve, then a line in the capacitance, conductance and
// velocity-factor files. Without results it sets ErrorFlag.
void CGpResultStep(Program& prog, int n);

}  // namespace zelko
