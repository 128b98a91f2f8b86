#pragma once
// The three readers every panel box and script value passes through. None of
// them reports an error: unreadable text reads as -1 (-1 inch for a length).
// A script refuses such a value at its line, and the panel check refuses a
// box that holds one (ValueTextFault), since a box that may hold a negative
// value would otherwise take the -1 as meant.
#include "core/core.h"
#include "core/panel.h"

namespace zelko {

// Length in metres from a box, or from NameLengthText when `box` is null.
// Keeps the number text and the unit word (first 4 characters) in core.Entry
// so that the script can show and sweep them.
double ReadLength(Core& core, const EditBox* box);
// The box's whole text as a real; -1 when it is not a number.
double ReadReal(const EditBox& box);
// The box's whole text as an integer; -1 when it is not an integer.
int ReadInteger(const EditBox& box);

}  // namespace zelko
