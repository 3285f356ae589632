/*
 * Drawing and loading helpers: picture names are resolved against the work path, while text,
 * pictures and lines go onto a device context that the caller supplies with its font already
 * selected.
 */
#include "checkup/CheckupLook.h"

#include <Widgetry/VantorWTS.h>

namespace checkuplook {

void MakeFont(CFont& font, int nHeight, int nWeight, const char16_t* face)
{
    font.CreateFont(nHeight, 0, 0, 0, nWeight, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, face);
}

CString SkinPath(const CString& strName)
{
    CVantorWTS wts;
    return wts.GetWorkPath(0) + strName;
}

bool LoadPicture(CSkinImage& image, const CString& strName)
{
    return image.LoadImageW(SkinPath(strName)) != 0 && image.GetWidth() > 0;
}

int DrawTextRun(CDC& dc, int x, int top, int bottom, const CString& strText, COLORREF colour)
{
    const CSize size = dc.GetTextExtent(strText);
    CRect rc(x, top, x + size.cx, bottom);
    dc.SetTextColor(colour);
    dc.DrawText(strText, &rc, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    // The result lets runs be chained: a text 40 wide drawn at x = 20 returns 60, where the next
    // one can start.
    return x + size.cx;
}

void DrawPicture(CDC& dc, CSkinImage& image, const CRect& rc)
{
    if (image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return;
    image.StretchBlt(dc.GetSafeHdc(), rc.left, rc.top, rc.Width(), rc.Height(), 0, 0, image.GetWidth(),
                     image.GetHeight());
}

void DrawLine(CDC& dc, int x1, int y1, int x2, int y2, COLORREF colour, int nStyle)
{
    CPen pen(nStyle, 1, colour);
    // The old pen is kept because pen must be deselected before its destructor deletes it.
    CPen* pOld = dc.SelectObject(&pen);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    dc.SelectObject(pOld);
}

} // namespace checkuplook
