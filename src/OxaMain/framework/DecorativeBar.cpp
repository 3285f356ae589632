/*
 * Dresses, shows and places three buttons that together look like a grid's scroll bar. Placing
 * works out the pieces from the grid's rectangle, moves them and then goes through the showing
 * step, which raises them above the grid. The buttons belong to the caller, and no state is kept
 * here between calls.
 */
#include "framework/DecorativeBar.h"

#include "framework/ReportFrameRules.h"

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

void ShowDecorativeBar(CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down, bool bShow)
{
    for (CSkinBtn* pPart : {&up, &bar, &down}) {
        // A button without a window is passed over and the others are still handled; placing, by
        // contrast, needs all three.
        if (pPart->GetSafeHwnd() == nullptr)
            continue;
        pPart->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        // Only the stacking order changes: position, size and the active window stay as they are.
        if (bShow)
            pPart->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void PlaceDecorativeBar(CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down, const CRect& rcGrid, bool bShow)
{
    if (up.GetSafeHwnd() == nullptr || bar.GetSafeHwnd() == nullptr || down.GetSafeHwnd() == nullptr)
        return;
    const reportframe::DrawnBarPlaces places = reportframe::PlaceDrawnBar(rcGrid);
    up.MoveWindow(places.up, TRUE);
    bar.MoveWindow(places.bar, TRUE);
    down.MoveWindow(places.down, TRUE);
    ShowDecorativeBar(up, bar, down, bShow);
}

void PlaceDecorativeBar(CWnd& page, HWND hGrid, CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down, bool bShow)
{
    if (hGrid == nullptr)
        return;
    CRect rc;
    ::GetWindowRect(hGrid, &rc);
    // GetWindowRect answers in screen coordinates, while moving a child window takes its parent's
    // client coordinates.
    page.ScreenToClient(&rc);
    PlaceDecorativeBar(up, bar, down, rc, bShow);
}
