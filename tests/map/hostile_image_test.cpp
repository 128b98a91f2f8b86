// Malformed image files fed to the whole import: truncated and scribbled
// BMP, PNG and TIFF files, forged BMP headers declaring absurd sizes, random
// bytes, and pictures with more colours than the palette holds. Each import
// must either succeed with a consistent map or fail with one of its two
// messages. Run under the sanitizer build, the test completing is also the
// check that nothing was read or written outside an array.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "core/solve_hook.h"
#include "map/map_import.h"
#include "platform/qt_image_codec.h"
#include "platform/tiff_extent.h"

namespace zelko {
namespace {

constexpr double OneMHz = 6283185.307179586;  // rad/s
constexpr int FileCount = 360;

using Bytes = std::string;

class HostileFiles {
public:
    HostileFiles(std::mt19937& random, QtImageCodec& codec, const test::TempFolder& folder)
        : random_(random), codec_(codec), folder_(folder) {}

    // One malformed (or, now and then, merely awkward) image file's bytes.
    Bytes Next() {
        switch (Pick(0, 9)) {
            case 0: return Truncated(Encoded());
            case 1: return Truncated(Encoded());
            case 2: return Scribbled(Encoded());
            case 3: return Scribbled(Encoded());
            case 4: return Encoded() + RandomBytes(Pick(1, 300));  // junk after the image
            case 5: return ForgedBmp();
            case 6: return ForgedBmp();
            case 7: return Encoded(Pick(257, 400));  // more colours than the palette holds
            case 8: return Encoded();
            default: return RandomBytes(Pick(0, 2000));
        }
    }

    std::string Extension() {
        static const char* const extensions[] = {".bmp", ".dib", ".png", ".tif", ".tiff"};
        return extensions[Pick(0, 4)];
    }

    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

private:
    Bytes RandomBytes(int count) {
        Bytes out(static_cast<std::size_t>(count), '\0');
        for (char& c : out) c = static_cast<char>(Pick(0, 255));
        return out;
    }

