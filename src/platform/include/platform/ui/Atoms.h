// The global atom table: counted names and the integer atoms below 0xC000.
//
// A name (up to 255 characters, letter case ignored) gets a number from 0xC000
// on; each GlobalAddAtomW of it counts once more and each GlobalDeleteAtom once
// less, and the number is freed at 0. "#123" and MAKEINTATOM(123) are the
// integer atom 123, which is not counted. Window properties may be named by
// either form of an atom (see SetPropW).
#pragma once

#include <platform/Types.h>

using ATOM = WORD;

inline constexpr ATOM MAXINTATOM = 0xC000;
#define MAKEINTATOM(i) (reinterpret_cast<LPCWSTR>(static_cast<UINT_PTR>(static_cast<WORD>(i))))

// 0 with ERROR_INVALID_PARAMETER for a null or empty name, one too long, "#0" or an
// integer above 0xBFFF.
ATOM GlobalAddAtomW(LPCWSTR name);
// 0 with ERROR_FILE_NOT_FOUND for a name not in the table.
ATOM GlobalFindAtomW(LPCWSTR name);
// 0 when done (always for an integer atom); the atom itself with
// ERROR_INVALID_HANDLE when it is not in the table.
ATOM GlobalDeleteAtom(ATOM atom);
// The name's length copied (cut to size - 1); "#n" for an integer atom; 0 for an
// atom not in the table (ERROR_INVALID_HANDLE) or no room.
UINT GlobalGetAtomNameW(ATOM atom, LPWSTR buffer, int size);
#define GlobalAddAtom GlobalAddAtomW
#define GlobalFindAtom GlobalFindAtomW
#define GlobalGetAtomName GlobalGetAtomNameW
