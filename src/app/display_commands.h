#pragma once
// The commands of the Fields, Zoom and Rescale menus and their keys: what
// the display shows, how large, and at which scale a user map is drawn.
#include "app/program.h"
#include "display/display_options.h"

namespace zelko {

// A Fields menu item (keys U V E D T L B N): the mode, then a redraw.
void SetFieldMode(Program& prog, FieldMode mode);
// Keys < and > (Delete, Insert): one line density down or up, held within
// 1 ... 9, then a redraw.
void StepLineDensity(Program& prog, int delta);

// A Zoom menu item: the zoom of `index` (0 ... 5 for 25 ... 800 %); once the
// windows exist the view is laid out again, the read-out and the picture follow.
void SetZoom(Program& prog, int index);
// Keys + = and -: one zoom step, held within 25 ... 800 %.
void StepZoom(Program& prog, int delta);
// Panning: the view's centre moved to (x, y) image pixels from the image's
// middle, held within the limits; the read-out follows the cursor's new
// place over the map, then the picture is redrawn.
void PanViewTo(Program& prog, int x, int y);
// Ctrl with an arrow key: an eighth of the picture in that direction
// (dx, dy each -1, 0 or 1).
void PanViewStep(Program& prog, int dx, int dy);
// A new map is looked at from its centre.
void CentreView(Program& prog);

// The face's map view changed size: the picture takes the new client area.
void LayoutMainView(Program& prog, int clientWidth, int clientHeight);
// The mouse moved over the picture.
void MouseMoved(Program& prog, int x, int y);

// The "legend and outlines" item and the LEG keyword: the outlines, the
// legend and the scale bar over the picture and in saved pictures.
void SetAnnotation(Program& prog, bool on);

// Key J and the "plot currents" item: conductors in their current colours
// once an L and Rs solve has run. No redraw during a solve.
void TogglePlotCurrents(Program& prog);
// Key H and the "high intensity" item: square-root brightness of the
// current colours and the field shades. No redraw during a solve.
void ToggleHighIntensity(Program& prog);

// A Rescale menu item: the user map drawn at 50, 100, 200 or 300 % of its
// image; the pixel width text follows. Refused during a solve.
void RescaleTo(Program& prog, int index);
// Keys [ and ] (PageDown, PageUp): one rescale step, user maps only.
void StepRescale(Program& prog, int delta);

}  // namespace zelko
