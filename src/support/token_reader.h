#pragma once
// Reading a script line (or a colour-table line) word by word. A word is text
// between spaces; numbers are read as a user would type them into the panel.
#include <cstddef>
#include <string>
#include <string_view>

namespace zelko {

constexpr std::size_t ScriptLineCapacity = 255;  // characters of a line
constexpr std::size_t TokenCapacity = 16;        // characters kept of a word

// A script line ready to be read: line-end characters dropped, cut to 255
// characters, everything from the first "|" (a comment) removed, tabs turned
// into spaces and leading spaces removed. Empty when the line says nothing.
std::string CleanScriptLine(std::string_view raw);

// Consumes TokenLine from the left. Reading errors set the caller's error flag
// and read as 0; once the flag is set, no further word is consumed, so a line
// stops being read at its first error.
class TokenReader {
public:
    TokenReader(std::string line, bool& errorFlag);

    std::string TokenLine;  // what is left of the line
    std::string LastToken;  // the word NextInteger read, so "THR +" can be told from an error
    // Why the reader set the error flag: "not a number" or "value out of
    // range"; empty while it has not set it.
    std::string ErrorReason;

    // Next word: leading spaces skipped, up to the next space or the end; only
    // its first 16 characters are kept, the rest of the word is consumed.
    // Empty, consuming nothing, while the error flag is set.
    std::string NextToken();
    // Next word as an integer, kept in LastToken. Not an integer: sets the
    // error flag (also for "+" and "-", which the caller may then accept).
    // 0 whenever the flag is set.
    int NextInteger();
    // As NextInteger; outside 0..255 sets the error flag. 0 whenever it is set.
    int NextByte();
    // Next word as a real; not a number sets the error flag. 0 whenever it is set.
    double NextReal();
    // True only for the single letter T or Y in either case ("YES" is false).
    bool NextYesNo();
    // The rest of the line without its leading spaces; names may contain spaces.
    std::string RestOfLine();
    // RestOfLine, with a leading "%" (followed by something) replaced by the
    // program folder, however long the folder is.
    std::string RestOfLineAsFile(const std::string& progDir);

private:
    void Fail(const char* reason);

    bool& ErrorFlag;
};

}  // namespace zelko
