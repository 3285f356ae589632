/*
 * Turns finished images into files on disk and reports failure as text, with an empty string for
 * success. The BMP and GIF writers build the whole file as bytes in memory and hand it to commit,
 * while the third writer leaves the encoding to Qt. For a GIF the frames are brought to one pixel
 * format, one palette is built over them together, and each frame is then coded through it. That
 * order matters, because a pixel lookup relies on the index and bit shift left behind by the
 * palette build.
 */
#include "ImageFiles.h"

#include "SkinTable.h"

#include <QByteArray>
#include <QImageWriter>
#include <QSaveFile>

#include <map>

namespace skingen {
namespace {

// Low byte first, as BMP and GIF both expect: 300 (0x012C) goes out as 2C 01. Bits above the lower
// 16 are dropped.
void put16(QByteArray& out, int value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

void put32(QByteArray& out, std::uint32_t value)
{
    put16(out, static_cast<int>(value & 0xFFFF));
    put16(out, static_cast<int>(value >> 16));
}

// QSaveFile replaces the target only when its commit succeeds, so a short write or a failed commit
// leaves an existing file as it was.
QString commit(QSaveFile& file, const QByteArray& bytes)
{
    if (file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
    return {};
}

// GIF palette: index 0 is transparent; colours are cut to fewer bits until they fit.
struct Palette {
    std::vector<QRgb> colours{kKeyColour};
    std::map<QRgb, int> index;
    int shift = 0;

    // Clears the low shift bits of each channel; with shift 3 the mask is 0xF8 and 0x47 becomes
    // 0x40. qRgb sets alpha to 255, so pixels that differ only in alpha share one entry.
    QRgb reduce(QRgb c) const
    {
        const QRgb mask = (0xFFu << shift) & 0xFFu;
        return qRgb(qRed(c) & mask, qGreen(c) & mask, qBlue(c) & mask);
    }
    // Starts afresh with one bit less per channel whenever the frames together need too many
    // colours. At shift 6 a channel has four values left, so at most 64 colours plus the
    // transparent entry remain. The shift that fits stays in the member for lookup.
    bool build(const std::vector<QImage>& frames)
    {
        for (shift = 0; shift <= 6; ++shift) {
            // The key colour takes slot 0 but is not entered in index, so an opaque pixel of that
            // same colour gets a slot of its own and stays visible.
            colours.assign(1, kKeyColour);
            index.clear();
            bool fits = true;
            for (const QImage& frame : frames) {
                for (int y = 0; y < frame.height() && fits; ++y) {
                    const QRgb* row = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
                    for (int x = 0; x < frame.width() && fits; ++x) {
                        if (qAlpha(row[x]) < 128)
                            continue;
                        const QRgb c = reduce(row[x]);
                        // The size before the push is the slot the new colour is about to take,
                        // which keeps index and colours in step.
                        if (index.emplace(c, static_cast<int>(colours.size())).second) {
                            colours.push_back(c);
                            // Slot 0 counts too, so 255 drawn colours fit; one more ends the loops
                            // and moves on to the next shift.
                            fits = colours.size() <= 256;
                        }
                    }
                }
            }
            if (fits)
                return true;
        }
        return false;
    }
    int lookup(QRgb pixel) const
    {
        // Must use the same threshold as build, or pixels that build skipped would be looked up as
        // colours.
        if (qAlpha(pixel) < 128)
            return 0;
        const auto found = index.find(reduce(pixel));
        return found == index.end() ? 0 : found->second;
    }
};

// LZW with 8-bit roots and a clear code often enough that every code stays 9 bits wide.
QByteArray lzwCodes(const QImage& frame, const Palette& palette)
{
    // After a clear, a decoder adds one table entry for each code but the first, starting at 258.
    // A run of 250 codes therefore fills entries up to 506, short of 512, where codes would need
    // ten bits.
    constexpr int kClear = 256, kEnd = 257, kRun = 250;
    QByteArray bytes;
    std::uint32_t buffer = 0;
    int bits = 0;
    // Packs codes from the lowest bit up. At most 7 bits are left over between calls, so the
    // buffer holds no more than 16 bits at a time.
    auto put = [&](int code) {
        buffer |= static_cast<std::uint32_t>(code) << bits;
        bits += 9;
        while (bits >= 8) {
            bytes.append(static_cast<char>(buffer & 0xFF));
            buffer >>= 8;
            bits -= 8;
        }
    };
    int run = 0;
    put(kClear);
    for (int y = 0; y < frame.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            if (run == kRun) {
                put(kClear);
                run = 0;
            }
            put(palette.lookup(row[x]));
            ++run;
        }
    }
    put(kEnd);
    if (bits > 0)
        bytes.append(static_cast<char>(buffer & 0xFF));

    QByteArray blocks;
    blocks.append(static_cast<char>(8)); // minimum code size
    // A sub-block states its length in one byte, hence the 255 limit; the zero length written
    // after the loop ends the data.
    for (int at = 0; at < bytes.size(); at += 255) {
        const QByteArray chunk = bytes.mid(at, 255);
        blocks.append(static_cast<char>(chunk.size()));
        blocks.append(chunk);
    }
    blocks.append('\0');
    return blocks;
}

} // namespace

FileFormat formatOf(const QString& path)
{
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".bmp")))
        return FileFormat::Bmp;
    if (lower.endsWith(QLatin1String(".png")))
        return FileFormat::Png;
    if (lower.endsWith(QLatin1String(".jpg")))
        return FileFormat::Jpeg;
    if (lower.endsWith(QLatin1String(".gif")))
        return FileFormat::Gif;
    return FileFormat::Unknown;
}

