#include "support/tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "support/number_text.h"

namespace zelko {

namespace {

void PutText(std::vector<std::uint8_t>& image, const char (&text)[5]) {
    image.insert(image.end(), text, text + 4);
}

// Little-endian, as the WAVE format wants whatever the host.
void PutLe(std::vector<std::uint8_t>& image, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) image.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutHeader(std::vector<std::uint8_t>& image, std::uint32_t sampleBytes) {
    PutText(image, "RIFF");
    PutLe(image, sampleBytes + ToneHeaderSize - 8, 4);  // size of all that follows
    PutText(image, "WAVE");
    PutText(image, "fmt ");
    PutLe(image, 18, 4);  // format block with the extra-size field
    PutLe(image, 1, 2);   // PCM
    PutLe(image, ToneChannels, 2);
    PutLe(image, ToneRate, 4);
    PutLe(image, ToneChannels * ToneRate, 4);  // bytes per second at one byte a sample
    PutLe(image, ToneChannels, 2);             // block alignment
    PutLe(image, 8, 2);                        // bits per sample
    PutLe(image, 0, 2);                        // no extra format bytes
    PutText(image, "data");
    PutLe(image, sampleBytes, 4);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> MakeToneWave(int frequencyHz, int durationMs,
                                                      int amplitude) {
    if (frequencyHz > ToneRate * 0.6) return std::nullopt;
    const long long samples = std::max(0LL, static_cast<long long>(durationMs) * ToneRate / 1000);
    const double a = std::clamp(amplitude, -127, 127);
    std::vector<std::uint8_t> image;
    image.reserve(ToneHeaderSize + static_cast<std::size_t>(samples));
    PutHeader(image, static_cast<std::uint32_t>(samples));
    for (long long u = 0; u < samples; ++u) {
        const double phase = 2 * std::numbers::pi * frequencyHz * static_cast<double>(u) / ToneRate;
        image.push_back(static_cast<std::uint8_t>(static_cast<int>(a * std::sin(phase)) + 127));
    }
    return image;
}

std::string ToneTooLowMessage(int frequencyHz) {
    return "Sample rate of " + IntText(ToneRate) + " is too Low to play a tone of " +
           IntText(frequencyHz) + "Hz";
}

}  // namespace zelko
