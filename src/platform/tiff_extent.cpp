/*
 * Reads the header and first directory of a classic or BigTIFF file through a ByteSource, and
 * checks that every strip or tile the directory lists lies inside the file and, when uncompressed,
 * holds as many bytes as its rows need. The header decides byte order and offset width, which
 * every later read goes by through a Layout. ReadDirectory keeps only the tags that give size and
 * data placement, with Values fetching each tag's numbers from the entry or from their offset.
 * TiffDataPresent then bounds the sizes, derives block counts and byte needs, and hands them to
 * BlocksPresent.
 */
#include "platform/tiff_extent.h"

#include <algorithm>
#include <vector>

namespace zelko {

namespace {

constexpr std::uint64_t MaxSide = 1u << 20;     // far beyond any map; keeps products small
constexpr std::uint64_t MaxEntries = 1u << 16;  // values of one field we are willing to read
// At most 16 samples of 64 bits each; a wider pixel is refused.
constexpr std::uint64_t MaxSampleBits = 64 * 16;

// Only these tags are read; ReadDirectory skips every other.
enum Tag : unsigned {
    ImageWidth = 256,
    ImageLength = 257,
    BitsPerSample = 258,
    Compression = 259,
    Photometric = 262,
    StripOffsets = 273,
    SamplesPerPixel = 277,
    RowsPerStrip = 278,
    StripByteCounts = 279,
    PlanarConfig = 284,
    TileWidth = 322,
    TileLength = 323,
    TileOffsets = 324,
    TileByteCounts = 325,
};
constexpr std::uint64_t NoCompression = 1;
constexpr std::uint64_t PhotometricYCbCr = 6;  // may be subsampled: its size is not rows x width
constexpr std::uint64_t PlanesSeparate = 2;

struct Layout {
    bool Big = false;       // BigTIFF: 8-byte offsets and counts
    bool Motorola = false;  // big-endian
};

// Reads a `size`-byte unsigned integer: big-endian takes the bytes in order, little-endian from
// the last. Example: bytes 01 02 give 0x0102 with `motorola`, 0x0201 without.
std::uint64_t Number(const unsigned char* p, int size, bool motorola) {
    std::uint64_t v = 0;
    for (int i = 0; i < size; ++i) {
        const int at = motorola ? i : size - 1 - i;
        v = (v << 8) | p[at];
    }
    return v;
}

// Byte width of a field type; 0 for an unknown type, which makes Values refuse the entry.
int TypeSize(unsigned type) {
    switch (type) {
        case 1:
        case 2:
        case 6:
        case 7: return 1;  // bytes, text, undefined
        case 3:
        case 8: return 2;  // shorts
        case 4:
        case 9:
        case 11: return 4;  // longs, floats
        case 5:
        case 10:
        case 12:
        case 16:
        case 17:
        case 18: return 8;
        default: return 0;
    }
}

// One directory entry's whole-number values; false when they cannot be read.
bool Values(const ByteSource& read, const Layout& l, const unsigned char* entry,
            std::vector<std::uint64_t>& out) {
    const bool m = l.Motorola;
    const unsigned type = static_cast<unsigned>(Number(entry + 2, 2, m));
    const int size = TypeSize(type);
    const std::uint64_t count = Number(entry + 4, l.Big ? 8 : 4, m);
    const int field = l.Big ? 8 : 4;
    const unsigned char* inlined = entry + (l.Big ? 12 : 8);
    // Of the eight-byte types only 16 and 18 pass; the cap on count keeps the buffer within 64K
    // values.
    if (size == 0 || (size == 8 && type != 16 && type != 18) || count > MaxEntries) return false;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(count) * size);
    // Values that fit the entry's value field (4 bytes, 8 in BigTIFF) are stored in it; longer
    // ones sit at the offset it holds. Example: three shorts in a classic file take 6 bytes, more
    // than 4, so they are read from the file.
    if (bytes.size() <= static_cast<std::size_t>(field))
        std::copy(inlined, inlined + bytes.size(), bytes.begin());
    else if (!read(Number(inlined, field, m), bytes.size(), bytes.data()))
        return false;
    out.resize(static_cast<std::size_t>(count));
    // Each value is widened to 64 bits in the file's byte order.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = Number(bytes.data() + i * size, size, m);
    return true;
}

// The fields that decide how many pixel bytes exist and where. Defaults stand for absent tags: no
// compression, one sample of one bit, one strip for every row (RowsPerStrip at its maximum) and
// interleaved planes.
struct Directory {
    std::uint64_t Width = 0, Height = 0, Compression = NoCompression, Photometric = 0;
    std::uint64_t Samples = 1, RowsPerStrip = ~std::uint64_t{0}, Planar = 1;
    std::uint64_t TileWidth = 0, TileLength = 0;
    std::vector<std::uint64_t> Bits{1}, Offsets, Counts;
    bool Tiled = false, HasCounts = false;
};

// Reads the entry count at `at`, then the whole entry table in one read, and fills `d` from the
// recognised tags; a later entry with the same tag overwrites an earlier one. False when a read
// fails, the count is zero or over MaxEntries, or a recognised tag has no readable value.
bool ReadDirectory(const ByteSource& read, const Layout& l, std::uint64_t at, Directory& d) {
    const int countSize = l.Big ? 8 : 2, entrySize = l.Big ? 20 : 12;
    // Eight bytes hold the count in either layout.
    unsigned char head[8];
    if (!read(at, static_cast<std::size_t>(countSize), head)) return false;
    const std::uint64_t entries = Number(head, countSize, l.Motorola);
    if (entries == 0 || entries > MaxEntries) return false;
    std::vector<unsigned char> table(static_cast<std::size_t>(entries) * entrySize);
    if (!read(at + countSize, table.size(), table.data())) return false;
    std::vector<std::uint64_t> v;
    for (std::size_t e = 0; e < entries; ++e) {
        const unsigned char* entry = table.data() + e * entrySize;
        const unsigned tag = static_cast<unsigned>(Number(entry, 2, l.Motorola));
        switch (tag) {
            case ImageWidth:
            case ImageLength:
            case BitsPerSample:
            case Compression:
            case Photometric:
            case StripOffsets:
            case SamplesPerPixel:
            case RowsPerStrip:
            case StripByteCounts:
            case PlanarConfig:
            case TileWidth:
            case TileLength:
            case TileOffsets:
            case TileByteCounts: break;
            default: continue;
        }
        // An empty or unreadable value for a tag that matters fails the whole directory rather
        // than leaving the default in place.
        if (!Values(read, l, entry, v) || v.empty()) return false;
        switch (tag) {
            case ImageWidth: d.Width = v[0]; break;
            case ImageLength: d.Height = v[0]; break;
            case BitsPerSample: d.Bits = v; break;
            case Compression: d.Compression = v[0]; break;
            case Photometric: d.Photometric = v[0]; break;
            case SamplesPerPixel: d.Samples = v[0]; break;
            case RowsPerStrip: d.RowsPerStrip = v[0]; break;
            case PlanarConfig: d.Planar = v[0]; break;
            case TileWidth:
                d.TileWidth = v[0];
                d.Tiled = true;
                break;
            case TileLength:
                d.TileLength = v[0];
                d.Tiled = true;
                break;
            case StripOffsets:
            case TileOffsets: d.Offsets = v; break;
            case StripByteCounts:
            case TileByteCounts:
                d.Counts = v;
                d.HasCounts = true;
                break;
            default: break;
        }
    }
    return true;
}

// Division rounding up: Ceil(100, 30) is 4. `b` is never zero here, since sides, tile sizes and
// rows per strip are checked or clamped first.
std::uint64_t Ceil(std::uint64_t a, std::uint64_t b) {
    return (a + b - 1) / b;
}

// Each block (strip or tile) k of `blocks`, `rows` rows of `rowBytes` bytes
// uncompressed, must lie inside the file and, uncompressed, be whole.
bool BlocksPresent(const Directory& d, std::uint64_t fileSize, std::uint64_t blocks,
                   const std::function<std::uint64_t(std::uint64_t)>& uncompressedBytes) {
    // Fewer offsets, or fewer counts, than blocks leaves part of the image without data.
    if (d.Offsets.size() < blocks || (d.HasCounts && d.Counts.size() < blocks)) return false;
    // Only plain data has an exact known size; subsampled YCbCr and compressed data may be any
    // length, so for them only the file bounds are checked.
    const bool plain = d.Compression == NoCompression && d.Photometric != PhotometricYCbCr;
    // Without byte counts only an uncompressed block's end is known.
    if (!d.HasCounts && d.Compression != NoCompression) return false;
    for (std::uint64_t k = 0; k < blocks; ++k) {
        const std::uint64_t need = uncompressedBytes(k);
        const std::uint64_t bytes = d.HasCounts ? d.Counts[k] : need;
        if (plain && bytes < need) return false;
        // Written as a subtraction so that offset plus length cannot overflow.
        if (d.Offsets[k] > fileSize || bytes > fileSize - d.Offsets[k]) return false;
    }
    return true;
}

}  // namespace

