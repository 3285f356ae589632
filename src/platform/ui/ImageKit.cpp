// Picture: decoding, key colour, alpha, cutting and drawing of pictures.
#include "DrawSupport.h"
#include "GdiInternal.h"

#include <platform/Paths.h>
#include <platform/ui/Picture.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <optional>

using namespace platform::ui::gdi;

namespace platform::ui {
namespace {

// A picture holds plain ARGB pixels and, apart from them, an optional key colour. The key is
// applied only to the copy made for Draw and Save, so it can be changed or dropped without losing
// pixels. Files go through Load, LoadFromMemory and Decode; loading clears the picture first, so a
// failure leaves it empty, and a key colour must be set after loading. A format without a name
// here is recognised by content when decoding and refused when saving.
const char* FormatName(Picture::Format format)
{
    switch (format) {
    case Picture::Format::Bmp: return "bmp";
    case Picture::Format::Gif: return "gif";
    case Picture::Format::Jpeg: return "jpeg";
    case Picture::Format::Png: return "png";
    case Picture::Format::Ico: return "ico";
    default: return nullptr;
    }
}

// The named format is tried first and the content decides if that fails, so a PNG passed as Bmp
// still loads. The second try has its own buffer, because the first reader may have moved through
// the other.
QImage Decode(const QByteArray& bytes, Picture::Format format)
{
    if (bytes.isEmpty())
        return QImage();
    if (const char* name = FormatName(format)) {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer, name);
        reader.setDecideFormatFromContent(false);
        QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

} // namespace

struct Picture::Data {
    QImage image;  // ARGB32, not premultiplied
    std::optional<COLORREF> key;

