#pragma once
// The constants of the surface model: how a pixel's neighbourhood selects its
// letter, and per letter how deep the current of a skin-effect surface sits
// in the pixel and how the simple exponential profile is corrected.
#include <array>

namespace zelko {

// Letters 'A'..'F' carry resistances; 'G', 'H' and 'I' exist only while
// classifying and are read as 'C' afterwards.
constexpr int SurfaceLetters = 6;
constexpr int SkinCorrectionSteps = 29;

// Letter of a pixel with `diagonal` and `orthogonal` matching neighbours
// (0..3 each); index 4 * diagonal + orthogonal.
extern const std::array<char, 16> ShapeTable;

// Per letter 'A'..'F': the share of a pixel width over which the surface
// current flows, and the path length factor of the per-depth model.
extern const std::array<double, SurfaceLetters> DepthFactor;
extern const std::array<double, SurfaceLetters> PathFactor;

// Correction of the exponential profile, per letter, at PixelWidth / skin
// depth = 10^((i - SkinCorrectionOrigin) / 8) for i = 0..28.
constexpr double SkinCorrectionOrigin = 13.74436912;
extern const std::array<std::array<double, SkinCorrectionSteps>, SurfaceLetters> SkinCorrection;

// One entry of SkinCorrection; 0 for a letter outside 'A'..'F' or an index
// outside 0..28 (the calibration search asks with any letter).
double SkinCorrectionAt(char letter, int index);

// 0..5 for 'A'..'F', -1 for every other letter.
constexpr int LetterIndex(char letter) {
    return letter >= 'A' && letter <= 'F' ? letter - 'A' : -1;
}

}  // namespace zelko