    // A small valid picture in a random format, with `colours` distinct
    // colours (a few when 0), as the codec writes it.
    Bytes Encoded(int colours = 0) {
        RgbImage picture;
        if (colours > 0) {
            picture.Width = 20;
            picture.Height = (colours + 19) / 20;
        } else {
            picture.Width = Pick(1, 24);
            picture.Height = Pick(1, 24);
        }
        const int pixels = picture.Width * picture.Height;
        static const std::uint32_t few[] = {0x0000FF, 0xFF0000, 0x00FF00, 0xFFFFFF,
                                            0xEF3582, 0x3F3FE0, 0xFFFF00, 0x000000};
        for (int k = 0; k < pixels; ++k) {
            const std::uint32_t c =
                colours > 0 ? static_cast<std::uint32_t>(k % colours) * 40503u : few[Pick(0, 7)];
            picture.Rgb.push_back(static_cast<std::uint8_t>(c));
            picture.Rgb.push_back(static_cast<std::uint8_t>(c >> 8));
            picture.Rgb.push_back(static_cast<std::uint8_t>(c >> 16));
        }
        static const ImageFormat formats[] = {ImageFormat::Bmp, ImageFormat::Png,
                                              ImageFormat::Tiff};
        const std::string path = folder_.PathOf("encoded");
        EXPECT_TRUE(codec_.Encode(picture, path, formats[Pick(0, 2)]));
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    Bytes Truncated(Bytes bytes) {
        bytes.resize(static_cast<std::size_t>(Pick(0, static_cast<int>(bytes.size()) - 1)));
        return bytes;
    }

    // A few bytes overwritten, in the header or anywhere.
    Bytes Scribbled(Bytes bytes) {
        const int limit = static_cast<int>(bytes.size()) - 1;
        const int changes = Pick(1, 6);
        for (int i = 0; i < changes; ++i) {
            const int at = Pick(0, 1) ? Pick(0, std::min(limit, 60)) : Pick(0, limit);
            bytes[static_cast<std::size_t>(at)] = static_cast<char>(Pick(0, 255));
        }
        return bytes;
    }

    // A BMP header with extreme fields, followed by a little data.
    Bytes ForgedBmp() {
        static const std::int64_t sides[] = {
            0, 1, 2, 5, 33, -1, -7, -33, 20001, -20001, 65535, 1 << 30, INT_MAX, INT_MIN, 40000, 3};
        static const int bits[] = {0, 1, 4, 8, 16, 24, 32, 7, 255};
        static const int compressions[] = {0, 1, 2, 3, 4, 5, 6, 99};
        static const int headers[] = {12, 40, 40, 108, 124, 0, 1000};
        Bytes out = "BM";
        auto put = [&out](std::int64_t value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                out += static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
        };
        const int header = headers[Pick(0, 6)];
        put(Pick(0, 100000), 4);  // file size: not checked by anyone
        put(0, 4);
        put(Pick(0, 3) == 0 ? Pick(0, 1 << 30) : 14 + header + 4 * Pick(0, 256), 4);
        put(header, 4);
        const std::int64_t width = sides[Pick(0, 15)];
        const std::int64_t height = sides[Pick(0, 15)];
        if (header == 12) {
            put(width, 2);
            put(height, 2);
            put(1, 2);
            put(bits[Pick(0, 8)], 2);
        } else {
            put(width, 4);
            put(height, 4);
            put(1, 2);
            put(bits[Pick(0, 8)], 2);
            put(compressions[Pick(0, 7)], 4);
            put(Pick(0, 5000), 4);
            put(2835, 4);
            put(2835, 4);
            put(Pick(0, 3) == 0 ? Pick(0, 1 << 20) : Pick(0, 256), 4);  // palette size
            put(0, 4);
        }
        return out + RandomBytes(Pick(0, 600));
    }

    std::mt19937& random_;
    QtImageCodec& codec_;
    const test::TempFolder& folder_;
};

// What every successfully imported map must satisfy.
void ExpectConsistent(const MapGrid& map) {
    ASSERT_GT(map.Uwid, 0);
    ASSERT_GT(map.Uhei, 0);
    const std::size_t pixels = static_cast<std::size_t>(map.Uwid) * map.Uhei;
    ASSERT_EQ(map.MapColor.size(), pixels);
    ASSERT_EQ(map.SavedColor.size(), pixels);
    ASSERT_EQ(map.MapIndex.size(), pixels);
    ASSERT_EQ(map.NoCurrent.size(), pixels);
    ASSERT_GT(map.PalCount, 0);
    ASSERT_LE(map.PalCount, PaletteCapacity);
    for (std::uint8_t index : map.MapIndex) ASSERT_LT(index, map.PalCount);
}

// What an import needs: the codec, the built-in colours, options at 1 MHz
// and a folder for the files.
struct ImportRig {
    ImportRig() {
        options.Omega = OneMHz;
        LoadBuiltInColours(table);
    }
    ImportOutcome Open(MapGrid& map, UserMapImage& image, const std::string& path) {
        return OpenUserMap(codec, options, map, table, image, path, hook);
    }

