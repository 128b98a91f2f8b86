/*
 * Encode runs EncodeBytes, then WriteWholeFile; the failure text is empty on success and is copied
 * to why when given.
 */
#include "core/image_codec.h"

#include "support/file_write.h"

namespace zelko {

bool ImageCodec::Encode(const RgbImage& image, const std::string& path, ImageFormat format,
                        std::string* why) {
    std::string bytes;
    std::string failure = EncodeBytes(image, format, bytes) ? WriteWholeFile(path, bytes)
                                                            : "the image cannot be encoded";
    if (why != nullptr) *why = failure;
    return failure.empty();
}

}  // namespace zelko
