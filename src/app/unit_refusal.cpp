/*
 * Words the refusal of a value whose unit word is unknown, both for a dialog box and for a
 * script's stop line. Each takes the quantity kind and its accepted units from UnitsOf.
 */
#include "app/unit_refusal.h"

#include "core/panel_values.h"
#include "core/ui_helpers.h"
#include "support/value_parse.h"

namespace zelko {

namespace {

// The units of one kind of box, as the messages give them.
struct UnitSet {
    const char* Kind;     // "length"
    const char* Words;    // the unit words it takes
    const char* Default;  // the unit of a number alone
};

UnitSet UnitsOf(const Program& prog, const EditBox& box) {
    // Only BoxKind::Real boxes count as frequency, with MHz for a bare number; every other kind
    // gets the length words, with inches.
    if (KindOf(prog, box) == BoxKind::Real) return {"frequency", FrequencyUnitWords, "MHz"};
    return {"length", LengthUnitWords, "inches"};
}

}  // namespace

std::string UnknownUnitText(const Program& prog, const EditBox& box, const std::string& text,
                            const std::string& unit, const std::string& after) {
    const UnitSet units = UnitsOf(prog, box);
    std::string message = std::string("The ") + QuantityOf(prog, box) + " \"" + text +
                          "\" ends in \"" + unit + "\", which is not a unit of " + units.Kind +
                          ". A " + units.Kind + " takes " + units.Words +
                          ", in any case; a number alone is in " + units.Default + ".";
    // The note is appended only when given, so the message never ends in a stray space.
    if (!after.empty()) message += " " + after;
    return message;
}

std::string UnknownUnitReason(const Program& prog, const EditBox& box, const std::string& unit) {
    return "not a unit word: " + unit + "; the " + QuantityOf(prog, box) + " takes " +
           UnitsOf(prog, box).Words;
}

void RefuseUnit(Program& prog, const EditBox& box, const std::string& text, const std::string& unit,
                const std::string& after) {
    InfoBox(prog, UnknownUnitText(prog, box, text, unit, after), UnknownUnitCaption);
}

}  // namespace zelko