bool TiffDataPresent(const ByteSource& read, std::uint64_t fileSize) {
    unsigned char header[16];
    // A file too short or unreadable at its start is not taken for a TIFF, so it passes.
    if (fileSize < 8 || !read(0, 8, header)) return true;
    Layout l;
    if (header[0] == 'M' && header[1] == 'M')
        l.Motorola = true;
    else if (header[0] != 'I' || header[1] != 'I')
        return true;
    const std::uint64_t version = Number(header + 2, 2, l.Motorola);
    // 42 marks a classic file, 43 a BigTIFF; any other value is not taken for a TIFF.
    if (version != 42 && version != 43) return true;
    l.Big = version == 43;
    std::uint64_t first = 0;
    if (l.Big) {
        // BigTIFF keeps its first directory's offset in bytes 8 to 15.
        if (!read(8, 8, header + 8)) return false;
        first = Number(header + 8, 8, l.Motorola);
    } else {
        first = Number(header + 4, 4, l.Motorola);
    }
    Directory d;
    if (!ReadDirectory(read, l, first, d)) return false;
    // Bounding each side by MaxSide keeps width times bits, and tile products, far from
    // overflowing 64 bits.
    if (d.Width == 0 || d.Height == 0 || d.Width > MaxSide || d.Height > MaxSide) return false;
    if (d.Samples == 0 || d.Samples > 16) return false;
    std::uint64_t pixelBits = 0;
    for (std::uint64_t s = 0; s < d.Samples; ++s) {
        // A BitsPerSample list shorter than the sample count repeats its last value; the default
        // list makes each sample one bit.
        const std::uint64_t bits = d.Bits[std::min<std::size_t>(s, d.Bits.size() - 1)];
        if (bits == 0 || bits > 64) return false;
        pixelBits += bits;
    }
    const bool separate = d.Planar == PlanesSeparate;
    const std::uint64_t planes = separate ? d.Samples : 1;
    // With separate planes each plane holds one sample, sized here as the average of all samples'
    // bits.
    const std::uint64_t planeBits = separate ? pixelBits / d.Samples : pixelBits;
    if (pixelBits > MaxSampleBits) return false;
    if (d.Tiled) {
        if (d.TileWidth == 0 || d.TileLength == 0 || d.TileWidth > MaxSide ||
            d.TileLength > MaxSide)
            return false;
        // Example: 1000 by 600 pixels in 256 by 256 tiles give 4 by 3, so 12 tiles per plane, each
        // counted whole, edge tiles included.
        const std::uint64_t tiles = Ceil(d.Width, d.TileWidth) * Ceil(d.Height, d.TileLength);
        const std::uint64_t tileBytes = Ceil(d.TileWidth * planeBits, 8) * d.TileLength;
        return BlocksPresent(d, fileSize, tiles * planes, [&](std::uint64_t) { return tileBytes; });
    }
    // RowsPerStrip past the height, as its default is, gives one strip; zero is taken as one row.
    const std::uint64_t rows = std::clamp<std::uint64_t>(d.RowsPerStrip, 1, d.Height);
    const std::uint64_t strips = Ceil(d.Height, rows);
    const std::uint64_t rowBytes = Ceil(d.Width * planeBits, 8);
    // Blocks run plane by plane, so k modulo strips is the strip within its plane. Example: height
    // 100 at 30 rows per strip gives 4 strips, the last holding 100 - 90 = 10 rows.
    return BlocksPresent(d, fileSize, strips * planes, [&](std::uint64_t k) {
        const std::uint64_t strip = k % strips;
        return std::min(rows, d.Height - strip * rows) * rowBytes;
    });
}

}  // namespace zelko
