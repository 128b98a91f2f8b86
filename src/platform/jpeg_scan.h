#pragma once
// Whether a JPEG's coded data holds every row its frame header declares.
// A file may close with its end-of-image marker yet carry fewer coded rows
// than its header claims; the decoder then paints the missing rows grey and
// says nothing to its caller. Decoding it once more here, with an ear on
// the decoder's warnings, tells such a file from a whole one.
#include <string_view>

namespace zelko {

// False for a JPEG whose decoding ran out of coded data, met a marker inside
// it, lost its place in it, or stopped with an error; true for a whole JPEG
// and for every file that is not a JPEG.
bool JpegScansWhole(std::string_view bytes);

}  // namespace zelko
