/*
 * Computes MD5 digests of a memory buffer or a file as lowercase hex text; both overloads feed one
 * hash object and share the final formatting, and an empty string means failure.
 */
#include <platform/kits/MD5Checksum.h>

#include <platform/Paths.h>

#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/md5.h>

#include <filesystem>
#include <fstream>

namespace {

using Md5 = CryptoPP::Weak::MD5;

CString HexDigest(Md5& md5)
{
    // Each byte gives two digits, high half first: 0xA7 becomes "a7".
    BYTE digest[Md5::DIGESTSIZE];
    md5.Final(digest);
    static const char16_t digits[] = u"0123456789abcdef";
    CString text;
    for (const BYTE value : digest) {
        text += digits[value >> 4];
        text += digits[value & 0x0F];
    }
    return text;
}

} // namespace

CString CMD5Checksum::GetMD5(const BYTE* buffer, UINT length)
{
    if (!buffer && length > 0)
        return CString();
    Md5 md5;
    // Zero length is valid, even with a null buffer, and gives the digest of empty input.
    if (length > 0)
        md5.Update(buffer, length);
    return HexDigest(md5);
}

CString CMD5Checksum::GetMD5(const CString& filePath)
{
    if (filePath.IsEmpty())
        return CString();
    const std::string native = platform::NativePath(filePath);
    std::error_code error;
    if (!std::filesystem::is_regular_file(native, error))
        return CString();
    std::ifstream file(native, std::ios::binary);
    if (!file)
        return CString();
    Md5 md5;
    char chunk[64 * 1024];
    // A short last read fails but still has bytes to hash: 100,000 bytes arrive as 65,536 and then
    // 34,464.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        md5.Update(reinterpret_cast<const BYTE*>(chunk), static_cast<std::size_t>(file.gcount()));
        if (!file)
            break;
    }
    if (file.bad())
        return CString();
    return HexDigest(md5);
}
