#pragma once
// The change handlers of the panel's edit boxes: each box is read into its
// panel parameter whenever its text changes.
#include <optional>
#include <string>
#include <string_view>

#include "core/core.h"

namespace zelko {

// Real is the frequency, which takes frequency units; Number a plain number.
enum class BoxKind { Length, Real, Integer, Number, Text };

// The kind of value a box holds; Text for boxes without a panel parameter.
BoxKind KindOf(const Core& core, const EditBox& box);
// What a box holds, as messages name it ("centre conductor diameter");
// empty for the boxes without a panel parameter.
const char* QuantityOf(const Core& core, const EditBox& box);
// The unit word of `text`, as typed, when `box` is a length box and no length
// takes that word ("furlong" of "36 furlong"); nothing otherwise.
std::optional<std::string> UnknownLengthUnit(const Core& core, const EditBox& box,
                                             std::string_view text);
// What keeps a box's text from being a value of its quantity. The readers
// below turn such a text into -1 without a word, which a box that may hold a
// negative value (the skew, a plane's distance) would take as meant.
enum class ValueFault {
    None,
    NotANumber,   // "1.2.3", "x1", "--1"
    UnknownUnit,  // a length whose unit word no length takes ("36furlong")
    OutOfRange,   // a length too large for a double once in metres ("1e307 m")
};
// The fault of `text` as the value of `box`; None for boxes without a panel
// parameter, whose text is not read as a number.
ValueFault ValueTextFault(const Core& core, const EditBox& box, std::string_view text);
// Reads one box into its panel parameter (nothing for other boxes).
void ReadPanelBox(Core& core, const EditBox& box);
// Reads every parameter box, as at start-up.
void ReadAllPanelValues(Core& core);

}  // namespace zelko
