// Pens, brushes, fonts, bitmaps, regions, icons and palettes.
//
// Objects live until DeleteObject (DestroyIcon for icons). A device context that
// still has a deleted object selected keeps drawing with it until it selects
// another one or is deleted; the handle itself is dead at once. Stock objects
// are never deleted.
#pragma once

#include <platform/ui/GdiTypes.h>

HGDIOBJ GetStockObject(int index);
BOOL DeleteObject(HGDIOBJ object);
DWORD GetObjectType(HGDIOBJ object);  // 0 for a dead or foreign handle
// Copies the object's description (LOGPEN, LOGBRUSH, LOGFONTW, BITMAP or
// DIBSECTION) and answers the bytes written; with a null buffer, the size needed.
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer);
#define GetObject GetObjectW

// Pens and brushes
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP bitmap);  // takes a copy of the bitmap's pixels
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);

// Fonts. The height is in pixels: negative is the character height, positive
// the cell height. The desktop faces map to the fonts installed here.
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR faceName);
HFONT CreateFontIndirectW(const LOGFONTW* font);
#define CreateFont CreateFontW
#define CreateFontIndirect CreateFontIndirectW

// Bitmaps: 32 bits a pixel in memory; a bitmap made with 24 (or 1) bits keeps
// that depth in GetObject and in the bits it hands out and takes.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// 32 bits a pixel only; rows bottom-up for a positive biHeight. *bits points
// into the bitmap's own pixels as long as the bitmap lives.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// Rows top-down, bmWidthBytes each (see GetObject), pixels blue, green, red(, alpha).
LONG GetBitmapBits(HBITMAP bitmap, LONG bytes, LPVOID bits);
LONG SetBitmapBits(HBITMAP bitmap, DWORD bytes, const void* bits);
// 24 or 32 bits a pixel, rows DWORD-aligned, bottom-up for a positive biHeight.
// With null bits only the header is filled in.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT startLine, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage);
BOOL GetBitmapDimensionEx(HBITMAP bitmap, SIZE* size);

// Regions (kinds and combination modes in GdiTypes.h)
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// As on Windows, the rounded and elliptic regions leave out the right column
// and the bottom row of their rectangle.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(const RECT* rect);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
BOOL EqualRgn(HRGN a, HRGN b);
int GetRgnBox(HRGN region, RECT* rect);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);

// Icons and cursors
HICON CreateIconIndirect(ICONINFO* info);
// Fresh copies of the icon's pictures, owned by the caller.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
HICON CopyIcon(HICON icon);
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);

// Palettes
HPALETTE CreatePalette(const LOGPALETTE* palette);
HPALETTE CreateHalftonePalette(HDC dc);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
