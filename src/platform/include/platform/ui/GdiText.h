// Text: drawing, measuring and the metrics of the selected font.
//
// Lines are as high as the font's cell (tmHeight). Word breaking breaks at
// spaces and between any two Chinese characters; "&" marks the next character
// as a prefix (underlined) unless DT_NOPREFIX is given, and "&&" is one "&".
#pragma once

#include <platform/ui/GdiTypes.h>

inline constexpr UINT DT_TOP = 0x00000000;
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
inline constexpr UINT DT_VCENTER = 0x00000004;  // with DT_SINGLELINE only, as on Windows
inline constexpr UINT DT_BOTTOM = 0x00000008;   // with DT_SINGLELINE only
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_EXPANDTABS = 0x00000040;
inline constexpr UINT DT_TABSTOP = 0x00000080;
inline constexpr UINT DT_NOCLIP = 0x00000100;
inline constexpr UINT DT_EXTERNALLEADING = 0x00000200;
inline constexpr UINT DT_CALCRECT = 0x00000400;
inline constexpr UINT DT_NOPREFIX = 0x00000800;
inline constexpr UINT DT_INTERNAL = 0x00001000;
inline constexpr UINT DT_EDITCONTROL = 0x00002000;  // long words break; a cut-off last line is not drawn
inline constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
inline constexpr UINT DT_END_ELLIPSIS = 0x00008000;
inline constexpr UINT DT_MODIFYSTRING = 0x00010000;  // ignored: the caller's text is never written
inline constexpr UINT DT_RTLREADING = 0x00020000;
inline constexpr UINT DT_WORD_ELLIPSIS = 0x00040000;
inline constexpr UINT DT_NOFULLWIDTHCHARBREAK = 0x00080000;
inline constexpr UINT DT_HIDEPREFIX = 0x00100000;
inline constexpr UINT DT_PREFIXONLY = 0x00200000;

struct DRAWTEXTPARAMS {
    UINT cbSize = sizeof(DRAWTEXTPARAMS);
    int iTabLength = 0;  // in average character widths
    int iLeftMargin = 0;
    int iRightMargin = 0;
    UINT uiLengthDrawn = 0;
};
using LPDRAWTEXTPARAMS = DRAWTEXTPARAMS*;

// Both answer the height of the text (with DT_VCENTER or DT_BOTTOM, the offset
// from the rectangle's top to the text's bottom); DT_CALCRECT sets the
// rectangle's right and bottom instead of drawing. count -1: up to the zero.
int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format);
int DrawTextExW(HDC dc, LPWSTR text, int count, RECT* rect, UINT format, DRAWTEXTPARAMS* params);
#define DrawText DrawTextW
#define DrawTextEx DrawTextExW

inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);

inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
// dx: the advance of each character, or null for the font's own.
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int* dx);
#define TextOut TextOutW
#define ExtTextOut ExtTextOutW

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size);
#define GetTextExtentPoint32 GetTextExtentPoint32W
#define GetTextExtentPoint GetTextExtentPoint32W
BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int count, int maxExtent, int* fit, int* dx, SIZE* size);
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
#define GetTextMetrics GetTextMetricsW
int GetTextFaceW(HDC dc, int count, LPWSTR face);
#define GetTextFace GetTextFaceW
int SetTextCharacterExtra(HDC dc, int extra);
int GetTextCharacterExtra(HDC dc);
