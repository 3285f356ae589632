// Drawing handles, records and constants as the system's painting code uses them.
// Handles are opaque: a deleted object's handle is recognised and refused.
#pragma once

#include <platform/Geometry.h>
#include <platform/ui/Messages.h>

// Gives painting code the handle types, records and numbers it shares with the drawing calls. Each
// handle is a pointer to its own struct that is only declared here, so a pen cannot be passed as a
// brush without a cast, while HGDIOBJ, a void pointer, takes them all. Callers fill a LOG record
// or a bitmap header to describe an object and keep the handle they get for it. Most fields start
// at a usable default, so a caller sets just what differs.
struct HDC__;
struct HBITMAP__;
struct HPEN__;
struct HBRUSH__;
struct HFONT__;
struct HRGN__;
struct HICON__;
struct HPALETTE__;
using HDC = HDC__*;
using HBITMAP = HBITMAP__*;
using HPEN = HPEN__*;
using HBRUSH = HBRUSH__*;
using HFONT = HFONT__*;
using HRGN = HRGN__*;
using HICON = HICON__*;
using HCURSOR = HICON;
using HPALETTE = HPALETTE__*;
using HGDIOBJ = void*;
using ULONG_PTR = std::uintptr_t;

// All bits set, which keeps this failure apart from null. It is a macro because a reinterpret_cast
// cannot initialise a constexpr constant.
#define HGDI_ERROR (reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(-1)))
// A COLORREF is 0x00BBGGRR, so a value with its top byte set cannot be mistaken for an RGB colour;
// white is 0x00FFFFFF.
#define CLR_INVALID 0xFFFFFFFFu

// Region kinds (also the clip calls' answers): ERROR, NULLREGION, SIMPLEREGION, COMPLEXREGION.
inline constexpr int ERROR = 0;
// An empty region is a successful answer. Test for failure against ERROR (0), not against this
// value.
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
// The one mode where the order of the two sources changes the result: it keeps the first region
// less the second.
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;
// ALTERNATE fills by even and odd crossings, WINDING by direction. The middle of a five-pointed
// star drawn in one stroke stays empty with the first and is filled with the second.
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;

// Object types (GetObjectType)
inline constexpr DWORD OBJ_PEN = 1;
inline constexpr DWORD OBJ_BRUSH = 2;
inline constexpr DWORD OBJ_DC = 3;
inline constexpr DWORD OBJ_PAL = 5;
inline constexpr DWORD OBJ_FONT = 6;
inline constexpr DWORD OBJ_BITMAP = 7;
inline constexpr DWORD OBJ_REGION = 8;
// A memory DC has a type of its own, so a test for "some DC" must accept both 3 and 10.
inline constexpr DWORD OBJ_MEMDC = 10;

// Stock objects
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEVICE_DEFAULT_FONT = 14;
inline constexpr int DEFAULT_PALETTE = 15;
inline constexpr int SYSTEM_FIXED_FONT = 16;
inline constexpr int DEFAULT_GUI_FONT = 17;

// Pens
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;
// The styles are numbers, not flags: PS_DASHDOT (3) contains the bits of PS_DASH (1) and PS_DOT
// (2). Mask first, then compare for equality.
inline constexpr int PS_STYLE_MASK = 0x0000000F;

struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    // A POINT, though a pen has one width: Win32 reads x and ignores y.
    POINT lopnWidth{};
    COLORREF lopnColor = 0;
};

// Brushes
inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = BS_NULL;
inline constexpr UINT BS_HATCHED = 2;
inline constexpr UINT BS_PATTERN = 3;
inline constexpr int HS_HORIZONTAL = 0;
inline constexpr int HS_VERTICAL = 1;
inline constexpr int HS_FDIAGONAL = 2;
inline constexpr int HS_BDIAGONAL = 3;
inline constexpr int HS_CROSS = 4;
inline constexpr int HS_DIAGCROSS = 5;

// lbStyle decides which other fields count: a solid brush uses lbColor, a hatched one lbColor and
// lbHatch, a null brush neither.
struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    ULONG_PTR lbHatch = 0;  // hatch style, or the HBITMAP of a pattern brush
};

// Fonts
inline constexpr int LF_FACESIZE = 32;
inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_THIN = 100;
inline constexpr int FW_EXTRALIGHT = 200;
inline constexpr int FW_LIGHT = 300;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_MEDIUM = 500;
inline constexpr int FW_SEMIBOLD = 600;
inline constexpr int FW_BOLD = 700;
inline constexpr int FW_EXTRABOLD = 800;
inline constexpr int FW_HEAVY = 900;
// LOGFONTW's lfCharSet starts at 0, which is this set and not DEFAULT_CHARSET (1); ask for the
// default by name.
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE SYMBOL_CHARSET = 2;
inline constexpr BYTE GB2312_CHARSET = 134;
inline constexpr BYTE CHINESEBIG5_CHARSET = 136;
inline constexpr BYTE OEM_CHARSET = 255;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE OUT_STRING_PRECIS = 1;
inline constexpr BYTE OUT_CHARACTER_PRECIS = 2;
inline constexpr BYTE OUT_STROKE_PRECIS = 3;
inline constexpr BYTE OUT_TT_PRECIS = 4;
inline constexpr BYTE OUT_TT_ONLY_PRECIS = 7;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_CHARACTER_PRECIS = 1;
inline constexpr BYTE CLIP_STROKE_PRECIS = 2;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DRAFT_QUALITY = 1;
inline constexpr BYTE PROOF_QUALITY = 2;
inline constexpr BYTE NONANTIALIASED_QUALITY = 3;
inline constexpr BYTE ANTIALIASED_QUALITY = 4;
inline constexpr BYTE CLEARTYPE_QUALITY = 5;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00;
// The family sits in the high four bits and the pitch in the low two, so both share
// lfPitchAndFamily: FF_MODERN | FIXED_PITCH is 0x31.
inline constexpr BYTE FF_ROMAN = 0x10;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE FF_MODERN = 0x30;
inline constexpr BYTE FF_SCRIPT = 0x40;
inline constexpr BYTE FF_DECORATIVE = 0x50;

