#pragma once
// The image codec of both faces, on QImage. It needs no QGuiApplication:
// QImage, QImageReader and QImageWriter work on a bare process, the format
// plugins (TIFF among them) are found through the library's own paths.
#include <string>

#include "core/image_codec.h"

namespace zelko {

class QtImageCodec : public ImageCodec {
public:
    QtImageCodec();

    // Any format the installed plugins read (BMP, DIB, PNG and TIFF at least),
    // as 8-bit RGB without alpha. A ".dib" file is read as BMP. Files that
    // declare a size no map can have, or need more memory than a map may
    // take, are refused before their pixels are read.
    bool Decode(const std::string& path, RgbImage& image) override;
    bool EncodeBytes(const RgbImage& image, ImageFormat format, std::string& bytes) override;
};

// Largest width or height an image may declare; beyond it the file is refused.
constexpr int MaxImageSide = 20000;
// Memory one decode may allocate, in megabytes.
constexpr int ImageAllocationLimitMb = 256;

}  // namespace zelko
