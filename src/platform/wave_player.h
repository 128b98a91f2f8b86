#pragma once
// Plays the program's WAVE images (its tones) on the default sound output
// through Qt Multimedia. A machine without a sound device, or an image it
// cannot read, plays nothing: sounds are signals, never a reason to fail.
#include <QAudioFormat>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/ui.h"

class QAudioSink;

namespace zelko {

// The PCM samples of a WAVE image and their format. Data points into the image.
struct PcmClip {
    int Rate = 0;
    int Channels = 0;
    int Bits = 0;  // 8 (unsigned) or 16 (signed)
    std::span<const std::uint8_t> Data;
};

// The "fmt " and "data" chunks of a RIFF WAVE image holding 8- or 16-bit PCM;
// nothing for anything else or a truncated image.
std::optional<PcmClip> ParseWave(std::span<const std::uint8_t> image);

// The clip's samples in the format `to` gives: resampled to its rate (nearest
// sample: tones need no more), spread over its channels, in its sample type.
std::vector<std::uint8_t> ConvertClip(const PcmClip& clip, const QAudioFormat& to);

class LoopingBuffer;

class WavePlayer {
public:
    WavePlayer();
    ~WavePlayer();
    WavePlayer(const WavePlayer&) = delete;
    WavePlayer& operator=(const WavePlayer&) = delete;

    // Starts `image` at once, replacing whatever plays; `loop` repeats it
    // until the next image replaces it.
    void Play(const WaveImage& image, bool loop);

private:
    void StopPlaying();

    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<LoopingBuffer> source_;
};

}  // namespace zelko
