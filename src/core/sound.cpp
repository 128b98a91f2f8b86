/*
 * Builds sine tones as WAVE images and hands them to the face, which plays one image at a time. A
 * looping tone is ended by playing a 1 ms tone over it.
 */
#include "core/sound.h"

#include <memory>

#include "core/ui_helpers.h"
#include "support/tone.h"

namespace zelko {

namespace {
constexpr int ToneAmplitude = 60;
constexpr int SignalMs = 600;
}  // namespace

void PlayTone(Core& core, int frequencyHz, int durationMs, int amplitude, bool loop) {
    auto image = MakeToneWave(frequencyHz, durationMs, amplitude);
    // When no image can be built for the frequency, an info box tells the user instead and nothing
    // plays.
    if (!image) {
        InfoBox(core, ToneTooLowMessage(frequencyHz), "");
        return;
    }
    core.ui.PlayWave(std::make_shared<const std::vector<std::uint8_t>>(std::move(*image)), loop);
}

void Beep(Core& core, int frequencyHz) {
    if (frequencyHz > 0)
        PlayTone(core, frequencyHz, 1000, ToneAmplitude, true);
    else
        PlayTone(core, 1000, 1, ToneAmplitude, false);
}

void SignalTone(Core& core, int frequencyHz) {
    Beep(core, frequencyHz);
    core.ui.Pause(SignalMs);
    Beep(core, 0);
}

}  // namespace zelko
