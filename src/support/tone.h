#pragma once
// Sine tones that tell a user away from the screen what has finished (a solve
// at 200 Hz, a script at 90 Hz). A tone is a complete WAVE image in memory, so
// the sound player needs no file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelko {

constexpr int ToneRate = 11025;  // samples per second
constexpr int ToneChannels = 1;
constexpr int ToneHeaderSize = 46;

// The WAVE image of a tone: PCM, 8-bit unsigned, ToneChannels, ToneRate, with
// durationMs * ToneRate / 1000 samples trunc(a * sin(2 pi f u / rate)) + 127.
// The amplitude is held to -127..127 so that every sample fits a byte.
// nullopt when the frequency is above 0.6 of the sample rate, where the tone
// would be too coarse to sound like one (see ToneTooLowMessage).
std::optional<std::vector<std::uint8_t>> MakeToneWave(int frequencyHz, int durationMs,
                                                      int amplitude);

// "Sample rate of 11025 is too Low to play a tone of 7000Hz".
std::string ToneTooLowMessage(int frequencyHz);

}  // namespace zelko
