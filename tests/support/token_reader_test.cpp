/*
 * Checks CleanScriptLine, which strips a raw script line down to what the token reader sees, and
 * TokenReader, which hands out one line's words as text, integers, bytes, reals, yes/no letters or
 * the whole remainder. The reader is given its error flag by reference. A failed read sets that
 * flag and ErrorReason, and while the flag is set the reads tried here return an empty or zero
 * result without consuming TokenLine. Clearing the flag from outside lets reading go on.
 */
#include "support/token_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace zelko {
namespace {

// Tabs turn into spaces, leading blanks and a trailing CR LF go, and everything from the first '|'
// is dropped while blanks before it stay, so "fre 10 | ..." keeps "fre 10 ".
TEST(CleanScriptLineTest, CommentsTabsAndLeadingSpaces) {
    struct Case {
        std::string Raw;
        std::string Clean;
    };
    // In the last case 250 x's and five y's fill the 255 characters kept, so the '|' lies past the
    // cut and is never seen.
    const Case cases[] = {
        {"  fre 10 | set the frequency", "fre 10 "},
        {"| only a comment", ""},
        {"\t  \t ", ""},
        {"\tSEP\t0.5mm", "SEP 0.5mm"},
        {"SOL\r\n", "SOL"},
        {"a|b|c", "a"},
        {"NAM my line", "NAM my line"},
        // The line is cut before the comment is looked for.
        {std::string(250, 'x') + "yyyyyzzz|c", std::string(250, 'x') + "yyyyy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Raw);
        EXPECT_EQ(CleanScriptLine(c.Raw), c.Clean);
    }
}

// A reader with its own error flag.
struct Reader {
    // Declared before Tokens so it exists first: members are built in declaration order, and
    // Tokens is handed a reference to this flag.
    bool Error = false;
    TokenReader Tokens;
    explicit Reader(std::string line) : Tokens(std::move(line), Error) {}
};

TEST(TokenReaderTest, WordsBetweenSpaces) {
    Reader r("  FRE   10mm  rest");
    EXPECT_EQ(r.Tokens.NextToken(), "FRE");
    EXPECT_EQ(r.Tokens.NextToken(), "10mm");
    EXPECT_EQ(r.Tokens.NextToken(), "rest");
    EXPECT_EQ(r.Tokens.NextToken(), "");
    EXPECT_FALSE(r.Error);
}

// Only a word's first 16 characters are kept, yet the rest of the word is skipped, so the next
// read starts at "next".
TEST(TokenReaderTest, LongWordKeepsSixteenCharactersAndIsConsumedWhole) {
    Reader r("abcdefghijklmnopqrstuvwxyz next");
    EXPECT_EQ(r.Tokens.NextToken(), "abcdefghijklmnop");
    EXPECT_EQ(r.Tokens.NextToken(), "next");
    // A long number is read from its first 16 characters.
    Reader n("12345678901234567890");
    EXPECT_EQ(n.Tokens.NextReal(), 1234567890123456.0);
    EXPECT_FALSE(n.Error);
}

TEST(TokenReaderTest, LineLongerThanCapacityIsCut) {
    Reader r(std::string(300, 'a'));
    EXPECT_EQ(r.Tokens.TokenLine.size(), ScriptLineCapacity);
}

// NextByte takes only 0 to 255, so -7 and 256 fail with 0; NextInteger refuses a point or exponent
// that NextReal accepts; an empty line fails all three.
TEST(TokenReaderTest, NumbersAndErrors) {
    struct Case {
        const char* Line;
        int Integer;  // NextInteger
        int Byte;     // NextByte
        double Real;  // NextReal
        bool IntegerError, ByteError, RealError;
    };
    const Case cases[] = {
        {"42", 42, 42, 42, false, false, false},
        {"-7", -7, 0, -7, false, true, false},
        {"255", 255, 255, 255, false, false, false},
        {"256", 256, 0, 256, false, true, false},
        {"0.5", 0, 0, 0.5, true, true, false},
        {"1e3", 0, 0, 1000, true, true, false},
        {"+", 0, 0, 0, true, true, true},
        {"abc", 0, 0, 0, true, true, true},
        {"10mm", 0, 0, 0, true, true, true},
        {"", 0, 0, 0, true, true, true},  // a missing value is an error too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        Reader i(c.Line), b(c.Line), f(c.Line);
        EXPECT_EQ(i.Tokens.NextInteger(), c.Integer);
        EXPECT_EQ(i.Error, c.IntegerError);
        EXPECT_EQ(b.Tokens.NextByte(), c.Byte);
        EXPECT_EQ(b.Error, c.ByteError);
        EXPECT_EQ(f.Tokens.NextReal(), c.Real);
        EXPECT_EQ(f.Error, c.RealError);
    }
}

// An empty reason goes with an unset flag; "1e" fails as a real because its exponent has no
// digits.
TEST(TokenReaderTest, TheErrorSaysWhy) {
    struct Case {
        const char* Line;
        int Reads;  // 0 NextInteger, 1 NextByte, 2 NextReal
        const char* Reason;
    };
    const Case cases[] = {
        {"x", 0, "not a number"},
        {"1.5", 0, "not a number"},
        {"", 2, "not a number"},
        {"1e", 2, "not a number"},
        {"256", 1, "value out of range"},
        {"-1", 1, "value out of range"},
        {"12", 1, ""},
        {"2.5", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        Reader r(c.Line);
        if (c.Reads == 0) r.Tokens.NextInteger();
        if (c.Reads == 1) r.Tokens.NextByte();
        if (c.Reads == 2) r.Tokens.NextReal();
        EXPECT_EQ(r.Tokens.ErrorReason, c.Reason);
        EXPECT_EQ(r.Error, *c.Reason != '\0');
    }
}

TEST(TokenReaderTest, ErrorStopsTheLine) {
    Reader r("x 5 6.5 T  rest");
    EXPECT_EQ(r.Tokens.NextInteger(), 0);
    ASSERT_TRUE(r.Error);
    // Keeps the unread text, to show that the failed reads below leave it untouched.
    const std::string left = r.Tokens.TokenLine;
    EXPECT_EQ(r.Tokens.NextToken(), "");
    EXPECT_EQ(r.Tokens.NextInteger(), 0);
    EXPECT_EQ(r.Tokens.NextByte(), 0);
    EXPECT_EQ(r.Tokens.NextReal(), 0);
    EXPECT_FALSE(r.Tokens.NextYesNo());
    EXPECT_EQ(r.Tokens.TokenLine, left);
    EXPECT_TRUE(r.Error);
}

TEST(TokenReaderTest, PlusOrMinusIsVisibleAfterNextInteger) {
    // The thread-count command accepts "+" and "-": it sees them in LastToken
    // and clears the error the integer read set.
    Reader r("THR + more");
    EXPECT_EQ(r.Tokens.NextToken(), "THR");
    EXPECT_EQ(r.Tokens.NextInteger(), 0);
    EXPECT_TRUE(r.Error);
    EXPECT_EQ(r.Tokens.LastToken, "+");
    // Resetting the shared flag is enough to resume, and the failed integer read has already
    // consumed "+", so reading goes on at "more".
    r.Error = false;
    EXPECT_EQ(r.Tokens.NextToken(), "more");

    Reader n("THR 4");
    n.Tokens.NextToken();
    EXPECT_EQ(n.Tokens.NextInteger(), 4);
    EXPECT_EQ(n.Tokens.LastToken, "4");
}

// Only the single letters T, t, Y and y read as yes; whole words, digits and a missing token read
// as no without raising an error.
TEST(TokenReaderTest, YesNoIsOneLetter) {
    struct Case {
        const char* Line;
        bool Yes;
    };
    const Case cases[] = {{"T", true},     {"t", true},  {"Y", true},  {"y", true}, {"YES", false},
                          {"TRUE", false}, {"N", false}, {"F", false}, {"", false}, {"1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        Reader r(c.Line);
        EXPECT_EQ(r.Tokens.NextYesNo(), c.Yes);
        EXPECT_FALSE(r.Error);
    }
}

TEST(TokenReaderTest, RestOfLineKeepsInnerSpaces) {
    Reader r("NAM   my line  ");
    EXPECT_EQ(r.Tokens.NextToken(), "NAM");
    // Blanks before the remainder are skipped, inner and trailing ones kept, and the whole
    // remainder is consumed at once.
    EXPECT_EQ(r.Tokens.RestOfLine(), "my line  ");
    EXPECT_EQ(r.Tokens.RestOfLine(), "");
}

// A "%" that starts a longer name is replaced by the folder, which already ends in "/"; a lone "%"
// or one inside a name stays literal.
TEST(TokenReaderTest, RestOfLineAsFileExpandsTheProgramFolder) {
    struct Case {
        const char* Line;
        const char* File;
    };
    const Case cases[] = {
        {"OPE %Usermap Stripline.bmp", "/home/u/zelko/Usermap Stripline.bmp"},
        {"OPE %", "%"},  // a lone "%" is a name, not the folder
        {"OPE a%b.bmp", "a%b.bmp"},
        {"OPE /abs/file.bmp", "/abs/file.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        Reader r(c.Line);
        r.Tokens.NextToken();
        EXPECT_EQ(r.Tokens.RestOfLineAsFile("/home/u/zelko/"), c.File);
    }
    // The line holds at most 255 characters; the folder put in front of its
    // name is not cut with it.
    Reader r("%" + std::string(300, 'f'));
    const std::string folder = std::string(300, 'd') + "/";
    // The "%" and 300 f's are cut to 255 characters, which leaves 254 f's, and the 301-character
    // folder is added in front after the cut.
    EXPECT_EQ(r.Tokens.RestOfLineAsFile(folder), folder + std::string(ScriptLineCapacity - 1, 'f'));
}

}  // namespace
}  // namespace zelko
