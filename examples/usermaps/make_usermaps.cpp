// Draws the example usermaps that the "*" + letter keys open: small cross
// sections painted in the colours of the built-in colour table, each saved as
// a 24-bit BMP whose name carries the width of one pixel, so that a map
// solves as soon as it is opened.
//
//   make_usermaps FOLDER
//
// The maps are kept small (a few hundred to about two thousand conductor
// pixels) so that each one solves fully in a second or two.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "canvas.h"

namespace {

using namespace zelko::examples;

// --- The maps ---------------------------------------------------------------

// A microstrip on two dielectric layers: FR4 on the ground plane, a thin
// teflon layer over it, the strip on top in vacuum.
Canvas MultiDielectric() {
    Canvas c(160, 70, Vacuum);
    c.Rect(0, 64, 160, 66, Ground);
    c.Rect(0, 50, 160, 64, Fr4);
    c.Rect(0, 44, 160, 50, Teflon);
    c.Rect(62, 41, 98, 44, PlusOne);
    return c;
}

// Edge-coupled pair on the same layers: the strips are driven +1 V and -1 V
// over the ground plane.
Canvas MultiDielectricB() {
    Canvas c(160, 70, Vacuum);
    c.Rect(0, 64, 160, 66, Ground);
    c.Rect(0, 50, 160, 64, Fr4);
    c.Rect(0, 44, 160, 50, Polyethylene);
    c.Rect(52, 41, 74, 44, PlusOne);
    c.Rect(86, 41, 108, 44, MinusOne);
    return c;
}

// Three insulated wires of a round cable in a PVC jacket: +1 V, -1 V and
// a grounded wire.
Canvas MultiDielectric3Wire() {
    Canvas c(90, 90, Vacuum);
    c.Disc(45, 45, 34, Pvc);
    const double r = 15;
    for (int i = 0; i < 3; ++i) {
        const double a = (90.0 + 120.0 * i) * 3.14159265358979 / 180.0;
        const Colour metal = i == 0 ? PlusOne : i == 1 ? MinusOne : Ground;
        c.Wire(45 + r * std::cos(a), 45 - r * std::sin(a), 5, 4, metal, Polyethylene);
    }
    return c;
}

// The same three wires laid flat as a ribbon: teflon sleeves in a PVC web.
Canvas MultiDielectric3WireB() {
    Canvas c(120, 50, Vacuum);
    c.Rect(15, 15, 105, 35, Pvc);
    c.Wire(35, 25, 5, 4, PlusOne, Teflon);
    c.Wire(60, 25, 5, 4, Ground, Teflon);
    c.Wire(85, 25, 5, 4, MinusOne, Teflon);
    return c;
}

// A centred strip between two ground planes, all in teflon.
Canvas Stripline() {
    Canvas c(140, 44, Teflon);
    c.Rect(0, 0, 140, 2, Ground);
    c.Rect(0, 42, 140, 44, Ground);
    c.Rect(55, 21, 85, 23, PlusOne);
    return c;
}

// An offset strip in FR4: nearer the lower plane than the upper.
Canvas Stripline2() {
    Canvas c(140, 44, Fr4);
    c.Rect(0, 0, 140, 2, Ground);
    c.Rect(0, 42, 140, 44, Ground);
    c.Rect(57, 30, 83, 32, PlusOne);
    return c;
}

// Edge-coupled differential stripline.
Canvas Stripline3() {
    Canvas c(150, 44, Teflon);
    c.Rect(0, 0, 150, 2, Ground);
    c.Rect(0, 42, 150, 44, Ground);
    c.Rect(47, 21, 71, 23, PlusOne);
    c.Rect(79, 21, 103, 23, MinusOne);
    return c;
}

// Broadside-coupled stripline: one strip above the other, each in its own
// layer (FR4 above, teflon below).
Canvas Stripline4() {
    Canvas c(140, 50, Teflon);
    c.Rect(0, 0, 140, 25, Fr4);
    c.Rect(0, 0, 140, 2, Ground);
    c.Rect(0, 48, 140, 50, Ground);
    c.Rect(55, 18, 85, 20, PlusOne);
    c.Rect(55, 30, 85, 32, MinusOne);
    return c;
}

// A thick strip in a closed box: ground planes joined by walls at both sides.
Canvas Stripline5() {
    Canvas c(100, 48, Duroid5880);
    c.Rect(0, 0, 100, 2, Ground);
    c.Rect(0, 46, 100, 48, Ground);
    c.Rect(0, 0, 2, 48, Ground);
    c.Rect(98, 0, 100, 48, Ground);
    c.Rect(38, 20, 62, 28, PlusOne);
    return c;
}

// Two parallel plates in vacuum, with the fringe field around their ends.
Canvas TwoPlate() {
    Canvas c(120, 60, Vacuum);
    c.Rect(20, 20, 100, 23, PlusOne);
    c.Rect(20, 37, 100, 40, MinusOne);
    return c;
}

Canvas SmallTwoPlate() {
    Canvas c(60, 40, Vacuum);
    c.Rect(15, 14, 45, 16, PlusOne);
    c.Rect(15, 24, 45, 26, MinusOne);
    return c;
}

// Two long planes close together with teflon between them: nearly the ideal
// parallel-plate line.
Canvas LongDoublePlane() {
    Canvas c(300, 30, Vacuum);
    c.Rect(10, 8, 290, 10, PlusOne);
    c.Rect(10, 10, 290, 20, Teflon);
    c.Rect(10, 20, 290, 22, MinusOne);
    return c;
}

// A wire over a ground plane of the given length: the longer the plane, the
// closer the line comes to the wire over an infinite plane.
Canvas WireOverPlane(int width) {
    Canvas c(width, 32, Vacuum);
    c.Rect(0, 28, width, 30, Ground);
    c.Disc(width / 2.0, 18, 5, PlusOne);
    return c;
}

// Two elliptical conductors side by side, their long axes upright.
Canvas TwoEllipses() {
    Canvas c(110, 70, Vacuum);
    c.Ellipse(38, 35, 8, 18, PlusOne);
    c.Ellipse(72, 35, 8, 18, MinusOne);
    return c;
}

// Four +1 V wires around one -1 V wire: a square of four, in polyethylene.
Canvas FourToOneA() {
    Canvas c(90, 90, Vacuum);
    c.Disc(45, 45, 30, Polyethylene);
    c.Disc(45, 45, 6, MinusOne);
    for (int i = 0; i < 4; ++i) {
        const double a = (45.0 + 90.0 * i) * 3.14159265358979 / 180.0;
        c.Disc(45 + 20 * std::cos(a), 45 + 20 * std::sin(a), 4, PlusOne);
    }
    return c;
}

// Four +1 V wires in a row over one -1 V wire, in a polyethylene web.
Canvas FourToOneB() {
    Canvas c(120, 60, Vacuum);
    c.Rect(10, 12, 110, 48, Polyethylene);
    for (int i = 0; i < 4; ++i) c.Disc(27 + 22 * i, 22, 4, PlusOne);
    c.Disc(60, 40, 5, MinusOne);
    return c;
}

// A bundle of five insulated wires in a PVC jacket: +1 V, -1 V, two
// grounded wires and a floating one in the middle.
Canvas FiveWire() {
    Canvas c(100, 100, Vacuum);
    c.Disc(50, 50, 38, Pvc);
    c.Wire(50, 50, 5, 3, Floating, Polyethylene);
    const Colour metals[4] = {PlusOne, Ground, MinusOne, Ground};
    for (int i = 0; i < 4; ++i) {
        const double a = (90.0 * i) * 3.14159265358979 / 180.0;
        c.Wire(50 + 22 * std::cos(a), 50 - 22 * std::sin(a), 5, 3, metals[i], Polyethylene);
    }
    return c;
}

struct Example {
    const char* Title;
    const char* PixelWidth;
    Canvas (*Draw)();
};

const Example Examples[] = {
    {"multi-dielectric", "0.1mm", MultiDielectric},
    {"multi-dielectric B", "0.1mm", MultiDielectricB},
    {"multi-dielectric 3-wire", "0.1mm", MultiDielectric3Wire},
    {"multi-dielectric 3-wire B", "0.1mm", MultiDielectric3WireB},
    {"Stripline", "0.05mm", Stripline},
    {"Stripline2", "0.05mm", Stripline2},
    {"Stripline3", "0.05mm", Stripline3},
    {"Stripline4", "0.05mm", Stripline4},
    {"Stripline5", "0.05mm", Stripline5},
    {"Two plate", "0.1mm", TwoPlate},
    {"Small two plate", "0.1mm", SmallTwoPlate},
    {"Long double plane", "0.1mm", LongDoublePlane},
    {"Medium plane", "0.2mm", [] { return WireOverPlane(80); }},
    {"Long plane", "0.2mm", [] { return WireOverPlane(160); }},
    {"Very long plane", "0.2mm", [] { return WireOverPlane(320); }},
    {"Two ellipses", "0.1mm", TwoEllipses},
    {"4 to 1 wires A", "0.1mm", FourToOneA},
    {"4 to 1 wires B", "0.1mm", FourToOneB},
    {"5 Wire", "0.1mm", FiveWire},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_usermaps FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const Example& e : Examples) {
        const std::string name = std::string("Usermap ") + e.Title + " (" + e.PixelWidth + ").bmp";
        if (!WriteBmp(e.Draw(), folder / name)) {
            std::fprintf(stderr, "make_usermaps: cannot write %s\n", (folder / name).c_str());
            return 1;
        }
    }
    return 0;
}
