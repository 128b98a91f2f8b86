#pragma once
// User maps: a cross section drawn as a colour image in a paint program, read
// into the map. Every distinct 24-bit colour becomes a palette entry; the
// file name may carry the width of one pixel in brackets, e.g.
// "Usermap Stripline (0.1mm).bmp". The decoded image is kept so that
// rebuilds and rescales do not read the file again.
#include <string>

#include "core/image_codec.h"
#include "core/solve_hook.h"
#include "map/colour_table.h"
#include "map/map_grid.h"
#include "map/map_options.h"

namespace zelko {

// RescaleIndex values: the factor the loaded image is drawn at.
constexpr int Rescale50 = 0;
constexpr int Rescale100 = 1;
constexpr int Rescale200 = 2;
constexpr int Rescale300 = 3;

struct UserMapImage {
    RgbImage Bitmap;  // the decoded image (MapBitmap)
    int ImgWid = 0;
    int ImgHei = 0;
    int RescaleIndex = Rescale100;
    int CondCountAll = 0;         // conductor pixels before the skin-depth restriction
    std::string MapFileExtUpper;  // MapFileExt with a to z raised
    // Window state the desktop face mirrors: the main window's caption and
    // whether the "Rescale" menu can be used (its checked item is RescaleIndex).
    std::string WindowCaption = "zelko";
    bool RescaleEnabled = false;
};

// What a map file name says about the map.
struct MapFileName {
    std::string FileName;        // without the folder, as shown in the caption
    std::string Extension;       // MapFileExt: without the dot, as written
    std::string NameLengthText;  // the text in the last brackets, or empty
    std::string MapTitle;
};

// Splits a path into the parts above. Both "/" and "\" separate folders.
MapFileName ParseMapFileName(const std::string& path);

// A map may hold this many distinct colours: the palette's entries but the
// one the skin-depth restriction paints its no-current metal in.
constexpr int MapColourLimit = PaletteCapacity - 1;

enum class OpenOutcome {
    NotLoaded,       // the file could not be decoded (or, on a reload, none is kept): the map stays
    TooManyColours,  // the image holds more than MapColourLimit colours: the map stays
    Incomplete,      // a reload met more colours than the palette holds: the map stays incomplete
    Opened,
};

// How an import ended, and what the panel shows of it.
struct [[nodiscard]] ImportOutcome {
    OpenOutcome Ended = OpenOutcome::NotLoaded;
    // The box to show, when one is due: the file that could not be read, or
    // the palette that ran out of room.
    std::string Message;
    std::string Caption;
    // The conductor pixels were counted: CondCount is the total to show.
    bool TotalCounted = false;
    // The text in the last brackets of an opened file's name (a scale), kept
    // for the script to show and sweep.
    std::string NameLengthText;
};

// The whole import of an image file into the map: the file decoded through
// `codec`, the palette started afresh, materials built, the scale taken from
// the name and the skin-depth restriction run. An image of more colours than
// a map may hold is refused before anything of the map changes. Its status line and redraws
// go to the hook. The callers make sure no solve runs, and forget the L and C
// results of the previous map unless the file could not be loaded.
ImportOutcome OpenUserMap(ImageCodec& codec, const MapOptions& options, MapGrid& map,
                          const ColourTable& table, UserMapImage& image, const std::string& path,
                          SolveHook& hook);

// Rebuilds the map from the kept image at RescaleIndex (no file is read),
// with the diagonal smoothing of the 200 % and 300 % scales, and runs the
// skin-depth restriction. NotLoaded, without a message, when no image is kept.
ImportOutcome ReloadUserMap(const MapOptions& options, MapGrid& map, const ColourTable& table,
                            UserMapImage& image, SolveHook& hook);

}  // namespace zelko
