#include "platform/qt_image_codec.h"

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSize>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "platform/jpeg_scan.h"
#include "platform/stream_ends.h"
#include "platform/tga_extent.h"
#include "platform/tiff_extent.h"
#include "platform/xbm_extent.h"

namespace zelko {

namespace {

QString LocalName(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

// A name Qt can open the file by. A name that is not UTF-8 does not survive
// the trip through QString, so such a file is opened here by its bytes and
// reached through its descriptor, which stays open while the object lives.
class ReachableFile {
public:
    explicit ReachableFile(const std::string& path) : name_(LocalName(path)) {
        if (QFile::encodeName(name_) ==
            QByteArray(path.data(), static_cast<qsizetype>(path.size())))
            return;
        fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ >= 0) name_ = QStringLiteral("/proc/self/fd/") + QString::number(fd_);
    }
    ~ReachableFile() {
        if (fd_ >= 0) close(fd_);
    }
    ReachableFile(const ReachableFile&) = delete;
    ReachableFile& operator=(const ReachableFile&) = delete;

    const QString& Name() const { return name_; }

private:
    QString name_;
    int fd_ = -1;
};

bool SideAcceptable(int side) {
    return side > 0 && side <= MaxImageSide;
}

bool ImageConsistent(const RgbImage& image) {
    return SideAcceptable(image.Width) && SideAcceptable(image.Height) &&
           image.Rgb.size() ==
               static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height) * 3;
}

const char* FormatName(ImageFormat format) {
    switch (format) {
        case ImageFormat::Bmp: return "bmp";
        case ImageFormat::Png: return "png";
        case ImageFormat::Tiff: return "tiff";
    }
    return "bmp";
}

// Copies a decoded image into rows of red, green and blue bytes. Scan lines
// of a QImage are padded to four bytes, so each row is copied on its own.
bool CopyPixels(const QImage& decoded, RgbImage& image) {
    QImage rgb = decoded.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull() || !SideAcceptable(rgb.width()) || !SideAcceptable(rgb.height())) return false;
    RgbImage result;
    result.Width = rgb.width();
    result.Height = rgb.height();
    const std::size_t rowBytes = static_cast<std::size_t>(result.Width) * 3;
    result.Rgb.resize(rowBytes * static_cast<std::size_t>(result.Height));
    for (int y = 0; y < result.Height; ++y)
        std::memcpy(result.Rgb.data() + rowBytes * static_cast<std::size_t>(y),
                    rgb.constScanLine(y), rowBytes);
    image = std::move(result);
    return true;
}

std::int64_t LittleEndian(const QByteArray& bytes, int at, int size) {
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return static_cast<std::int64_t>(value);
}

std::int64_t SignedLittleEndian32(const QByteArray& bytes, int at) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(LittleEndian(bytes, at, 4)));
}

// An uncompressed BMP (or DIB) must hold every pixel row its header declares.
// The reader accepts a file cut short and hands back the missing rows as
// whatever the memory held, which would become a map of random colours.
// Files that are not BMP, and run-length coded ones (whose length the header
// does not tell, and whose missing rows the reader clears), are left to it.
bool BmpRowsPresent(const QString& file) {
    constexpr int FileHeaderBytes = 14;
    constexpr int CoreHeaderBytes = 12;
    constexpr int InfoHeaderBytes = 40;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const std::int64_t fileBytes = in.size();
    const QByteArray head = in.read(FileHeaderBytes + InfoHeaderBytes);
    if (head.size() < FileHeaderBytes + CoreHeaderBytes || !head.startsWith("BM")) return true;
    const std::int64_t offset = LittleEndian(head, 10, 4);
    const std::int64_t headerBytes = LittleEndian(head, 14, 4);
    std::int64_t width = 0, height = 0, bits = 0, compression = 0;
    if (headerBytes == CoreHeaderBytes) {
        width = LittleEndian(head, 18, 2);
        height = LittleEndian(head, 20, 2);
        bits = LittleEndian(head, 24, 2);
    } else {
        if (headerBytes < InfoHeaderBytes || head.size() < FileHeaderBytes + InfoHeaderBytes)
            return false;
        width = SignedLittleEndian32(head, 18);
        height = SignedLittleEndian32(head, 22);  // negative: rows from the top
        bits = LittleEndian(head, 28, 2);
        compression = LittleEndian(head, 30, 4);
    }
    constexpr std::int64_t Rgb = 0, BitFields = 3, AlphaBitFields = 6;
    if (compression != Rgb && compression != BitFields && compression != AlphaBitFields)
        return true;
    if (width <= 0 || height == 0 || bits <= 0 || width > MaxImageSide ||
        std::abs(height) > MaxImageSide)
        return false;
    const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
    const std::int64_t pixelStart = std::max(offset, FileHeaderBytes + headerBytes);
    return fileBytes >= pixelStart + rowBytes * std::abs(height);
}

