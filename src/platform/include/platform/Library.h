// Modules loaded at run time: LoadLibrary, GetProcAddress and FreeLibrary over
// dlopen, dlsym and dlclose.
//
// A module is named by its path, through the layer's path mapping ("\" and "/"
// both separate, letter case looked up where the exact spelling is missing); a
// name without a folder is the current folder's file: nothing is searched along
// a library path. Loading a module that is loaded already answers the same
// handle and counts once more; each FreeLibrary counts one down, the last one
// unloads it. Entry points are found by their exported (C) name.
#pragma once

#include <platform/Types.h>

using HINSTANCE = void*;
using HMODULE = HINSTANCE;
// An entry point as GetProcAddress answers it; the caller casts it to its type.
using FARPROC = void (*)();

inline constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
inline constexpr DWORD ERROR_PROC_NOT_FOUND = 127;

// The module's handle; null with ERROR_MOD_NOT_FOUND when the file is missing
// or is no loadable module.
HMODULE LoadLibraryW(LPCWSTR path);
inline HMODULE LoadLibrary(LPCWSTR path) { return LoadLibraryW(path); }
// The entry point; null with ERROR_PROC_NOT_FOUND when the module has no such
// name, ERROR_INVALID_HANDLE for a handle that names no loaded module.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// FALSE with ERROR_INVALID_HANDLE for a handle that names no loaded module.
BOOL FreeLibrary(HMODULE module);
