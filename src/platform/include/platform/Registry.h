// A small registry for the values the system keeps there (REG_SZ and REG_DWORD),
// stored per user in the INI file "registry.ini" of the configuration folder
// ($OXA_CONFIG_DIR, else $XDG_CONFIG_HOME/OxaMain, else ~/.config/OxaMain).
// Every root, HKEY_LOCAL_MACHINE too, lives in that one per-user file.
// Key and value names match without regard to letter case; access rights are
// not enforced. Results are Windows' error codes.
#pragma once

#include <platform/LastError.h>
#include <platform/Types.h>

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LPDWORD = DWORD*;
using LPBYTE = BYTE*;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u)))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000003u)))

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_DWORD = 4;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
inline constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
inline constexpr REGSAM KEY_WOW64_32KEY = 0x0200;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opening a key that does not exist gives ERROR_FILE_NOT_FOUND; creating one
// also creates the keys above it.
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
inline LONG RegOpenKeyEx(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result)
{
    return RegOpenKeyExW(key, subKey, options, access, result);
}
inline LONG RegOpenKey(HKEY key, LPCWSTR subKey, PHKEY result) { return RegOpenKeyExW(key, subKey, 0, KEY_ALL_ACCESS, result); }

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM access,
                     const void* security, PHKEY result, LPDWORD disposition);
inline LONG RegCreateKeyEx(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM access,
                           const void* security, PHKEY result, LPDWORD disposition)
{
    return RegCreateKeyExW(key, subKey, reserved, keyClass, options, access, security, result, disposition);
}
inline LONG RegCreateKey(HKEY key, LPCWSTR subKey, PHKEY result)
{
    return RegCreateKeyExW(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, result, nullptr);
}

// REG_SZ data is UTF-16 with its zero; the size asked or answered is in bytes.
// data null with a size pointer asks for the size; a short buffer gives
// ERROR_MORE_DATA and the size needed. A REG_SZ text holding a line break
// cannot be stored (ERROR_INVALID_PARAMETER), nor can types other than the two.
LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
inline LONG RegQueryValueEx(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size)
{
    return RegQueryValueExW(key, valueName, reserved, type, data, size);
}
LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
inline LONG RegSetValueEx(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size)
{
    return RegSetValueExW(key, valueName, reserved, type, data, size);
}
LONG RegDeleteValueW(HKEY key, LPCWSTR valueName);
inline LONG RegDeleteValue(HKEY key, LPCWSTR valueName) { return RegDeleteValueW(key, valueName); }
LONG RegCloseKey(HKEY key);
