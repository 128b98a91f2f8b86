/*
 * Holds the --help text for script keywords and lays it out as two columns. Each table row gives a
 * keyword, its argument hint and a short description. KeywordHelpText pairs row r with row r plus
 * half the table, so with 60 rows, row 0 (FRE) shares a line with row 30 (SID).
 */
#include "script/keyword_help.h"

namespace zelko {

// Rows follow KeywordTable and the Keyword enum, so row i describes keyword value i + 1. The size
// 60 is also written in the header's extern declaration and must change with it.
const std::array<KeywordHelp, 60> KeywordHelpTable{{
    {"FRE", "MHz", "frequency"},
    {"SEP", "length", "wire separation"},
    {"DIA", "length", "wire diameter"},
    {"INS", "length", "insulation diameter"},
    {"TOT", "count", "conductor pixels wanted"},
    {"CEN", "length", "coax centre diameter"},
    {"INN", "length", "coax shield inner dia."},
    {"OUT", "length", "coax shield outer dia."},
    {"WID", "length", "square wire width"},
    {"HEI", "length", "square wire height"},
    {"BOT", "length", "bottom plane distance"},
    {"SKE", "length", "vertical skew"},
    {"RES", "Y|N", "restrict to skin depth"},
    {"TWI", "", "build round twinlead"},
    {"SQU", "", "build square twinlead"},
    {"COA", "", "build coaxial line"},
    {"DEB", "n Y|N", "option switch n on/off"},
    {"PIX", "length", "user map pixel width"},
    {"NAM", "text", "name of the run's files"},
    {"FOL", "folder", "folder of later files"},
    {"OPE", "file", "open a user map image"},
    {"SWE", "KEY n d", "sweep box KEY, n steps"},
    {"SOL", "", "solve fully"},
    {"LRS", "", "solve L, Rs; write files"},
    {"CGP", "", "solve C, Gp; write files"},
    {"TER", "", "end the program"},
    {"ERA", "", "delete script, end"},
    {"LAU", "mode file", "open file with its app"},
    {"BOX", "n Y|N", "tick check box n"},
    {"BEE", "", "beep, pause 0.6 s"},
    {"SID", "length", "side plane distance"},
    {"TOP", "length", "top plane distance"},
    {"VMA", "", "write NAME Cvolts.txt"},
    {"SAV", "", "save displayed picture"},
    {"WIN", "0|1|2", "window normal/min/max"},
    {"THR", "n|+|-", "thread count"},
    {"KEY", "keys", "press keys (F4 = F 4)"},
    {"JMA", "", "write NAME currents.txt"},
    {"MIC", "", "build microstrip"},
    {"STR", "", "build stripline"},
    {"CPW", "", "build coplanar waveguide"},
    {"TRW", "length", "trace width"},
    {"TRT", "length", "trace thickness"},
    {"SUB", "length", "plane to trace underside"},
    {"ABO", "length", "trace top to upper plane"},
    {"GAP", "length", "pair or coplanar gap"},
    {"EPS", "number", "PCB dielectric er"},
    {"TAN", "number", "PCB dielectric tan d"},
    {"PAI", "Y|N", "edge-coupled pair"},
    {"TAR", "ohms", "target Zo for FIT"},
    {"FIT", "TRW|GAP..", "fit it to TAR, then SOL"},
    {"ETC", "degrees", "trace etch angle (90)"},
    {"MAS", "length", "solder mask (0: none)"},
    {"MAE", "number", "solder mask er"},
    {"LEN", "length", "line length of models"},
    {"REF", "ohms", "Touchstone ports (50)"},
    {"ROU", "length", "conductor rms roughness"},
    {"WBD", "Y|N", "wideband dielectric"},
    {"EXP", "file", ".rlgc .s2p .s4p .cir"},
    {"LEG", "Y|N", "legend and outlines"},
}};

std::string KeywordHelpText() {
    // Two columns, read down the left one first, so that the whole list fits
    // one screen of a terminal 80 characters wide.
    constexpr std::size_t ArgumentsWidth = 10, EntryWidth = 38;
    auto entry = [](const KeywordHelp& k) {
        std::string arguments(k.Arguments);
        // Pads the argument hint to ten columns so that the descriptions line up; resize would cut
        // a longer hint.
        arguments.resize(ArgumentsWidth, ' ');
        // A keyword with no arguments, such as TWI, still gets ten blank columns before its
        // description.
        return std::string(k.Keyword) + " " + arguments + std::string(k.Does);
    };
    const std::size_t rows = (KeywordHelpTable.size() + 1) / 2;
    std::string text;
    for (std::size_t r = 0; r < rows; ++r) {
        text += "  " + entry(KeywordHelpTable[r]);
        if (r + rows < KeywordHelpTable.size()) {
            // Pads the left entry to 38 characters before the right one is added. FRE gives 3 + 1
            // + 10 + 9 = 23 characters, so 15 spaces follow it.
            text.resize(text.size() + EntryWidth - entry(KeywordHelpTable[r]).size(), ' ');
            text += "  " + entry(KeywordHelpTable[r + rows]);
        }
        text += "\n";
    }
    return text;
}

}  // namespace zelko
