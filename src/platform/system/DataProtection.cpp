// Per-user data protection: AES-256-GCM under a key file of the user's own.
#include <platform/DataProtection.h>

#include <platform/LastError.h>

#include "ConfigFolder.h"
#include "FileIo.h"

#include <cryptopp/aes.h>
#include <cryptopp/gcm.h>
#include <cryptopp/osrng.h>
#include <cryptopp/secblock.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// First byte of a blob. It is also part of the authenticated header, so a changed version byte
// fails the tag.
constexpr unsigned char blobVersion = 1;
constexpr std::size_t keySize = 32;
constexpr std::size_t nonceSize = 12;
// A blob is version, nonce, ciphertext and tag in this order, so 5 bytes of plain text give 1 + 12
// + 5 + 16 = 34 bytes.
constexpr std::size_t tagSize = 16;

std::string KeyFile(const std::string& folder) { return folder + "/userdata.key"; }

// Publishes a complete key file in one step (link fails when one is there), so a
// racing process never reads a half-written key and never replaces one in use.
bool CreateKey(const std::string& path)
{
    CryptoPP::SecByteBlock key(keySize);
    CryptoPP::AutoSeededRandomPool random;
    random.GenerateBlock(key, key.size());
    std::string temp;
    const int fd = platform::detail::CreateUniqueFile(path, 0600, temp);
    if (fd < 0)
        return false;
    // The data is synced before the link gives it its final name, so that name does not lead to a
    // key still missing from the disk.
    bool ok = platform::detail::WriteAll(fd, reinterpret_cast<const char*>(key.data()), key.size()) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    // EEXIST means another process was faster. That is a success, but the key made here is then
    // discarded, so the caller must read the file for the key in force.
    ok = ok && (::link(temp.c_str(), path.c_str()) == 0 || errno == EEXIST);
    ::unlink(temp.c_str());
    return ok;
}

// The key only when its file is a plain file of this user that nobody else
// may read or write, and of the right size; anything else is not trusted.
bool ReadKey(const std::string& path, CryptoPP::SecByteBlock& key)
{
    // O_NOFOLLOW refuses a symbolic link. The checks below use the open descriptor, so they
    // concern the very file that is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // The mask covers the group's and others' bits: 0600 passes, while 0640 leaves 040 and fails.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0
              && st.st_size == static_cast<off_t>(keySize);
    if (ok) {
        key.resize(keySize);
        ok = ::read(fd, key.data(), keySize) == static_cast<ssize_t>(keySize);
    }
    ::close(fd);
    return ok;
}

// Reads the key, and makes one only if create is set and nothing exists at the path.
bool LoadKey(bool create, CryptoPP::SecByteBlock& key)
{
    const std::string folder = platform::detail::ConfigFolder();
    if (folder.empty())
        return false;
    const std::string path = KeyFile(folder);
    if (ReadKey(path, key))
        return true;
    struct stat st {};
    // A key file that exists but was refused is left alone, since a new key would make every
    // earlier blob unreadable. The second ReadKey picks up the key that won if two processes
    // created one at once.
    return create && ::lstat(path.c_str(), &st) != 0 && errno == ENOENT && CreateKey(path) && ReadKey(path, key);
}

bool Seal(const std::string& plain, const std::string& entropy, std::string& blob)
{
    try {
        CryptoPP::SecByteBlock key;
        if (!LoadKey(true, key))
            return false;
        // The header is authenticated but not encrypted. Of it only the version goes into the
        // blob; the entropy is not stored, so Open must be given the same bytes or the tag fails.
        std::string header(1, static_cast<char>(blobVersion));
        header += entropy;
        unsigned char nonce[nonceSize];
        CryptoPP::AutoSeededRandomPool random;
        // GCM breaks down if a nonce repeats under one key, so each call draws a new one.
        random.GenerateBlock(nonce, nonceSize);
        // GCM keeps the length of the text, and the tag goes right behind it.
        std::string sealed(plain.size() + tagSize, '\0');
        auto* out = reinterpret_cast<unsigned char*>(sealed.data());
        CryptoPP::GCM<CryptoPP::AES>::Encryption cipher;
        cipher.SetKeyWithIV(key, key.size(), nonce, nonceSize);
        cipher.EncryptAndAuthenticate(out, out + plain.size(), tagSize, nonce, nonceSize,
                                      reinterpret_cast<const unsigned char*>(header.data()), header.size(),
                                      reinterpret_cast<const unsigned char*>(plain.data()), plain.size());
        blob = header.substr(0, 1) + std::string(reinterpret_cast<const char*>(nonce), nonceSize) + sealed;
        return true;
    } catch (...) {
        return false;
    }
}

