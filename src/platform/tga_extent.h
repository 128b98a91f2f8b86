#pragma once
// Whether a Truevision picture holds every pixel its header declares. The
// reader knows such a file by the signature at its end and reads pixel rows
// without looking where they stop, so a file cut short would lend its
// closing records to the picture as pixels.
#include <cstdint>
#include <string_view>

namespace zelko {

constexpr int TgaHeaderBytes = 18;
constexpr int TgaFooterBytes = 26;

// From the file's first 18 bytes, its last 26 and its size: false for an
// uncompressed picture whose pixels reach into its closing records or past
// the end; true for a whole one and for every other file.
bool TgaPixelsPresent(std::string_view header, std::string_view footer, std::uint64_t fileSize);

}  // namespace zelko
