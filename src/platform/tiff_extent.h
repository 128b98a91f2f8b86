#pragma once
// Whether a TIFF file holds all the pixel data its first directory declares.
// The decoder fills what is missing with whatever bytes it finds (the
// directory itself, the palette) or leaves it unset, so a file cut short or
// a forged height would become a map of invented pixels.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace zelko {

// Reads `size` bytes at `offset` into `out`; false when the file does not
// hold them all.
using ByteSource = std::function<bool(std::uint64_t offset, std::size_t size, unsigned char* out)>;

// False for a TIFF (classic or big) whose strips or tiles are fewer than its
// size needs, lie partly beyond the end of the file, or, uncompressed, hold
// fewer bytes than their rows need; also for a directory that cannot be read.
// True for every file that is not a TIFF.
bool TiffDataPresent(const ByteSource& read, std::uint64_t fileSize);

}  // namespace zelko
