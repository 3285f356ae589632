// CVantorSkinTab: the mouse, the close requests, selection by click and the tips.
#include <Widgetry/VantorSkinTab.h>

// Turns mouse input on the tab strip into hover state, tips, selection and requests to the parent.
// SS_NOTIFY is added before the window is used because a static control without it lets mouse
// messages fall through to its parent. Mouse moves set the hot tab, close-box and scroll-button
// states; painting reads them, and the button release relies on the scroll states instead of
// testing the point again. Closing is only requested: the parent gets the tab's name and decides.
void CVantorSkinTab::PreSubclassWindow()
{
    ModifyStyle(0, SS_NOTIFY);
    CStatic::PreSubclassWindow();
}

BOOL CVantorSkinTab::PreTranslateMessage(MSG* pMsg)
{
    // The tip window is created by the first message that arrives here; later messages are relayed
    // to it only while a tab is hot.
    if (m_tooltip.GetSafeHwnd() == nullptr) {
        if (m_tooltip.Create(this))
            m_tooltip.Activate(TRUE);
    } else if (m_nHotItem >= 0) {
        m_tooltip.RelayEvent(pMsg);
    }
    // The hover ends here, where the queued leave passes, not in its handler.
    if (pMsg->message == WM_MOUSELEAVE && pMsg->hwnd == m_hWnd) {
        m_nHotItem = -1;
        Invalidate();
    }
    return CStatic::PreTranslateMessage(pMsg);
}

BOOL CVantorSkinTab::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole client area from its buffer, so erasing first would only cause
    // flicker.
    return TRUE;
}

LRESULT CVantorSkinTab::OnMouseLeave(WPARAM, LPARAM)
{
    return 0;
}

void CVantorSkinTab::OnMouseMove(UINT nFlags, CPoint point)
{
    for (int i = 0; i <= m_nLastItem && i < kVisible; ++i) {
        SKIN_TAB_ITEM* item = m_pItems[static_cast<size_t>(i)].get();
        if (item == nullptr)
            continue;
        if (CRect(item->rcItem).PtInRect(point)) {
            m_nHotItem = i;
            if (m_tooltip.GetSafeHwnd() != nullptr) {
                // The whole control is registered as a single tool, and its text is swapped as the
                // pointer moves from tab to tab.
                if (m_tooltip.GetToolCount() == 0)
                    m_tooltip.AddTool(this, item->szTip);
                else
                    m_tooltip.UpdateTipText(item->szTip, this);
            }
            item->bCloseHot = item->bClosable && CloseHitRect(*item).PtInRect(point);
            Invalidate();
        } else if (item->bCloseHot) {
            item->bCloseHot = FALSE;
            Invalidate();
        }
    }
    if (!m_bVertical) {
        const bool overLeft = LeftButtonRect().PtInRect(point) != FALSE;
        const bool overRight = RightButtonRect().PtInRect(point) != FALSE;
        if (overLeft)
            m_nHotItem = -1;
        // Acts only when the state flips: entering gives true != false and redraws, while the next
        // move inside gives true != true and does nothing.
        if (overLeft != (m_nLeftState == 1)) {
            m_nLeftState = overLeft ? 1 : 0;
            Redraw();
        }
        if (overRight != (m_nRightState == 1)) {
            m_nRightState = overRight ? 1 : 0;
            Redraw();
        }
    }
    // Leave tracking ends once WM_MOUSELEAVE has been delivered, so it is requested again on each
    // move.
    m_pTrackMouse->hwndTrack = m_hWnd;
    ::TrackMouseEvent(m_pTrackMouse.get());
    CStatic::OnMouseMove(nFlags, point);
}

void CVantorSkinTab::OnLButtonDown(UINT nFlags, CPoint point)
{
    CStatic::OnLButtonDown(nFlags, point);
}

// SendMessage returns only after the parent has answered, and by then the item may be gone.
// Callers must not touch it afterwards, which is why both leave their loop at once.
void CVantorSkinTab::RequestClose(const SKIN_TAB_ITEM& item)
{
    // The name is sent from a copy the control keeps, so the parent may remove
    // the tab while it answers.
    m_strClosing = item.szName;
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_SKINTAB_CLOSE, 0, reinterpret_cast<LPARAM>(m_strClosing.GetString()));
}

// nIndex must name an occupied slot, since the chosen item is used without a null check. The other
// tabs' windows hear that they lost the selection before the chosen window hears that it gained
// it.
void CVantorSkinTab::SelectByClick(int nIndex)
{
    SKIN_TAB_ITEM* chosen = m_pItems[static_cast<size_t>(nIndex)].get();
    m_nSelItem = nIndex;
    ForEachItem([&](SKIN_TAB_ITEM& item) {
        if (&item == chosen)
            return;
        if ((item.dwState & 1) != 0 && item.pWnd != nullptr && item.pWnd->GetSafeHwnd() != nullptr)
            item.pWnd->SendMessage(WM_SKINTAB_UNSELECTED, 0, 0);
        // Clears bit 0 only; a state of 3 becomes 2.
        item.dwState &= ~DWORD(1);
    });
    chosen->dwState |= 1;
    if (chosen->pWnd != nullptr && chosen->pWnd->GetSafeHwnd() != nullptr) {
        chosen->pWnd->SendMessage(WM_SKINTAB_SELECTED, 0, 0);
        chosen->pWnd->SetFocus();
    }
    CWnd* parent = GetParent();
    if (parent != nullptr)
        parent->PostMessage(WM_SKINTAB_SELECTED, 0, nIndex);
    Invalidate();
    if (parent != nullptr) {
        parent->PostMessage(WM_SKINTAB_SELECTED, 0, nIndex);
        parent->SetFocus();
    }
}

void CVantorSkinTab::OnLButtonUp(UINT nFlags, CPoint point)
{
    for (int i = 0; i <= m_nLastItem && i < kVisible; ++i) {
        SKIN_TAB_ITEM* item = m_pItems[static_cast<size_t>(i)].get();
        if (item == nullptr)
            continue;
        // The close area is tested before the tab itself, so a click on it does not also select
        // the tab.
        if (item->bClosable && CloseHitRect(*item).PtInRect(point)) {
            // Set before the request, because the item may not exist after it.
            item->bCloseHot = TRUE;
            RequestClose(*item);
            return;
        }
        if (CRect(item->rcItem).PtInRect(point)) {
            SelectByClick(i);
            return;
        }
    }
    if (m_bOverflow) {
        CWnd* parent = GetParent();
        if (m_nLeftState == 1) {
            if (parent != nullptr)
                parent->PostMessage(WM_SKINTAB_SCROLL, 0, 0);
            ScrollForward();
        }
        if (m_nRightState == 1) {
            if (parent != nullptr)
                parent->PostMessage(WM_SKINTAB_SCROLL, 0, 1);
            ScrollBack();
        }
    }
    Redraw();
    CStatic::OnLButtonUp(nFlags, point);
}

void CVantorSkinTab::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    for (int i = 0; i <= m_nLastItem && i < kVisible; ++i) {
        SKIN_TAB_ITEM* item = m_pItems[static_cast<size_t>(i)].get();
        // A double click anywhere on a closable tab asks to close it, not just one on its close
        // box.
        if (item != nullptr && item->bClosable && CRect(item->rcItem).PtInRect(point)) {
            RequestClose(*item);
            break;
        }
    }
    CStatic::OnLButtonDblClk(nFlags, point);
}
