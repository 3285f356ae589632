/*
 * Decides whether an installer on disk carries a valid signature for a given key.
 * VerifyInstallerSignature gathers its inputs in order of cost, the key, the signature file, then
 * the whole installer in memory, and the first that cannot be had ends it with FALSE. ReadBytes
 * and FromHex report failure as an empty optional, so no partial data reaches the verifier.
 */
#include "shell/InstallerSignature.h"

#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <cryptopp/xed25519.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace shell {
namespace {

constexpr size_t kMaxInstallerBytes = size_t(1) << 30;

std::optional<std::string> ReadBytes(const CString& path, size_t limit)
{
    std::ifstream in(platform::NativePath(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes;
    char chunk[65536];
    // The last read of a file comes up short and sets the fail state, yet gcount still tells what
    // arrived: 70000 bytes come as 65536 and then 4464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, static_cast<size_t>(in.gcount()));
        if (bytes.size() > limit)
            return std::nullopt;
    }
    return bytes;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Exactly `size` bytes written as hexadecimal digits (blanks around ignored).
std::optional<std::string> FromHex(std::string text, size_t size)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    // Blank input has become empty by now and fails here on its length.
    if (text.size() != size * 2)
        return std::nullopt;
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // The digits a3 give 10 * 16 + 3 = 163.
        bytes[i] = static_cast<char>(high * 16 + low);
    }
    return bytes;
}

} // namespace

BOOL VerifyInstallerSignature(const CString& strFile, const CString& strPublicKeyHex)
{
    const auto key = FromHex(platform::WideToUtf8(strPublicKeyHex.str()), CryptoPP::ed25519PublicKey::PUBLIC_KEYLENGTH);
    if (!key)
        return FALSE;
    const auto sigFile = ReadBytes(strFile + u".sig", 512);
    if (!sigFile)
        return FALSE;
    std::optional<std::string> signature = *sigFile;
    // A file of exactly 64 bytes is taken as the raw signature; any other length must be 128
    // digits, and the 512-byte limit above leaves room for blanks around them.
    if (signature->size() != CryptoPP::ed25519Verifier::SIGNATURE_LENGTH)
        signature = FromHex(*sigFile, CryptoPP::ed25519Verifier::SIGNATURE_LENGTH);
    if (!signature)
        return FALSE;
    const auto content = ReadBytes(strFile, kMaxInstallerBytes);
    if (!content)
        return FALSE;
    try {
        CryptoPP::ed25519Verifier verifier(reinterpret_cast<const CryptoPP::byte*>(key->data()));
        return verifier.VerifyMessage(reinterpret_cast<const CryptoPP::byte*>(content->data()), content->size(),
                                      reinterpret_cast<const CryptoPP::byte*>(signature->data()), signature->size())
                   ? TRUE
                   : FALSE;
    } catch (...) {
        // An exception from the library counts as a failed check instead of leaving the function.
        return FALSE;
    }
}

} // namespace shell
