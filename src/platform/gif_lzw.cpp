/*
 * Counts the pixels of a GIF image's LZW data by running only the decoder's table bookkeeping.
 * LzwPixelCount walks the length-prefixed sub-blocks, gathers their bits lowest first and cuts
 * codes at the table's current width. LengthTable keeps just each entry's string length and widens
 * codes as entries fill. A clear code resets the table; an end code, an unreadable code or
 * reaching `enough` stops the count.
 */
#include "platform/gif_lzw.h"

#include <array>

namespace zelko {

namespace {

constexpr int MaxCodeBits = 12;
constexpr std::uint32_t TableSize = 1u << MaxCodeBits;

// The decoder's table, reduced to the length of each entry's string.
class LengthTable {
public:
    explicit LengthTable(int minimumBits)
        : minimumBits_(minimumBits), clear_(1u << minimumBits), end_(clear_ + 1) {
        // Root codes each stand for one pixel and keep their lengths across Reset, which only
        // rewinds next_.
        for (std::uint32_t c = 0; c < clear_; ++c) length_[c] = 1;
        Reset();
    }

    void Reset() {
        next_ = end_ + 1;
        codeBits_ = minimumBits_ + 1;
        previous_ = NoCode;
    }

    int CodeBits() const { return codeBits_; }
    bool IsClear(std::uint32_t code) const { return code == clear_; }
    bool IsEnd(std::uint32_t code) const { return code == end_; }

    // The length of the string `code` stands for, entering the string the
    // decoder would add; 0 for a code no decoder could read here.
    std::uint32_t Take(std::uint32_t code) {
        // After a reset the first code must be a root, and it adds no entry because there is no
        // previous string yet.
        if (previous_ == NoCode) {
            if (code >= clear_) return 0;
            previous_ = code;
            return 1;
        }
        std::uint32_t length = 0;
        if (code < next_)
            length = length_[code];
        else if (code == next_ && next_ < TableSize)
            length = length_[previous_] + 1;
        else
            return 0;
        if (next_ < TableSize) {
            length_[next_] = length_[previous_] + 1;
            ++next_;
            // With minimum 2, clear is 4, end 5, next_ starts at 6 and codes are 3 bits; once
            // next_ reaches 8 they become 4 bits.
            if (next_ == (1u << codeBits_) && codeBits_ < MaxCodeBits) ++codeBits_;
        }
        previous_ = code;
        return length;
    }

private:
    static constexpr std::uint32_t NoCode = ~0u;
    int minimumBits_;
    std::uint32_t clear_, end_, next_ = 0, previous_ = NoCode;
    int codeBits_ = 0;
    std::array<std::uint32_t, TableSize> length_{};
};

}  // namespace

std::uint64_t LzwPixelCount(std::string_view bytes, std::size_t at, std::uint64_t enough) {
    if (at >= bytes.size()) return 0;
    const int minimumBits = static_cast<unsigned char>(bytes[at]);
    // Bounding minimumBits keeps the starting width within 12 bits.
    if (minimumBits < 1 || minimumBits > MaxCodeBits - 1) return 0;
    LengthTable table(minimumBits);
    std::uint64_t pixels = 0;
    std::uint32_t bits = 0;  // unread bits, lowest first
    int held = 0;
    std::size_t i = at + 1;
    while (i < bytes.size()) {
        // Each sub-block starts with its byte count; a zero count closes the chain.
        const std::size_t blockEnd = i + 1 + static_cast<unsigned char>(bytes[i]);
        if (blockEnd == i + 1 || blockEnd > bytes.size()) break;  // chain ended or cut
        for (++i; i < blockEnd; ++i) {
            // Fewer than 12 bits are held before a byte is added, so the shift stays within 32
            // bits.
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << held;
            held += 8;
            while (held >= table.CodeBits()) {
                const std::uint32_t code = bits & ((1u << table.CodeBits()) - 1);
                bits >>= table.CodeBits();
                held -= table.CodeBits();
                if (table.IsClear(code)) {
                    table.Reset();
                    continue;
                }
                if (table.IsEnd(code)) return pixels;
                const std::uint32_t length = table.Take(code);
                if (length == 0) return pixels;
                pixels += length;
                if (pixels >= enough) return pixels;
            }
        }
    }
    return pixels;
}

}  // namespace zelko
