#pragma once
// One line of help for each script keyword, in the keywords' own order, for
// the batch face's --help.
#include <array>
#include <string>
#include <string_view>

namespace zelko {

struct KeywordHelp {
    std::string_view Keyword;    // three capitals, as LookUpKeyword matches them
    std::string_view Arguments;  // what follows the keyword on its line
    std::string_view Does;       // what the line does
};

extern const std::array<KeywordHelp, 60> KeywordHelpTable;

// The table as two aligned columns, each line ending in "\n".
std::string KeywordHelpText();

}  // namespace zelko
