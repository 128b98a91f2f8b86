/*
 * Checks the waves the core hands to the Ui, with their lengths, looping and pauses, and its
 * refusal of a tone too high for the sample rate.
 */
#include "core/sound.h"

#include <gtest/gtest.h>

#include "common/recording_ui.h"

namespace zelko {
namespace {

TEST(SoundTest, SignalToneLoopsItsToneThenEndsItWithAOneMillisecondTone) {
    test::RecordingUi ui;
    Core core(ui);
    SignalTone(core, 200);
    ASSERT_EQ(ui.Waves.size(), 2u);
    EXPECT_TRUE(ui.WaveLoops[0]);
    // 11025 after a fixed 46 is one second at the 11025 sample rate; the closing one-millisecond
    // tone carries 11.
    EXPECT_EQ(ui.Waves[0]->size(), 46u + 11025u);
    EXPECT_FALSE(ui.WaveLoops[1]);
    EXPECT_EQ(ui.Waves[1]->size(), 46u + 11u);
    EXPECT_EQ(ui.Pauses, std::vector<int>{600});
}

TEST(SoundTest, ATooHighToneIsNotPlayedAndSaysWhy) {
    test::RecordingUi ui;
    Core core(ui);
    PlayTone(core, 7000, 100, 60, false);
    EXPECT_TRUE(ui.Waves.empty());
    ASSERT_EQ(ui.Boxes.size(), 1u);
    EXPECT_EQ(ui.Boxes[0].Text, "Sample rate of 11025 is too Low to play a tone of 7000Hz");
    // 6615 Hz, 0.6 of the rate, still plays.
    PlayTone(core, 6615, 100, 60, false);
    EXPECT_EQ(ui.Waves.size(), 1u);
}

}  // namespace
}  // namespace zelko
