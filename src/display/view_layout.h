#pragma once
// The map view of the main window: its size from the window's client area,
// the six zoom levels, where in the display image it looks, and the part of
// the image a redraw must paint. A new view looks at the middle of the image,
// where the map's centre lies; panning moves it from there.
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
    // How far the view's centre lies from the image's middle, in image
    // pixels; kept within PanLimits by every change of pan, zoom or size.
    int PanX = 0, PanY = 0;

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

// How far the view may pan either way from the image's middle: as far as
// keeps the picture inside the image, none when the picture is wider (or
// taller) than the image.
struct PanRange {
    int X = 0, Y = 0;  // PanX within -X ... X, PanY within -Y ... Y
};
PanRange PanLimits(const ViewLayout& view);
// Pulls the pan back within its limits (after a zoom or a new size).
void ClampPan(ViewLayout& view);
// Pans to (x, y) image pixels from the middle, held within the limits.
void PanTo(ViewLayout& view, int x, int y);

// The part of the image that a redraw paints: everything for an export,
// otherwise the pixels the picture can show, with a small margin, clipped
// to the image.
ViewWindow ViewWindowFor(const ViewLayout& view, bool fullImage);

// The image column and row the view is centred on.
int ViewCentreColumn(const ViewLayout& view);
int ViewCentreRow(const ViewLayout& view);

// Image column and row that window pixel (0, 0) shows at 25 %, 50 % and 100 %.
int FirstImageColumnReduced(const ViewLayout& view);
int FirstImageRowReduced(const ViewLayout& view);
// The same above 100 %, where each image pixel fills an m x m block.
int FirstImageColumnMagnified(const ViewLayout& view);
int FirstImageRowMagnified(const ViewLayout& view);

// Rounds half to even, as every pixel position of the display does.
int RoundPixel(double x);

}  // namespace zelko
