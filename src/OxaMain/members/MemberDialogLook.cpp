/*
 * Gives the member dialogs their common fonts, button pictures, rules and list grids. A list grid
 * is set up once by PrepareListGrid; PlaceListGrid then runs at each layout and relies on the row
 * and header heights set there. The only state between layouts is the width the caller keeps.
 */
#include "members/MemberDialogLook.h"

#include "framework/PageSteps.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>

namespace memberlook {

namespace {

constexpr COLORREF kRule = RGB(178, 178, 178);
constexpr COLORREF kLightText = RGB(250, 250, 250);

} // namespace

// The font belongs to the main window: callers borrow the pointer and must not delete it.
CFont* TextFont()
{
    return g_pMainDlg != nullptr ? &g_pMainDlg->m_font : nullptr;
}

CFont* TitleFont()
{
    return g_pMainDlg != nullptr ? &g_pMainDlg->m_fontBold : nullptr;
}

// The fourth picture is the disabled one, as SkinCommonButton shows; here the normal picture
// stands in for it.
void SkinCloseBox(CSkinBtn& button, const CString& strWork)
{
    button.SetImage(strWork + u"\\Skin2\\Member\\close_normal.png", strWork + u"\\Skin2\\Member\\close_on.png",
                    strWork + u"\\Skin2\\Member\\close_press.png", strWork + u"\\Skin2\\Member\\close_normal.png", 1);
}

void SkinCloseBox(CSkinButton& button)
{
    button.SetBackgroundImage(u"\\Skin2\\Member\\close_normal.png", u"\\Skin2\\Member\\close_on.png",
                              u"\\Skin2\\Member\\close_press.png", u"\\Skin2\\Member\\close_normal.png");
}

void SkinBlueButton(CSkinBtn& button, const CString& strWork)
{
    SkinPictureButton(button, strWork, u"Btn_Bitmap");
    button.SetColor(kLightText, kLightText);
}

void SkinCommonButton(CSkinBtn& button, const CString& strWork)
{
    button.SetImage(strWork + u"\\Skin2\\btn\\btn_normal.bmp", strWork + u"\\Skin2\\btn\\btn_on.bmp",
                    strWork + u"\\Skin2\\btn\\btn_press.bmp", strWork + u"\\Skin2\\btn\\btn_disable.bmp", 0);
}

void SkinPictureButton(CSkinBtn& button, const CString& strWork, const char16_t* stem)
{
    const CString base = strWork + u"\\skin2\\btn\\" + stem;
    button.SetImage(base + u"_normal.bmp", base + u"_on.bmp", base + u"_press.bmp", base + u"_normal.bmp", 0);
}

void DrawRules(CDC& dc, const CRect& client, std::initializer_list<int> ys)
{
    CPen pen(PS_SOLID, 1, kRule);
    CPen* pOld = dc.SelectObject(&pen);
    for (int y : ys) {
        dc.MoveTo(client.left + 1, y);
        // LineTo leaves out its end point, so a client 100 wide is drawn from 1 to 98, one pixel
        // free on each side.
        dc.LineTo(client.right - 1, y);
    }
    // The old pen goes back before the local pen is destroyed; GDI does not delete a pen that is
    // still selected.
    dc.SelectObject(pOld);
}

void PrepareListGrid(HWND hGrid, long nLastCol, long nRows, const char16_t* const* headers)
{
    if (hGrid == nullptr)
        return;
    CUtils::SetGridStandardLook(hGrid, TRUE, FALSE);
    SSSetMaxCols(hGrid, nLastCol);
    SSSetMaxRows(hGrid, nRows);
    // Column 0 is included, so headers must hold nLastCol + 1 entries.
    for (long col = 0; col <= nLastCol; ++col)
        SSSetData(hGrid, col, 0, headers[col]);
    SSSetCursor(hGrid, SS_CURSOR_DEFAULT, ::LoadCursorW(nullptr, IDC_ARROW));
    SSSetCursor(hGrid, SS_CURSOR_BUTTON, ::LoadCursorW(nullptr, IDC_HAND));
    SSSetRowHeightInPixels(hGrid, SS_ALL, kRowHeight);
    SSSetRowHeightInPixels(hGrid, 0, kHeaderHeight);
}

void PlaceListGrid(HWND hGrid, const CRect& rect, int& nWidth, const double* shares, long nLastCol, long nMinRows)
{
    if (hGrid == nullptr)
        return;
    pagesteps::PlaceIfMoved(*CWnd::FromHandle(hGrid), rect);
    // Shares are applied again only for a new width, so a change of height alone leaves the
    // columns as they are.
    if (rect.Width() != nWidth) {
        nWidth = rect.Width();
        CUtils::SetColumnWidthsByShare(hGrid, nWidth, nLastCol + 1, shares);
    }
    // The extra row covers a partly visible one: a height of 526 gives 500 / 25 + 1 = 21. Rows are
    // never taken away here.
    const long nFit = (rect.Height() - kHeaderHeight) / kRowHeight + 1;
    if (nFit > nMinRows && nFit > SSGetMaxRows(hGrid))
        SSSetMaxRows(hGrid, nFit);
}

} // namespace memberlook