// A TIFF must hold every strip or tile its directory declares (tiff_extent.h).
bool TiffBlocksPresent(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const auto fileSize = static_cast<std::uint64_t>(in.size());
    const ByteSource read = [&in, fileSize](std::uint64_t offset, std::size_t size,
                                            unsigned char* out) {
        if (offset > fileSize || size > fileSize - offset) return false;
        if (!in.seek(static_cast<qint64>(offset))) return false;
        return in.read(reinterpret_cast<char*>(out), static_cast<qint64>(size)) ==
               static_cast<qint64>(size);
    };
    return TiffDataPresent(read, fileSize);
}

// A Truevision picture must hold its pixels before its closing records (tga_extent.h).
bool TgaPixelsWhole(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const qint64 size = in.size();
    if (size < TgaHeaderBytes + TgaFooterBytes) return true;
    const QByteArray header = in.read(TgaHeaderBytes);
    if (!in.seek(size - TgaFooterBytes)) return false;
    const QByteArray footer = in.read(TgaFooterBytes);
    return TgaPixelsPresent(
        std::string_view(header.constData(), static_cast<std::size_t>(header.size())),
        std::string_view(footer.constData(), static_cast<std::size_t>(footer.size())),
        static_cast<std::uint64_t>(size));
}

// The whole file, for the formats whose extent is known only by reading
// through them (JPEG, GIF, X bitmap); empty for every other file.
QByteArray ReadThrough(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return {};
    const QByteArray head = in.peek(256);
    const std::string_view start(head.constData(), static_cast<std::size_t>(head.size()));
    if (!IsJpegOrGif(start) && !IsXbm(start)) return {};
    return in.readAll();
}

bool DecodeFile(const std::string& path, RgbImage& image) {
    const ReachableFile reachable(path);
    const QString& file = reachable.Name();
    if (!QFileInfo(file).isFile()) return false;
    QImageReader reader(file);
    // Paint programs write device-independent bitmaps under ".dib"; the
    // reader knows them only by the BMP name.
    if (QFileInfo(LocalName(path)).suffix().compare(QStringLiteral("dib"), Qt::CaseInsensitive) ==
        0)
        reader.setFormat("bmp");
    if (!BmpRowsPresent(file) || !TiffBlocksPresent(file) || !TgaPixelsWhole(file)) return false;
    // A JPEG or GIF must reach its own end (stream_ends.h), an X bitmap hold
    // all its bytes (xbm_extent.h).
    const QByteArray whole = ReadThrough(file);
    const std::string_view bytes(whole.constData(), static_cast<std::size_t>(whole.size()));
    if (!StreamEndPresent(bytes) || !XbmBytesPresent(bytes)) return false;
    // A hostile header may declare any size. Refuse what no map can be before
    // a pixel is read; formats that only tell their size while decoding are
    // held by the allocation limit and checked again afterwards.
    const QSize declared = reader.size();
    if (declared.isValid() &&
        (!SideAcceptable(declared.width()) || !SideAcceptable(declared.height())))
        return false;
    QImage decoded;
    if (!reader.read(&decoded) || decoded.isNull()) return false;
    // Decoded once more only after the reader took it, so the reader's
    // memory limit has held first (jpeg_scan.h).
    if (!JpegScansWhole(bytes)) return false;
    return CopyPixels(decoded, image);
}

}  // namespace

QtImageCodec::QtImageCodec() {
    // Process-wide in Qt; every reader of this program wants the same bound.
    QImageReader::setAllocationLimit(ImageAllocationLimitMb);
}

bool QtImageCodec::Decode(const std::string& path, RgbImage& image) {
    try {
        return DecodeFile(path, image);
    } catch (const std::exception&) {
        // Out of memory while copying is a file we cannot open, not a crash.
        return false;
    }
}

bool QtImageCodec::EncodeBytes(const RgbImage& image, ImageFormat format, std::string& bytes) {
    if (!ImageConsistent(image)) return false;
    try {
        QImage out(image.Width, image.Height, QImage::Format_RGB888);
        if (out.isNull()) return false;
        const std::size_t rowBytes = static_cast<std::size_t>(image.Width) * 3;
        for (int y = 0; y < image.Height; ++y)
            std::memcpy(out.scanLine(y), image.Rgb.data() + rowBytes * static_cast<std::size_t>(y),
                        rowBytes);
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, FormatName(format));
        if (!writer.write(out)) return false;
        bytes.assign(encoded.constData(), static_cast<std::size_t>(encoded.size()));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace zelko
