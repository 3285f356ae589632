// The INI profile functions, with Windows' rules: section and key names match
// without regard to letter case; names and values are trimmed; a value in
// matching quotes loses them; ";" starts a comment line; lines without "="
// are ignored. Files are read as UTF-8 (with or without BOM), UTF-16LE with
// BOM, or else code page 936; they are written as UTF-8 without BOM.
// A write replaces the file whole (temporary file, then rename), keeping its
// other lines, comments and order; writes in one process are serialised.
// A file name without a folder is taken in the current folder.
#pragma once

#include <platform/Types.h>

#include <vector>

// key null: the key names of the section; app null: the section names; both as
// zero-ended names followed by one more zero. A value cut to fit gives size - 1,
// a cut list size - 2. A missing value gives def (null: empty) without its
// trailing blanks.
DWORD GetPrivateProfileStringW(LPCWSTR app, LPCWSTR key, LPCWSTR def, LPWSTR buffer, DWORD size, LPCWSTR file);
inline DWORD GetPrivateProfileString(LPCWSTR app, LPCWSTR key, LPCWSTR def, LPWSTR buffer, DWORD size, LPCWSTR file)
{
    return GetPrivateProfileStringW(app, key, def, buffer, size, file);
}

// The value's leading decimal digits with an optional sign (a non-number gives
// 0); a missing or empty value gives def.
UINT GetPrivateProfileIntW(LPCWSTR app, LPCWSTR key, int def, LPCWSTR file);
inline UINT GetPrivateProfileInt(LPCWSTR app, LPCWSTR key, int def, LPCWSTR file) { return GetPrivateProfileIntW(app, key, def, file); }

// key null deletes the section, value null the key; otherwise the key is set,
// creating the file and the section as needed. Names and values holding a line
// break, a key holding "=" and a section name holding "]" are refused
// (ERROR_INVALID_PARAMETER): they would change other entries of the file.
BOOL WritePrivateProfileStringW(LPCWSTR app, LPCWSTR key, LPCWSTR value, LPCWSTR file);
inline BOOL WritePrivateProfileString(LPCWSTR app, LPCWSTR key, LPCWSTR value, LPCWSTR file)
{
    return WritePrivateProfileStringW(app, key, value, file);
}

// Several writes of WritePrivateProfileString to one file, in their order, as one
// replacement of the file (one write to the disk): all or, when one is refused, none.
struct ProfileWrite {
    LPCWSTR app;
    LPCWSTR key;
    LPCWSTR value;
};
BOOL WritePrivateProfileStrings(const std::vector<ProfileWrite>& writes, LPCWSTR file);

// The section's "key=value" lines as a zero-separated list ending in two zeros.
DWORD GetPrivateProfileSectionW(LPCWSTR app, LPWSTR buffer, DWORD size, LPCWSTR file);
inline DWORD GetPrivateProfileSection(LPCWSTR app, LPWSTR buffer, DWORD size, LPCWSTR file)
{
    return GetPrivateProfileSectionW(app, buffer, size, file);
}

// Replaces the whole section by the "key=value" lines of the list (zero-separated,
// two zeros at the end); a null list deletes the section.
BOOL WritePrivateProfileSectionW(LPCWSTR app, LPCWSTR lines, LPCWSTR file);
inline BOOL WritePrivateProfileSection(LPCWSTR app, LPCWSTR lines, LPCWSTR file) { return WritePrivateProfileSectionW(app, lines, file); }

DWORD GetPrivateProfileSectionNamesW(LPWSTR buffer, DWORD size, LPCWSTR file);
inline DWORD GetPrivateProfileSectionNames(LPWSTR buffer, DWORD size, LPCWSTR file) { return GetPrivateProfileSectionNamesW(buffer, size, file); }
