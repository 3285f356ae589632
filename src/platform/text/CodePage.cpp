// Code page conversions. Placeholder: UTF-8 only until the iconv-backed form lands.
#include <platform/CodePage.h>

#include <QString>

namespace platform {

std::u16string ToWide(std::string_view bytes, UINT)
{
    const QString s = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size()));
}

std::string ToBytes(std::u16string_view text, UINT)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

} // namespace platform
