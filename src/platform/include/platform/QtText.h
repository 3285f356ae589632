// CString <-> QString for the user-interface layer; both are UTF-16, so this is a copy.
// Include only where Qt is linked anyway.
#pragma once

#include <platform/CString.h>

#include <QString>

inline QString ToQString(const CString& text)
{
    return QString::fromUtf16(text.GetString(), static_cast<qsizetype>(text.GetLength()));
}

inline CString FromQString(const QString& text)
{
    return CString(std::u16string(reinterpret_cast<const char16_t*>(text.constData()), static_cast<std::size_t>(text.size())));
}
