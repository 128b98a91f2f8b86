/*
 * Checks MakeToneWave, which builds a whole WAV image in memory: a 46-byte header followed by one
 * unsigned 8-bit mono sample per tick at 11025 per second. Silence sits at 127, and the samples
 * checked here are 127 plus the amplitude times the sine of the phase, cut toward zero. The result
 * is empty for a frequency too high for the rate, as 6616 Hz is.
 */
#include "support/tone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace zelko {
namespace {

// Reads an unsigned little-endian field of 2 or 4 bytes by starting at its last byte and shifting
// each lower byte in.
std::uint32_t Le(const std::vector<std::uint8_t>& image, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | image.at(at + i);
    return value;
}

std::string Text4(const std::vector<std::uint8_t>& image, std::size_t at) {
    return std::string(image.begin() + at, image.begin() + at + 4);
}

// One second gives 11025 data bytes and 11071 in all. The RIFF size counts everything after its
// first 8 bytes, 11063, and the first sample, at phase zero, is mid-scale.
TEST(ToneWaveTest, HeaderOfTheEndOfSolveTone) {
    const auto image = MakeToneWave(200, 1000, 60);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->size(), 11071u);
    EXPECT_EQ(Text4(*image, 0), "RIFF");
    EXPECT_EQ(Le(*image, 4, 4), 11063u);
    EXPECT_EQ(Text4(*image, 8), "WAVE");
    EXPECT_EQ(Text4(*image, 12), "fmt ");
    EXPECT_EQ(Le(*image, 16, 4), 18u);
    EXPECT_EQ(Le(*image, 20, 2), 1u);      // PCM
    EXPECT_EQ(Le(*image, 22, 2), 1u);      // mono
    EXPECT_EQ(Le(*image, 24, 4), 11025u);  // samples per second
    EXPECT_EQ(Le(*image, 28, 4), 11025u);  // bytes per second
    EXPECT_EQ(Le(*image, 32, 2), 1u);      // block alignment
    EXPECT_EQ(Le(*image, 34, 2), 8u);      // bits per sample
    EXPECT_EQ(Le(*image, 36, 2), 0u);      // extra size
    EXPECT_EQ(Text4(*image, 38), "data");
    EXPECT_EQ(Le(*image, 42, 4), 11025u);
    EXPECT_EQ((*image)[46], 127);
}

TEST(ToneWaveTest, SampleCountFollowsTheDuration) {
    struct Case {
        int Frequency, Milliseconds;
        std::size_t Samples;
    };
    // The count is 11025 times the milliseconds over 1000, cut down: 90 Hz for 600 ms gives 6615.
    // Zero or negative durations give no samples, and the RIFF size is always 38 more than the
    // count, the 46 header bytes less 8.
    const Case cases[] = {
        {1000, 1, 11},  // 11.025 samples, cut
        {200, 1000, 11025}, {90, 600, 6615}, {200, 0, 0}, {200, -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Milliseconds);
        const auto image = MakeToneWave(c.Frequency, c.Milliseconds, 60);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->size(), ToneHeaderSize + c.Samples);
        EXPECT_EQ(Le(*image, 42, 4), c.Samples);
        EXPECT_EQ(Le(*image, 4, 4), c.Samples + 38);
    }
}

TEST(ToneWaveTest, SamplesAreTruncatedSineAroundMidScale) {
    // A third of the sample rate: the phase steps by 120 degrees, and
    // 60 sin(120) = 51.96 must cut toward zero on both sides (+51, -51).
    const auto image = MakeToneWave(ToneRate / 3, 2, 60);
    ASSERT_TRUE(image.has_value());
    const std::vector<std::uint8_t> expected = {127, 178, 76, 127, 178, 76};
    EXPECT_EQ(std::vector<std::uint8_t>(image->begin() + ToneHeaderSize,
                                        image->begin() + ToneHeaderSize + 6),
              expected);

    // A 200 Hz tone for one second crosses mid-scale upwards 200 times and
    // keeps within the amplitude.
    const auto tone = MakeToneWave(200, 1000, 60);
    ASSERT_TRUE(tone.has_value());
    int upward = 0;
    // Counts steps from below 127 to 127 or above, one for each period of the tone.
    for (std::size_t i = ToneHeaderSize + 1; i < tone->size(); ++i)
        if ((*tone)[i - 1] < 127 && (*tone)[i] >= 127) ++upward;
    EXPECT_NEAR(upward, 200, 1);
    const auto [low, high] = std::minmax_element(tone->begin() + ToneHeaderSize, tone->end());
    EXPECT_GE(*low, 127 - 60);
    EXPECT_LE(*high, 127 + 60);
    EXPECT_GE(*high, 127 + 59);
}

// An amplitude of 500 is held to 127, so the two images match byte for byte.
TEST(ToneWaveTest, AmplitudeIsHeldToAByte) {
    const auto loud = MakeToneWave(ToneRate / 3, 10, 500);
    const auto full = MakeToneWave(ToneRate / 3, 10, 127);
    ASSERT_TRUE(loud && full);
    EXPECT_EQ(*loud, *full);
    EXPECT_EQ((*full)[ToneHeaderSize + 1], 127 + 109);  // 127 sin(120) = 109.99
}

// 6615 Hz is accepted and 6616 Hz refused; the message for a refused tone names both the sample
// rate and the frequency.
TEST(ToneWaveTest, FrequencyLimitAndMessage) {
    EXPECT_TRUE(MakeToneWave(6615, 100, 60).has_value());
    EXPECT_FALSE(MakeToneWave(6616, 100, 60).has_value());
    EXPECT_FALSE(MakeToneWave(7000, 100, 60).has_value());
    EXPECT_EQ(ToneTooLowMessage(7000), "Sample rate of 11025 is too Low to play a tone of 7000Hz");
}

}  // namespace
}  // namespace zelko
