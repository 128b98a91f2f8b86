#include "display/view_layout.h"

#include <algorithm>
#include <cmath>

namespace zelko {

int RoundPixel(double x) {
    return static_cast<int>(std::nearbyint(x));
}

int ViewLayout::Magnification() const {
    return std::max(1, RoundPixel(ZoomFactor()));
}

int ViewLayout::Reduction() const {
    return std::max(1, RoundPixel(1.0 / ZoomFactor()));
}

void LayoutView(ViewLayout& view, int clientWidth, int clientHeight) {
    view.ViewW = std::max(0, clientWidth) & ~1;
    view.ViewH = std::max(0, clientHeight - LabelStripHeight) & ~1;
    view.CentreX = view.ViewW / 2;
    view.CentreY = view.ViewH / 2;
    ClampPan(view);
}

int SteppedZoomIndex(int index, int delta) {
    return std::clamp(index + delta, 0, ZoomLevels - 1);
}

namespace {
// The picture's half size in image pixels, rounded up, so that the limit
// never lets a window pixel fall beyond the image.
int HalfShown(int viewSize, double zoom) {
    return static_cast<int>(std::ceil(viewSize / (2 * zoom)));
}
}  // namespace

PanRange PanLimits(const ViewLayout& view) {
    const double zoom = view.ZoomFactor();
    return {std::max(0, ImageMid - HalfShown(view.ViewW, zoom)),
            std::max(0, ImageMid - HalfShown(view.ViewH, zoom))};
}

void ClampPan(ViewLayout& view) {
    PanTo(view, view.PanX, view.PanY);
}

void PanTo(ViewLayout& view, int x, int y) {
    const PanRange limit = PanLimits(view);
    view.PanX = std::clamp(x, -limit.X, limit.X);
    view.PanY = std::clamp(y, -limit.Y, limit.Y);
}

int ViewCentreColumn(const ViewLayout& view) {
    return ImageMid + view.PanX;
}

int ViewCentreRow(const ViewLayout& view) {
    return ImageMid + view.PanY;
}

namespace {
// Half the painted extent along one axis: the picture's half size in image
// pixels plus a margin of about five window pixels and one image pixel.
int HalfExtent(int viewSize, double zoom) {
    return std::min(RoundPixel((viewSize + 9) / (2 * zoom)) + 1, ImageMid);
}
}  // namespace

ViewWindow ViewWindowFor(const ViewLayout& view, bool fullImage) {
    ViewWindow w;
    if (fullImage) return w;  // the whole image, 0 ... 3199
    const int hx = HalfExtent(view.ViewW, view.ZoomFactor());
    const int hy = HalfExtent(view.ViewH, view.ZoomFactor());
    const int cx = ViewCentreColumn(view), cy = ViewCentreRow(view);
    w.X0 = std::max(0, cx - hx);
    w.X1 = std::min(ImageLast, cx + hx);
    w.Y0 = std::max(0, cy - hy);
    w.Y1 = std::min(ImageLast, cy + hy);
    return w;
}

int FirstImageColumnReduced(const ViewLayout& view) {
    return ViewCentreColumn(view) - RoundPixel(view.ViewW / (2 * view.ZoomFactor()));
}

int FirstImageRowReduced(const ViewLayout& view) {
    return ViewCentreRow(view) - RoundPixel(view.ViewH / (2 * view.ZoomFactor()));
}

int FirstImageColumnMagnified(const ViewLayout& view) {
    return ViewCentreColumn(view) - RoundPixel(view.CentreX / view.ZoomFactor());
}

// The small bias makes an exact half round down rather than to the even
// neighbour (37.5 gives 37).
int FirstImageRowMagnified(const ViewLayout& view) {
    return ViewCentreRow(view) - RoundPixel(view.CentreY / view.ZoomFactor() - 0.000001);
}

}  // namespace zelko
