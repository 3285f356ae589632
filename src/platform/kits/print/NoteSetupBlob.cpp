/*
 * Turns a printer set-up into a compact byte string and back, and builds the set-up a template
 * stands for. The encoder and the decoder walk the same fixed order of magic, version, two
 * length-prefixed texts, paper, orientation, margins, duplex and colour, so a change on one side
 * needs the same change on the other. Decoding fills a scratch set-up and hands it over only after
 * the last check. A template's own paper fields are then laid over what its blob gave.
 */
#include "NoteSetupBlob.h"

#include <algorithm>
#include <array>

namespace platform::kits::print {
namespace {

// "NTPS" and the version; every number little-endian.
constexpr std::array<std::uint8_t, 4> kMagic{'N', 'T', 'P', 'S'};
constexpr std::uint8_t kVersion = 1;
// PutText stores the length in one byte, so no limit may exceed 255.
constexpr int kPrinterMax = 255;
constexpr int kPaperMax = 63;

void PutU16(NoteBytes& out, int value)
{
    // Values out of range saturate instead of wrapping: -5 is stored as 0, 70000 as 65535.
    const auto v = static_cast<std::uint16_t>(std::clamp(value, 0, 0xFFFF));
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// UTF-8 of at most max bytes, never ending inside a character.
void PutText(NoteBytes& out, const QString& text, int max)
{
    QByteArray utf8 = text.toUtf8();
    if (utf8.size() > max) {
        qsizetype end = max;
        // utf8[end] is the first byte to go; while it is a continuation byte, the cut lies inside
        // a character. One ASCII letter followed by three-byte characters and a limit of 63 steps
        // back from 63 to 61.
        while (end > 0 && (static_cast<std::uint8_t>(utf8[end]) & 0xC0) == 0x80)
            --end;
        utf8.truncate(end);
    }
    out.push_back(static_cast<std::uint8_t>(utf8.size()));
    out.insert(out.end(), utf8.begin(), utf8.end());
}

// A cursor that checks the bytes left before each read. It keeps a reference, so the bytes must
// outlive it.
class Reader {
  public:
    explicit Reader(const NoteBytes& bytes) : m_bytes(bytes) {}
    bool U8(int& v)
    {
        if (m_at + 1 > m_bytes.size())
            return false;
        v = m_bytes[m_at++];
        return true;
    }
    bool U16(int& v)
    {
        if (m_at + 2 > m_bytes.size())
            return false;
        // Low byte first: 0x34 0x08 gives 2100.
        v = m_bytes[m_at] | (m_bytes[m_at + 1] << 8);
        m_at += 2;
        return true;
    }
    bool Text(QString& text, int max)
    {
        int length = 0;
        if (!U8(length) || length > max || m_at + static_cast<size_t>(length) > m_bytes.size())
            return false;
        const QByteArray utf8(reinterpret_cast<const char*>(m_bytes.data() + m_at), length);
        m_at += static_cast<size_t>(length);
        text = QString::fromUtf8(utf8);
        return text.toUtf8() == utf8; // not valid UTF-8: damaged
    }
    bool AtEnd() const { return m_at == m_bytes.size(); }

  private:
    const NoteBytes& m_bytes;
    size_t m_at = 0;
};

} // namespace

NoteBytes EncodeNoteSetup(const NoteSetup& setup)
{
    NoteBytes out(kMagic.begin(), kMagic.end());
    out.push_back(kVersion);
    PutText(out, setup.printer, kPrinterMax);
    PutText(out, setup.paperName, kPaperMax);
    PutU16(out, setup.paperWidth);
    PutU16(out, setup.paperHeight);
    out.push_back(setup.orientation == NOTE_PORTRAIT ? 1 : 2);
    PutU16(out, setup.marginLeft);
    PutU16(out, setup.marginTop);
    PutU16(out, setup.marginRight);
    PutU16(out, setup.marginBottom);
    out.push_back(static_cast<std::uint8_t>(std::clamp(setup.duplex, 0, 2)));
    out.push_back(setup.colour ? 1 : 0);
    return out;
}

bool DecodeNoteSetup(const NoteBytes& bytes, NoteSetup& setup)
{
    // The size test comes first, as the two tests after it read five bytes.
    if (bytes.size() < kMagic.size() + 1 || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()) ||
        bytes[kMagic.size()] != kVersion)
        return false;
    Reader in(bytes);
    int skip = 0;
    // Five reads: the magic and the version.
    for (size_t i = 0; i <= kMagic.size(); ++i)
        in.U8(skip);
    NoteSetup read;
    int orientation = 0, colour = 0;
    if (!in.Text(read.printer, kPrinterMax) || !in.Text(read.paperName, kPaperMax) || !in.U16(read.paperWidth) ||
        !in.U16(read.paperHeight) || !in.U8(orientation) || !in.U16(read.marginLeft) || !in.U16(read.marginTop) ||
        !in.U16(read.marginRight) || !in.U16(read.marginBottom) || !in.U8(read.duplex) || !in.U8(colour) ||
        !in.AtEnd())
        return false;
    if ((orientation != NOTE_PORTRAIT && orientation != NOTE_LANDSCAPE) || read.duplex > 2 || colour > 1 ||
        read.paperWidth <= 0 || read.paperHeight <= 0)
        return false;
    read.orientation = orientation;
    read.colour = colour == 1;
    setup = read;
    return true;
}

NoteSetup TemplateSetup(const NoteTemplate& t)
{
    NoteSetup setup;
    // The result can be ignored: on failure setup keeps its defaults, and the lines below replace
    // the paper fields either way.
    DecodeNoteSetup(t.printSetup, setup);
    const NotePaper& paper = t.paper;
    setup.paperName = paper.name;
    setup.paperWidth = paper.width;
    setup.paperHeight = paper.height;
    setup.orientation = paper.orientation == NOTE_PORTRAIT ? NOTE_PORTRAIT : NOTE_LANDSCAPE;
    setup.marginLeft = paper.marginLeft;
    setup.marginTop = paper.marginTop;
    setup.marginRight = paper.marginRight;
    setup.marginBottom = paper.marginBottom;
    return setup;
}

CString FormatNoteBytes(const NoteBytes& bytes)
{
    CString text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        CString number;
        number.Format(u"%u", static_cast<unsigned>(bytes[i]));
        // Bytes 1, 20 and 3 give "1|20|3"; no bytes give an empty text.
        text += i ? u"|" + number : number;
    }
    return text;
}

} // namespace platform::kits::print
