#pragma once
// The change handlers of the panel's edit boxes: each box is read into its
// panel parameter whenever its text changes.
#include <string>

#include "core/core.h"

namespace zelko {

enum class BoxKind { Length, Real, Integer, Text };

// The kind of value a box holds; Text for boxes without a panel parameter.
BoxKind KindOf(const Core& core, const EditBox& box);
// Reads one box into its panel parameter (nothing for other boxes).
void ReadPanelBox(Core& core, const EditBox& box);
// Reads every parameter box, as at start-up.
void ReadAllPanelValues(Core& core);

}  // namespace zelko
