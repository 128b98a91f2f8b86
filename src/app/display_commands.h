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
// The face's map view changed size: the picture takes the new client area.
void LayoutMainView(Program& prog, int clientWidth, int clientHeight);
// The mouse moved over the picture.
void MouseMoved(Program& prog, int x, int y);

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
