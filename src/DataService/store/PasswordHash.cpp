/*
 * Turns operator passwords into salted PBKDF2 strings and checks a typed password against the
 * stored value. HashPassword draws a random salt and Derive stretches the password with it. The
 * iteration count and salt travel inside the string, so VerifyPassword can repeat the same
 * derivation and compare the results. A stored value without the prefix is compared as plain text.
 */
#include "store/PasswordHash.h"

#include <cryptopp/hex.h>
#include <cryptopp/misc.h>
#include <cryptopp/osrng.h>
#include <cryptopp/pwdbased.h>
#include <cryptopp/sha.h>

#include <cstdlib>
#include <vector>

namespace msbd {

namespace {

constexpr char kPrefix[] = "pbkdf2$";
constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;

std::string ToHex(const CryptoPP::byte* data, size_t size)
{
    std::string out;
    // The encoder owns and deletes the sink, which writes through a reference to out; MessageEnd
    // flushes it before out is returned.
    CryptoPP::HexEncoder encoder(new CryptoPP::StringSink(out), false);
    encoder.Put(data, size);
    encoder.MessageEnd();
    return out;
}

std::vector<CryptoPP::byte> FromHex(std::string_view hex)
{
    std::string out;
    CryptoPP::HexDecoder decoder(new CryptoPP::StringSink(out));
    decoder.Put(reinterpret_cast<const CryptoPP::byte*>(hex.data()), hex.size());
    decoder.MessageEnd();
    return {out.begin(), out.end()};
}

std::vector<CryptoPP::byte> Derive(std::string_view clear, const std::vector<CryptoPP::byte>& salt,
                                   unsigned iterations)
{
    std::vector<CryptoPP::byte> hash(kHashBytes);
    CryptoPP::PKCS5_PBKDF2_HMAC<CryptoPP::SHA256> kdf;
    kdf.DeriveKey(hash.data(), hash.size(), 0, reinterpret_cast<const CryptoPP::byte*>(clear.data()),
                  clear.size(), salt.data(), salt.size(), iterations);
    return hash;
}

}  // namespace

std::string HashPassword(std::string_view clear, int iterations)
{
    if (clear.empty())
        return {};
    if (iterations < 1000)
        iterations = 1000;
    std::vector<CryptoPP::byte> salt(kSaltBytes);
    CryptoPP::AutoSeededRandomPool rng;
    rng.GenerateBlock(salt.data(), salt.size());
    auto hash = Derive(clear, salt, static_cast<unsigned>(iterations));
    return std::string(kPrefix) + std::to_string(iterations) + "$" + ToHex(salt.data(), salt.size()) + "$" +
           ToHex(hash.data(), hash.size());
}

bool IsHashedPassword(std::string_view stored)
{
    // sizeof counts the terminating zero, so 8 - 1 = 7 characters are compared; substr clips a
    // shorter value instead of throwing.
    return stored.substr(0, sizeof kPrefix - 1) == kPrefix;
}

bool VerifyPassword(std::string_view clear, std::string_view stored)
{
    if (stored.empty())
        return clear.empty();
    if (!IsHashedPassword(stored)) {
        if (stored.size() != clear.size())
            return false;
        return CryptoPP::VerifyBufsEqual(reinterpret_cast<const CryptoPP::byte*>(stored.data()),
                                         reinterpret_cast<const CryptoPP::byte*>(clear.data()), clear.size());
    }
    std::string_view rest = stored.substr(sizeof kPrefix - 1);
    // With "1000$", 32 salt digits, "$" and 64 hash digits, a is 4 and b is 37: the salt is 32
    // characters from 5, the hash starts at 38.
    size_t a = rest.find('$');
    size_t b = a == std::string_view::npos ? a : rest.find('$', a + 1);
    if (b == std::string_view::npos)
        return false;
    // The copy gives strtol a terminated string; text without leading digits yields 0 and is
    // refused below.
    long iterations = std::strtol(std::string(rest.substr(0, a)).c_str(), nullptr, 10);
    if (iterations < 1 || iterations > 10'000'000)
        return false;
    auto salt = FromHex(rest.substr(a + 1, b - a - 1));
    auto expected = FromHex(rest.substr(b + 1));
    // The comparison reads kHashBytes from both buffers, so a hash of another length has to be
    // turned away first.
    if (salt.empty() || expected.size() != kHashBytes)
        return false;
    auto hash = Derive(clear, salt, static_cast<unsigned>(iterations));
    return CryptoPP::VerifyBufsEqual(hash.data(), expected.data(), kHashBytes);
}

}  // namespace msbd
