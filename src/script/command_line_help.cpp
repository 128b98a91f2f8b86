/*
 * Builds the --help text and the zelko(1) manual page from one set of strings: the summary, the
 * option table, the exit status and the script-line rules. HelpText lays them out for a terminal,
 * padding each option term into a column and indenting its wrapped lines beneath. ManualPage wraps
 * the same strings in roff requests. Roff escapes backslashes and hyphens and guards a leading
 * control character, and Unwrapped joins the lines that --help breaks by hand. The keyword list
 * comes from the keyword help table in both forms.
 */
#include "script/command_line_help.h"

#include <array>

#include "core/version.h"
#include "script/keyword_help.h"

namespace zelko {

namespace {

constexpr const char* Summary =
    "Field solver for the cross section of a two-conductor transmission line.";

struct OptionHelp {
    const char* Term;
    // The break is kept for --help and replaced by a space in the manual, where the terminal wraps
    // it.
    const char* Does;  // a line break where --help wraps it
};

constexpr std::array<OptionHelp, 5> Options{{
    {"(no option)", "start the desktop program"},
    {"--run SCRIPT",
     "run a script file without any window; result files,\nthe log and dumps land in the "
     "script's folder"},
    {"--threads N", "thread count for the solvers (default: processor count)"},
    {"--results FILE", "append one record per solve to FILE (.csv or .jsonl)"},
    {"--help, --version", "show this text, or the version"},
}};

constexpr const char* ExitStatus = "0 done, 1 a line or a solve failed, 2 bad usage or script";

constexpr const char* ScriptLines =
    "\"|\" starts a comment; a length is in inches unless followed\nby IN, MIL, UM, MM, CM, M or "
    "AWG; FRE is in MHz unless followed by HZ, KHZ\nor GHZ, with or without a space: 1mm, 2.4 GHz";

// `text` with each line break followed by `indent`.
std::string Indented(const std::string& text, const std::string& indent) {
    std::string out;
    for (char c : text) {
        out += c;
        // Each continuation line is padded to the description column. Text with no line break
        // passes through unchanged.
        if (c == '\n') out += indent;
    }
    return out;
}

// `text` on one line, for a page the reader's terminal wraps.
std::string Unwrapped(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? ' ' : c;
    return out;
}

// roff takes a line starting with "." or "'" as a request, and "\" and "-"
// as escapes and hyphens.
std::string Roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // A leading "\&" (a zero-width character) stops roff from reading the line as a request.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

std::string ManualOptions() {
    std::string page = ".SH OPTIONS\n";
    for (const OptionHelp& o : Options) {
        // The no-option case is left out of OPTIONS; the DESCRIPTION section covers starting
        // without options.
        if (std::string(o.Term) == "(no option)") continue;
        // ".TP" starts a tagged paragraph: the bold term on its own line, then its description
        // indented below.
        page += ".TP\n.B " + Roff(o.Term) + "\n" + Roff(Unwrapped(o.Does)) + "\n";
    }
    return page;
}

std::string ManualKeywords() {
    std::string page = ".SH SCRIPTS\nOne command a line; " + Roff(Unwrapped(ScriptLines)) +
                       ". The keywords:\n.PD 0\n";
    for (const KeywordHelp& k : KeywordHelpTable) {
        // \fB and \fR switch to bold and back; the keyword itself is not passed through Roff, and
        // \fI sets the arguments in italics.
        std::string term = "\\fB" + std::string(k.Keyword) + "\\fR";
        if (!k.Arguments.empty()) term += " \\fI" + Roff(std::string(k.Arguments)) + "\\fR";
        // ".TP 16" sets the tag width so descriptions line up in one column.
        page += ".TP 16\n" + term + "\n" + Roff(std::string(k.Does)) + "\n";
    }
    return page + ".PD\n";
}

}  // namespace

std::string HelpText() {
    std::string text =
        "Usage: zelko [--run SCRIPT [--threads N] [--results FILE]] [--help] [--version]\n" +
        std::string(Summary) + "\n\n";
    // A term is padded to 22 characters: "  --run SCRIPT" (14 characters) gets 8 spaces. A term
    // longer than 22 would be cut by the resize.
    constexpr std::size_t TermWidth = 22;
    for (const OptionHelp& o : Options) {
        std::string term = std::string("  ") + o.Term;
        term.resize(TermWidth, ' ');
        // Continuation lines of a wrapped description start at the same column as its first line.
        text += term + Indented(o.Does, std::string(TermWidth, ' ')) + "\n";
    }
    text += "\nExit status of --run: " + std::string(ExitStatus) + "\n";
    text += "Script lines (" + std::string(ScriptLines) + "):\n";
    text += KeywordHelpText();
    return text + "Guide: docs/guide.md in the source; the batch face: docs/batch.md.\n";
}

std::string ManualPage() {
    // The page title names the version, and the date field is left empty.
    const std::string version = VersionText;
    std::string page = ".TH ZELKO 1 \"\" \"zelko " + version + "\" \"User Commands\"\n";
    // The name line as apropos lists it: lower case, no full stop.
    std::string name = Summary;
    // Lowercases the first letter and drops the final full stop: "Field solver ... line." becomes
    // "field solver ... line".
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
    name.pop_back();
    page += ".SH NAME\nzelko \\- " + Roff(name) + "\n";
    page +=
        ".SH SYNOPSIS\n.B zelko\n"
        "[\\fB\\-\\-run\\fR \\fISCRIPT\\fR [\\fB\\-\\-threads\\fR \\fIN\\fR] "
        "[\\fB\\-\\-results\\fR \\fIFILE\\fR]] [\\fB\\-\\-help\\fR] [\\fB\\-\\-version\\fR]\n";
    // The summary's own full stop ends its sentence here, before the description continues.
    page += ".SH DESCRIPTION\n" + Roff(Summary) +
            " From a drawing of the cross section (a map of coloured pixels, or a line built from "
            "its dimensions) it computes the capacitance and the parallel conductance per metre "
            "from the electrostatic field, the inductance and series resistance with skin effect "
            "from the current in every conductor pixel, and from them the impedance, the velocity "
            "factor and the loss.\n.PP\nWithout options it starts the desktop program. With "
            "\\fB\\-\\-run\\fR it runs a script without any window (the batch face): status lines "
            "go to standard output, message boxes to standard error, and after each solve a plain "
            "answer follows.\n";
    page += ManualOptions();
    // ExitStatus has no closing full stop, so one is added after it.
    page += ".SH EXIT STATUS\nOf \\fB\\-\\-run\\fR: " + Roff(ExitStatus) + ".\n";
    page += ManualKeywords();
    page +=
        ".SH FILES\n.TP\n.I /usr/share/zelko/guide/index.html\nThe user guide, which Help, Users "
        "manual opens.\n.TP\n.I /usr/share/zelko/examples/\nThe example usermaps, the worked "
        "examples and the parallel-study scripts.\n.TP\n.I MoreColors.txt\nMore colours for the "
        "colour table, read from the program folder at start: the script's folder for "
        "\\fB\\-\\-run\\fR, the folder the desktop program was started in otherwise.\n";
    page +=
        ".SH ENVIRONMENT\n.TP\n.B ZELKO_MANUAL\nThe page or address Help, Users manual opens "
        "instead of the installed guide.\n.TP\n.B NUMBER_OF_PROCESSORS\nThe default thread count, "
        "when it holds a positive number; otherwise the processors the process may use.\n";
    page +=
        ".SH EXAMPLE\nA 1 mm copper wire inside a 2.3 mm air-filled shield at 1 GHz, solved "
        "fully:\n.PP\n.nf\n.RS\nCOA\nCEN 1mm\nINN 2.3mm\nFRE 1000\nSOL\n.RE\n.fi\n.PP\nSaved as "
        "coax.txt, \\fBzelko \\-\\-run coax.txt\\fR prints Zo, the velocity factor, L, C, R, G "
        "and the loss per metre.\n";
    page += ".SH SEE ALSO\n.BR ngspice (1),\nwhich runs the line models the program writes.\n";
    return page;
}

}  // namespace zelko
