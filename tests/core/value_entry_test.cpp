/*
 * Tests ReadLength, which turns text from an edit box, or the file-name length text when there is
 * no box, into metres and records the number and unit texts it split off. It also tests ReadReal
 * and ReadInteger, which return -1 for any text they reject.
 */
#include "core/value_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/recording_ui.h"
#include "support/value_parse.h"

namespace zelko {
namespace {

class ValueEntryTest : public testing::Test {
protected:
    test::RecordingUi ui;
    Core core{ui};
};

TEST_F(ValueEntryTest, ReadLengthKeepsNumberAndUnitTexts) {
    struct Case {
        const char* Text;
        double Metres;
        const char* Number;
        const char* Unit;
    };
    const Case cases[] = {
        {"0.5 mm", 0.0005, "0.5", "MM"},
        {"0 .2 IN", 0.00508, "0.2", "IN"},
        {"12awg", GaugeToDiameter(12) * 0.0254, "12", "AWG"},
        {"5 inches", -0.0254, "5", "INCH"},  // compared whole, shown by its first 4
        {"", -0.0254, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EditBox box{c.Text};
        // The tolerance is relative, 2 parts per million of the expected value.
        EXPECT_NEAR(ReadLength(core, &box), c.Metres, 2e-6 * std::abs(c.Metres));
        EXPECT_EQ(core.Entry.LastNumberText, c.Number);
        EXPECT_EQ(core.Entry.LastUnitText, c.Unit);
    }
}

TEST_F(ValueEntryTest, ReadLengthWithoutABoxReadsTheFileNameLength) {
    core.Entry.NameLengthText = "0.001in";
    // 0.001 inch × 0.0254 = 0.0000254 m.
    EXPECT_DOUBLE_EQ(ReadLength(core, nullptr), 0.0000254);
    EXPECT_EQ(core.Entry.LastNumberText, "0.001");
    EXPECT_EQ(core.Entry.LastUnitText, "IN");

    // Only the first 32 characters of that text count: the unit past them is lost.
    core.Entry.NameLengthText = "1" + std::string(31, ' ') + "mm";
    // With the unit cut off, the bare 1 gives 0.0254.
    EXPECT_DOUBLE_EQ(ReadLength(core, nullptr), 0.0254);
    EXPECT_EQ(core.Entry.LastUnitText, "");
}

TEST(ValueReaderTest, RealAndIntegerBoxes) {
    struct RealCase {
        const char* Text;
        double Value;
    };
    // A comma decimal, a trailing space and a unit suffix are all rejected with -1.
    const RealCase reals[] = {{"1", 1},    {"2.5e3", 2500}, {"-0.25", -0.25}, {"", -1},
                              {"1,5", -1}, {"10 ", -1},     {"10MHz", -1}};
    for (const RealCase& c : reals) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ReadReal(EditBox{c.Text}), c.Value);
    }
    struct IntCase {
        const char* Text;
        int Value;
    };
    // A leading plus is accepted. A decimal point, an exponent and a value beyond the int range
    // each give -1.
    const IntCase ints[] = {{"1000", 1000}, {"+5", 5},   {"", -1},
                            {"10.0", -1},   {"1e3", -1}, {"3000000000", -1}};
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ReadInteger(EditBox{c.Text}), c.Value);
    }
}

}  // namespace
}  // namespace zelko
