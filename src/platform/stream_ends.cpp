#include "platform/stream_ends.h"

#include <cstddef>
#include <cstdint>

#include "platform/gif_lzw.h"

namespace zelko {

namespace {

constexpr std::uint8_t MarkerStart = 0xFF;
constexpr std::uint8_t StartOfImage = 0xD8, EndOfImage = 0xD9, StartOfScan = 0xDA;
constexpr std::uint8_t GifExtension = 0x21, GifImage = 0x2C, GifTrailer = 0x3B;
constexpr std::size_t GifScreenEnd = 13, GifDescriptorBytes = 10;

std::uint8_t At(std::string_view b, std::size_t i) {
    return static_cast<std::uint8_t>(b[i]);
}

bool IsJpeg(std::string_view b) {
    return b.size() >= 2 && At(b, 0) == MarkerStart && At(b, 1) == StartOfImage;
}

bool IsGif(std::string_view b) {
    return b.size() >= 6 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a");
}

// Markers that stand alone, without a length: restart markers and TEM.
bool StandAlone(std::uint8_t m) {
    return (m >= 0xD0 && m <= 0xD7) || m == 0x01;
}

// From `i`, just after a scan's header, past its coded data to the next
// marker's first byte; the size of `b` when the data runs to the end.
std::size_t PastScanData(std::string_view b, std::size_t i) {
    for (; i + 1 < b.size(); ++i) {
        if (At(b, i) != MarkerStart) continue;
        const std::uint8_t next = At(b, i + 1);
        if (next != 0x00 && next != MarkerStart && !StandAlone(next)) return i;
    }
    return b.size();
}

bool JpegEnds(std::string_view b) {
    std::size_t i = 2;
    while (i + 1 < b.size()) {
        if (At(b, i) != MarkerStart) return false;
        while (i + 1 < b.size() && At(b, i + 1) == MarkerStart) ++i;  // fill bytes
        if (i + 1 >= b.size()) return false;
        const std::uint8_t marker = At(b, i + 1);
        i += 2;
        if (marker == EndOfImage) return true;
        if (StandAlone(marker)) continue;
        if (i + 2 > b.size()) return false;
        const std::size_t length = (static_cast<std::size_t>(At(b, i)) << 8) | At(b, i + 1);
        if (length < 2 || i + length > b.size()) return false;
        i += length;
        if (marker == StartOfScan) i = PastScanData(b, i);
    }
    return false;
}

// Past a chain of data blocks (a length byte, then that many bytes) and its
// empty closing block; the size of `b` plus one when the chain runs out.
std::size_t PastBlocks(std::string_view b, std::size_t i) {
    while (i < b.size()) {
        const std::size_t n = At(b, i);
        i += 1 + n;
        if (n == 0) return i;
    }
    return b.size() + 1;
}

std::size_t ColourTableBytes(std::uint8_t flags) {
    return (flags & 0x80) ? 3u << ((flags & 7) + 1) : 0;
}

std::uint64_t Short(std::string_view b, std::size_t i) {
    return At(b, i) | static_cast<std::uint64_t>(At(b, i + 1)) << 8;
}

// The image whose descriptor starts at `i` covers the whole screen and its
// coded data yields a pixel for every place in it. A reader paints what an
// image leaves out with the background, and what its data falls short of
// with nothing: pixels the file does not hold.
bool GifImageFillsScreen(std::string_view b, std::size_t i, std::size_t data) {
    const std::uint64_t left = Short(b, i + 1), top = Short(b, i + 3);
    const std::uint64_t width = Short(b, i + 5), height = Short(b, i + 7);
    if (left != 0 || top != 0 || width < Short(b, 6) || height < Short(b, 8)) return false;
    const std::uint64_t pixels = width * height;
    return LzwPixelCount(b, data, pixels) >= pixels;
}

bool GifEnds(std::string_view b) {
    if (b.size() < GifScreenEnd) return false;
    std::size_t i = GifScreenEnd + ColourTableBytes(At(b, 10));
    while (i < b.size()) {
        const std::uint8_t block = At(b, i);
        if (block == GifTrailer) return true;
        if (block == GifExtension) {
            i = PastBlocks(b, i + 2);
        } else if (block == GifImage) {
            if (i + GifDescriptorBytes > b.size()) return false;
            const std::size_t data = i + GifDescriptorBytes + ColourTableBytes(At(b, i + 9));
            // The first image is the one decoded: its data must be whole.
            return PastBlocks(b, data + 1) <= b.size() && GifImageFillsScreen(b, i, data);
        } else {
            return false;
        }
    }
    return false;
}

}  // namespace

bool IsJpegOrGif(std::string_view head) {
    return IsJpeg(head) || IsGif(head);
}

bool StreamEndPresent(std::string_view bytes) {
    if (IsJpeg(bytes)) return JpegEnds(bytes);
    if (IsGif(bytes)) return GifEnds(bytes);
    return true;
}

}  // namespace zelko
