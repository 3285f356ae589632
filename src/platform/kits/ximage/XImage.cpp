/*
 * Loads, converts, saves and draws one picture by wrapping the Picture in m_picture and
 * remembering its format code in m_type. Loading is strict: the bytes must decode as the very
 * format the caller names before they reach the Picture. Load and CreateFromHBITMAP empty the
 * object first and set the type last, so after a failure the type is unknown and the former
 * picture is gone.
 */
#include <platform/kits/XImage.h>

#include <platform/Paths.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

namespace {

using platform::ui::Picture;

Picture::Format PictureFormat(DWORD type)
{
    switch (type) {
    case CXIMAGE_FORMAT_BMP: return Picture::Format::Bmp;
    case CXIMAGE_FORMAT_GIF: return Picture::Format::Gif;
    case CXIMAGE_FORMAT_JPG: return Picture::Format::Jpeg;
    case CXIMAGE_FORMAT_PNG: return Picture::Format::Png;
    default: return Picture::Format::Unknown;
    }
}

// Load also uses the null result to refuse a type before it touches the file.
const char* DecoderName(DWORD type)
{
    switch (type) {
    case CXIMAGE_FORMAT_BMP: return "bmp";
    case CXIMAGE_FORMAT_GIF: return "gif";
    case CXIMAGE_FORMAT_JPG: return "jpeg";
    case CXIMAGE_FORMAT_PNG: return "png";
    default: return nullptr;
    }
}

// Picture falls back to the content's own format when the given one fails, so
// the strict decode is checked here first.
bool DecodesAs(const QByteArray& bytes, DWORD type)
{
    const char* name = DecoderName(type);
    if (!name || bytes.isEmpty())
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, name);
    // With both kinds of detection off, Qt uses only the named decoder, so PNG data loaded as JPEG
    // fails even though Qt could read it.
    reader.setDecideFormatFromContent(false);
    reader.setAutoDetectImageFormat(false);
    // Decodes the whole image and not just its header, then drops it; the Picture decodes the same
    // bytes again.
    return !reader.read().isNull();
}

} // namespace

bool CxImage::Load(const CString& path, DWORD type)
{
    Destroy();
    if (path.IsEmpty() || !DecoderName(type))
        return false;
    QFile file(QString::fromStdString(platform::NativePath(path)));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (!DecodesAs(bytes, type)
        || !m_picture.LoadFromMemory(bytes.constData(), static_cast<std::size_t>(bytes.size()), PictureFormat(type)))
        return false;
    m_type = type;
    return true;
}

bool CxImage::CreateFromHBITMAP(HBITMAP bitmap)
{
    Destroy();
    if (!m_picture.CreateFromBitmap(bitmap))
        return false;
    m_type = CXIMAGE_FORMAT_BMP;
    return true;
}

bool CxImage::Save(const CString& path, DWORD type) const
{
    // Fewer formats than Load accepts: a GIF can be read but has to be saved as one of these
    // three.
    if (type != CXIMAGE_FORMAT_BMP && type != CXIMAGE_FORMAT_JPG && type != CXIMAGE_FORMAT_PNG)
        return false;
    // The quality setting goes along for JPEG only; the other formats get -1.
    return m_picture.Save(path, PictureFormat(type), type == CXIMAGE_FORMAT_JPG ? m_jpegQuality : -1);
}

void CxImage::Destroy()
{
    m_picture.Clear();
    m_type = CXIMAGE_FORMAT_UNKNOWN;
}

DWORD CxImage::GetWidth() const { return static_cast<DWORD>(m_picture.GetWidth()); }
DWORD CxImage::GetHeight() const { return static_cast<DWORD>(m_picture.GetHeight()); }

bool CxImage::Draw(HDC dc, int x, int y) const { return m_picture.Draw(dc, x, y); }
bool CxImage::Draw(HDC dc, const RECT& dest) const { return m_picture.Draw(dc, dest); }
HBITMAP CxImage::MakeBitmap(HDC compatible) const { return m_picture.MakeBitmap(compatible); }
