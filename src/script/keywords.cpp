#include "script/keywords.h"

#include <array>
#include <string>

namespace zelko {

namespace {
constexpr std::array<std::string_view, 38> KeywordTable{
    "FRE", "SEP", "DIA", "INS", "TOT", "CEN", "INN", "OUT", "WID", "HEI",
    "BOT", "SKE", "RES", "TWI", "SQU", "COA", "DEB", "PIX", "NAM", "FOL",
    "OPE", "SWE", "SOL", "LRS", "CGP", "TER", "ERA", "LAU", "BOX", "BEE",
    "SID", "TOP", "VMA", "SAV", "WIN", "THR", "KEY", "JMA",
};
}  // namespace

Keyword LookUpKeyword(std::string_view token) {
    if (token.size() < 3) return KwNone;
    std::string key;
    for (std::size_t i = 0; i < 3; ++i)
        key += (token[i] >= 'a' && token[i] <= 'z') ? static_cast<char>(token[i] - 'a' + 'A')
                                                    : token[i];
    for (std::size_t i = 0; i < KeywordTable.size(); ++i)
        if (KeywordTable[i] == key) return static_cast<Keyword>(i + 1);
    return KwNone;
}

}  // namespace zelko