struct LOGFONTW {
    // By the Win32 rule a negative height is that of the characters, a positive one that of the
    // whole cell, and 0 takes a default. For 9 points at 96 dpi: -(9 * 96 / 72) = -12.
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    // In tenths of a degree, counter-clockwise: 900 runs the text upwards.
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    // The terminator counts, so a name has at most 31 characters.
    WCHAR lfFaceName[LF_FACESIZE] = {};
};
using LOGFONT = LOGFONTW;
using LPLOGFONT = LOGFONTW*;

struct TEXTMETRICW {
    // Ascent plus descent. Internal leading lies inside this height; external leading is extra
    // space between rows and must be added for line spacing.
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 96;
    LONG tmDigitizedAspectY = 96;
    WCHAR tmFirstChar = 0x20;
    WCHAR tmLastChar = 0xFFFC;
    WCHAR tmDefaultChar = 0x1F;
    WCHAR tmBreakChar = 0x20;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};
using TEXTMETRIC = TEXTMETRICW;
using LPTEXTMETRIC = TEXTMETRICW*;

// Bitmaps
inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr UINT DIB_PAL_COLORS = 1;

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    // Bytes from one row to the next, padding included. DIB rows end on a 4-byte boundary: 5
    // pixels of 24 bits need 15 bytes and take 16.
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 0;
    LPVOID bmBits = nullptr;  // set for a DIB section only
};

#pragma pack(push, 2)
// The packing keeps the on-disk size of 14 bytes. With natural alignment two bytes would follow
// bfType and every later field would be read from the wrong place.
struct BITMAPFILEHEADER {
    WORD bfType = 0;
    DWORD bfSize = 0;
    WORD bfReserved1 = 0;
    WORD bfReserved2 = 0;
    DWORD bfOffBits = 0;
};
#pragma pack(pop)

struct BITMAPINFOHEADER {
    DWORD biSize = sizeof(BITMAPINFOHEADER);
    LONG biWidth = 0;
    LONG biHeight = 0;  // positive: rows bottom-up; negative: top-down
    WORD biPlanes = 1;
    WORD biBitCount = 0;
    DWORD biCompression = BI_RGB;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    // 0 means the full table for the depth, 256 colours at 8 bits.
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};

// Blue comes first, the reverse of a COLORREF, whose lowest byte is red. Copying one over the
// other swaps red and blue.
struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // The first entry of a table that runs on past the struct. An 8-bit picture with 256 colours
    // needs 40 + 256 * 4 = 1064 bytes allocated.
    RGBQUAD bmiColors[1];
};

struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3] = {};
    HANDLE dshSection = nullptr;
    DWORD dsOffset = 0;
};

// Palettes: our surfaces are true colour, so palettes are kept but change nothing.
struct PALETTEENTRY {
    BYTE peRed = 0;
    BYTE peGreen = 0;
    BYTE peBlue = 0;
    BYTE peFlags = 0;
};
struct LOGPALETTE {
    WORD palVersion = 0x300;
    WORD palNumEntries = 0;
    PALETTEENTRY palPalEntry[1];
};

// Icons and cursors
struct ICONINFO {
    BOOL fIcon = TRUE;
    DWORD xHotspot = 0;
    DWORD yHotspot = 0;
    HBITMAP hbmMask = nullptr;   // 1 bit a pixel: 1 where the icon is transparent
    HBITMAP hbmColor = nullptr;  // may carry alpha
};
using PICONINFO = ICONINFO*;

// Blending and gradients (the MSIMG32 calls)
inline constexpr BYTE AC_SRC_OVER = 0x00;
inline constexpr BYTE AC_SRC_ALPHA = 0x01;
struct BLENDFUNCTION {
    BYTE BlendOp = AC_SRC_OVER;
    BYTE BlendFlags = 0;
    BYTE SourceConstantAlpha = 255;
    // With AC_SRC_ALPHA the source's colours must already be multiplied by their alpha: pure red
    // at alpha 128 is stored as red 128, not 255.
    BYTE AlphaFormat = 0;
};

using COLOR16 = WORD;
struct TRIVERTEX {
    LONG x = 0;
    LONG y = 0;
    COLOR16 Red = 0;  // the 8-bit channel in the high byte
    COLOR16 Green = 0;
    COLOR16 Blue = 0;
    COLOR16 Alpha = 0;
};
struct GRADIENT_RECT {
    // Like the triangle's fields, an index into the TRIVERTEX array passed beside it, not a
    // coordinate.
    ULONG UpperLeft = 0;
    ULONG LowerRight = 0;
};
struct GRADIENT_TRIANGLE {
    ULONG Vertex1 = 0;
    ULONG Vertex2 = 0;
    ULONG Vertex3 = 0;
};
inline constexpr ULONG GRADIENT_FILL_RECT_H = 0x00;
inline constexpr ULONG GRADIENT_FILL_RECT_V = 0x01;
inline constexpr ULONG GRADIENT_FILL_TRIANGLE = 0x02;
