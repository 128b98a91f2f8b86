/*
 * Reads a script line word by word from the left: each call removes what it read from TokenLine
 * and reports failures through the caller's bool. CleanScriptLine prepares a raw line, and numeric
 * words go through ParseInteger and ParseReal. Once the shared flag is set, no further word is
 * read, but RestOfLine still returns what is left.
 */
#include "support/token_reader.h"

#include <algorithm>

#include "support/value_parse.h"

namespace zelko {

namespace {

void CutTo(std::string& text, std::size_t capacity) {
    if (text.size() > capacity) text.resize(capacity);
}

void RemoveLeadingSpaces(std::string& text) {
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
}

}  // namespace

std::string CleanScriptLine(std::string_view raw) {
    // Scripts written on Windows keep a CR before the LF; it is not part of
    // the line and would otherwise stick to the last word.
    while (!raw.empty() && (raw.back() == '\r' || raw.back() == '\n')) raw.remove_suffix(1);
    // The cut comes before the comment is removed, so a "|" past character 255 is already gone.
    std::string line(raw.substr(0, ScriptLineCapacity));
    line.erase(std::min(line.find('|'), line.size()));
    std::replace(line.begin(), line.end(), '\t', ' ');
    RemoveLeadingSpaces(line);
    return line;
}

TokenReader::TokenReader(std::string line, bool& errorFlag)
    : TokenLine(std::move(line)), ErrorFlag(errorFlag) {
    // The line may not have come through CleanScriptLine, so the bound is kept here too.
    CutTo(TokenLine, ScriptLineCapacity);
}

void TokenReader::Fail(const char* reason) {
    ErrorFlag = true;
    ErrorReason = reason;
}

std::string TokenReader::NextToken() {
    if (ErrorFlag) return {};
    RemoveLeadingSpaces(TokenLine);
    const std::size_t end = std::min(TokenLine.find(' '), TokenLine.size());
    std::string token = TokenLine.substr(0, std::min(end, TokenCapacity));
    // The whole word is erased, not just the kept 16 characters, so a long word never leaks into
    // the next read.
    TokenLine.erase(0, end);
    return token;
}

int TokenReader::NextInteger() {
    // LastToken is set even when the flag was already set, so it then reads as empty.
    LastToken = NextToken();
    if (ErrorFlag) return 0;
    const std::optional<int> value = ParseInteger(LastToken);
    if (!value) Fail("not a number");
    return value.value_or(0);
}

int TokenReader::NextByte() {
    const int value = NextInteger();
    if (!ErrorFlag && (value < 0 || value > 255)) Fail("value out of range");
    return ErrorFlag ? 0 : value;
}

double TokenReader::NextReal() {
    const std::string token = NextToken();
    if (ErrorFlag) return 0;
    const std::optional<double> value = ParseReal(token);
    if (!value) Fail("not a number");
    return value.value_or(0);
}

bool TokenReader::NextYesNo() {
    const std::string token = NextToken();
    return token == "T" || token == "t" || token == "Y" || token == "y";
}

std::string TokenReader::RestOfLine() {
    RemoveLeadingSpaces(TokenLine);
    // A moved-from string has no guaranteed content, hence the clear that follows.
    std::string rest = std::move(TokenLine);
    TokenLine.clear();
    return rest;
}

std::string TokenReader::RestOfLineAsFile(const std::string& progDir) {
    // The line was cut to its capacity already; the folder in front is not.
    std::string file = RestOfLine();
    // A lone "%" stays as it is; "%colors.txt" with progDir "/opt/z/" gives "/opt/z/colors.txt".
    if (file.size() >= 2 && file[0] == '%') file = progDir + file.substr(1);
    return file;
}

}  // namespace zelko
