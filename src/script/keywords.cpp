/*
 * Turns script tokens into Keyword values, and value keywords into the panel edit boxes they set.
 * LookUpKeyword searches a private table whose order must stay that of the enum. ValueBoxOf then
 * tells a value keyword, which has a box, from a command keyword, which gets null.
 */
#include "script/keywords.h"

#include <array>
#include <string>

#include "core/panel.h"

namespace zelko {

namespace {
// Ten a row, as the enum lists them.
// clang-format off
constexpr std::array<std::string_view, 60> KeywordTable{
    "FRE", "SEP", "DIA", "INS", "TOT", "CEN", "INN", "OUT", "WID", "HEI",
    "BOT", "SKE", "RES", "TWI", "SQU", "COA", "DEB", "PIX", "NAM", "FOL",
    "OPE", "SWE", "SOL", "LRS", "CGP", "TER", "ERA", "LAU", "BOX", "BEE",
    "SID", "TOP", "VMA", "SAV", "WIN", "THR", "KEY", "JMA", "MIC", "STR",
    "CPW", "TRW", "TRT", "SUB", "ABO", "GAP", "EPS", "TAN", "PAI", "TAR",
    "FIT", "ETC", "MAS", "MAE", "LEN", "REF", "ROU", "WBD", "EXP", "LEG",
};
// clang-format on
}  // namespace

// Covers 29 keywords. Everything else, including KwNone and the Y|N settings RES, PAI and WBD,
// gets null, which RunCommand and SweepableBox read as not a value keyword.
EditBox* ValueBoxOf(PanelModel& p, Keyword keyword) {
    switch (keyword) {
        case KwFRE: return &p.EditBoxFrequency;
        case KwSEP: return &p.EditBoxWireSeparation;
        case KwDIA: return &p.EditBoxWireDiameter;
        case KwINS: return &p.EditBoxInsulationDiameter;
        case KwTOT: return &p.EditBoxTotalConductorPixels;
        case KwCEN: return &p.EditBoxCenterConductorDia;
        case KwINN: return &p.EditBoxShieldInnerDia;
        case KwOUT: return &p.EditBoxShieldOuterDia;
        case KwWID: return &p.EditBoxWireWidth;
        case KwHEI: return &p.EditBoxWireHeight;
        case KwBOT: return &p.EditBoxBottomDistance;
        case KwSKE: return &p.EditBoxVerticalSkew;
        case KwPIX: return &p.EditBoxPixelWidth;
        case KwSID: return &p.EditBoxSideDistance;
        case KwTOP: return &p.EditBoxTopDistance;
        case KwTRW: return &p.EditBoxTraceWidth;
        case KwTRT: return &p.EditBoxTraceThickness;
        case KwSUB: return &p.EditBoxSubstrate;
        case KwABO: return &p.EditBoxAbove;
        case KwGAP: return &p.EditBoxGap;
        case KwEPS: return &p.EditBoxPcbPermittivity;
        case KwTAN: return &p.EditBoxPcbTanDelta;
        case KwTAR: return &p.EditBoxTargetZo;
        case KwETC: return &p.EditBoxEtchAngle;
        case KwMAS: return &p.EditBoxMaskThickness;
        case KwMAE: return &p.EditBoxMaskPermittivity;
        case KwLEN: return &p.EditBoxLineLength;
        case KwREF: return &p.EditBoxReference;
        case KwROU: return &p.EditBoxRoughness;
        default: return nullptr;
    }
}

Keyword LookUpKeyword(std::string_view token) {
    // Shorter tokens are refused before the loop reads three characters from them.
    if (token.size() < 3) return KwNone;
    std::string key;
    // Only the first three characters count, and only a to z are raised to capitals, so
    // "frequency", "Fre" and "FREX" all give KwFRE.
    for (std::size_t i = 0; i < 3; ++i)
        key += (token[i] >= 'a' && token[i] <= 'z') ? static_cast<char>(token[i] - 'a' + 'A')
                                                    : token[i];
    for (std::size_t i = 0; i < KeywordTable.size(); ++i)
        if (KeywordTable[i] == key) return static_cast<Keyword>(i + 1);
    return KwNone;
}

}  // namespace zelko