    // What drawing puts down: the key colour made fully transparent.
    QImage Drawable() const
    {
        // A deep copy, as the stored pixels must survive the clearing below.
        QImage shown = image.copy();
        if (key) {
            // The key is matched by colour alone, whatever the pixel's alpha. A COLORREF has red
            // in its low byte and the image has blue there: pure red is 0x0000FF in one and
            // 0xFF0000 in the other.
            const std::uint32_t rgb = ToPixel(*key) & 0x00FFFFFFu;
            for (int y = 0; y < shown.height(); ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(shown.scanLine(y));
                for (int x = 0; x < shown.width(); ++x)
                    if ((row[x] & 0x00FFFFFFu) == rgb)
                        row[x] = 0;
            }
        }
        // Converted only after the key was compared, since premultiplying changes the colour of
        // translucent pixels: 0x80FF0000 becomes 0x80800000.
        return shown.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
};

// m_data is never null, and the other methods use it without a test.
Picture::Picture() : m_data(std::make_unique<Data>()) {}
Picture::~Picture() = default;
Picture::Picture(const Picture& other) : m_data(std::make_unique<Data>(*other.m_data)) {}
Picture& Picture::operator=(const Picture& other)
{
    if (this != &other)
        *m_data = *other.m_data;
    return *this;
}
// Swapping with fresh data leaves the source an empty picture that can still be used, not one with
// a null pointer.
Picture::Picture(Picture&& other) noexcept : m_data(std::make_unique<Data>())
{
    std::swap(m_data, other.m_data);
}
// The source ends up with this picture's former content; it is not emptied.
Picture& Picture::operator=(Picture&& other) noexcept
{
    std::swap(m_data, other.m_data);
    return *this;
}

bool Picture::Load(const CString& path, Format format)
{
    Clear();
    QFile file(QString::fromStdString(platform::NativePath(path)));
    if (path.IsEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    return LoadFromMemory(bytes.constData(), static_cast<std::size_t>(bytes.size()), format);
}

bool Picture::LoadFromMemory(const void* data, std::size_t size, Format format)
{
    Clear();
    if (!data || size == 0)
        return false;
    // The bytes are copied, so the caller's memory is not needed after the call.
    const QImage image = Decode(QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size)), format);
    if (image.isNull())
        return false;
    m_data->image = image.convertToFormat(QImage::Format_ARGB32);
    return !m_data->image.isNull();
}

bool Picture::CreateFromBitmap(HBITMAP bitmap)
{
    Clear();
    const QImage image = BitmapImage(bitmap);
    if (image.isNull())
        return false;
    // The detour over RGB32 drops whatever alpha the bitmap had, so every pixel ends up opaque.
    m_data->image = image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
    return true;
}

// Drops the key colour together with the image.
void Picture::Clear() { *m_data = Data{}; }
bool Picture::IsValid() const { return !m_data->image.isNull(); }
int Picture::GetWidth() const { return m_data->image.width(); }
int Picture::GetHeight() const { return m_data->image.height(); }

// Looks at the pixels only; a key colour does not count. The gdi:: is needed because this method
// hides the function of the same name.
bool Picture::HasAlpha() const { return gdi::HasAlpha(m_data->image); }

COLORREF Picture::GetPixelColor(int x, int y) const
{
    // Also false for every point of an empty picture. Inside, the stored colour is returned even
    // where it equals the key.
    if (!m_data->image.valid(x, y))
        return CLR_INVALID;
    return ToColorRef(m_data->image.pixel(x, y));
}

void Picture::SetTransparentColor(COLORREF color) { m_data->key = color & 0x00FFFFFFu; }
void Picture::ClearTransparentColor() { m_data->key.reset(); }
bool Picture::HasTransparentColor() const { return m_data->key.has_value(); }

// Sets the alpha of every pixel instead of scaling it, so earlier differences are lost: with 0x80,
// 0xFF112233 becomes 0x80112233. The colours need no change because they are not premultiplied.
void Picture::SetAlpha(BYTE alpha)
{
    QImage& image = m_data->image;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = (row[x] & 0x00FFFFFFu) | (std::uint32_t(alpha) << 24);
    }
}

Picture Picture::Crop(const RECT& rect) const
{
    Picture part;
    // The part is cut to the picture: columns 80 to 120 of one 100 wide give 20 columns. A
    // rectangle wholly outside gives an empty picture without a key.
    const QRect area = ToQRect(rect) & m_data->image.rect();
    if (!area.isEmpty()) {
        part.m_data->image = m_data->image.copy(area);
        part.m_data->key = m_data->key;
    }
    return part;
}

bool Picture::Draw(HDC dc, int x, int y) const
{
    // The target has the picture's own size, so nothing is scaled or smoothed.
    return Draw(dc, RECT{x, y, x + GetWidth(), y + GetHeight()});
}

bool Picture::Draw(HDC handle, const RECT& dest) const
{
    const auto dc = DcOf(handle);
    if (!dc || !IsValid())
        return false;
    const QRect target = ToQRect(dest);
    if (target.isEmpty())
        return false;
    DcPainter painter(*dc, dc->ToDevice(target));
    if (!painter.IsActive())
        return true;
    painter->setRenderHint(QPainter::SmoothPixmapTransform, target.size() != m_data->image.size());
    // The drawable copy is made anew for each call, which costs a pass over the whole picture,
    // however small the target.
    painter->drawImage(target, m_data->Drawable());
    return true;
}

HBITMAP Picture::MakeBitmap(HDC) const
{
    if (!IsValid())
        return nullptr;
    // The key colour is not applied: its pixels keep their colour and alpha in the bitmap. The
    // caller owns the handle.
    return CreateBitmapFromImage(m_data->image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

bool Picture::Save(const CString& path, Format format, int quality) const
{
    // GIF and ICO can be loaded but not saved.
    const char* name = format == Format::Bmp || format == Format::Jpeg || format == Format::Png ? FormatName(format)
                                                                                              : nullptr;
    if (!IsValid() || path.IsEmpty() || !name)
        return false;
    QImage image = m_data->Drawable();
    // Only PNG keeps its transparency. The others are laid over white first, or pixels cleared by
    // the key, whose colour is zero, would turn black.
    if (format != Format::Png) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file as it was.
    QSaveFile file(QString::fromStdString(platform::NativePath(path)));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, name);
    // A negative quality keeps the writer's default, and values above 100 are cut to 100.
    if (format == Format::Jpeg && quality >= 0)
        writer.setQuality(std::min(quality, 100));
    if (!writer.write(image)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace platform::ui
