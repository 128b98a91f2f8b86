#pragma once
// A value whose unit word the program does not know is refused where it is
// entered, typed into a panel box or given on a script line, with a box that
// names the quantity and the unit. A length read on as -1 inch would surface
// only at the next solve, as "Invalid geometry" naming neither, and not at
// all in a box that may hold a negative length (the skew).
#include <string>

#include "app/program.h"

namespace zelko {

inline constexpr const char* UnknownUnitCaption = "Unknown unit";

// The refusal of `text` in a length box or the frequency box, which does not
// take its unit word `unit`: the quantity, the text, the unit, the words the
// box takes, then `after` (what became of the entry) when it is not empty.
std::string UnknownUnitText(const Program& prog, const EditBox& box, const std::string& text,
                            const std::string& unit, const std::string& after);

// The same for the stop line of a script: "not a unit word: furlong; the
// wire diameter takes in, mil ...".
std::string UnknownUnitReason(const Program& prog, const EditBox& box, const std::string& unit);

// Shows the refusal in a box.
void RefuseUnit(Program& prog, const EditBox& box, const std::string& text, const std::string& unit,
                const std::string& after);

}  // namespace zelko
