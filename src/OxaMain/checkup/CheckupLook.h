// What the check-up's windows share of their look: their fonts, the pictures
// below the work path, and text runs drawn single-line and vertically centred over
// what is there.
#pragma once

#include <Widgetry/SkinImage.h>

#include <platform/CString.h>
#include <platform/afxwin.h>

namespace checkuplook {

inline constexpr COLORREF kRule = RGB(201, 201, 201);
inline constexpr COLORREF kBlue = RGB(54, 126, 198);
inline constexpr COLORREF kGreyText = RGB(67, 67, 67);

// A font of that pixel height and weight ("宋体" or "微软雅黑").
void MakeFont(CFont& font, int nHeight, int nWeight, const char16_t* face);
// The picture of a name below the work path ("\Skin2\…") into image; false when it did not load.
bool LoadPicture(CSkinImage& image, const CString& strName);
// The full path of a skin file below the work path.
CString SkinPath(const CString& strName);
// strText from x in the band top..bottom, in colour, with the DC's font; the x after it.
int DrawTextRun(CDC& dc, int x, int top, int bottom, const CString& strText, COLORREF colour);
// A picture stretched into rc (nothing when it did not load).
void DrawPicture(CDC& dc, CSkinImage& image, const CRect& rc);
// A solid one-pixel line.
void DrawLine(CDC& dc, int x1, int y1, int x2, int y2, COLORREF colour, int nStyle = PS_SOLID);

} // namespace checkuplook
