#pragma once
// A small bitmap font for the texts drawn into pictures (legends, scale
// bars): the same letters on screen and in an exported file, with no font
// library, so a batch run without a display saves the same picture. Each
// glyph is 5 x 9 cells (7 above the baseline, 2 below), drawn at a whole
// multiple of that size; the printable ASCII characters and the few signs
// field units need (µ ε δ ² ° ≥) are covered, anything else shows as '?'.
#include <cstdint>
#include <string_view>

#include "display/rgb_canvas.h"

namespace zelko {

constexpr int GlyphWidth = 5;
constexpr int GlyphHeight = 9;
constexpr int GlyphAdvance = GlyphWidth + 1;  // one cell between letters

// Width in pixels of `text` at `scale` (no trailing gap).
int TextWidth(std::string_view text, int scale);
// Height of a line of text at `scale`.
constexpr int TextHeight(int scale) {
    return GlyphHeight * scale;
}

// Draws `text` (UTF-8) with its top-left corner at (x, y); pixels off the
// canvas are skipped.
void DrawString(const RgbCanvas& canvas, int x, int y, std::string_view text, std::uint32_t colour,
                int scale);

// The 9 rows of the glyph for a code point, each row's 5 bits from the
// left (bit 4) to the right (bit 0).
const std::uint8_t* GlyphRows(char32_t code);

}  // namespace zelko
