// CVantorWTS: AES-128-CBC of texts, sent as Base64 (optionally percent-encoded).
#include <Widgetry/VantorWTS.h>

#include <Widgetry/Base64.h>
#include <Widgetry/VantorAES.h>

#include <platform/CodePage.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Turns a text into AES-128-CBC ciphertext written as Base64, and back again. Key and IV arrive as
// short texts that KeyBytes makes into exactly 16 bytes, which is what selects the 128-bit key in
// CVantorAES::init. Encryption goes from text to bytes, cipher and Base64, with percent-encoding
// last if asked for; decryption expects plain Base64 and does not undo percent-encoding. A key or
// IV of more than 16 characters gives an empty result in both directions.
constexpr int kKeyChars = 16;
using Block = std::array<BYTE, 16>;

// At most 16 characters, their OEM bytes filled up with zeros (or cut) to 16.
Block KeyBytes(const CString& text)
{
    Block block{};
    const std::string bytes = platform::ToBytes(text.str(), CP_OEMCP);
    std::memcpy(block.data(), bytes.data(), std::min(bytes.size(), block.size()));
    return block;
}

// The text ends at its first zero byte; whatever follows it is not encrypted.
std::string UpToZero(std::string bytes)
{
    bytes.resize(std::strlen(bytes.c_str()));
    return bytes;
}

} // namespace

CString CVantorWTS::AESEncryption(CString plain, CString key, CString iv, int urlEncode)
{
    if (key.GetLength() > kKeyChars || iv.GetLength() > kKeyChars)
        return CString();
    const std::string bytes = UpToZero(platform::ToBytes(plain.str(), CP_OEMCP));
    const Block keyBytes = KeyBytes(key);
    const Block ivBytes = KeyBytes(iv);

    CVantorAES aes;
    aes.init(keyBytes.data(), static_cast<int>(keyBytes.size()), ivBytes.data());
    const int plainLength = static_cast<int>(bytes.size());
    // Never empty: even an empty text is encrypted to one 16-byte block of padding.
    std::vector<BYTE> cipher(static_cast<std::size_t>(aes.getCipherLen(plainLength)));
    const int cipherLength = aes.encrypt(reinterpret_cast<const BYTE*>(bytes.data()), plainLength, cipher.data());

    CBase64 codec;
    codec.Encode(cipher.data(), static_cast<UINT>(cipherLength));
    const char* text = reinterpret_cast<const char*>(codec.EncodedMessage());
    if (urlEncode)
        return CString(UrlEncode(text));
    return CString(text);
}

CString CVantorWTS::AESDecryption(CString cipher, CString key, CString iv)
{
    if (key.GetLength() > kKeyChars || iv.GetLength() > kKeyChars)
        return CString();
    const std::string bytes = platform::ToBytes(cipher.str(), CP_OEMCP);
    const Block keyBytes = KeyBytes(key);
    const Block ivBytes = KeyBytes(iv);

    CVantorAES aes;
    aes.init(keyBytes.data(), static_cast<int>(keyBytes.size()), ivBytes.data());

    CBase64 codec;
    // A character may become several bytes, so the count is held to the smaller of byte and
    // character counts and stays within the buffer.
    const UINT count = static_cast<UINT>(std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(cipher.GetLength())));
    const int decodedLength = codec.Decode(reinterpret_cast<const BYTE*>(bytes.data()), count);

    // getPlainLen is the upper bound decrypt may fill; the extra byte keeps the buffer non-empty
    // when nothing was decoded.
    std::vector<BYTE> plain(static_cast<std::size_t>(aes.getPlainLen(decodedLength)) + 1, 0);
    const int plainLength = aes.decrypt(codec.DecodedMessage(), decodedLength, plain.data());
    // The result stops at the first zero byte among the decrypted ones, matching the cut made
    // before encryption.
    const auto end = std::find(plain.begin(), plain.begin() + plainLength, BYTE{0});
    return CString(platform::ToWide(std::string(plain.begin(), end), CP_ACP));
}
