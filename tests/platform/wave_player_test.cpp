/*
 * Checks that ParseWave reads the program's own generated tones and refuses damaged or non-PCM
 * images, and that ConvertClip turns a parsed clip into a device QAudioFormat without changing its
 * pitch, length or amplitude. Tone builds the input images and Format the target formats, and
 * ZeroCrossings measures pitch in the converted 16-bit output.
 */
#include "platform/wave_player.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/tone.h"

namespace zelko {
namespace {

std::vector<std::uint8_t> Tone(int hz, int ms) {
    // The third argument is the amplitude, which the float check below expects back as 60 / 128.
    return *MakeToneWave(hz, ms, 60);
}

QAudioFormat Format(int rate, int channels, QAudioFormat::SampleFormat type) {
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    f.setSampleFormat(type);
    return f;
}

TEST(WavePlayer, ReadsTheProgramsOwnTones) {
    const auto image = Tone(200, 1000);
    const auto clip = ParseWave(image);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Rate, 11025);
    EXPECT_EQ(clip->Channels, 1);
    EXPECT_EQ(clip->Bits, 8);
    EXPECT_EQ(clip->Data.size(), 11025u);
    EXPECT_EQ(clip->Data[0], 127);
}

TEST(WavePlayer, RefusesWhatIsNotAPcmWave) {
    const auto good = Tone(200, 10);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> image;
    };
    // Each damaged image is the valid 10 ms tone with exactly one byte changed, so a refusal can
    // only come from that byte.
    auto withByte = [&](std::size_t at, std::uint8_t v) {
        auto copy = good;
        copy[at] = v;
        return copy;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not RIFF", withByte(0, 'X')},
        {"not WAVE", withByte(8, 'X')},
        {"not PCM", withByte(20, 3)},
        {"12-bit samples", withByte(34, 12)},
        {"data longer than the image", withByte(45, 0x7F)},
        {"cut inside the header", std::vector<std::uint8_t>(good.begin(), good.begin() + 30)},
    };
    for (const Case& c : cases) EXPECT_FALSE(ParseWave(c.image)) << c.what;
}

// Sign changes of one channel of 16-bit interleaved samples.
int ZeroCrossings(const std::vector<std::uint8_t>& bytes, int channels, int channel) {
    int crossings = 0, last = 0;
    // Starts at the channel's first byte and steps over one whole frame of 2 * channels bytes;
    // zero samples are skipped, so the run 5, 0, -3 counts one crossing, not two.
    for (std::size_t at = channel * 2; at + 1 < bytes.size(); at += 2 * channels) {
        std::int16_t s;
        std::memcpy(&s, &bytes[at], 2);
        const int sign = s > 0 ? 1 : (s < 0 ? -1 : 0);
        if (sign != 0 && last != 0 && sign != last) ++crossings;
        if (sign != 0) last = sign;
    }
    return crossings;
}

TEST(WavePlayer, ConvertsToTheDevicesFormatKeepingPitchAndLength) {
    const auto image = Tone(200, 1000);
    const auto clip = *ParseWave(image);
    const auto out = ConvertClip(clip, Format(44100, 2, QAudioFormat::Int16));
    ASSERT_EQ(out.size(), 44100u * 2 * 2);  // one second, two channels, two bytes
    // 200 Hz over one second crosses zero about 400 times, on both channels.
    EXPECT_NEAR(ZeroCrossings(out, 2, 0), 400, 2);
    // Equal counts on both channels show that the mono source reached each of them.
    EXPECT_EQ(ZeroCrossings(out, 2, 0), ZeroCrossings(out, 2, 1));

    // Floats keep the amplitude: 60 of 128 steps.
    const auto floats = ConvertClip(clip, Format(48000, 1, QAudioFormat::Float));
    ASSERT_EQ(floats.size(), 48000u * 4);
    float peak = 0;
    for (std::size_t at = 0; at < floats.size(); at += 4) {
        float v;
        std::memcpy(&v, &floats[at], 4);
        peak = std::max(peak, std::abs(v));
    }
    // 60 / 128 is about 0.469.
    EXPECT_NEAR(peak, 60.0 / 128, 0.01);
}

}  // namespace
}  // namespace zelko
