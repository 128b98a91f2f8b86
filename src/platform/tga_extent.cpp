/*
 * Decides from a Truevision file's first bytes, its footer and its size whether an uncompressed
 * picture's pixels fit before its closing records. It returns true whenever it cannot tell: short
 * input, no signature or a run-length type. Otherwise the pixels start after the header, identity
 * field and palette, and their width times height times bytes per pixel must end by the nearest
 * record at or after that start.
 */
#include "platform/tga_extent.h"

#include <algorithm>

namespace zelko {

namespace {

constexpr std::string_view Signature("TRUEVISION-XFILE.\0", 18);
constexpr unsigned MappedImage = 1, TrueColourImage = 2, GreyImage = 3;

std::uint64_t Little(std::string_view b, std::size_t at, int size) {
    std::uint64_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Rounds bits up to whole bytes: 15 bits take 2, 24 take 3.
std::uint64_t Bytes(std::uint64_t bits) {
    return (bits + 7) / 8;
}

}  // namespace

bool TgaPixelsPresent(std::string_view header, std::string_view footer, std::uint64_t fileSize) {
    if (header.size() < TgaHeaderBytes || footer.size() < TgaFooterBytes ||
        fileSize < TgaHeaderBytes + TgaFooterBytes || footer.substr(8) != Signature)
        return true;
    const unsigned type = static_cast<unsigned char>(header[2]);
    if (type != MappedImage && type != TrueColourImage && type != GreyImage)
        return true;  // run-length coded: its length is known only by decoding
    const std::uint64_t identity = static_cast<unsigned char>(header[0]);
    const std::uint64_t palette =
        header[1] ? Little(header, 5, 2) * Bytes(static_cast<unsigned char>(header[7])) : 0;
    const std::uint64_t pixels = Little(header, 12, 2) * Little(header, 14, 2) *
                                 Bytes(static_cast<unsigned char>(header[16]));
    const std::uint64_t start = TgaHeaderBytes + identity + palette;
    // The extension and developer records, when there, follow the pixels.
    std::uint64_t limit = fileSize - TgaFooterBytes;
    // An offset of zero means no record; it is below start, which is at least 18, so it never
    // narrows the limit. Example: 100 by 50 pixels at 24 bits with no identity or palette need
    // 15000 bytes from 18, so the limit must be at least 15018.
    for (const std::uint64_t record : {Little(footer, 0, 4), Little(footer, 4, 4)})
        if (record >= start) limit = std::min(limit, record);
    return start + pixels <= limit;
}

}  // namespace zelko
