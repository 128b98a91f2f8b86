/*
 * Derives an export file name and format from the field mode, the plot-currents flag and the map's
 * title and extension, and writes the packed display image through an ImageCodec.
 * WriteDisplayImage first unpacks each 32-bit pixel into three bytes of a fresh RgbImage, then
 * hands that image to the codec.
 */
#include "display/image_export.h"

#include <array>

#include "display/display_image.h"

namespace zelko {

namespace {

constexpr std::array<const char*, FieldModeCount> ModePrefixes{
    "map", "Cvolts", "Cforce", "Dmap", "Loss", "Vlines", "lines", "Elines"};

std::string UpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

std::string ExportPrefix(FieldMode mode, bool plotCurrents) {
    const int m = static_cast<int>(mode);
    // A mode value outside the table falls back to "map".
    const std::string prefix =
        (m >= 0 && m < FieldModeCount) ? ModePrefixes[static_cast<std::size_t>(m)] : "map";
    return plotCurrents ? "J" + prefix : prefix;
}

ImageFormat ExportFormat(const std::string& mapFileExt) {
    // The extension is compared in upper case, so "png", "Png" and "PNG" all select PNG.
    const std::string ext = UpperAscii(mapFileExt);
    if (ext == "TIF" || ext == "TIFF") return ImageFormat::Tiff;
    if (ext == "PNG") return ImageFormat::Png;
    return ImageFormat::Bmp;
}

std::string ExportFileName(FieldMode mode, bool plotCurrents, const std::string& mapTitle,
                           const std::string& mapFileExt) {
    return ExportPrefix(mode, plotCurrents) + " " + mapTitle + "." + mapFileExt;
}

void ImageToRgb(const std::uint32_t* image, RgbImage& out) {
    out.Width = ImageSide;
    out.Height = ImageSide;
    out.Rgb.resize(ImagePixels * 3);
    std::uint8_t* p = out.Rgb.data();
    for (std::size_t i = 0; i < ImagePixels; ++i, p += 3) {
        // Byte 0 takes bits 0 to 7 of the pixel, byte 1 bits 8 to 15 and byte 2 bits 16 to 23; the
        // top byte is dropped.
        const std::uint32_t c = image[i];
        p[0] = static_cast<std::uint8_t>(c);
        p[1] = static_cast<std::uint8_t>(c >> 8);
        p[2] = static_cast<std::uint8_t>(c >> 16);
    }
}

bool WriteDisplayImage(const std::uint32_t* image, ImageCodec& codec, const std::string& path,
                       ImageFormat format, std::string* why) {
    RgbImage rgb;
    ImageToRgb(image, rgb);
    return codec.Encode(rgb, path, format, why);
}

}  // namespace zelko