bool Open(const std::string& blob, const std::string& entropy, std::string& plain)
{
    // The smallest blob has 29 bytes and holds an empty text. The test also keeps the length below
    // from wrapping around.
    if (blob.size() < 1 + nonceSize + tagSize || static_cast<unsigned char>(blob[0]) != blobVersion)
        return false;
    try {
        CryptoPP::SecByteBlock key;
        // No key is created here, as a new one could not open an existing blob.
        if (!LoadKey(false, key))
            return false;
        std::string header(1, blob[0]);
        header += entropy;
        const auto* nonce = reinterpret_cast<const unsigned char*>(blob.data() + 1);
        const auto* sealed = nonce + nonceSize;
        const std::size_t length = blob.size() - 1 - nonceSize - tagSize;
        std::string result(length, '\0');
        CryptoPP::GCM<CryptoPP::AES>::Decryption cipher;
        cipher.SetKeyWithIV(key, key.size(), nonce, nonceSize);
        if (!cipher.DecryptAndVerify(reinterpret_cast<unsigned char*>(result.data()), sealed + length, tagSize, nonce,
                                     nonceSize, reinterpret_cast<const unsigned char*>(header.data()), header.size(),
                                     sealed, length))
            return false;
        // The caller's string changes only after the tag has been verified; on failure it keeps
        // its old content.
        plain.swap(result);
        return true;
    } catch (...) {
        return false;
    }
}

// A null blob and an empty one give the same bytes, so leaving out the entropy equals passing an
// empty one.
std::string BlobBytes(const DATA_BLOB* blob)
{
    return blob && blob->pbData ? std::string(reinterpret_cast<const char*>(blob->pbData), blob->cbData) : std::string();
}

BOOL HandOut(const std::string& bytes, DATA_BLOB* out)
{
    // malloc(0) may return null, which would look like a lack of memory, so an empty result still
    // gets one byte. The caller owns the buffer and releases it with LocalFree.
    out->pbData = static_cast<BYTE*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
    if (!out->pbData) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    std::copy(bytes.begin(), bytes.end(), out->pbData);
    out->cbData = static_cast<DWORD>(bytes.size());
    return TRUE;
}

} // namespace

namespace platform {

// Uses no entropy, so CryptUnprotectData opens such a blob when it is given none either.
bool ProtectUserData(const std::string& plain, std::string& blob) { return Seal(plain, {}, blob); }

bool UnprotectUserData(const std::string& blob, std::string& plain) { return Open(blob, {}, plain); }

} // namespace platform

BOOL CryptProtectData(DATA_BLOB* in, LPCWSTR, DATA_BLOB* entropy, void*, void*, DWORD, DATA_BLOB* out)
{
    std::string blob;
    // Null data with a length of 0 is accepted and sealed as an empty text.
    if (!in || !out || (!in->pbData && in->cbData > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!Seal(BlobBytes(in), BlobBytes(entropy), blob)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return HandOut(blob, out);
}

BOOL CryptUnprotectData(DATA_BLOB* in, LPWSTR* description, DATA_BLOB* entropy, void*, void*, DWORD, DATA_BLOB* out)
{
    std::string plain;
    if (description)
        *description = nullptr;
    if (!in || !out) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!Open(BlobBytes(in), BlobBytes(entropy), plain)) {
        SetLastError(ERROR_INVALID_PARAMETER);  // Windows' answer for data that does not open
        return FALSE;
    }
    const BOOL ok = HandOut(plain, out);
    std::fill(plain.begin(), plain.end(), '\0');
    return ok;
}

HLOCAL LocalFree(HLOCAL memory)
{
    // Must match the malloc in HandOut. Null is returned for success, as on Windows.
    std::free(memory);
    return nullptr;
}
