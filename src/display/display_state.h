#pragma once
// Everything the display keeps between redraws: the image, the user's
// choices, the view and its picture, and the field-line function. The
// control layer owns one in its Program; a test makes its own. The image is
// allocated at the first redraw and then reused for the whole run.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/large_array.h"
#include "core/view_picture.h"
#include "core/worker_pool.h"
#include "display/display_image.h"
#include "display/display_options.h"
#include "display/outlines.h"
#include "display/view_layout.h"

namespace zelko {

constexpr double LineFnUnset = 1e7;  // a node the walks have not reached

// The field-line function (line_function.h) at the core and apron nodes,
// and the statistics of its cut.
struct LineFunctionState {
    std::vector<double> Core;    // Cwid x Chei
    std::vector<double> Apron;   // Awid x Ahei
    std::int32_t SetCount = 0;   // free nodes given a value (starts at 5)
    std::int32_t FreeCount = 0;  // free core nodes
    double JumpSum = 0;
    std::int32_t JumpCount = 0;
    double ApronScale = 0;                   // step factor of the apron walks: 0.5 / mean jump
    bool Scaled = false;                     // a cut was found and the values were scaled
    std::array<std::uint32_t, 256> Wheel{};  // colours of the developer view

    // What the function was last computed from. The walks are the slow part
    // of a redraw in the field-line modes; a redraw over the same potentials
    // (a new zoom, another mode, after the solve has ended) reuses the values.
    struct Inputs {
        bool Known = false;
        std::array<std::int32_t, 16> Geometry{};
        std::array<double, 256> Eps{};
        LargeArray<double> Cvolts, Avolts;
        LargeArray<std::uint8_t> CoreClass, ApronClass, CoreMat, ApronMat;
    } From;
};

// Per palette entry, the factor that turns a potential difference into the
// quantity a field mode shows: permittivity, and permittivity times loss
// tangent. Filled from the materials at every redraw (a fixed-size table).
struct MaterialFactors {
    std::array<double, 256> Eps{};
    std::array<double, 256> EpsTanD{};
};

// The field strengths of modes 2 to 4, in potential difference per grid
// spacing times the mode's factor.
struct FieldScale {
    double Peak = 0;  // the largest of the active insulator
    double Full = 0;  // the one shown at full brightness; 0 when there is no field
};

struct DisplayState {
    std::vector<std::uint32_t> Image;  // ImageSide x ImageSide once allocated
    DisplaySettings Settings;

    // Set by the last field paint.
    ViewWindow Window;
    LineColours Colours;
    FieldScale Strength;                    // modes 2 to 4: the peak field and the one shown white
    FieldMode ModeShown = FieldMode::None;  // the overlay drawn: the mode asked for, if it could be
    bool FieldLinesOn = false;              // the last paint drew field lines from Lines
    MaterialFactors Factors;
    LineFunctionState Lines;
    std::vector<std::uint32_t> FieldHistogram;  // scratch of FindFieldScale
    CanvasToMap CanvasMap;                      // scratch of the outlines

    ViewLayout View;
    ViewPicture Picture;
    // The next redraw paints the whole image, not only the part in view (an export).
    bool FullImage = false;
    // The last cursor position over the picture, in picture pixels.
    int MouseX = 0, MouseY = 0;

    // A pool of one slot starts no thread; kept so that a one-thread redraw
    // allocates nothing. (A pool of more slots spins while it exists, so one
    // is made for each redraw that asks for it.)
    std::unique_ptr<WorkerPool> SingleSlot = std::make_unique<WorkerPool>(1);
};

// Allocates the image once; later calls do nothing.
void EnsureImage(DisplayState& state);

}  // namespace zelko
