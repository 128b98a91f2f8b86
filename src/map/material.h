#pragma once
// The material of one palette entry: the constants copied from the colour
// table when materials are built, plus the per-material working values of
// the current solver.
#include <array>
#include <complex>
#include <cstddef>
#include <cstdint>

#include "core/range_error.h"

namespace zelko {

// Rpixel is indexed by a depth layer below the conductor surface and a
// neighbourhood letter; both ranges are fixed by the current solver.
constexpr int RpixelLayers = 32;  // layers 1..32
constexpr char RpixelFirstLetter = 'A';
constexpr char RpixelLastLetter = 'F';
constexpr int RpixelLetters = RpixelLastLetter - RpixelFirstLetter + 1;

struct MaterialRec {
    double Resistivity = 0;   // micro-ohm centimetres (x 1e-8 for ohm metres)
    double Permittivity = 0;  // relative
    double TanDelta = 0;
    double Permeability = 0;  // relative
    double MatVoltage = 0;    // kept for the record layout; nothing uses it
    double MatFix = 0;        // kept for the record layout; nothing uses it
    // Flat, layer-major: element (layer - 1) * 6 + (letter - 'A').
    std::array<std::complex<double>, RpixelLayers * RpixelLetters> Rpixel{};
    std::int32_t SkinDepth = 0;  // skin-depth limit in pixels

    // Checked access: a layer or letter from outside the ranges ends the
    // operation under way with a range error instead of touching memory.
    std::complex<double>& RpixelAt(int layer, char letter) {
        return At(Rpixel, RpixelSlot(layer, letter), "Rpixel");
    }
    const std::complex<double>& RpixelAt(int layer, char letter) const {
        return At(Rpixel, RpixelSlot(layer, letter), "Rpixel");
    }

private:
    static std::ptrdiff_t RpixelSlot(int layer, char letter) {
        if (layer < 1 || layer > RpixelLayers || letter < RpixelFirstLetter ||
            letter > RpixelLastLetter)
            return -1;  // rejected by At
        std::ptrdiff_t row = layer - 1;
        return row * RpixelLetters + (letter - RpixelFirstLetter);
    }
};

}  // namespace zelko
