#pragma once
// The read-out strip above the map view: zoom and map position, solver node
// and potential, and the material under the cursor. The engine fills it; the
// face places the labels one after the other in its own font.
#include <cstdint>
#include <string>

namespace zelko {

constexpr std::uint32_t ReadoutInside = 0;     // black
constexpr std::uint32_t ReadoutOutside = 170;  // dark red: beyond the map or the core

struct ReadoutLabel {
    std::string Text;
    std::uint32_t Colour = ReadoutInside;  // R + 256 G + 65536 B
};

struct ReadoutLabels {
    ReadoutLabel M1, M2, M3, M4, M5;  // LabelM1 ... LabelM5
    ReadoutLabel Material;            // Label3
};

}  // namespace zelko
