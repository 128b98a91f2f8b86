#pragma once
// Saving the whole display image to a picture file: its default name from
// the field mode and the map, its format from the map file's extension.
#include <cstdint>
#include <string>

#include "core/image_codec.h"
#include "display/display_options.h"

namespace zelko {

// "map", "Cvolts", "Cforce", "Dmap", "Loss", "Vlines", "lines", "Elines" by
// mode, with "J" in front while plot currents is on.
std::string ExportPrefix(FieldMode mode, bool plotCurrents);

// TIFF for "tif" and "tiff", PNG for "png" (any case), otherwise BMP.
ImageFormat ExportFormat(const std::string& mapFileExt);

// prefix + " " + title + "." + extension: 'Vlines Default.bmp'.
std::string ExportFileName(FieldMode mode, bool plotCurrents, const std::string& mapTitle,
                           const std::string& mapFileExt);

// The 3200 x 3200 image as 8-bit RGB pixels.
void ImageToRgb(const std::uint32_t* image, RgbImage& out);

// Encodes the image under `path`; false when it could not be written, with
// the reason in `why` when given.
bool WriteDisplayImage(const std::uint32_t* image, ImageCodec& codec, const std::string& path,
                       ImageFormat format, std::string* why = nullptr);

}  // namespace zelko
