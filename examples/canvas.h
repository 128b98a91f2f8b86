#pragma once
// A small painting surface for the programs that draw example maps: flat rows
// of colours, a few filled shapes, and a writer for 24-bit BMP files, the
// format every image decoder reads.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace zelko::examples {

struct Colour {
    std::uint8_t R, G, B;
};

// Conductors (copper) by their potential, and the insulators of the built-in
// colour table that the example maps use.
constexpr Colour PlusOne{255, 0, 0};
constexpr Colour MinusOne{0, 0, 255};
constexpr Colour Ground{0, 255, 0};
constexpr Colour Floating{0, 255, 255};
constexpr Colour Vacuum{255, 255, 255};
constexpr Colour Teflon{130, 53, 239};
constexpr Colour Fr4{223, 247, 136};
constexpr Colour Polyethylene{255, 0, 255};
constexpr Colour Pvc{239, 204, 26};
constexpr Colour Duroid5880{142, 142, 142};

// An image of flat rows, top row first; (x, y) is pixel x + y * Width.
struct Canvas {
    int Width;
    int Height;
    std::vector<Colour> Pixels;

    Canvas(int width, int height, Colour background)
        : Width(width),
          Height(height),
          Pixels(static_cast<std::size_t>(width * height), background) {}

    void Set(int x, int y, Colour c) {
        if (x < 0 || y < 0 || x >= Width || y >= Height) return;
        Pixels[static_cast<std::size_t>(x + y * Width)] = c;
    }

    // Columns x0..x1-1 of rows y0..y1-1.
    void Rect(int x0, int y0, int x1, int y1, Colour c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Set(x, y, c);
    }

    // Pixels whose centre lies inside the ellipse with centre (cx, cy) and
    // half-axes rx, ry.
    void Ellipse(double cx, double cy, double rx, double ry, Colour c) {
        for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
            for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
                const double u = (x - cx) / rx, v = (y - cy) / ry;
                if (u * u + v * v <= 1.0) Set(x, y, c);
            }
    }

    void Disc(double cx, double cy, double r, Colour c) { Ellipse(cx, cy, r, r, c); }

    // A round wire with an insulating sleeve of the given thickness.
    void Wire(double cx, double cy, double r, double sleeve, Colour metal, Colour insulation) {
        if (sleeve > 0) Disc(cx, cy, r + sleeve, insulation);
        Disc(cx, cy, r, metal);
    }
};

// 24-bit BMP: bottom row first, rows padded to four bytes, blue green red.
inline bool WriteBmp(const Canvas& image, const std::filesystem::path& path) {
    const int rowBytes = (image.Width * 3 + 3) & ~3;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(rowBytes * image.Height);
    std::vector<std::uint8_t> header(54, 0);
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            header[static_cast<std::size_t>(at + i)] = (v >> (8 * i)) & 0xFF;
    };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, 54 + dataBytes);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(image.Width));
    put32(22, static_cast<std::uint32_t>(image.Height));
    header[26] = 1;   // planes
    header[28] = 24;  // bits per pixel
    put32(34, dataBytes);
    put32(38, 2835);  // 72 dpi, in pixels per metre
    put32(42, 2835);

    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header.data()),
              static_cast<std::streamsize>(header.size()));
    std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes), 0);
    for (int y = image.Height - 1; y >= 0; --y) {
        for (int x = 0; x < image.Width; ++x) {
            const Colour c = image.Pixels[static_cast<std::size_t>(x + y * image.Width)];
            row[static_cast<std::size_t>(x * 3)] = c.B;
            row[static_cast<std::size_t>(x * 3 + 1)] = c.G;
            row[static_cast<std::size_t>(x * 3 + 2)] = c.R;
        }
        out.write(reinterpret_cast<const char*>(row.data()), rowBytes);
    }
    return static_cast<bool>(out);
}

}  // namespace zelko::examples
