// Saving the display image: default names, formats, and files that read back.
#include "display/image_export.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/temp_folder.h"
#include "display/display_image.h"
#include "platform/qt_image_codec.h"

namespace zelko::test {
namespace {

// The second argument puts a J before the prefix, and the file name is prefix, space, map name,
// dot and extension, with the extension's case kept as given.
TEST(ImageExport, DefaultNames) {
    // The loop reads prefixes[m] for each mode number m, so this list must hold one prefix per
    // FieldMode in the enum's order.
    const char* prefixes[] = {"map",  "Cvolts", "Cforce", "Dmap",
                              "Loss", "Vlines", "lines",  "Elines"};
    for (int m = 0; m < FieldModeCount; ++m) {
        EXPECT_EQ(ExportPrefix(static_cast<FieldMode>(m), false), prefixes[m]);
        EXPECT_EQ(ExportPrefix(static_cast<FieldMode>(m), true), std::string("J") + prefixes[m]);
    }
    EXPECT_EQ(ExportFileName(FieldMode::Equipotentials, false, "Default", "bmp"),
              "Vlines Default.bmp");
    EXPECT_EQ(ExportFileName(FieldMode::None, true, "Usermap Two plate", "PNG"),
              "Jmap Usermap Two plate.PNG");
}

// Matching ignores case, tif and tiff both give TIFF, and any other extension, including jpg and
// the empty one, falls back to BMP.
TEST(ImageExport, FormatFromTheMapFileExtension) {
    const struct {
        const char* Ext;
        ImageFormat Format;
    } cases[] = {{"tif", ImageFormat::Tiff}, {"TIFF", ImageFormat::Tiff}, {"png", ImageFormat::Png},
                 {"Png", ImageFormat::Png},  {"bmp", ImageFormat::Bmp},   {"jpg", ImageFormat::Bmp},
                 {"", ImageFormat::Bmp}};
    for (const auto& c : cases) EXPECT_EQ(ExportFormat(c.Ext), c.Format) << c.Ext;
}

TEST(ImageExport, TheWholeImageReadsBack) {
    TempFolder folder;
    QtImageCodec codec;
    std::vector<std::uint32_t> image(ImagePixels, 0x203040);
    // Red sits in the low byte, so marking opposite corners and an inner pixel with distinct
    // channels catches a flipped image or swapped channel order.
    image[ImageIndex(0, 0)] = 0x0000FF;        // red
    image[ImageIndex(3199, 3199)] = 0xFF0000;  // blue
    image[ImageIndex(1600, 17)] = 0x00FF00;    // green
    for (ImageFormat f : {ImageFormat::Png, ImageFormat::Bmp, ImageFormat::Tiff}) {
        // Each format writes to the same path, replacing the previous file before it is read back.
        const std::string path = folder.PathOf("picture");
        ASSERT_TRUE(WriteDisplayImage(image.data(), codec, path, f));
        RgbImage back;
        ASSERT_TRUE(codec.Decode(path, back));
        EXPECT_EQ(back.Width, ImageSide);
        EXPECT_EQ(back.Height, ImageSide);
        EXPECT_EQ(back.ColourAt(0, 0), 0x0000FFu);
        EXPECT_EQ(back.ColourAt(3199, 3199), 0xFF0000u);
        EXPECT_EQ(back.ColourAt(1600, 17), 0x00FF00u);
        EXPECT_EQ(back.ColourAt(5, 5), 0x203040u);
    }
}

}  // namespace
}  // namespace zelko::test
