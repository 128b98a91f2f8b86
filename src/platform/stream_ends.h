#pragma once
// Whether a JPEG or GIF file reaches the end its own structure declares.
// Both decoders hand back an image for a file cut short, its missing part
// painted grey or left as the background: a map with invented pixels.
#include <string_view>

namespace zelko {

// A JPEG must close its last scan with the end-of-image marker; a GIF's
// first image must end its chain of data blocks inside the file, cover the
// screen the file declares, and its coded data must yield all its pixels.
// False for such a file cut short, malformed in its block structure or
// short of pixels; true for every file that is neither.
bool StreamEndPresent(std::string_view bytes);

// Whether the bytes begin as a JPEG or a GIF does: only those need reading whole.
bool IsJpegOrGif(std::string_view head);

}  // namespace zelko
