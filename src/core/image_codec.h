#pragma once
// Image files in and out: decode into 8-bit RGB pixels, encode RGB pixels.
// The desktop and batch faces plug in the Qt implementation; the engine
// never sees the imaging library.
#include <cstdint>
#include <string>
#include <vector>

namespace zelko {

// Pixels row after row from the top, three bytes each: red, green, blue.
struct RgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgb;

    std::uint32_t ColourAt(int x, int y) const {  // R + 256 G + 65536 B
        const std::uint8_t* p = &Rgb[(static_cast<std::size_t>(y) * Width + x) * 3];
        return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
    }
};

enum class ImageFormat { Bmp, Png, Tiff };

class ImageCodec {
public:
    virtual ~ImageCodec() = default;
    // False when the file is missing or cannot be decoded; `image` is then
    // left as it was.
    virtual bool Decode(const std::string& path, RgbImage& image) = 0;
    // The bytes of the image as a file of `format`; false when it cannot be
    // encoded.
    virtual bool EncodeBytes(const RgbImage& image, ImageFormat format, std::string& bytes) = 0;
    // Encodes the image and writes it as the file `path`, replacing what was
    // there only when every byte was written; false when either step fails,
    // with the reason in `why` when given.
    bool Encode(const RgbImage& image, const std::string& path, ImageFormat format,
                std::string* why = nullptr);
};

}  // namespace zelko
