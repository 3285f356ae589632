#pragma once
// A stand-in installer signed as the maker signs one: the detached Ed25519
// signature "<installer>.sig" beside it, by a key of the test's own.
#include <cryptopp/osrng.h>
#include <cryptopp/xed25519.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace oxa::test {

inline std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Signs the file with a fresh key; the public key (hexadecimal) of that key, or
// of another one when the signature must not verify.
inline std::string SignInstaller(const std::filesystem::path& installer, bool goodKey)
{
    const std::string bytes = ReadAll(installer);
    CryptoPP::AutoSeededRandomPool rng;
    CryptoPP::ed25519Signer signer(rng);
    std::string signature(CryptoPP::ed25519Signer::SIGNATURE_LENGTH, '\0');
    signer.SignMessage(rng, reinterpret_cast<const CryptoPP::byte*>(bytes.data()), bytes.size(),
                       reinterpret_cast<CryptoPP::byte*>(signature.data()));
    std::ofstream(installer.string() + ".sig", std::ios::binary) << signature;
    CryptoPP::ed25519Signer other(rng);
    CryptoPP::ed25519Verifier verifier(goodKey ? signer : other);
    const auto& key = dynamic_cast<const CryptoPP::ed25519PublicKey&>(verifier.GetPublicKey());
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (size_t i = 0; i < CryptoPP::ed25519PublicKey::PUBLIC_KEYLENGTH; ++i) {
        hex += digits[key.GetPublicKeyBytePtr()[i] >> 4];
        hex += digits[key.GetPublicKeyBytePtr()[i] & 15];
    }
    return hex;
}

} // namespace oxa::test
