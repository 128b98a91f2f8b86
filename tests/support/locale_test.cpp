// The desktop face runs under the user's locale, where the decimal point may
// be a comma. Numbers in files, labels and typed values must not change.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/number_text.h"
#include "support/token_reader.h"
#include "support/value_parse.h"

namespace zelko {
namespace {

struct Results {
    std::vector<std::string> Texts;
    std::vector<double> Values;
};

Results Compute() {
    Results r;
    for (double x : {0.2, -1234.5678, 1e-12, 2.5e9, 123.456789})
        r.Texts.push_back(FixedText(x, 12, 6) + "|" + CompactText(x));
    for (const char* text : {"0.5", "-1.25e-3", "1,5"})
        r.Values.push_back(ParseReal(text).value_or(-99));
    for (const char* text : {"0.5 mm", "0.2", "20awg", "1,5mm"})
        r.Values.push_back(ParseLength(text).Metres);
    bool error = false;
    TokenReader tokens("2.5 0,5", error);
    r.Values.push_back(tokens.NextReal());
    r.Values.push_back(tokens.NextReal());
    r.Values.push_back(error ? 1 : 0);
    return r;
}

class CommaLocaleTest : public testing::Test {
protected:
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    }
};

TEST_F(CommaLocaleTest, NumbersReadAndWriteAsUnderC) {
    std::setlocale(LC_ALL, "C");
    const Results underC = Compute();

    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 missing";
    try {
        std::locale::global(std::locale("de_DE.UTF-8"));
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "de_DE.UTF-8 missing for C++ streams";
    }
    // Make sure the locale really writes a comma, or this test proves nothing.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5");

    const Results underComma = Compute();
    EXPECT_EQ(underComma.Texts, underC.Texts);
    EXPECT_EQ(underComma.Values, underC.Values);
    EXPECT_EQ(underC.Texts[0], "    0.200000|.2");
    EXPECT_EQ(underC.Values[0], 0.5);
    EXPECT_EQ(underC.Values[2], -99);  // a comma is not a decimal point anywhere
}

}  // namespace
}  // namespace zelko
