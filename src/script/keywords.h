#pragma once
// The 60 script keywords, matched by their first three letters in capitals.
#include <string_view>

namespace zelko {

// Ten to a line, in the order the lookup table lists them.
// clang-format off
enum Keyword : int {
    KwNone = 0,
    KwFRE, KwSEP, KwDIA, KwINS, KwTOT, KwCEN, KwINN, KwOUT, KwWID, KwHEI,
    KwBOT, KwSKE, KwRES, KwTWI, KwSQU, KwCOA, KwDEB, KwPIX, KwNAM, KwFOL,
    KwOPE, KwSWE, KwSOL, KwLRS, KwCGP, KwTER, KwERA, KwLAU, KwBOX, KwBEE,
    KwSID, KwTOP, KwVMA, KwSAV, KwWIN, KwTHR, KwKEY, KwJMA, KwMIC, KwSTR,
    KwCPW, KwTRW, KwTRT, KwSUB, KwABO, KwGAP, KwEPS, KwTAN, KwPAI, KwTAR,
    KwFIT, KwETC, KwMAS, KwMAE, KwLEN, KwREF, KwROU, KwWBD, KwEXP, KwLEG,
};
// clang-format on

struct PanelModel;
struct EditBox;

// The edit box a value keyword writes into (and a sweep may step), or null.
EditBox* ValueBoxOf(PanelModel& panel, Keyword keyword);

// The keyword a token names, or KwNone for a token shorter than three
// characters or an unknown word.
Keyword LookUpKeyword(std::string_view token);

}  // namespace zelko
