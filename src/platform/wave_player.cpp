/*
 * Parses RIFF WAVE images into PcmClip views, converts the samples when the output device refuses
 * their format, and feeds the bytes to a QAudioSink through LoopingBuffer. Play stops the current
 * sound, parses, picks the clip's own format or the device's preferred one, copies or converts the
 * samples, then starts a sink on a new buffer. The player owns both sink and buffer, and
 * StopPlaying releases the sink first so it never reads a destroyed buffer. Each failure returns
 * silently with nothing playing.
 */
#include "platform/wave_player.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>
#include <cstring>

namespace zelko {

namespace {

// Little-endian reads; the top byte is widened before its 24-bit shift so it cannot reach an int's
// sign bit.
std::uint32_t Le32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// A sample of the clip as a value in [-1, 1].
double SampleAt(const PcmClip& clip, std::size_t frame, int channel) {
    const int bytes = clip.Bits / 8;
    // A channel past the clip's last reads its last, so a mono clip feeds every output channel;
    // the offset is frame times channels plus channel, times sample bytes.
    const std::size_t at = (frame * clip.Channels + std::min(channel, clip.Channels - 1)) * bytes;
    // 8-bit PCM is unsigned with silence at 128: 0 maps to -1.0, 255 to about 0.99.
    if (bytes == 1) return (clip.Data[at] - 128) / 128.0;
    return static_cast<std::int16_t>(Le16(&clip.Data[at])) / 32768.0;
}

// Writes one sample in the device's type and native byte order; a format not listed leaves the
// bytes as ConvertClip's vector set them, zero.
void PutSample(double v, QAudioFormat::SampleFormat format, std::uint8_t* out) {
    v = std::clamp(v, -1.0, 1.0);
    switch (format) {
        case QAudioFormat::UInt8:
            *out = static_cast<std::uint8_t>(std::lround(v * 127.0) + 128);
            break;
        case QAudioFormat::Int16: {
            const auto s = static_cast<std::int16_t>(std::lround(v * 32767.0));
            std::memcpy(out, &s, sizeof s);
            break;
        }
        case QAudioFormat::Int32: {
            const auto s = static_cast<std::int32_t>(std::lround(v * 2147483647.0));
            std::memcpy(out, &s, sizeof s);
            break;
        }
        case QAudioFormat::Float: {
            const auto s = static_cast<float>(v);
            std::memcpy(out, &s, sizeof s);
            break;
        }
        default: break;
    }
}

}  // namespace

// Hands the sink the clip's bytes, from the start again when looping.
class LoopingBuffer : public QIODevice {
public:
    LoopingBuffer(std::vector<std::uint8_t> bytes, bool loop)
        : bytes_(std::move(bytes)), loop_(loop) {
        // Opened at once, since the sink reads only from an open device.
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    // A looping buffer never runs dry, so it reports its full size; a one-shot one reports what is
    // left, plus whatever QIODevice holds buffered.
    qint64 bytesAvailable() const override {
        return (loop_ ? static_cast<qint64>(bytes_.size()) : Remaining()) +
               QIODevice::bytesAvailable();
    }

protected:
    // Copies until `maxSize` bytes or, without looping, the clip's end; looping wraps to the
    // start, so one call can cross the end many times. An empty clip returns 0 at once.
    qint64 readData(char* data, qint64 maxSize) override {
        qint64 done = 0;
        while (done < maxSize && !bytes_.empty()) {
            if (at_ == bytes_.size()) {
                if (!loop_) break;
                at_ = 0;
            }
            const qint64 n = std::min<qint64>(maxSize - done, Remaining());
            std::memcpy(data + done, bytes_.data() + at_, static_cast<std::size_t>(n));
            at_ += static_cast<std::size_t>(n);
            done += n;
        }
        return done;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 Remaining() const { return static_cast<qint64>(bytes_.size() - at_); }

    std::vector<std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool loop_;
};

// Walks chunks from byte 12, each an id and a little-endian 4-byte size. The first "data" chunk
// after a usable "fmt " chunk ends the walk; a "data" chunk seen before any format is skipped.
std::optional<PcmClip> ParseWave(std::span<const std::uint8_t> image) {
    constexpr std::size_t RiffHeader = 12, ChunkHeader = 8;
    if (image.size() < RiffHeader || std::memcmp(image.data(), "RIFF", 4) != 0 ||
        std::memcmp(image.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    PcmClip clip;
    bool haveFormat = false;
    for (std::size_t at = RiffHeader; at + ChunkHeader <= image.size();) {
        const std::uint8_t* chunk = image.data() + at;
        const std::size_t size = Le32(chunk + 4);
        const std::size_t body = at + ChunkHeader;
        // A chunk declaring more bytes than remain makes the whole image unreadable.
        if (size > image.size() - body) return std::nullopt;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            // Channels, rate and bits sit at fixed offsets in the chunk body; only tag 1 is
            // accepted.
            if (Le16(chunk + 8) != 1) return std::nullopt;  // PCM only
            clip.Channels = Le16(chunk + 10);
            clip.Rate = static_cast<int>(Le32(chunk + 12));
            clip.Bits = Le16(chunk + 22);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && haveFormat) {
            clip.Data = image.subspan(body, size);
            const bool known =
                (clip.Bits == 8 || clip.Bits == 16) && clip.Channels > 0 && clip.Rate > 0;
            if (!known) return std::nullopt;
            return clip;
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

// Expects a clip ParseWave accepted, with nonzero channels and 8 or 16 bits. Output frame f takes
// source frame f times the clip rate over the output rate. Example: 1000 frames at 22050 Hz to
// 48000 Hz give 2176 frames; frame 2175 reads source 999, and the min keeps any rounding from
// passing the last frame.
std::vector<std::uint8_t> ConvertClip(const PcmClip& clip, const QAudioFormat& to) {
    const std::size_t frames =
        clip.Data.size() / (static_cast<std::size_t>(clip.Channels) * (clip.Bits / 8));
    const int channels = std::max(1, to.channelCount());
    const int bytes = std::max(1, to.bytesPerSample());
    const auto outFrames =
        static_cast<std::size_t>(static_cast<double>(frames) * to.sampleRate() / clip.Rate);
    std::vector<std::uint8_t> out(outFrames * channels * bytes);
    for (std::size_t f = 0; f < outFrames; ++f) {
        const std::size_t source = std::min(frames - 1, f * clip.Rate / to.sampleRate());
        for (int c = 0; c < channels; ++c)
            PutSample(SampleAt(clip, source, c), to.sampleFormat(),
                      &out[(f * channels + c) * bytes]);
    }
    return out;
}

// Defined here, where LoopingBuffer and QAudioSink are complete types, as the unique_ptr members
// need.
WavePlayer::WavePlayer() = default;

// Members die in reverse order, the buffer before the sink; stopping first ends the sink while its
// buffer still exists.
WavePlayer::~WavePlayer() {
    StopPlaying();
}

void WavePlayer::StopPlaying() {
    if (sink_) sink_->stop();
    // The sink goes before its source so it never holds a pointer to a freed buffer.
    sink_.reset();
    source_.reset();
}

void WavePlayer::Play(const WaveImage& image, bool loop) {
    StopPlaying();
    if (!image) return;
    const std::optional<PcmClip> clip = ParseWave(*image);
    if (!clip || clip->Data.empty()) return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return;
    QAudioFormat format;
    format.setSampleRate(clip->Rate);
    format.setChannelCount(clip->Channels);
    format.setSampleFormat(clip->Bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    // When the device refuses the clip's own format its preferred one is used, and the samples are
    // converted to it below.
    if (!device.isFormatSupported(format)) format = device.preferredFormat();
    // The bytes are copied, so the image need not outlive this call.
    const bool asItIs = format.sampleRate() == clip->Rate &&
                        format.channelCount() == clip->Channels &&
                        format.bytesPerSample() * 8 == clip->Bits;
    // Matching rate, channel count and sample width play the bytes unchanged; anything else goes
    // through ConvertClip.
    std::vector<std::uint8_t> bytes =
        asItIs ? std::vector<std::uint8_t>(clip->Data.begin(), clip->Data.end())
               : ConvertClip(*clip, format);
    source_ = std::make_unique<LoopingBuffer>(std::move(bytes), loop);
    sink_ = std::make_unique<QAudioSink>(device, format);
    // The sink pulls from the buffer as the device needs; both are members, so the buffer lives as
    // long as the sink.
    sink_->start(source_.get());
}

}  // namespace zelko
