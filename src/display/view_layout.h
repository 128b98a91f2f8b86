#pragma once
// The map view of the main window: its size from the window's client area,
// the six zoom levels, and the part of the display image a redraw must paint.
// The view is always centred on the middle of the display image, where the
// map's centre lies; there is no panning.
#include <array>

#include "display/display_image.h"

namespace zelko {

constexpr int ZoomLevels = 6;
constexpr std::array<double, ZoomLevels> ZoomFactors{0.25, 0.5, 1.0, 2.0, 4.0, 8.0};
constexpr int DefaultZoomIndex = 2;  // 100 %
// The strip of labels above the picture.
constexpr int LabelStripHeight = 18;

struct ViewLayout {
    int ViewW = 0, ViewH = 0;      // picture size in window pixels, both even
    int CentreX = 0, CentreY = 0;  // ViewW div 2, ViewH div 2
    int ZoomIndex = DefaultZoomIndex;

    double ZoomFactor() const { return ZoomFactors[static_cast<std::size_t>(ZoomIndex)]; }
    // Window pixels per image pixel at 100 % and above (1, 2, 4, 8).
    int Magnification() const;
    // Image pixels per window pixel below 100 % (4 or 2).
    int Reduction() const;
};

// Sizes the picture to a client area: the whole width and the height below
// the label strip, each rounded down to an even number (never negative).
void LayoutView(ViewLayout& view, int clientWidth, int clientHeight);

// The zoom index `delta` steps away, held within 25 % ... 800 %.
int SteppedZoomIndex(int index, int delta);

// The part of the image that a redraw paints: everything for an export,
// otherwise the pixels the picture can show, with a small margin, clipped
// to the image.
ViewWindow ViewWindowFor(const ViewLayout& view, bool fullImage);

// Image column and row that window pixel (0, 0) shows at 25 %, 50 % and 100 %.
int FirstImageColumnReduced(const ViewLayout& view);
int FirstImageRowReduced(const ViewLayout& view);
// The same above 100 %, where each image pixel fills an m x m block.
int FirstImageColumnMagnified(const ViewLayout& view);
int FirstImageRowMagnified(const ViewLayout& view);

// Rounds half to even, as every pixel position of the display does.
int RoundPixel(double x);

}  // namespace zelko
