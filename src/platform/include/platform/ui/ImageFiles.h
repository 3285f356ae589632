// Pictures from files: LoadImage and LoadBitmap. Named resources do not exist
// here: a name loads only as a file path (LR_LOADFROMFILE; LoadBitmap takes its
// name as one), and a resource number loads its file in "Skin2\res"
// (NumberedResources.h).
#pragma once

#include <platform/ui/GdiTypes.h>

using HINSTANCE = void*;

inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT IMAGE_CURSOR = 2;
inline constexpr UINT LR_DEFAULTCOLOR = 0x00000000;
inline constexpr UINT LR_MONOCHROME = 0x00000001;
inline constexpr UINT LR_LOADFROMFILE = 0x00000010;
inline constexpr UINT LR_LOADTRANSPARENT = 0x00000020;
inline constexpr UINT LR_DEFAULTSIZE = 0x00000040;
inline constexpr UINT LR_VGACOLOR = 0x00000080;
inline constexpr UINT LR_LOADMAP3DCOLORS = 0x00001000;
inline constexpr UINT LR_CREATEDIBSECTION = 0x00002000;
inline constexpr UINT LR_SHARED = 0x00008000;

// A bitmap keeps the file's depth (24 or 32 bits; fewer become 24) when
// LR_CREATEDIBSECTION is given, else it is 32 bits like the screen. An icon or
// cursor file gives the picture nearest to cx x cy (its first one when both are
// 0, 32 x 32 with LR_DEFAULTSIZE). Null when the file cannot be read. A
// resource number with LR_SHARED gives icons and cursors shared for the
// process; bitmaps always belong to the caller.
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags);
#define LoadImage LoadImageW
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
#define LoadBitmap LoadBitmapW
