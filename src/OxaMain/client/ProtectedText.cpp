/*
 * Seals a text as UTF-8 bytes through the platform's per-user protection and stores the blob as
 * Base64 behind the marker; opening runs the same steps backwards and gives an empty text when one
 * of them fails.
 */
#include "client/ProtectedText.h"

#include <Widgetry/Base64.h>
#include <platform/CodePage.h>
#include <platform/DataProtection.h>

#include <string>

namespace protected_text {

bool IsProtected(const CString& entry)
{
    return entry.Find(kMarker) == 0;
}

CString Protect(const CString& plain)
{
    std::string blob;
    if (!platform::ProtectUserData(platform::WideToUtf8(plain.str()), blob))
        return CString();
    CBase64 codec;
    codec.Encode(reinterpret_cast<const BYTE*>(blob.data()), static_cast<UINT>(blob.size()));
    return kMarker + CString(reinterpret_cast<const char*>(codec.EncodedMessage()));
}

CString Unprotect(const CString& entry)
{
    if (!IsProtected(entry))
        return CString();
    const std::string text = platform::WideToUtf8(entry.Mid(CString(kMarker).GetLength()).str());
    CBase64 codec;
    // A 4-byte blob is written as 8 Base64 characters ending in "==": the codec counts 6 bytes,
    // and the loop below takes off one for each "=", leaving 4.
    int length = codec.Decode(text.c_str(), static_cast<UINT>(text.size()));
    // The codec counts the filler bytes of a closing "=" group.
    for (auto end = text.rbegin(); end != text.rend() && *end == '=' && length > 0; ++end)
        --length;
    if (length <= 0)
        return CString();
    // The length is passed because a sealed blob may hold zero bytes.
    const std::string blob(reinterpret_cast<const char*>(codec.DecodedMessage()), static_cast<std::size_t>(length));
    std::string plain;
    if (!platform::UnprotectUserData(blob, plain))
        return CString();
    return CString(platform::Utf8ToWide(plain).c_str());
}

} // namespace protected_text
