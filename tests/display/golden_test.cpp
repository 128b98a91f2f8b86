// Golden pictures: a twin line over a ground plane, with an exact field,
// painted in one mode of each family and compared with the pictures kept in
// tests/display/golden. A difference prints the first pixel that differs.
// After a deliberate change, ZELKO_UPDATE_GOLDEN=1 writes the pictures anew
// (look at them before committing).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "display_rig.h"
#include "platform/qt_image_codec.h"

namespace zelko::test {
namespace {

constexpr int Width = 96, Height = 64, Half = 18, Above = 16, Radius = 6, PlaneRows = 8;
constexpr int Margin = 24;

// Line charges at the wire centres and their images in the plane, scaled
// so that the wires sit at +1 V and -1 V; 0 V in and below the plane.
Field TwinOverGround() {
    const double plane = Height - PlaneRows;
    const double ax = Width / 2.0 - Half, bx = Width / 2.0 + Half, y = plane - Above;
    const double mirrored = 2 * plane - y;
    auto raw = [=](double px, double py) {
        auto d = [&](double x0, double y0) { return std::hypot(px - x0, py - y0); };
        return std::log(d(bx, y) / d(ax, y)) + std::log(d(ax, mirrored) / d(bx, mirrored));
    };
    const double k = 1 / raw(ax + Radius, y);
    return [=](double px, double py) {
        if (py >= plane) return 0.0;
        return std::clamp(k * raw(px, py), -1.0, 1.0);
    };
}

struct GoldenRig : DisplayRig {
    GoldenRig() {
        PaintTwinOverGround(Width, Height, Half, Above, Radius, PlaneRows);
        SetUpGrids();
        FillPotential(TwinOverGround());
    }

    RgbImage Crop() const {
        RgbImage out;
        out.Width = Width + 2 * Margin;
        out.Height = Height + 2 * Margin;
        out.Rgb.resize(static_cast<std::size_t>(out.Width) * out.Height * 3);
        for (int y = 0; y < out.Height; ++y)
            for (int x = 0; x < out.Width; ++x) {
                const std::uint32_t c =
                    display.Image[ImageIndex(map.MapOffX - Margin + x, map.MapOffY - Margin + y)];
                std::uint8_t* p = &out.Rgb[(static_cast<std::size_t>(y) * out.Width + x) * 3];
                p[0] = c & 0xFF;
                p[1] = (c >> 8) & 0xFF;
                p[2] = (c >> 16) & 0xFF;
            }
        return out;
    }
};

std::uint64_t Hash(const RgbImage& image) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : image.Rgb) h = (h ^ b) * 1099511628211ull;
    return h;
}

std::string Hex(std::uint32_t colour) {
    std::ostringstream s;
    s << "0x" << std::hex << std::setw(6) << std::setfill('0') << colour;
    return s.str();
}

void CompareWithGolden(const RgbImage& actual, const std::string& name) {
    const std::string path =
        std::string(ZELKO_SOURCE_DIR) + "/tests/display/golden/" + name + ".png";
    QtImageCodec codec;
    if (std::getenv("ZELKO_UPDATE_GOLDEN")) {
        ASSERT_TRUE(codec.Encode(actual, path, ImageFormat::Png)) << path;
        GTEST_SKIP() << "wrote " << path;
    }
    RgbImage golden;
    ASSERT_TRUE(codec.Decode(path, golden)) << "missing golden picture " << path;
    ASSERT_EQ(golden.Width, actual.Width);
    ASSERT_EQ(golden.Height, actual.Height);
    if (Hash(golden) == Hash(actual)) return;
    for (int y = 0; y < actual.Height; ++y)
        for (int x = 0; x < actual.Width; ++x)
            if (golden.ColourAt(x, y) != actual.ColourAt(x, y)) {
                ADD_FAILURE() << name << ": first difference at crop pixel (" << x << ", " << y
                              << "), map pixel (" << x - Margin << ", " << y - Margin << "): got "
                              << Hex(actual.ColourAt(x, y)) << ", golden "
                              << Hex(golden.ColourAt(x, y));
                return;
            }
}

TEST(GoldenPictures, OneModeOfEachFamily) {
    GoldenRig rig;
    const struct {
        FieldMode Mode;
        const char* Name;
    } cases[] = {
        {FieldMode::None, "twin_map"},     // the map, its margin and the apron
        {FieldMode::V, "twin_potential"},  // colour shades
        {FieldMode::E, "twin_field"},      // grey shades
        {FieldMode::Equipotentials, "twin_equipotentials"},
        {FieldMode::FieldLines, "twin_field_lines"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        rig.PaintMode(c.Mode);
        CompareWithGolden(rig.Crop(), c.Name);
    }
}

}  // namespace
}  // namespace zelko::test