    SilentHook hook;
    QtImageCodec codec;
    MapOptions options;
    ColourTable table;
    test::TempFolder folder;
};

TEST(HostileImageTest, MalformedFilesEitherImportConsistentlyOrFailWithAMessage) {
    ImportRig rig;
    QtImageCodec& codec = rig.codec;
    MapOptions& options = rig.options;
    test::TempFolder& folder = rig.folder;
    MapGrid map;
    UserMapImage image;

    std::mt19937 random(0x5eed2024);
    HostileFiles files(random, codec, folder);
    int opened = 0, undecodable = 0, tooManyColours = 0;
    for (int n = 0; n < FileCount; ++n) {
        const std::string name = "Usermap Hostile " + std::to_string(n) +
                                 (files.Pick(0, 1) ? " (0.05mm)" : "") + files.Extension();
        const std::string path = folder.Write(name, files.Next());
        SCOPED_TRACE(name);
        options.RestrictToSkinDepth = files.Pick(0, 3) != 0;
        options.MarkCorner = files.Pick(0, 7) == 0;

        const ImportOutcome outcome = rig.Open(map, image, path);
        if (outcome.Ended == OpenOutcome::Opened) {
            ++opened;
            ASSERT_TRUE(outcome.Message.empty());
            ExpectConsistent(map);
            ASSERT_EQ(map.Materials.size(), static_cast<std::size_t>(map.PalCount));
            // Rebuild at another scale from the kept image.
            image.RescaleIndex = files.Pick(Rescale50, Rescale300);
            const ImportOutcome reloaded = ReloadUserMap(options, map, rig.table, image, rig.hook);
            if (reloaded.Ended == OpenOutcome::Opened) ExpectConsistent(map);
            continue;
        }
        EXPECT_EQ(outcome.Caption, "zelko");
        if (outcome.Ended == OpenOutcome::TooManyColours) {
            EXPECT_EQ(outcome.Message.rfind("More than 255 colours in " + path, 0), 0u);
            ++tooManyColours;
        } else {
            ASSERT_EQ(outcome.Message, "Exception Raised on file " + path);
            ++undecodable;
        }
    }
    // The files did reach every outcome.
    EXPECT_GT(opened, FileCount / 10);
    EXPECT_GT(undecodable, FileCount / 10);
    EXPECT_GT(tooManyColours, 10);
}

// ---------------------------------------------------------------------------
// Pixel data shorter than the header declares

// A picture of two colours in stripes, as Qt writes it in `format`.
Bytes Written(QImage::Format pixels, const char* format) {
    QImage picture(10, 12, QImage::Format_RGB32);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 10; ++x)
            picture.setPixel(x, y, (x + y) % 2 ? 0xFFFF0000u : 0xFF0000FFu);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(picture.convertToFormat(pixels)));
    return Bytes(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::uint32_t Little(const Bytes& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

// The little-endian TIFF with the single value of field `tag` set to `value`
// (`delta` added to it when `relative`).
Bytes WithTiffField(Bytes tiff, unsigned tag, std::int64_t value, bool relative = false) {
    const std::size_t directory = Little(tiff, 4, 4);
    const std::size_t entries = Little(tiff, directory, 2);
    for (std::size_t e = 0; e < entries; ++e) {
        const std::size_t at = directory + 2 + 12 * e;
        if (Little(tiff, at, 2) != tag) continue;
        const int size = Little(tiff, at + 2, 2) == 3 ? 2 : 4;
        const std::int64_t v = relative ? Little(tiff, at + 8, size) + value : value;
        for (int i = 0; i < size; ++i) tiff[at + 8 + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return tiff;
    }
    ADD_FAILURE() << "no field " << tag;
    return tiff;
}

std::uint32_t Crc32(const Bytes& b, std::size_t from, std::size_t to) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < to; ++i) {
        crc ^= static_cast<std::uint8_t>(b[i]);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The PNG with the height of its header changed and the header's check
// value made right again, so only the missing rows tell.
Bytes WithPngHeight(Bytes png, std::uint32_t height) {
    constexpr std::size_t HeightAt = 20, ChunkTypeAt = 12, CrcAt = 29;
    for (int i = 0; i < 4; ++i) png[HeightAt + i] = static_cast<char>(height >> (24 - 8 * i));
    const std::uint32_t crc = Crc32(png, ChunkTypeAt, CrcAt);
    for (int i = 0; i < 4; ++i) png[CrcAt + i] = static_cast<char>(crc >> (24 - 8 * i));
    return png;
}

// A 10 x 12 GIF of two colours, written by a paint program.
const Bytes SmallGif(
    "GIF89a\x0a\x00\x0c\x00\xf0\x00\x00\xff\x00\x00\x00\x00\xff\x21\xf9\x04\x00\x00\x00"
    "\x00\x00\x2c\x00\x00\x00\x00\x0a\x00\x0c\x00\x00\x02\x11\x84\x1d\x99\x87\x1a\x0c"
    "\xdc\x63\x12\x56\x2a\xb3\xde\xbc\xfb\x5d\x00\x00\x3b",
    58);

// The JPEG with the row count of its frame header set to `rows`; its coded
// data and its end marker stay as they were.
Bytes WithJpegRows(Bytes jpeg, int rows) {
    for (std::size_t i = 2; i + 9 < jpeg.size();) {
        const auto marker = static_cast<std::uint8_t>(jpeg[i + 1]);
        if (marker >= 0xC0 && marker <= 0xC2) {
            jpeg[i + 5] = static_cast<char>(rows >> 8);
            jpeg[i + 6] = static_cast<char>(rows & 0xFF);
            return jpeg;
        }
        i += 2 + (static_cast<std::size_t>(static_cast<std::uint8_t>(jpeg[i + 2])) << 8) +
             static_cast<std::uint8_t>(jpeg[i + 3]);
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// A GIF of `width` x `height` whose coded data yields `pixels` pixels in
// alternating colours, then its end code. Its codes are literals only, three
// bits each, a clear code before every pair so the table never widens them,
// and its data blocks five bytes long, so the count crosses blocks and clears.
Bytes LiteralGif(int width, int height, int pixels) {
    std::vector<int> codes;
    constexpr int Clear = 4, End = 5;
    for (int k = 0; k < pixels; ++k) {
        if (k % 2 == 0) codes.push_back(Clear);
        codes.push_back(k % 2);
    }
    codes.push_back(End);
    Bytes data;
    unsigned bits = 0;
    int held = 0;
    for (int code : codes) {
        bits |= static_cast<unsigned>(code) << held;
        held += 3;
        for (; held >= 8; held -= 8, bits >>= 8) data += static_cast<char>(bits & 0xFF);
    }
    if (held > 0) data += static_cast<char>(bits & 0xFF);
    auto side = [](int v) { return Bytes{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    Bytes gif = "GIF89a" + side(width) + side(height) + Bytes("\x80\x00\x00", 3) +
                Bytes("\xff\x00\x00\x00\x00\xff", 6) + "\x2c" + side(0) + side(0) + side(width) +
                side(height) + Bytes("\x00\x02", 2);
    for (std::size_t at = 0; at < data.size(); at += 5) {
        const Bytes block = data.substr(at, 5);
        gif += static_cast<char>(block.size());
        gif += block;
    }
    return gif + Bytes("\x00\x3b", 2);
}

// The GIF with its screen's height, and when `image` its first image's, set to `rows`.
Bytes WithGifRows(Bytes gif, int rows, bool image) {
    constexpr std::size_t ScreenHeightAt = 8, ImageHeightAt = 7;
    gif[ScreenHeightAt] = static_cast<char>(rows);
    if (image) gif[gif.find('\x2c', 13) + ImageHeightAt] = static_cast<char>(rows);
    return gif;
}

// An X bitmap as Qt writes it, its last `missing` bytes left out.
Bytes XbmWithout(Bytes xbm, int missing) {
    for (int k = 0; k < missing; ++k) xbm.erase(xbm.rfind("0x"), 4);
    return xbm;
}

// A 10 x 12 uncompressed true-colour Truevision picture with its closing
// records, `missing` bytes of its pixels left out.
Bytes Tga(int missing) {
    Bytes tga(18, '\0');
    tga[2] = 2;      // true colour, uncompressed
    tga[12] = 10;    // width
    tga[14] = 12;    // height
    tga[16] = 24;    // bits per pixel
    tga[17] = 0x20;  // rows from the top
    for (int k = 0; k < 10 * 12; ++k)
        tga += (k % 2) ? Bytes("\xff\x00\x00", 3) : Bytes("\x00\x00\xff", 3);
    tga.resize(tga.size() - static_cast<std::size_t>(missing));
    return tga + Bytes(8, '\0') + Bytes("TRUEVISION-XFILE.\0", 18);
}

TEST(HostileImageTest, PixelDataShorterThanItsHeaderDeclaresIsRefusedInEveryFormat) {
    constexpr unsigned Length = 257, StripOffsets = 273, StripByteCounts = 279;
    const Bytes indexed = Written(QImage::Format_Indexed8, "tiff");
    const Bytes bilevel = Written(QImage::Format_Mono, "tiff");
    const Bytes rgb = Written(QImage::Format_RGB888, "tiff");
    const Bytes png = Written(QImage::Format_RGB888, "png");
    const Bytes bmp = Written(QImage::Format_RGB888, "bmp");
    const Bytes jpeg = Written(QImage::Format_RGB888, "jpg");
    const Bytes xbm = Written(QImage::Format_Mono, "xbm");
    const Bytes ppm = Written(QImage::Format_RGB888, "ppm");
    const Bytes xpm = Written(QImage::Format_RGB888, "xpm");
    struct Case {
        const char* Name;
        Bytes File;
        const char* Extension;
        bool Opens;
    };
    const Case cases[] = {
        {"palette TIFF", indexed, ".tif", true},
        {"bilevel TIFF", bilevel, ".tif", true},
        {"colour TIFF", rgb, ".tiff", true},
        {"PNG", png, ".png", true},
        {"BMP", bmp, ".bmp", true},
        {"JPEG", jpeg, ".jpg", true},
        {"GIF", SmallGif, ".gif", true},
        {"GIF of many blocks and clear codes", LiteralGif(10, 12, 120), ".gif", true},
        {"JPEG with stray bytes before its end marker",
         jpeg.substr(0, jpeg.size() - 2) + Bytes("\x12\x34\xff\xd9", 4), ".jpg", true},
        {"X bitmap", xbm, ".xbm", true},
        {"Truevision picture", Tga(0), ".tga", true},
        {"PPM", ppm, ".ppm", true},
        {"XPM", xpm, ".xpm", true},
        {"palette TIFF taller than its strip", WithTiffField(indexed, Length, 30), ".tif", false},
        {"bilevel TIFF taller than its strip", WithTiffField(bilevel, Length, 30), ".tif", false},
        {"colour TIFF taller than its strip", WithTiffField(rgb, Length, 13), ".tif", false},
        {"TIFF strip byte count short of its rows", WithTiffField(rgb, StripByteCounts, -30, true),
         ".tif", false},
        {"TIFF strip running past the end",
         WithTiffField(rgb, StripOffsets, static_cast<std::int64_t>(rgb.size()) - 10), ".tif",
         false},
        {"TIFF renamed .png", WithTiffField(indexed, Length, 30), ".png", false},
        {"PNG taller than its data", WithPngHeight(png, 30), ".png", false},
        {"PNG cut inside its data", png.substr(0, png.size() / 2), ".png", false},
        {"BMP cut inside its rows", bmp.substr(0, bmp.size() - 40), ".bmp", false},
        {"JPEG cut inside its scan", jpeg.substr(0, jpeg.size() - 40), ".jpg", false},
        {"GIF cut inside its data", SmallGif.substr(0, SmallGif.size() - 10), ".gif", false},
        {"GIF cut inside its data, named .bmp", SmallGif.substr(0, 45), ".bmp", false},
        {"JPEG taller than its scan", WithJpegRows(jpeg, 30), ".jpg", false},
        {"JPEG taller than its scan, named .png", WithJpegRows(jpeg, 40), ".png", false},
        {"GIF taller than its data", WithGifRows(SmallGif, 30, true), ".gif", false},
        {"GIF screen taller than its image", WithGifRows(SmallGif, 30, false), ".gif", false},
        {"GIF whose codes end early", LiteralGif(10, 12, 119), ".gif", false},
        {"X bitmap short of its bytes", XbmWithout(xbm, 3), ".xbm", false},
        {"X bitmap with no bytes", XbmWithout(xbm, 24), ".xbm", false},
        {"Truevision picture cut inside its rows", Tga(40), ".tga", false},
        {"PPM cut inside its rows", ppm.substr(0, ppm.size() - 40), ".ppm", false},
        {"XPM cut inside its rows", xpm.substr(0, xpm.size() - 40), ".xpm", false},
    };
    ImportRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MapGrid map;
        UserMapImage image;
        const std::string path =
            rig.folder.Write(std::string("Usermap Short") + c.Extension, c.File);
        const ImportOutcome outcome = rig.Open(map, image, path);
        if (c.Opens) {
            EXPECT_EQ(outcome.Ended, OpenOutcome::Opened);
            EXPECT_EQ(map.Uwid, 10);
            EXPECT_EQ(map.Uhei, 12);
        } else {
            EXPECT_EQ(outcome.Ended, OpenOutcome::NotLoaded);
            EXPECT_EQ(outcome.Message, "Exception Raised on file " + path);
        }
    }
}

// ---------------------------------------------------------------------------
// TIFF directories in either byte order, classic or big, in strips or tiles

struct TiffShape {
    const char* Name;
    bool Motorola;  // big-endian
    bool Big;       // 8-byte offsets and counts
    bool Tiled;
};

// What a tiny TIFF of 40 x 20 grey pixels, uncompressed, may get wrong.
struct TiffFlaw {
    const char* Name;
    int DeclaredRows;  // the directory's height; its data always holds 20 rows
    int CountShortBy;  // taken off every block's byte count
    int CutBytes;      // taken off the end of the file, which is pixel data
    bool Whole;
};

// A TIFF in `shape`: header, one directory, its out-of-line values, then the
// pixel data, strips of five rows or 16 x 16 tiles. (The decoder refuses a
// tile larger than the whole picture, hence a picture of six tiles.)
Bytes TinyTiff(const TiffShape& shape, const TiffFlaw& flaw) {
    constexpr int Width = 40, Rows = 20, StripRows = 5, TileSide = 16;
    constexpr unsigned Short = 3, Long = 4, Long8 = 16;
    struct Field {
        unsigned Tag, Type;
        std::vector<std::uint64_t> Values;
    };
    std::vector<std::uint64_t> blockBytes;
    if (shape.Tiled) {
        blockBytes.assign(6, TileSide * TileSide);
    } else {
        for (int row = 0; row < Rows; row += StripRows)
            blockBytes.push_back(static_cast<std::uint64_t>(std::min(StripRows, Rows - row)) *
                                 Width);
    }
    const unsigned offsetType = shape.Big ? Long8 : Long;
    const int fieldBytes = shape.Big ? 8 : 4;
    auto fields = [&](std::uint64_t dataStart) {
        std::vector<std::uint64_t> offsets, counts;
        for (std::uint64_t bytes : blockBytes) {
            offsets.push_back(dataStart);
            counts.push_back(bytes - static_cast<std::uint64_t>(flaw.CountShortBy));
            dataStart += bytes;
        }
        std::vector<Field> f = {{256, Short, {Width}},
                                {257, Short, {static_cast<std::uint64_t>(flaw.DeclaredRows)}},
                                {258, Short, {8}},
                                {259, Short, {1}},
                                {262, Short, {1}}};
        if (shape.Tiled) {
            f.push_back({277, Short, {1}});
            f.push_back({322, Short, {TileSide}});
            f.push_back({323, Short, {TileSide}});
            f.push_back({324, offsetType, offsets});
            f.push_back({325, offsetType, counts});
        } else {
            f.push_back({273, offsetType, offsets});
            f.push_back({277, Short, {1}});
            f.push_back({278, Short, {StripRows}});
            f.push_back({279, offsetType, counts});
        }
        return f;
    };
    Bytes out;
    auto put = [&out, &shape](std::uint64_t v, int size) {
        for (int i = 0; i < size; ++i) {
            const int shift = 8 * (shape.Motorola ? size - 1 - i : i);
            out += static_cast<char>((v >> shift) & 0xFF);
        }
    };
    auto size = [](unsigned type) { return type == Short ? 2 : type == Long ? 4 : 8; };
    const std::size_t header = shape.Big ? 16 : 8;
    const std::size_t entries = fields(0).size();
    const std::size_t directoryEnd =
        header + (shape.Big ? 8 : 2) + entries * (shape.Big ? 20 : 12) + fieldBytes;
    std::size_t outOfLine = 0;
    for (const Field& f : fields(0)) {
        const std::size_t bytes = f.Values.size() * size(f.Type);
        if (bytes > static_cast<std::size_t>(fieldBytes)) outOfLine += bytes;
    }
    const std::vector<Field> all = fields(directoryEnd + outOfLine);
    out += shape.Motorola ? "MM" : "II";
    put(shape.Big ? 43 : 42, 2);
    if (shape.Big) {
        put(8, 2);
        put(0, 2);
        put(header, 8);
    } else {
        put(header, 4);
    }
    put(entries, shape.Big ? 8 : 2);
    std::size_t nextOutOfLine = directoryEnd;
    for (const Field& f : all) {
        put(f.Tag, 2);
        put(f.Type, 2);
        put(f.Values.size(), fieldBytes);
        const std::size_t bytes = f.Values.size() * size(f.Type);
        if (bytes > static_cast<std::size_t>(fieldBytes)) {
            put(nextOutOfLine, fieldBytes);
            nextOutOfLine += bytes;
        } else {
            // Values held in the entry are left-justified in either byte order.
            for (std::uint64_t v : f.Values) put(v, size(f.Type));
            out += Bytes(static_cast<std::size_t>(fieldBytes) - bytes, '\0');
        }
    }
    put(0, fieldBytes);  // no further directory
    for (const Field& f : all)
        if (f.Values.size() * size(f.Type) > static_cast<std::size_t>(fieldBytes))
            for (std::uint64_t v : f.Values) put(v, size(f.Type));
    for (std::uint64_t bytes : blockBytes)
        for (std::uint64_t k = 0; k < bytes; ++k) out += static_cast<char>(k % 2 ? 0xFF : 0x00);
    out.resize(out.size() - static_cast<std::size_t>(flaw.CutBytes));
    return out;
}

bool TiffDataPresentIn(const Bytes& file) {
    const ByteSource read = [&file](std::uint64_t offset, std::size_t size, unsigned char* out) {
        if (offset > file.size() || size > file.size() - offset) return false;
        std::copy_n(file.data() + offset, size, reinterpret_cast<char*>(out));
        return true;
    };
    return TiffDataPresent(read, file.size());
}

TEST(HostileImageTest, TiffBlocksAreCheckedInEitherByteOrderClassicOrBigInStripsOrTiles) {
    const TiffShape shapes[] = {
        {"little-endian strips", false, false, false},
        {"big-endian strips", true, false, false},
        {"little-endian tiles", false, false, true},
        {"big-endian tiles", true, false, true},
        {"big little-endian strips", false, true, false},
        {"big big-endian strips", true, true, false},
        {"big little-endian tiles", false, true, true},
        {"big big-endian tiles", true, true, true},
    };
    const TiffFlaw flaws[] = {
        {"whole", 20, 0, 0, true},
        {"cut inside its last block", 20, 0, 7, false},
        {"taller than its blocks", 40, 0, 0, false},
        {"byte counts short of the rows", 20, 3, 0, false},
    };
    ImportRig rig;
    for (const TiffShape& shape : shapes) {
        for (const TiffFlaw& flaw : flaws) {
            SCOPED_TRACE(std::string(shape.Name) + ", " + flaw.Name);
            const Bytes file = TinyTiff(shape, flaw);
            EXPECT_EQ(TiffDataPresentIn(file), flaw.Whole);
            // The import agrees, and a whole file is one the decoder reads.
            MapGrid map;
            UserMapImage image;
            const std::string path = rig.folder.Write("Usermap Layout.tif", file);
            const ImportOutcome outcome = rig.Open(map, image, path);
            EXPECT_EQ(outcome.Ended, flaw.Whole ? OpenOutcome::Opened : OpenOutcome::NotLoaded);
            if (flaw.Whole) {
                EXPECT_EQ(map.Uwid, 40);
                EXPECT_EQ(map.Uhei, 20);
            }
        }
    }
}

}  // namespace
}  // namespace zelko
