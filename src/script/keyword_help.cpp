#include "script/keyword_help.h"

namespace zelko {

const std::array<KeywordHelp, 38> KeywordHelpTable{{
    {"FRE", "MHz", "frequency of the L and Rs solve (and of the dielectric loss)"},
    {"SEP", "length", "wire separation (twinleads)"},
    {"DIA", "length", "wire diameter (round twinlead)"},
    {"INS", "length", "insulation diameter (round twinlead)"},
    {"TOT", "count", "total conductor pixels of a built map"},
    {"CEN", "length", "centre conductor diameter (coax)"},
    {"INN", "length", "shield inner diameter (coax)"},
    {"OUT", "length", "shield outer diameter (coax)"},
    {"WID", "length", "wire width (square twinlead)"},
    {"HEI", "length", "wire height (square twinlead)"},
    {"BOT", "length", "distance to the bottom plane"},
    {"SKE", "length", "vertical skew (all three built kinds)"},
    {"RES", "Y|N", "restrict current to the skin depth"},
    {"TWI", "", "build a round twinlead"},
    {"SQU", "", "build a square twinlead"},
    {"COA", "", "build a coaxial line"},
    {"DEB", "n Y|N", "option switch n (0 to 49) on or off"},
    {"PIX", "length", "pixel width of a user map"},
    {"NAM", "text", "name of the map and of its result files"},
    {"FOL", "folder", "folder of every later file"},
    {"OPE", "file", "open a user map image; %name is in the script's folder"},
    {"SWE", "KEY n d", "n L and Rs solves, box KEY times 10^(1/d) each step"},
    {"SOL", "", "solve fully: L and Rs, then C and Gp"},
    {"LRS", "", "solve L and Rs; a line in NAME Inductances/Resistances.txt"},
    {"CGP", "", "solve C and Gp; a line in NAME Capacitances.txt"},
    {"TER", "", "end the program"},
    {"ERA", "", "delete this script file, then end the program"},
    {"LAU", "mode file", "open a file with the desktop's program for it"},
    {"BOX", "n Y|N", "tick or clear check box number n"},
    {"BEE", "", "beep and pause 0.6 s"},
    {"SID", "length", "distance to the side planes"},
    {"TOP", "length", "distance to the top plane"},
    {"VMA", "", "write NAME Cvolts.txt, the potentials"},
    {"SAV", "", "save the displayed picture beside the script"},
    {"WIN", "0|1|2", "main window normal, minimised or maximised"},
    {"THR", "n|+|-", "thread count"},
    {"KEY", "keys", "press keys; F4 is F then 4"},
    {"JMA", "", "write NAME currents.txt, the current density"},
}};

std::string KeywordHelpText() {
    constexpr std::size_t ArgumentsWidth = 11;
    std::string text;
    for (const KeywordHelp& k : KeywordHelpTable) {
        std::string arguments(k.Arguments);
        arguments.resize(ArgumentsWidth, ' ');
        text += "  " + std::string(k.Keyword) + " " + arguments + std::string(k.Does) + "\n";
    }
    return text;
}

}  // namespace zelko
