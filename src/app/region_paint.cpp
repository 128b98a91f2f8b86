/*
 * Copies the visited-pixel and active-region paint switches into the RegionPaint that map analysis
 * receives.
 */
#include "app/region_paint.h"

namespace zelko {

RegionPaint RegionPaintFromSwitches(const Program& prog) {
    RegionPaint paint;
    paint.VisitedPixels = prog.Switches[Switch::PaintVisitedPixels];
    paint.ActiveRegions = prog.Switches[Switch::PaintActiveRegions];
    return paint;
}

}  // namespace zelko
