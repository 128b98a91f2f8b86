#include "map/map_import.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "map/skin_restriction.h"
#include "support/value_parse.h"

namespace zelko {

namespace {

constexpr const char* ProgramCaption = "zelko";
constexpr const char* CaptionPrefix = "zelko  -  ";
constexpr const char* UserMapPrefix = "Usermap";
constexpr std::size_t UserMapPrefixLength = 7;
constexpr std::size_t ExtensionSpan = 4;
constexpr std::size_t MapTitleCapacity = 255;
constexpr const char* PaletteFullMessage = "More than 255 colors found";
// One bit for each 24-bit colour, in 64-bit words.
constexpr std::size_t ColourWords = (std::size_t{1} << 24) / 64;

std::string UpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Blanks in the old sense: spaces and control characters.
std::string TrimBlanks(const std::string& text) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && blank(text[first])) ++first;
    while (last > first && blank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

bool BitmapConsistent(const RgbImage& bitmap) {
    return bitmap.Width > 0 && bitmap.Height > 0 &&
           bitmap.Rgb.size() ==
               static_cast<std::size_t>(bitmap.Width) * static_cast<std::size_t>(bitmap.Height) * 3;
}

std::size_t PixelTotal(const MapGrid& map) {
    return static_cast<std::size_t>(map.Uwid) * static_cast<std::size_t>(map.Uhei);
}

// PaletteIndexOf remembering the last colour: a drawn map is mostly runs of
// one colour, so most lookups are answered without walking the palette. The
// palette never shrinks while a map lives, so a remembered index stays right.
class PaletteLookup {
public:
    PaletteLookup(MapGrid& map, const ColourTable& table) : map_(map), table_(table) {}

    // Palette index of the colour, registering it; -1 when the palette is full.
    int IndexOf(std::uint32_t colour) {
        if (!known_ || colour != lastColour_) {
            lastIndex_ = PaletteIndexOf(map_, table_, colour);
            lastColour_ = colour;
            known_ = true;
        }
        return lastIndex_;
    }

private:
    MapGrid& map_;
    const ColourTable& table_;
    bool known_ = false;
    std::uint32_t lastColour_ = 0;
    int lastIndex_ = -1;
};

// The placement AllocateMap would give, without refilling MapColor: every
// pixel of an imported map comes from the image.
void SetImportedGeometry(MapGrid& map) {
    SetMapPlacement(map);
    map.NoCurrent.assign(PixelTotal(map), std::uint8_t{0});
}

const std::uint8_t* BitmapRow(const RgbImage& bitmap, int y) {
    return bitmap.Rgb.data() + static_cast<std::size_t>(y) * bitmap.Width * 3;
}

std::uint32_t ColourOfBytes(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
}

// 50 %: each map pixel is the top-left pixel of its 2 x 2 block. An image one
// pixel wide or high keeps that one pixel, since a map cannot be empty.
void DrawHalfSize(const RgbImage& bitmap, MapGrid& map) {
    map.Uwid = std::max(1, bitmap.Width / 2);
    map.Uhei = std::max(1, bitmap.Height / 2);
    map.MapColor.resize(PixelTotal(map));
    for (int y = 0; y < map.Uhei; ++y) {
        const std::uint8_t* row = BitmapRow(bitmap, 2 * y);
        std::uint32_t* out = map.MapColor.data() + static_cast<std::size_t>(y) * map.Uwid;
        for (int x = 0; x < map.Uwid; ++x) out[x] = ColourOfBytes(row + 6 * x);
    }
}

// 100 %, 200 % and 300 %: each image pixel fills a factor x factor block.
// One map row is built per image row and copied to the rows below it.
void DrawEnlarged(const RgbImage& bitmap, MapGrid& map, int factor) {
    map.Uwid = bitmap.Width * factor;
    map.Uhei = bitmap.Height * factor;
    map.MapColor.resize(PixelTotal(map));
    const std::size_t width = static_cast<std::size_t>(map.Uwid);
    for (int y = 0; y < bitmap.Height; ++y) {
        const std::uint8_t* row = BitmapRow(bitmap, y);
        std::uint32_t* out = map.MapColor.data() + static_cast<std::size_t>(y) * factor * width;
        for (int x = 0; x < bitmap.Width; ++x) {
            std::uint32_t colour = ColourOfBytes(row + 3 * x);
            for (int f = 0; f < factor; ++f) out[x * factor + f] = colour;
        }
        for (int f = 1; f < factor; ++f) std::copy(out, out + width, out + f * width);
    }
}

// 200 %: the staircase of a doubled diagonal is filled in. An insulator pixel
// between two diagonal neighbours of one colour takes that colour, whatever
// it is. The walk goes from the bottom right so that a pixel just painted is
// not read again as a neighbour in the same row pass.
bool SmoothDoubled(MapGrid& map, PaletteLookup& lookup) {
    const std::ptrdiff_t w = map.Uwid;
    std::uint32_t* c = map.MapColor.data();
    for (int y = map.Uhei - 2; y >= 1; --y) {
        for (int x = map.Uwid - 2; x >= 1; --x) {
            std::ptrdiff_t k = x + y * w;
            int index = lookup.IndexOf(c[k]);
            if (index < 0) return false;
            if (map.PalCode[index] != PixInsul) continue;
            if (c[k - w - 1] == c[k + w + 1]) c[k] = c[k - w - 1];
            if (c[k - w + 1] == c[k + w - 1]) c[k] = c[k - w + 1];
        }
    }
    return true;
}

void PaintPlus(std::uint32_t* c, std::ptrdiff_t k, std::ptrdiff_t w, std::uint32_t colour) {
    c[k] = colour;
    c[k - 1] = colour;
    c[k + 1] = colour;
    c[k - w] = colour;
    c[k + w] = colour;
}

// 300 %: only conductors spread into the staircase of a tripled diagonal,
// each time as a plus of five pixels, which closes the wider step.
bool SmoothTripled(MapGrid& map, PaletteLookup& lookup) {
    const std::ptrdiff_t w = map.Uwid;
    std::uint32_t* c = map.MapColor.data();
    auto spreadsConductor = [&](std::uint32_t a, std::uint32_t b, bool& failed) {
        if (a != b) return false;
        int index = lookup.IndexOf(a);
        if (index < 0) {
            failed = true;
            return false;
        }
        return map.PalCode[index] != PixInsul;
    };
    for (int y = map.Uhei - 2; y >= 1; --y) {
        for (int x = map.Uwid - 2; x >= 1; --x) {
            std::ptrdiff_t k = x + y * w;
            int index = lookup.IndexOf(c[k]);
            if (index < 0) return false;
            if (map.PalCode[index] != PixInsul) continue;
            bool failed = false;
            if (spreadsConductor(c[k - w - 1], c[k + w + 1], failed))
                PaintPlus(c, k, w, c[k - w - 1]);
            if (failed) return false;
            if (spreadsConductor(c[k - w + 1], c[k + w - 1], failed))
                PaintPlus(c, k, w, c[k - w + 1]);
            if (failed) return false;
        }
    }
    return true;
}

// The palette has no room for a colour: the import ends with the map as far
// as it got.
ImportOutcome PaletteFull(ImportOutcome outcome) {
    outcome.Ended = OpenOutcome::Incomplete;
    outcome.Message = PaletteFullMessage;
    outcome.Caption = ProgramCaption;
    return outcome;
}

// Whether the image holds more than `limit` distinct colours. A palette
// that runs out of room halfway through an import leaves a map that no
// solve can index, so the colours are counted before any of it changes.
bool MoreColoursThan(const RgbImage& bitmap, int limit) {
    std::vector<std::uint64_t> seen(ColourWords, 0);
    int count = 0;
    bool haveLast = false;
    std::uint32_t last = 0;
    for (std::size_t k = 0; k + 2 < bitmap.Rgb.size(); k += 3) {
        const std::uint32_t colour = ColourOfBytes(bitmap.Rgb.data() + k);
        if (haveLast && colour == last) continue;
        haveLast = true;
        last = colour;
        std::uint64_t& word = seen[colour / 64];
        const std::uint64_t bit = std::uint64_t{1} << (colour % 64);
        if (word & bit) continue;
        word |= bit;
        if (++count > limit) return true;
    }
    return false;
}

// The refusal of an image of too many colours, naming the limit.
ImportOutcome TooManyColours(const std::string& path) {
    ImportOutcome outcome;
    outcome.Ended = OpenOutcome::TooManyColours;
    outcome.Message = "More than " + std::to_string(MapColourLimit) + " colours in " + path +
                      ": a map may hold at most " + std::to_string(MapColourLimit) +
                      " distinct colours. Draw each material in one colour, without "
                      "smoothing, and open it again.";
    outcome.Caption = ProgramCaption;
    return outcome;
}

// Decodes the file; nothing when it cannot be read as an image.
std::optional<RgbImage> LoadImage(ImageCodec& codec, const std::string& path) {
    RgbImage decoded;
    if (!codec.Decode(path, decoded) || !BitmapConsistent(decoded)) return std::nullopt;
    return decoded;
}

// A decoded image is kept, of the size the last open recorded.
bool HasKeptImage(const UserMapImage& image) {
    const RgbImage& bitmap = image.Bitmap;
    return BitmapConsistent(bitmap) && bitmap.Width == image.ImgWid &&
           bitmap.Height == image.ImgHei;
}

// Builds Uwid, Uhei and MapColor from the kept image (HasKeptImage) at
// RescaleIndex, with the diagonal smoothing of the 200 % and 300 % scales.
// False when the smoothing meets a colour the full palette cannot take.
bool BitmapToMap(MapGrid& map, const ColourTable& table, const UserMapImage& image) {
    const RgbImage& bitmap = image.Bitmap;
    const int rescale = std::clamp(image.RescaleIndex, Rescale50, Rescale300);
    if (rescale == Rescale50)
        DrawHalfSize(bitmap, map);
    else
        DrawEnlarged(bitmap, map, rescale);  // the index is the factor

    PaletteLookup lookup(map, table);
    bool smoothed = true;
    if (rescale == Rescale200) smoothed = SmoothDoubled(map, lookup);
    if (rescale == Rescale300) smoothed = SmoothTripled(map, lookup);
    SetImportedGeometry(map);
    if (!smoothed) {
        // A colour the full palette cannot register. The map is left as far
        // as it got, with every per-pixel array of its size, until the next open.
        map.SavedColor = map.MapColor;
        map.MapIndex.assign(PixelTotal(map), std::uint8_t{0});
        return false;
    }
    return true;
}

// Takes SavedColor, indexes the map, counts the conductor pixels and runs the
// skin-depth restriction. False when a colour cannot be registered.
bool FinishImport(const MapOptions& options, MapGrid& map, const ColourTable& table,
                  UserMapImage& image, SolveHook& hook) {
    map.SavedColor = map.MapColor;
    map.MapIndex.assign(map.MapColor.size(), std::uint8_t{0});
    map.IndexCurrent = false;
    hook.Redraw();

    map.CondCount = 0;
    PaletteLookup lookup(map, table);
    for (std::size_t k = 0; k < map.MapColor.size(); ++k) {
        const int index = lookup.IndexOf(map.MapColor[k]);
        if (index < 0) return false;
        map.MapIndex[k] = static_cast<std::uint8_t>(index);
        if (map.PalCode[index] < PixInsul) ++map.CondCount;
    }
    map.IndexCurrent = true;
    image.CondCountAll = map.CondCount;
    return RestrictToSkinDepth(options, map, table, image.CondCountAll);
}

// The width of one pixel that a name's bracket gives, or 0 for none: no
// bracket, no number, or a unit word that is not known.
double ScaleOfName(const std::string& nameLengthText) {
    const double scale = ParseLength(nameLengthText.substr(0, NameLengthCapacity)).Metres;
    return scale > 0 && std::isfinite(scale) ? scale : 0;
}

// What an opened file's name and bitmap say about the map and the window.
void TakeFileName(const MapOptions& options, const MapFileName& name, MapGrid& map,
                  UserMapImage& image) {
    map.MapFileExt = name.Extension;
    image.MapFileExtUpper = UpperAscii(name.Extension);
    if (options.MarkCorner) {
        // Pixel (0, 0) in magenta: a marker for checking orientation.
        image.Bitmap.Rgb[0] = 255;
        image.Bitmap.Rgb[1] = 0;
        image.Bitmap.Rgb[2] = 255;
    }
    image.ImgWid = image.Bitmap.Width;
    image.ImgHei = image.Bitmap.Height;
    image.WindowCaption = CaptionPrefix + name.FileName;
    image.RescaleEnabled = true;
    map.MapTitle = name.MapTitle;
}

}  // namespace

MapFileName ParseMapFileName(const std::string& path) {
    MapFileName parsed;
    const std::size_t separator = path.find_last_of("/\\");
    parsed.FileName = separator == std::string::npos ? path : path.substr(separator + 1);

    // The last four characters of the name, without a leading dot: "bmp",
    // "png", "dib", "tif" and "tiff" as written. Taken from the name alone so
    // that a folder never leaks into the extension of a saved picture.
    const std::string& name = parsed.FileName;
    parsed.Extension = name.substr(name.size() - std::min(name.size(), ExtensionSpan));
    if (!parsed.Extension.empty() && parsed.Extension.front() == '.') parsed.Extension.erase(0, 1);

    std::string title = name;
    const std::size_t open = title.rfind('(');
    const std::size_t close = title.rfind(')');
    if (open != std::string::npos && close != std::string::npos && open < close) {
        parsed.NameLengthText =
            title.substr(open + 1, close - open - 1).substr(0, NameLengthCapacity);
        title.erase(open, close - open + 1);
    }
    const std::size_t dot = title.rfind('.');
    if (dot != std::string::npos) title.erase(dot);
    if (title.compare(0, UserMapPrefixLength, UserMapPrefix) == 0)
        title.erase(0, UserMapPrefixLength);
    parsed.MapTitle = TrimBlanks(title).substr(0, MapTitleCapacity);
    return parsed;
}

ImportOutcome OpenUserMap(ImageCodec& codec, const MapOptions& options, MapGrid& map,
                          const ColourTable& table, UserMapImage& image, const std::string& path,
                          SolveHook& hook) {
    ImportOutcome outcome;
    const MapFileName name = ParseMapFileName(path);
    std::optional<RgbImage> decoded = LoadImage(codec, path);
    if (!decoded) {
        // The previous map stays, of its own kind: a built map taken for a
        // user map would be rebuilt from an image that is not there.
        outcome.Message = "Exception Raised on file " + path;
        outcome.Caption = ProgramCaption;
        return outcome;
    }
    if (MoreColoursThan(*decoded, MapColourLimit)) return TooManyColours(path);
    map.MapKind = MapKindUser;
    image.Bitmap = std::move(*decoded);
    TakeFileName(options, name, map, image);
    outcome.NameLengthText = name.NameLengthText;
    const double scale = ScaleOfName(name.NameLengthText);
    SetPixelWidth(map, 0);

    hook.Status("Searching map");
    map.PalCount = 0;  // an open starts an empty palette: no black, red or blue
    map.Materials.clear();
    map.MaterialsBuilt = false;
    image.RescaleIndex = Rescale100;

    if (!BitmapToMap(map, table, image)) return PaletteFull(outcome);
    if (!FinishImport(options, map, table, image, hook)) return PaletteFull(outcome);
    outcome.TotalCounted = true;
    BuildMaterials(map, table, options.RestrictToSkinDepth);

    // The scale is known only now, so the restriction runs once more with it.
    if (scale > 0) map.PixelWidth = scale;
    if (!RestrictToSkinDepth(options, map, table, image.CondCountAll)) return PaletteFull(outcome);
    outcome.Ended = OpenOutcome::Opened;
    return outcome;
}

ImportOutcome ReloadUserMap(const MapOptions& options, MapGrid& map, const ColourTable& table,
                            UserMapImage& image, SolveHook& hook) {
    ImportOutcome outcome;
    if (!HasKeptImage(image)) return outcome;
    if (!BitmapToMap(map, table, image)) return PaletteFull(outcome);
    if (!FinishImport(options, map, table, image, hook)) return PaletteFull(outcome);
    outcome.TotalCounted = true;
    outcome.Ended = OpenOutcome::Opened;
    return outcome;
}

}  // namespace zelko
