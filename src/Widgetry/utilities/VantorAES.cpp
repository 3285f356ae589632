// CVantorAES: Crypto++ does the block chaining; the padding is added and read here.
#include <Widgetry/VantorAES.h>

#include <cryptopp/aes.h>
#include <cryptopp/modes.h>

#include <algorithm>
#include <cstring>

namespace {
// Encrypts and decrypts byte buffers with AES in CBC mode, adding the padding on the way in and
// taking it off on the way out. A successful init must come first, since encrypt and decrypt
// return 0 until the key is set. Callers size the output with getCipherLen or getPlainLen, then
// use the returned count as the real length. Each call starts the chain again from the stored
// m_iv, so messages do not depend on one another.
constexpr int kBlock = 16;
}

struct CVantorAES::Modes {
    CryptoPP::CBC_Mode<CryptoPP::Rijndael>::Encryption encryptor;
    CryptoPP::CBC_Mode<CryptoPP::Rijndael>::Decryption decryptor;
    bool keyed = false;
};

CVantorAES::CVantorAES() : m_modes(std::make_unique<Modes>()) {}

CVantorAES::~CVantorAES() = default;

void CVantorAES::init(const BYTE* key, int keyLength, const BYTE* iv)
{
    // Cleared before the checks, so a rejected key leaves the object refusing work instead of
    // running on with an earlier key.
    m_modes->keyed = false;
    if (!key || !iv || (keyLength != 16 && keyLength != 24 && keyLength != 32))
        return;
    std::memcpy(m_iv, iv, kBlock);
    try {
        const auto length = static_cast<std::size_t>(keyLength);
        m_modes->encryptor.SetKeyWithIV(key, length, m_iv, kBlock);
        m_modes->decryptor.SetKeyWithIV(key, length, m_iv, kBlock);
        m_modes->keyed = true;
    } catch (const CryptoPP::Exception&) {
    }
}

int CVantorAES::getCipherLen(int plainLength)
{
    plainLength = std::max(plainLength, 0);
    // There is room for at least one padding byte, so a full block grows too: 0 gives 16, 15 gives
    // 16, 16 gives 32.
    return plainLength - plainLength % kBlock + kBlock;
}

int CVantorAES::encrypt(const BYTE* plain, int plainLength, BYTE* out)
{
    if (!m_modes->keyed || !out || (!plain && plainLength > 0))
        return 0;
    plainLength = std::max(plainLength, 0);
    const int whole = plainLength - plainLength % kBlock;
    const int rest = plainLength - whole;
    BYTE last[kBlock];
    // Every padding byte holds the padding's length. For 20 bytes, whole is 16 and rest is 4: the
    // block is filled with 12s, its first 4 bytes are then overwritten, and 32 is returned.
    std::memset(last, kBlock - rest, sizeof last);
    if (rest > 0)
        std::memcpy(last, plain + whole, static_cast<std::size_t>(rest));
    try {
        m_modes->encryptor.Resynchronize(m_iv, kBlock);
        if (whole > 0)
            m_modes->encryptor.ProcessData(out, plain, static_cast<std::size_t>(whole));
        m_modes->encryptor.ProcessData(out + whole, last, kBlock);
    } catch (const CryptoPP::Exception&) {
        return 0;
    }
    return whole + kBlock;
}

int CVantorAES::getPlainLen(int cipherLength)
{
    // An upper bound only; the true length is known once decrypt has read the padding.
    return cipherLength;
}

int CVantorAES::decrypt(const BYTE* cipher, int cipherLength, BYTE* out)
{
    if (!m_modes->keyed || !cipher || !out)
        return 0;
    // A trailing partial block is ignored: 35 bytes are treated as 32.
    const int rounded = cipherLength - cipherLength % kBlock;
    if (rounded < kBlock)
        return 0;
    const int before = rounded - kBlock;
    // The final block is decrypted aside, so its padding never reaches out. With a count of 12, 4
    // bytes are copied and 32 - 12 = 20 is returned.
    BYTE last[kBlock];
    try {
        m_modes->decryptor.Resynchronize(m_iv, kBlock);
        if (before > 0)
            m_modes->decryptor.ProcessData(out, cipher, static_cast<std::size_t>(before));
        m_modes->decryptor.ProcessData(last, cipher + before, kBlock);
    } catch (const CryptoPP::Exception&) {
        return 0;
    }
    // The padding bytes themselves are not compared, only the count is read.
    const int count = std::min<int>(last[kBlock - 1], kBlock);
    if (count < kBlock)
        std::memcpy(out + before, last, static_cast<std::size_t>(kBlock - count));
    return rounded - count;
}
