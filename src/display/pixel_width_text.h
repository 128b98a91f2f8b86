#pragma once
// The pixel width as typed, rewritten when a user map is rescaled: the map
// gets new/old times as many pixels across, so each pixel is that much
// narrower. The unit the user typed stays as it was.
#include <array>
#include <string>

namespace zelko {

constexpr std::array<int, 4> RescalePercent{50, 100, 200, 300};

// '0.2 mm' from 100 % (index 1) to 200 % (index 2) gives '0.1 mm'. A text
// without a digit, or whose number cannot be read, is returned unchanged.
std::string AdjustPixelWidthText(const std::string& text, int oldIndex, int newIndex);

}  // namespace zelko
