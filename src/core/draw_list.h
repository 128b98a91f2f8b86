#pragma once
// Drawn panels (materials swatches, convergence graph, results text) are
// produced by the engine as draw lists; the desktop face paints them and the
// batch face can print their texts. Coordinates are panel pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace zelko {

// Where a text stands against its X: a scale's labels line up on the side
// of their axis, or centre under their tick, only when the face that knows
// the font measures them.
enum class TextAlign : std::uint8_t { Left, Centre, Right };

struct DrawText {
    int X = 0, Y = 0;  // Y: the top of the text; X: its left edge, centre or right edge
    std::string Text;
    std::uint32_t Colour = 0;  // R + 256 G + 65536 B
    bool Bold = false;
    TextAlign Align = TextAlign::Left;
};

struct DrawLine {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    std::uint32_t Colour = 0;
};

struct DrawRect {  // filled, right and bottom edges exclusive
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    std::uint32_t Colour = 0;
};

struct DrawList {
    int Width = 0, Height = 0;
    std::uint32_t Background = 0;
    // The text height, in list units, that the texts were laid out for; 0:
    // the face's panel font (for lists drawn at the panel scale already).
    int FontUnits = 0;
    std::vector<DrawRect> Rects;
    std::vector<DrawLine> Lines;
    std::vector<DrawText> Texts;

    void Clear(int width, int height, std::uint32_t background) {
        Width = width;
        Height = height;
        Background = background;
        FontUnits = 0;
        Rects.clear();
        Lines.clear();
        Texts.clear();
    }
};

}  // namespace zelko
