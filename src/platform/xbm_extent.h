#pragma once
// Whether an X bitmap holds a byte for every eight pixels of every row its
// defines declare. The reader stops quietly where the bytes run out and
// hands back the rest of the picture unset.
#include <string_view>

namespace zelko {

// False for an X bitmap with fewer hexadecimal bytes than its width and
// height need; true for a whole one and for every file that is not one.
bool XbmBytesPresent(std::string_view text);

// Whether the text begins as an X bitmap does: only those need reading whole.
bool IsXbm(std::string_view head);

}  // namespace zelko
