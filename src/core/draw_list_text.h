#pragma once
// A drawn panel as plain text, for faces without a screen: the texts of a
// draw list row by row from the top, each row's texts from the left.
#include <string>
#include <vector>

#include "core/draw_list.h"

namespace zelko {

std::vector<std::string> TextRows(const DrawList& list);

}  // namespace zelko
