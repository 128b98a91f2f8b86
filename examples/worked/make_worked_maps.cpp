// Draws the maps of the worked examples that are not built from dimensions:
// a microstrip on FR-4 and the same strip with its substrate taken away.
//
//   make_worked_maps FOLDER
//
// writes them into FOLDER/microstrip_fr4, beside that example's script.
//
// One pixel is 0.05 mm (the width in the file names): the strip is 42 pixels
// wide (2.1 mm) and one pixel thick (50 um), the FR-4 under it 20 pixels
// (1.0 mm), the ground plane 2 pixels. Plane and substrate run to both edges
// of the map, where the solver carries them on outwards, so the line behaves
// as a strip over an unending board; 30 rows of vacuum above the strip reach
// the top edge for the same reason.
#include <cstdio>
#include <filesystem>
#include <string>

#include "canvas.h"

namespace {

using namespace zelko::examples;

constexpr int MapWidth = 320;
constexpr int AirAbove = 30;
constexpr int StripWidth = 42;
constexpr int StripThickness = 1;
constexpr int SubstrateHeight = 20;
constexpr int GroundThickness = 2;

Canvas Microstrip(Colour substrate) {
    const int stripTop = AirAbove;
    const int substrateTop = stripTop + StripThickness;
    const int groundTop = substrateTop + SubstrateHeight;
    Canvas c(MapWidth, groundTop + GroundThickness, Vacuum);
    c.Rect(0, substrateTop, MapWidth, groundTop, substrate);
    c.Rect(0, groundTop, MapWidth, groundTop + GroundThickness, Ground);
    const int stripLeft = (MapWidth - StripWidth) / 2;
    c.Rect(stripLeft, stripTop, stripLeft + StripWidth, substrateTop, PlusOne);
    return c;
}

struct WorkedMap {
    const char* Name;
    Colour Substrate;
};

const WorkedMap Maps[] = {
    {"Usermap Microstrip FR4 (0.05mm).bmp", Fr4},
    {"Usermap Microstrip air (0.05mm).bmp", Vacuum},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_worked_maps FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "microstrip_fr4";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const WorkedMap& map : Maps) {
        if (!WriteBmp(Microstrip(map.Substrate), folder / map.Name)) {
            std::fprintf(stderr, "make_worked_maps: cannot write %s\n",
                         (folder / map.Name).c_str());
            return 1;
        }
    }
    return 0;
}
