#pragma once
// User maps: a cross section drawn as a colour image in a paint program, read
// into the map. Every distinct 24-bit colour becomes a palette entry; the
// file name may carry the width of one pixel in brackets, e.g.
// "Usermap Stripline (0.1mm).bmp". The decoded image is kept so that
// rebuilds and rescales do not read the file again.
#include <string>

#include "core/core.h"
#include "core/image_codec.h"
#include "map/colour_table.h"
#include "map/map_grid.h"
#include "map/materials_tab.h"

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

enum class OpenOutcome {
    NotLoaded,   // the file could not be decoded: the previous map stays, ErrorFlag is set
    Incomplete,  // more colours than the palette holds: the map stays incomplete
    Opened,
};

// The whole import of an image file into the map. The callers make sure no
// solve runs, and forget the L and C results of the previous map unless the
// file could not be loaded. Both failures are told in a box.
OpenOutcome OpenUserMap(Core& core, MapGrid& map, const ColourTable& table, UserMapImage& image,
                        MaterialsTab& materials, const std::string& path);

// Decodes the file into image.Bitmap through core.Codec. On failure shows
// "Exception Raised on file " + path, sets ErrorFlag and keeps the old bitmap.
bool LoadImage(Core& core, UserMapImage& image, const std::string& path);

// Builds Uwid, Uhei and MapColor from the kept image at RescaleIndex, with the
// diagonal smoothing of the 200 % and 300 % scales. False, after the palette
// message, when the smoothing meets a colour the full palette cannot take.
bool BitmapToMap(Core& core, MapGrid& map, const ColourTable& table, const UserMapImage& image);

// Takes SavedColor, indexes the map, counts the conductor pixels and runs the
// skin-depth restriction. False, after the palette message, when a colour
// cannot be registered.
bool FinishImport(Core& core, MapGrid& map, const ColourTable& table, UserMapImage& image);

// Rebuilds the map from the kept image (no file is read), redraws it and
// shows the materials tab. False when nothing is loaded or the palette is full.
bool ReloadUserMap(Core& core, MapGrid& map, const ColourTable& table, UserMapImage& image);

}  // namespace zelko