QString writeBmp24(const QImage& image, const QString& path)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width(), height = rgb.height();
    // Rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, and (15 + 3) & ~3
    // is 16, so one zero byte follows the pixels.
    const int stride = (width * 3 + 3) & ~3;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(stride) * static_cast<std::uint32_t>(height);
    QByteArray out;
    out.reserve(54 + static_cast<int>(pixelBytes));
    out.append("BM", 2);
    put32(out, 54 + pixelBytes);
    put32(out, 0);
    // The pixels start after the 14-byte file header and the 40-byte info header.
    put32(out, 54);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height)); // positive: rows run bottom-up
    put16(out, 1);
    put16(out, 24);
    put32(out, 0); // no compression
    put32(out, pixelBytes);
    put32(out, 2835); // 72 dpi
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int y = height - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            out.append(static_cast<char>(qBlue(row[x])));
            out.append(static_cast<char>(qGreen(row[x])));
            out.append(static_cast<char>(qRed(row[x])));
        }
        out.append(stride - width * 3, '\0');
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot create %1: %2").arg(path, file.errorString());
    return commit(file, out);
}

QString writeWithQt(const QImage& image, const QString& path, const char* format)
{
    QImageWriter writer(path, format);
    // The comparison is exact, so another spelling such as "jpeg" keeps Qt's default quality.
    if (qstrcmp(format, "jpg") == 0)
        writer.setQuality(92);
    if (!writer.write(image))
        return QStringLiteral("cannot write %1: %2").arg(path, writer.errorString());
    return {};
}

QString writeGif(const std::vector<QImage>& frames, const QString& path, int delay)
{
    if (frames.empty())
        return QStringLiteral("no frames for %1").arg(path);
    std::vector<QImage> argb;
    for (const QImage& frame : frames) {
        // The screen size and every image block are written with the size of the first frame, so a
        // frame of another size could not be described.
        if (frame.size() != frames.front().size())
            return QStringLiteral("frames of different sizes for %1").arg(path);
        // Palette and lzwCodes read scan lines as QRgb with plain alpha, which this format
        // guarantees.
        argb.push_back(frame.convertToFormat(QImage::Format_ARGB32));
    }
    Palette palette;
    if (!palette.build(argb))
        return QStringLiteral("too many colours for %1").arg(path);

    const int width = argb.front().width(), height = argb.front().height();
    QByteArray out("GIF89a");
    put16(out, width);
    put16(out, height);
    out.append(static_cast<char>(0xF7)); // global table of 256 colours
    out.append('\0');                    // background: the transparent index
    out.append('\0');
    // The flags above promise 256 entries, so unused slots are filled with black to keep the
    // following blocks in place.
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < static_cast<int>(palette.colours.size()) ? palette.colours[i] : 0;
        out.append(static_cast<char>(qRed(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qBlue(c)));
    }
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop for ever
    for (const QImage& frame : argb) {
        out.append("\x21\xF9\x04\x09", 4); // restore to background, transparent index set
        put16(out, delay);
        out.append('\0'); // transparent index 0
        out.append('\0');
        out.append('\x2C');
        put16(out, 0);
        put16(out, 0);
        put16(out, width);
        put16(out, height);
        out.append('\0');
        out.append(lzwCodes(frame, palette));
    }
    out.append('\x3B');
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot create %1: %2").arg(path, file.errorString());
    return commit(file, out);
}

} // namespace skingen
