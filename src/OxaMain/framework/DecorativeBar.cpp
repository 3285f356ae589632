#include "framework/DecorativeBar.h"

#include <Widgetry/VantorWTS.h>

void SkinBarPictures(CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down, const CString& strWork)
{
    const struct {
        CSkinBtn* button;
        const char16_t* picture;
    } parts[] = {{&up, u"\\Skin2\\verbar\\verbar_up.bmp"},
                 {&bar, u"\\Skin2\\verbar\\verbar.bmp"},
                 {&down, u"\\Skin2\\verbar\\verbar_down.bmp"}};
    for (const auto& part : parts) {
        const CString strPath = strWork + part.picture;
        part.button->SetImage(strPath, strPath, strPath, strPath, 0);
    }
}

void SkinDecorativeBar(CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down)
{
    SkinBarPictures(up, bar, down, CVantorWTS().GetWorkPath(0));
    for (CSkinBtn* pPart : {&up, &bar, &down})
        pPart->SetHoverCursor(static_cast<HICON>(nullptr));
}

void PlaceDecorativeBar(CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down, const CRect& rcGrid, bool bShow)
{
    constexpr int kWidth = 15;
    constexpr int kEnd = 18;
    if (up.GetSafeHwnd() == nullptr || bar.GetSafeHwnd() == nullptr || down.GetSafeHwnd() == nullptr)
        return;
    const int nLeft = rcGrid.right - kWidth;
    up.MoveWindow(CRect(nLeft, rcGrid.top, rcGrid.right, rcGrid.top + kEnd), TRUE);
    bar.MoveWindow(CRect(nLeft, rcGrid.top + kEnd, rcGrid.right, rcGrid.bottom - kEnd), TRUE);
    down.MoveWindow(CRect(nLeft, rcGrid.bottom - kEnd, rcGrid.right, rcGrid.bottom), TRUE);
    for (CSkinBtn* pPart : {&up, &bar, &down}) {
        pPart->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        if (bShow)
            pPart->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}
