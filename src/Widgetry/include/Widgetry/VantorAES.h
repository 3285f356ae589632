// AES in CBC mode over the crypto library, with PKCS#7 padding of our own.
#pragma once

#include <platform/Types.h>

#include <memory>

class CVantorAES {
public:
    CVantorAES();
    ~CVantorAES();
    CVantorAES(const CVantorAES&) = delete;
    CVantorAES& operator=(const CVantorAES&) = delete;

    // keyLength 16, 24 or 32 selects AES-128, -192 or -256; iv is 16 bytes.
    // Any other key length leaves the object unkeyed: encrypt and decrypt then give 0.
    void init(const BYTE* key, int keyLength, const BYTE* iv);

    // Size of the buffer encrypt fills: the plain length rounded up past the next block.
    int getCipherLen(int plainLength);
    // Returns the cipher length; every call starts the chain afresh at the vector.
    int encrypt(const BYTE* plain, int plainLength, BYTE* out);

    int getPlainLen(int cipherLength);
    // Returns the plain length after the padding count of the last block is
    // dropped; never negative (a count above 16 drops the whole last block).
    int decrypt(const BYTE* cipher, int cipherLength, BYTE* out);

private:
    struct Modes;
    std::unique_ptr<Modes> m_modes;  // the encryptor and the decryptor
    BYTE m_iv[16] = {};
};
