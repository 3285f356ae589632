// Per-user data protection: data sealed so that only the same user can open it.
// AES-256-GCM under a random key of the user's, kept in the configuration
// folder (see Registry.h) in a file only that user may read. A blob is a version
// byte, a random 12-byte nonce, the cipher text and a 16-byte tag; a changed
// blob, another user's blob or a missing or unsafe key file fails cleanly.
#pragma once

#include <platform/Types.h>

#include <string>

namespace platform {

// The first call creates the key when there is none.
bool ProtectUserData(const std::string& plain, std::string& blob);
bool UnprotectUserData(const std::string& blob, std::string& plain);

} // namespace platform

struct DATA_BLOB {
    DWORD cbData = 0;
    BYTE* pbData = nullptr;
};
using CRYPT_INTEGER_BLOB = DATA_BLOB;
using PDATA_BLOB = DATA_BLOB*;
using HLOCAL = void*;

inline constexpr DWORD CRYPTPROTECT_UI_FORBIDDEN = 0x1;
inline constexpr DWORD CRYPTPROTECT_LOCAL_MACHINE = 0x4;  // ignored: data is always the user's

// The Windows shapes. entropy, when given, must be given again to unprotect;
// the description is not kept (*description comes back null). The output's
// pbData is freed with LocalFree.
BOOL CryptProtectData(DATA_BLOB* in, LPCWSTR description, DATA_BLOB* entropy, void* reserved, void* prompt,
                      DWORD flags, DATA_BLOB* out);
BOOL CryptUnprotectData(DATA_BLOB* in, LPWSTR* description, DATA_BLOB* entropy, void* reserved, void* prompt,
                        DWORD flags, DATA_BLOB* out);
HLOCAL LocalFree(HLOCAL memory);
