/*
 * Reads panel boxes and script values through the support parsers, turning unreadable text into
 * -1. ReadLength also records the number text and unit word it read in core.Entry.
 */
#include "core/value_entry.h"

#include <string_view>

#include "support/value_parse.h"

namespace zelko {

double ReadLength(Core& core, const EditBox* box) {
    const std::string_view text =
        box != nullptr ? std::string_view(box->Text)
                       : std::string_view(core.Entry.NameLengthText).substr(0, NameLengthCapacity);
    LengthReading reading = ParseLength(text);
    core.Entry.LastNumberText = std::move(reading.NumberText);
    core.Entry.LastUnitText = reading.UnitText.substr(0, LastUnitCapacity);
    return reading.Metres;
}

double ReadReal(const EditBox& box) {
    return ParseReal(box.Text).value_or(-1.0);
}

int ReadInteger(const EditBox& box) {
    return ParseInteger(box.Text).value_or(-1);
}

}  // namespace zelko
