/*
 * Tests the user-map import: splitting a file name into title, extension and scale text, decoding
 * pictures through the Qt codec, opening a picture into the map grid with its palette, materials
 * and conductor count, rebuilding the kept image at other scales, and the skin-depth restriction
 * that marks deep conductor pixels as carrying no current. Small pictures are drawn as rows of
 * letters through the Letters legend and read back the same way, so expected maps are written as
 * text. The fixture holds the state that OpenUserMap and ReloadUserMap share: options, colour
 * table, map grid, kept image and hook. Tests go Write, then Open, then Reload or Rescale, which
 * rebuild only from an image kept by an earlier successful Open; failure cases check that the
 * previous map stays as it was.
 */
#include "map/map_import.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/recording_hook.h"
#include "common/rgb_image_of.h"
#include "common/temp_folder.h"
#include "map_test_support.h"
#include "platform/qt_image_codec.h"

namespace zelko {
namespace {

using test::Rgb;

// 2π × 10^6, the angular frequency of one megahertz; the fixture sets it as the solve frequency,
// so the skin depths checked below follow from it and each file's pixel width.
constexpr double OneMHz = 6283185.307179586;  // rad/s
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Green = 0x00FF00;
// The restriction tests treat Teflon as an insulator and SteelPlus as a second metal with its own
// skin depth, 12 pixels against copper's 5 at 0.04 mm.
constexpr std::uint32_t Teflon = 0xEF3582;
constexpr std::uint32_t SteelPlus = 0x3F3FE0;

// Letters for drawing small pictures and reading maps back as text.
struct Legend {
    char Letter;
    std::uint32_t Colour;
};
// Every colour a test draws with Picture or expects from MapRows must be listed here; M is the
// magenta of the corner mark and N the colour painted on no-current pixels.
constexpr Legend Letters[] = {{'R', ColourRed},  {'W', White},           {'G', Green},
                              {'T', Teflon},     {'S', SteelPlus},       {'N', NoCurrentColour},
                              {'B', ColourBlue}, {'M', Rgb(255, 0, 255)}};

// On an unknown letter it records a non-fatal failure naming the letter and returns 0, so the
// picture is still built and the test goes on.
std::uint32_t ColourOf(char letter) {
    for (const Legend& l : Letters)
        if (l.Letter == letter) return l.Colour;
    ADD_FAILURE() << "no colour for " << letter;
    return 0;
}

char LetterOf(std::uint32_t colour) {
    for (const Legend& l : Letters)
        if (l.Colour == colour) return l.Letter;
    // Colours outside the legend read as '?', so an unexpected colour shows up in the compared
    // rows instead of matching by chance.
    return '?';
}

using test::ImageOf;

// Rows must be non-empty and of equal length; the width comes from the first row. {"RWT", "GRS"}
// gives a 3 × 2 image whose colours run row by row.
RgbImage Picture(const std::vector<std::string>& rows) {
    std::vector<std::uint32_t> colours;
    for (const std::string& row : rows)
        for (char letter : row) colours.push_back(ColourOf(letter));
    return ImageOf(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), colours);
}

std::vector<std::string> MapRows(const MapGrid& map) {
    std::vector<std::string> rows;
    for (int y = 0; y < map.Uhei; ++y) {
        std::string row;
        // Pixel (x, y) sits at x + y * Uwid, the row-major layout every test here relies on.
        for (int x = 0; x < map.Uwid; ++x) row += LetterOf(map.MapColor[x + y * map.Uwid]);
        rows.push_back(row);
    }
    return rows;
}

// A 24-bit BMP written byte by byte, rows padded to four bytes, stored from
// the bottom up unless `topDown` (a negative height).
std::string BmpBytes(const RgbImage& image, bool topDown) {
    // Each row takes three bytes per pixel rounded up to a multiple of four: width 3 gives 9 bytes
    // padded to 12, width 1 gives 3 padded to 4.
    const int rowBytes = (image.Width * 3 + 3) / 4 * 4;
    const int pixelBytes = rowBytes * image.Height;
    std::string out;
    // Appends the value little-endian in the given number of bytes, the order BMP fields use.
    auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // The file header: signature, total size, reserved zeros, and 54 as the offset of the pixels,
    // that is the 14-byte file header plus the 40-byte info header.
    out += "BM";
    put(54 + pixelBytes, 4);
    put(0, 4);
    put(54, 4);
    // The info header: its own size 40, width, height, one plane, 24 bits per pixel, no
    // compression, the pixel size, 2835 pixels per metre each way, and zero palette counts.
    put(40, 4);
    put(static_cast<std::uint32_t>(image.Width), 4);
    // The cast turns a negative height into its two's-complement bytes, which is how BMP marks
    // rows stored from the top down.
    put(static_cast<std::uint32_t>(topDown ? -image.Height : image.Height), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(static_cast<std::uint32_t>(pixelBytes), 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int row = 0; row < image.Height; ++row) {
        // A bottom-up file holds the last picture row first.
        const int y = topDown ? row : image.Height - 1 - row;
        for (int x = 0; x < image.Width; ++x) {
            const std::uint8_t* p = &image.Rgb[(static_cast<std::size_t>(y) * image.Width + x) * 3];
            // BMP stores blue, green, red, while RgbImage holds red first.
            out += static_cast<char>(p[2]);
            out += static_cast<char>(p[1]);
            out += static_cast<char>(p[0]);
        }
        // Pads the row with zeros to its multiple-of-four length.
        out.append(static_cast<std::size_t>(rowBytes - image.Width * 3), '\0');
    }
    return out;
}

// Picks the encoder from the suffix; anything that is neither PNG nor TIFF, .dib included, is
// written as BMP.
ImageFormat FormatOfName(const std::string& name) {
    if (name.ends_with(".png")) return ImageFormat::Png;
    if (name.ends_with(".tif") || name.ends_with(".tiff")) return ImageFormat::Tiff;
    return ImageFormat::Bmp;  // .bmp and .dib
}

class MapImportTest : public ::testing::Test {
protected:
    // The built-in colours are what palette entries are matched against, and the frequency feeds
    // the skin depths, so both must be set before the first open.
    MapImportTest() {
        LoadBuiltInColours(table);
        options.Omega = OneMHz;
    }

    // Writes the picture in the format its extension names.
    std::string Write(const std::string& name, const RgbImage& picture) {
        std::string path = folder.PathOf(name);
        // Non-fatal, so a failed encode names the file and the open that follows fails in its
        // turn.
        EXPECT_TRUE(codec.Encode(picture, path, FormatOfName(name))) << name;
        return path;
    }
    bool Open(const std::string& path) {
        // The whole outcome is kept so tests can check its end state, message, caption and counts;
        // the return only says whether the map opened.
        outcome = OpenUserMap(codec, options, map, table, image, path, hook);
        return outcome.Ended == OpenOutcome::Opened;
    }
    bool Reload() {
        // Works from the image kept by the last successful open and never reads the file, so it
        // needs no codec.
        outcome = ReloadUserMap(options, map, table, image, hook);
        return outcome.Ended == OpenOutcome::Opened;
    }
    bool Rescale(int index) {
        // The scale lives on the kept image and reaches the map only through the reload.
        image.RescaleIndex = index;
        return Reload();
    }
    test::RecordingHook hook;
    QtImageCodec codec;
    MapOptions options;
    ColourTable table;
    MapGrid map;
    UserMapImage image;
    ImportOutcome outcome;
    test::TempFolder folder;
};

// ---------------------------------------------------------------------------
// File names and formats

TEST(MapFileNameTest, TitleBracketAndExtensionComeFromTheNameAlone) {
    // A null fileName skips that check for the case whose path is too long to repeat.
    struct Case {
        const char* path;
        const char* fileName;
        const char* extension;
        const char* lengthText;
        const char* title;
    };
    // From these cases: the folder is cut at both slash kinds; the prefix "Usermap" is dropped
    // only in that exact case and surrounding spaces are trimmed; the last bracket before the
    // extension gives the length text, and a ")" before "(" is no bracket at all.
    const Case cases[] = {
        {"/maps/Usermap Stripline (0.1mm).bmp", "Usermap Stripline (0.1mm).bmp", "bmp", "0.1mm",
         "Stripline"},
        {"C:\\maps\\Usermap Coax (2 mm).tiff", "Usermap Coax (2 mm).tiff", "tiff", "2 mm", "Coax"},
        {"Usermap  Twin  .png", "Usermap  Twin  .png", "png", "", "Twin"},
        {"Usermap(0.5in).tif", "Usermap(0.5in).tif", "tif", "0.5in", ""},
        {"UsermapX.dib", "UsermapX.dib", "dib", "", "X"},
        {"USERMAP Big.bmp", "USERMAP Big.bmp", "bmp", "", "USERMAP Big"},
        {"Usermap v1.2 (1mm).bmp", "Usermap v1.2 (1mm).bmp", "bmp", "1mm", "v1.2"},
        {"Usermap a(1)b (5cm).bmp", "Usermap a(1)b (5cm).bmp", "bmp", "5cm", "a(1)b"},
        {"Usermap x) (y.bmp", "Usermap x) (y.bmp", "bmp", "", "x) (y"},
        // Without an extension the last four characters stand in; the folder's dot is not used.
        {"/a.b/Usermap Quad", "Usermap Quad", "Quad", "", "Quad"},
        {"Usermap W (0.123456789012345678901234567890123456mm).bmp", nullptr, "bmp",
         "0.123456789012345678901234567890", "W"},  // the bracket keeps 32 characters
    };
    for (const Case& c : cases) {
        // Names the path in any failure inside the loop.
        SCOPED_TRACE(c.path);
        MapFileName parsed = ParseMapFileName(c.path);
        if (c.fileName != nullptr) {
            EXPECT_EQ(parsed.FileName, c.fileName);
        }
        EXPECT_EQ(parsed.Extension, c.extension);
        EXPECT_EQ(parsed.NameLengthText, c.lengthText);
        EXPECT_EQ(parsed.MapTitle, c.title);
    }
}

TEST_F(MapImportTest, EveryFormatOpensWithTheScaleOfItsName) {
    // PixelWidth is 0 where the name gives no usable scale.
    struct Case {
        const char* file;  // written into the temporary folder
        const char* title;
        const char* lengthText;
        double pixelWidth;  // metres
        const char* extension;
        const char* caption;
    };
    // Scale examples: "0.1mm" gives 1e-4 m and "2 mm" 0.002 m; a bare "0.02" is taken as inches,
    // 0.02 × 0.0254 = 5.08e-4 m; an unknown unit or a unit without a number leaves 0. The
    // lower-case "usermap" prefix is kept in the title.
    const Case cases[] = {
        {"Usermap Stripline (0.1mm).bmp", "Stripline", "0.1mm", 1e-4, "bmp",
         "zelko  -  Usermap Stripline (0.1mm).bmp"},
        {"Usermap Stripline.bmp", "Stripline", "", 0, "bmp", "zelko  -  Usermap Stripline.bmp"},
        {"usermap Stripline (0.1mm).png", "usermap Stripline", "0.1mm", 1e-4, "png",
         "zelko  -  usermap Stripline (0.1mm).png"},
        {"Usermap Wire (3 furlongs).tiff", "Wire", "3 furlongs", 0, "tiff",
         "zelko  -  Usermap Wire (3 furlongs).tiff"},
        {"Usermap Pair (0.02).tif", "Pair", "0.02", 0.02 * 0.0254, "tif",
         "zelko  -  Usermap Pair (0.02).tif"},
        {"old\\Usermap Coax (2 mm).dib", "Coax", "2 mm", 0.002, "dib",
         "zelko  -  Usermap Coax (2 mm).dib"},
        {"Usermap Odd (mm).png", "Odd", "mm", 0, "png", "zelko  -  Usermap Odd (mm).png"},
    };
    // One picture for every format, so each codec path must return the same rows.
    const RgbImage picture = Picture({"RWT", "GRS"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Stops at the first file that fails to open, since the checks after it would read the
        // previous map.
        ASSERT_TRUE(Open(Write(c.file, picture)));
        EXPECT_EQ(map.MapTitle, c.title);
        EXPECT_EQ(outcome.NameLengthText, c.lengthText);
        // A tolerance of 1e-18 m is far below any pixel width here, so this checks the value only
        // up to rounding.
        EXPECT_NEAR(map.PixelWidth, c.pixelWidth, 1e-18);
        EXPECT_EQ(map.MapFileExt, c.extension);
        std::string upper = c.extension;
        // toupper takes the character as unsigned char, since a negative char value is undefined
        // for it.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(image.MapFileExtUpper, upper);
        EXPECT_EQ(image.WindowCaption, c.caption);
        EXPECT_TRUE(image.RescaleEnabled);
        EXPECT_EQ(MapRows(map), (std::vector<std::string>{"RWT", "GRS"}));
    }
}

TEST_F(MapImportTest, BmpRowsAreReadBottomUpOrTopDownWithRedInTheLowByte) {
    // Six different colours, and Rgb(1, 2, 3) has three different bytes, so a swapped channel or a
    // flipped row order changes MapColor.
    const RgbImage picture =
        ImageOf(3, 2, {ColourRed, Green, ColourBlue, White, Teflon, Rgb(1, 2, 3)});
    for (bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top down" : "bottom up");
        // folder.Write stores the hand-built bytes as they are, so the codec must read both BMP
        // row orders into the same top-first map.
        ASSERT_TRUE(Open(folder.Write("Usermap raw.bmp", BmpBytes(picture, topDown))));
        EXPECT_EQ(map.MapColor, (std::vector<std::uint32_t>{ColourRed, Green, ColourBlue, White,
                                                            Teflon, Rgb(1, 2, 3)}));
    }
}

TEST_F(MapImportTest, CodecDropsAlphaAndRefusesDeclaredSizesNoMapCanHave) {
    // Alpha 0 and 128: decoding must keep the colour channels unscaled by alpha and drop the alpha
    // itself.
    QImage translucent(2, 1, QImage::Format_ARGB32);
    translucent.setPixel(0, 0, qRgba(200, 100, 50, 0));
    translucent.setPixel(1, 0, qRgba(10, 20, 30, 128));
    const std::string png = folder.PathOf("alpha.png");
    ASSERT_TRUE(translucent.save(QString::fromStdString(png)));
    RgbImage decoded;
    ASSERT_TRUE(codec.Decode(png, decoded));
    EXPECT_EQ(decoded.Rgb, (std::vector<std::uint8_t>{200, 100, 50, 10, 20, 30}));

    RgbImage wide = ImageOf(1, 1, {ColourRed});
    std::string bytes = BmpBytes(wide, false);
    // Offset 18 is the width field, right after the 14-byte file header and the 4-byte info size;
    // the pixel data stays one pixel long.
    bytes[18] = static_cast<char>(0x30);  // width 30000, far beyond any map
    bytes[19] = static_cast<char>(0x75);
    RgbImage untouched = ImageOf(1, 1, {Green});
    EXPECT_FALSE(codec.Decode(folder.Write("wide.bmp", bytes), untouched));
    // A refused decode leaves the output image as it was, here its one green pixel.
    EXPECT_EQ(untouched.Rgb, (std::vector<std::uint8_t>{0, 255, 0}));

    // A BMP cut short must not become a picture of whatever memory held.
    std::string whole = BmpBytes(Picture({"RRRR", "WWWW", "TTTT", "GGGG"}), false);
    // Five bytes short of the last stored row; the same bytes uncut must decode.
    EXPECT_FALSE(codec.Decode(folder.Write("cut.bmp", whole.substr(0, whole.size() - 5)), decoded));
    EXPECT_TRUE(codec.Decode(folder.Write("whole.bmp", whole), decoded));
}

// ---------------------------------------------------------------------------
// The open itself

TEST_F(MapImportTest, OpenStartsAFreshPaletteAndCountsTheConductors) {
    // State a previous map could leave: another kind, 300 % rescale and a palette count of 3; the
    // open must reset each of them.
    options.RestrictToSkinDepth = false;
    image.RescaleIndex = Rescale300;
    map.MapKind = MapKindRoundTwinlead;
    map.PalCount = 3;

    // A 5 × 3 picture: white frame, R at (1, 1), G at (3, 1), and a bottom row of Teflon between
    // white corners.
    ASSERT_TRUE(Open(Write("Usermap Fresh (1mm).png", Picture({"WWWWW", "WRWGW", "WTTTW"}))));
    EXPECT_EQ(map.MapKind, MapKindUser);
    EXPECT_EQ(image.RescaleIndex, Rescale100);
    EXPECT_EQ(map.Uwid, 5);
    EXPECT_EQ(map.Uhei, 3);
    EXPECT_EQ(image.ImgWid, 5);
    EXPECT_EQ(image.ImgHei, 3);
    // The offsets of the 5 × 3 map; the half-scale test checks them for 50 × 25.
    EXPECT_EQ(map.MapOffX, 1598);
    EXPECT_EQ(map.MapOffY, 1599);
    // The palette holds the map's colours in order of appearance, nothing else.
    ASSERT_EQ(map.PalCount, 4);
    EXPECT_EQ(map.PalColor[0], White);
    EXPECT_EQ(map.PalColor[1], ColourRed);
    EXPECT_EQ(map.PalColor[2], Green);
    EXPECT_EQ(map.PalColor[3], Teflon);
    EXPECT_TRUE(map.MaterialsBuilt);
    // White has 10 of the 15 pixels, Teflon 3.
    EXPECT_EQ(map.BackColor, White);  // the most frequent insulator
    // CondCount counts conductor pixels: the one R and the one G give 2.
    EXPECT_EQ(map.CondCount, 2);
    EXPECT_EQ(image.CondCountAll, 2);
    EXPECT_TRUE(outcome.TotalCounted);
    EXPECT_EQ(map.SavedColor, map.MapColor);
    ASSERT_EQ(map.MapIndex.size(), 15u);
    // Index 6 is pixel (1, 1) in a row of 5, the red pixel, palette entry 1.
    EXPECT_EQ(map.MapIndex[6], 1);
    // The restriction is off, so no pixel is marked.
    EXPECT_EQ(map.NoCurrent, std::vector<std::uint8_t>(15, 0));
    EXPECT_EQ(hook.StatusLines, std::vector<std::string>{"Searching map"});
    EXPECT_GT(hook.Redraws, 0);
    EXPECT_TRUE(outcome.Message.empty());

    // With MarkCorner the top-left pixel is marked in magenta.
    options.MarkCorner = true;
    ASSERT_TRUE(Open(Write("Usermap Mark.bmp", Picture({"RW", "WR"}))));
    // Only the top-left pixel changes, from R to magenta.
    EXPECT_EQ(MapRows(map), (std::vector<std::string>{"MW", "WR"}));
}

TEST_F(MapImportTest, AColourOneUnitOffAStandardColourIsAVacuumInsulator) {
    // One unit off in the red channel only; the palette must not take it for red.
    const std::uint32_t almostRed = Rgb(254, 0, 0);
    ASSERT_TRUE(Open(Write("Usermap Near.bmp", ImageOf(3, 1, {ColourRed, almostRed, White}))));
    ASSERT_EQ(map.PalColor[1], almostRed);
    EXPECT_EQ(map.PalStd[1], NotInStdTable);
    // A colour outside the standard table opens as an insulator with the properties of vacuum
    // instead of being refused.
    EXPECT_EQ(map.PalCode[1], PixInsul);
    EXPECT_EQ(map.PalCode[0], PixPlus);
    const MaterialRec& material = map.Materials.at(1);
    EXPECT_EQ(material.Permittivity, 1.0);
    EXPECT_EQ(material.Resistivity, 0.0);
    EXPECT_EQ(material.TanDelta, 0.0);
    EXPECT_EQ(material.Permeability, 1.0);
    // Only the true red pixel counts as a conductor.
    EXPECT_EQ(map.CondCount, 1);
}

// A map may hold 255 colours, whatever the options: one palette entry is
// kept for the no-current metal the skin-depth restriction paints. An image
// of more is refused before anything of the map changes, so that no solve
// meets a colour the palette could not take. (256 colours used to open
// without a scale or the restriction and fail at a later rebuild.)
TEST_F(MapImportTest, MoreColoursThanAMapMayHoldAreRefusedAndThePreviousMapStays) {
    // The Unknown colours must differ from one another, as the palette count check below relies
    // on; the first becomes red so the restriction has a conductor.
    auto distinct = [](int count) {
        std::vector<std::uint32_t> colours;
        for (int k = 0; k < count; ++k) colours.push_back(test::Unknown(k));
        colours[0] = ColourRed;  // a conductor, so the restriction has work to do
        return ImageOf(count, 1, colours);
    };
    // The good map is reopened before each case, so every refusal starts from the same previous
    // map.
    const std::string good = Write("Usermap Good (1mm).bmp", Picture({"RWW", "WWB"}));
    struct Case {
        const char* what;
        int colours;
        bool restrict;
        const char* file;
        bool opens;
    };
    // 256 and 257 are refused with or without a scale or the restriction; 255 opens, and with the
    // restriction the palette gains the no-current entry, 255 + 1 = 256.
    const Case cases[] = {
        {"257 colours", 257, false, "Usermap Many.png", false},
        {"256 colours without a scale", 256, true, "Usermap Full.png", false},
        {"256 colours and the restriction", 256, true, "Usermap Full (1mm).png", false},
        {"256 colours, no restriction", 256, false, "Usermap Full (1mm).png", false},
        {"255 colours and the restriction", 255, true, "Usermap Most (1mm).png", true},
        {"255 colours, no restriction", 255, false, "Usermap Most (1mm).png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options.RestrictToSkinDepth = c.restrict;
        ASSERT_TRUE(Open(good));
        const std::vector<std::uint32_t> before = map.MapColor;
        const int palette = map.PalCount;
        const std::string path = Write(c.file, distinct(c.colours));
        EXPECT_EQ(Open(path), c.opens);
        if (c.opens) {
            EXPECT_TRUE(outcome.Message.empty());
            EXPECT_EQ(map.PalCount, c.colours + (c.restrict ? 1 : 0));
            continue;
        }
        // On refusal the outcome names the path, the caption is the bare program name, nothing is
        // counted, and colours, palette and title are still those of the good map.
        EXPECT_EQ(outcome.Ended, OpenOutcome::TooManyColours);
        EXPECT_EQ(outcome.Message, "More than 255 colours in " + path +
                                       ": a map may hold at most 255 distinct colours. Draw each "
                                       "material in one colour, without smoothing, and open it "
                                       "again.");
        EXPECT_EQ(outcome.Caption, "zelko");
        EXPECT_FALSE(outcome.TotalCounted);
        EXPECT_EQ(map.MapColor, before);
        EXPECT_EQ(map.PalCount, palette);
        EXPECT_EQ(map.MapTitle, "Good");
    }
}

TEST_F(MapImportTest, AFileThatCannotBeReadLeavesThePreviousMap) {
    const std::string good = Write("Usermap Good (1mm).bmp", Picture({"RWW", "WWB"}));
    ASSERT_TRUE(Open(good));
    const std::vector<std::uint32_t> colours = map.MapColor;
    const int palette = map.PalCount;

    // A 4 × 3 BMP with its last 7 bytes cut off, so part of its last stored row is missing.
    std::string cut = BmpBytes(Picture({"RRRR", "WWWW", "BBBB"}), false);
    cut.resize(cut.size() - 7);
    // A missing file, a text file, a truncated BMP and an empty PNG; each must end as NotLoaded
    // with the same message.
    const std::string bad[] = {
        folder.PathOf("Usermap Missing (2mm).bmp"),
        folder.Write("Usermap Junk (2mm).bmp", "This is a text file, not a picture.\r\n"),
        folder.Write("Usermap Cut (2mm).bmp", cut),
        folder.Write("Usermap Empty (2mm).png", ""),
    };
    for (const std::string& path : bad) {
        SCOPED_TRACE(path);
        // A non-user kind is set before each try so the check below can see whether the open
        // changed it.
        map.MapKind = MapKindCoaxial;
        EXPECT_FALSE(Open(path));
        EXPECT_EQ(outcome.Ended, OpenOutcome::NotLoaded);
        EXPECT_EQ(outcome.Message, "Exception Raised on file " + path);
        EXPECT_EQ(outcome.Caption, "zelko");
        EXPECT_FALSE(outcome.TotalCounted);
        // The kind stays too: a map taken for a user map would be rebuilt
        // from an image that was never read.
        EXPECT_EQ(map.MapKind, MapKindCoaxial);
        EXPECT_EQ(map.MapColor, colours);
        EXPECT_EQ(map.PalCount, palette);
        EXPECT_EQ(map.MapTitle, "Good");
        // 1 mm from the good file's name.
        EXPECT_DOUBLE_EQ(map.PixelWidth, 0.001);
        EXPECT_EQ(image.WindowCaption, "zelko  -  Usermap Good (1mm).bmp");
    }
    // The kept image of the good file still rebuilds the map.
    ASSERT_TRUE(Rescale(Rescale200));
    EXPECT_EQ(map.Uwid, 6);
    EXPECT_EQ(map.Uhei, 4);
}

TEST_F(MapImportTest, ReloadUsesTheKeptImageAndNeedsOne) {
    // A width set by hand shows that the failed reload leaves the map alone.
    map.Uwid = 7;
    EXPECT_FALSE(Reload());  // nothing loaded yet
    EXPECT_EQ(outcome.Ended, OpenOutcome::NotLoaded);
    // Unlike a file that cannot be read, a reload with no kept image gives no message.
    EXPECT_TRUE(outcome.Message.empty());
    EXPECT_EQ(map.Uwid, 7);

    const std::string path = Write("Usermap Kept.png", Picture({"RW", "WG"}));
    ASSERT_TRUE(Open(path));
    // The file is gone, so the rescale below can only use the kept image.
    std::filesystem::remove(path);
    ASSERT_TRUE(Rescale(Rescale200));
    // R at (0, 0) and G at (1, 1) meet corner to corner with white on the other diagonal, so each
    // pixel stays a plain 2 × 2 block.
    EXPECT_EQ(MapRows(map), (std::vector<std::string>{"RRWW", "RRWW", "WWGG", "WWGG"}));
    EXPECT_EQ(map.SavedColor, map.MapColor);
    // Index and no-current arrays are rebuilt at the new size, 4 × 4 = 16.
    EXPECT_EQ(map.MapIndex.size(), 16u);
    EXPECT_EQ(map.NoCurrent.size(), 16u);
    EXPECT_EQ(map.MapCentreX, 2);
    EXPECT_TRUE(outcome.TotalCounted);
    EXPECT_TRUE(outcome.Message.empty());
}

// ---------------------------------------------------------------------------
// Rescaling

TEST_F(MapImportTest, HalfScaleTakesTheTopLeftPixelOfEachBlock) {
    // Odd sizes, and a pattern of period 4 across and 3 down, so any pixel other than the top-left
    // of each 2 × 2 block would show as a wrong colour.
    const int width = 101, height = 51;
    std::vector<std::uint32_t> colours;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) colours.push_back(test::Unknown(x % 4 + 4 * (y % 3)));
    ASSERT_TRUE(Open(Write("Usermap Half.bmp", ImageOf(width, height, colours))));
    // Half scale drops the odd last column and row: 101 / 2 = 50 and 51 / 2 = 25.
    ASSERT_TRUE(Rescale(Rescale50));
    ASSERT_EQ(map.Uwid, 50);
    ASSERT_EQ(map.Uhei, 25);
    ASSERT_EQ(map.MapColor.size(), 1250u);
    EXPECT_EQ(map.MapOffX, 1575);
    EXPECT_EQ(map.MapOffY, 1588);
    EXPECT_EQ(map.MapRectangle.Right, 50);
    EXPECT_EQ(map.MapRectangle.Bottom, 25);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(map.MapColor[x + y * 50], colours[2 * x + 2 * y * width]) << x << "," << y;

    ASSERT_TRUE(Rescale(Rescale100));
    // Back at 100 % the map matches the picture again, because rescaling leaves the kept image
    // alone.
    EXPECT_EQ(map.MapColor, colours);

    // A picture one pixel high keeps its one row.
    ASSERT_TRUE(Open(Write("Usermap Line.bmp", Picture({"RWRW"}))));
    ASSERT_TRUE(Rescale(Rescale50));
    // Half of one row would be none, yet the row is kept; "RWRW" gives columns 0 and 2, "RR".
    EXPECT_EQ(MapRows(map), (std::vector<std::string>{"RR"}));
}

TEST_F(MapImportTest, DoublingFillsDiagonalStepsWithTheCornerColourEvenAnInsulator) {
    // Run with a conductor and with an insulator as the filled colour.
    for (char fill : {'R', 'T'}) {
        SCOPED_TRACE(fill);
        auto paint = [fill](std::vector<std::string> rows) {
            for (std::string& row : rows)
                for (char& c : row)
                    if (c == 'x') c = fill;
            return rows;
        };
        ASSERT_TRUE(Open(Write("Usermap Step.bmp", Picture(paint({"xWW", "xxW", "xxx"})))));
        ASSERT_TRUE(Rescale(Rescale200));
        // clang-format off
        EXPECT_EQ(MapRows(map), paint({"xxWWWW",
                                       "xxxWWW",
                                       "xxxxWW",
                                       "xxxxxW",
                                       "xxxxxx",
                                       "xxxxxx"}));
        // clang-format on
    }
    // A diagonal of single pixels on white stays a chain of blocks: the white
    // of the other diagonal wins.
    ASSERT_TRUE(Open(Write("Usermap Chain.bmp", Picture({"RWW", "WRW", "WWR"}))));
    ASSERT_TRUE(Rescale(Rescale200));
    // Here source (1, 0) has red to its left and below but white at its diagonal (0, 1), so its
    // lower-left quarter stays white.
    EXPECT_EQ(MapRows(map), (std::vector<std::string>{"RRWWWW", "RRWWWW", "WWRRWW", "WWRRWW",
                                                      "WWWWRR", "WWWWRR"}));
}

TEST_F(MapImportTest, TriplingSpreadsOnlyConductorsAsAPlus) {
    ASSERT_TRUE(Open(Write("Usermap Step.png", Picture({"RWW", "RRW", "RRR"}))));
    ASSERT_TRUE(Rescale(Rescale300));
    // clang-format off
    EXPECT_EQ(MapRows(map), (std::vector<std::string>{"RRRWWWWWW",
                                                      "RRRRWWWWW",
                                                      "RRRRRWWWW",
                                                      "RRRRRRWWW",
                                                      "RRRRRRRWW",
                                                      "RRRRRRRRW",
                                                      "RRRRRRRRR",
                                                      "RRRRRRRRR",
                                                      "RRRRRRRRR"}));
    // clang-format on
    EXPECT_EQ(map.CondCount, 81 - 21);

    // The other diagonal, through the upper-right and lower-left pair.
    ASSERT_TRUE(Open(Write("Usermap Step.png", Picture({"WWR", "WRR", "RRR"}))));
    ASSERT_TRUE(Rescale(Rescale300));
    // clang-format off
    EXPECT_EQ(MapRows(map), (std::vector<std::string>{"WWWWWWRRR",
                                                      "WWWWWRRRR",
                                                      "WWWWRRRRR",
                                                      "WWWRRRRRR",
                                                      "WWRRRRRRR",
                                                      "WRRRRRRRR",
                                                      "RRRRRRRRR",
                                                      "RRRRRRRRR",
                                                      "RRRRRRRRR"}));
    // clang-format on

    ASSERT_TRUE(Open(Write("Usermap Step.png", Picture({"TWW", "TTW", "TTT"}))));
    // With Teflon the blocks stay plain 3 × 3 squares: at triple scale only conductors spread.
    ASSERT_TRUE(Rescale(Rescale300));
    // clang-format off
    EXPECT_EQ(MapRows(map), (std::vector<std::string>{"TTTWWWWWW",
                                                      "TTTWWWWWW",
                                                      "TTTWWWWWW",
                                                      "TTTTTTWWW",
                                                      "TTTTTTWWW",
                                                      "TTTTTTWWW",
                                                      "TTTTTTTTT",
                                                      "TTTTTTTTT",
                                                      "TTTTTTTTT"}));
    // clang-format on
}

// ---------------------------------------------------------------------------
// Skin-depth restriction

TEST_F(MapImportTest, RestrictionKeepsARingAroundANoCurrentCore) {
    struct Case {
        const char* what;
        const char* file;
        bool wideLimit;  // FiveSkinDepths
        bool restrict;
        int skinDepth;  // pixels; also the ring width when the core is not empty
        int removed;
        int border = 3;  // vacuum pixels around the block
    };
    // The image's edge is open space: a block drawn to the edges keeps the
    // same ring as one with vacuum around it.
    const Case cases[] = {
        {"limit 3", "Usermap Block (1m).bmp", false, true, 3, 14 * 14},
        {"limit 5", "Usermap Block (1m).bmp", true, true, 5, 10 * 10},
        {"20 pixels of copper skin", "Usermap Block (0.01mm).bmp", false, true, 20, 0},
        {"restriction off", "Usermap Block (1m).bmp", false, false, 0, 0},
        {"no scale", "Usermap Block.bmp", false, true, 0, 0},
        {"block filling the image", "Usermap Block (1m).bmp", false, true, 3, 14 * 14, 0},
    };
    const int side = 20;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int border = c.border, total = side + 2 * border;
        std::vector<std::uint32_t> colours(total * total, White);
        for (int y = border; y < border + side; ++y)
            for (int x = border; x < border + side; ++x) colours[x + y * total] = ColourRed;
        options.FiveSkinDepths = c.wideLimit;
        options.RestrictToSkinDepth = c.restrict;
        ASSERT_TRUE(Open(Write(c.file, ImageOf(total, total, colours))));
        EXPECT_EQ(map.SkinLimitN, c.wideLimit ? 5 : 3);
        if (c.skinDepth > 0) {
            // border * (total + 1) is the index of (border, border), the block's top-left pixel,
            // which finds red's palette entry.
            const int red = map.MapIndex[border * (total + 1)];
            EXPECT_EQ(map.Materials.at(red).SkinDepth, c.skinDepth);
        }
        // With border 3 and depth 3, the core runs from 6 to 19 on each axis, 14 pixels.
        const int lo = border + c.skinDepth, hi = border + side - c.skinDepth;
        for (int y = 0; y < total; ++y) {
            for (int x = 0; x < total; ++x) {
                const std::size_t k = static_cast<std::size_t>(x + y * total);
                // Without the removed > 0 test, cases that remove nothing would still expect a
                // core between lo and hi.
                const bool deep = c.removed > 0 && x >= lo && x < hi && y >= lo && y < hi;
                // ASSERT stops at the first wrong pixel rather than reporting hundreds.
                ASSERT_EQ(map.NoCurrent[k] != 0, deep) << x << "," << y;
                ASSERT_EQ(map.MapColor[k], deep ? NoCurrentColour : colours[k]) << x << "," << y;
            }
        }
        EXPECT_EQ(map.RemovedCount, c.removed);
        // CondCountAll counts every conductor pixel; CondCount leaves out the removed ones.
        EXPECT_EQ(image.CondCountAll, side * side);
        EXPECT_EQ(map.CondCount, side * side - c.removed);
        EXPECT_TRUE(outcome.TotalCounted);
        EXPECT_EQ(map.SavedColor, map.MapColor);
    }
}

// The restriction against the plain disc test, on random maps with two metals
// of different skin depths and conductors touching the map's edges, where
// the disc reaching past the edge finds the open space beyond it.
TEST_F(MapImportTest, DeepPixelsAreThoseWithNoInsulatorInTheirDisc) {
    // A fixed seed gives the same maps on every run.
    std::mt19937 random(20240611);
    const int width = 41, height = 29;
    int removedInAll = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::uint32_t> colours(width * height, White);
        std::uniform_int_distribution<int> px(0, width - 1), py(0, height - 1), size(3, 30);
        // Eight boxes clipped at the right and bottom edges; every third is white and cuts holes,
        // the rest alternate steel and copper.
        for (int box = 0; box < 8; ++box) {
            const int x0 = px(random), y0 = py(random), w = size(random), h = size(random);
            const std::uint32_t colour = box % 3 == 2 ? White : (box % 2 ? SteelPlus : ColourRed);
            for (int y = y0; y < std::min(height, y0 + h); ++y)
                for (int x = x0; x < std::min(width, x0 + w); ++x) colours[x + y * width] = colour;
        }
        std::uniform_int_distribution<int> any(0, width * height - 1);
        // Ten single Teflon pixels at random spots, which can fall inside metal and break its deep
        // core.
        for (int hole = 0; hole < 10; ++hole) colours[any(random)] = Teflon;

        ASSERT_TRUE(Open(Write("Usermap Random (0.04mm).bmp", ImageOf(width, height, colours))));
        // At 0.04 mm per pixel copper's depth is 5 pixels and steel's 12; the asserts keep the
        // reference below on the same radii as the map.
        const int copper = map.Materials.at(PaletteIndexOf(map, table, ColourRed)).SkinDepth;
        const int steel = map.Materials.at(PaletteIndexOf(map, table, SteelPlus)).SkinDepth;
        ASSERT_EQ(copper, 5);
        ASSERT_EQ(steel, 12);
        int removed = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t colour = colours[x + y * width];
                bool deep = false;
                // A metal pixel is deep when no insulator lies within its metal's depth of it; the
                // other metal does not count as an insulator, and pixels beyond the image count as
                // white.
                if (colour == ColourRed || colour == SteelPlus) {
                    const int r = colour == ColourRed ? copper : steel;
                    deep = true;
                    for (int v = y - r; v <= y + r; ++v)
                        for (int u = x - r; u <= x + r; ++u) {
                            const bool outside = u < 0 || v < 0 || u >= width || v >= height;
                            const std::uint32_t other = outside ? White : colours[u + v * width];
                            const bool insulator = other == White || other == Teflon;
                            // With r = 5, offset (3, 4) gives 9 + 16 = 25 = r², inside the disc,
                            // while (4, 4) gives 32 and lies outside.
                            if (insulator && (u - x) * (u - x) + (v - y) * (v - y) <= r * r)
                                deep = false;
                        }
                }
                // The bool adds 0 or 1.
                removed += deep;
                ASSERT_EQ(map.NoCurrent[x + y * width] != 0, deep) << x << "," << y;
            }
        }
        EXPECT_EQ(map.RemovedCount, removed);
        removedInAll += removed;
    }
    EXPECT_GT(removedInAll, 0);  // the maps did have deep pixels
}

}  // namespace
}  // namespace zelko
