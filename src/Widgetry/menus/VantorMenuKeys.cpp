// CVantorMenu keys: Esc closes every menu, Up and Down move the keyboard
// item round the list past separators, Enter and Right press the item, Left
// goes back to the menu that opened this one.
#include <Widgetry/VantorMenu.h>

#include <platform/ui/Desktop.h>
#include <platform/ui/VirtualKeys.h>

// Keys are looked at before they are dispatched. An arrow moves m_nKeyIndex by one through
// StepIndex, then OnNavigateKey hands over to FocusKeyboardItem, which goes on past separators in
// the same direction and sets the focus. Enter and Right end as posted mouse messages, so they
// share the path of a real click. Apart from Space, each key still goes on to the base class.
BOOL CVantorMenu::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        ::Beep(300, 10);
        switch (pMsg->wParam) {
        case VK_ESCAPE:
            HideAllMenus();
            ReleaseMenuCapture();
            break;
        case VK_SPACE:
            // Space is swallowed, as a focused button would otherwise take it as a press.
            return TRUE;
        case VK_UP:
            m_nKeyIndex = StepIndex(m_nKeyIndex, -1);
            OnNavigateKey(VK_UP);
            break;
        case VK_DOWN:
            m_nKeyIndex = StepIndex(m_nKeyIndex, +1);
            OnNavigateKey(VK_DOWN);
            break;
        case VK_RETURN:
        case VK_LEFT:
        case VK_RIGHT:
            OnNavigateKey(static_cast<UINT>(pMsg->wParam));
            break;
        default:
            break;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// Wraps at both ends: with four items, Down from 3 gives 0 and Up from 0 gives 3. From -1, Down
// gives the first item and Up the last.
int CVantorMenu::StepIndex(int nIndex, int nDirection) const
{
    const int nLast = GetItemCount() - 1;
    if (nDirection < 0)
        return nIndex > 0 ? nIndex - 1 : nLast;
    return nIndex < nLast ? nIndex + 1 : 0;
}

bool CVantorMenu::HasNormalItem() const
{
    for (const auto& item : m_items)
        if (!item->bSeparator)
            return true;
    return false;
}

void CVantorMenu::FocusKeyboardItem(int nDirection)
{
    // Separators are stepped over round either end; a list of separators
    // only (or none) has nothing to select.
    if (!HasNormalItem()) {
        m_nKeyIndex = -1;
        return;
    }
    if (GetItem(m_nKeyIndex) == nullptr)
        m_nKeyIndex = StepIndex(-1, nDirection);
    // HasNormalItem was true, so the loop is sure to end. In a list of item, separator, item, Down
    // from 0 comes in as 1 and stops at 2.
    while (GetItem(m_nKeyIndex)->bSeparator)
        m_nKeyIndex = StepIndex(m_nKeyIndex, nDirection);
    CVantorButton& button = GetItem(m_nKeyIndex)->button;
    if (button.GetSafeHwnd() != nullptr)
        button.SetFocus();
}

void CVantorMenu::OnNavigateKey(UINT nKey)
{
    STRU_BUTTONINFO* item = GetItem(m_nKeyIndex);
    if (item == nullptr) {
        m_nKeyIndex = -1;
        return;
    }
    CVantorButton& button = item->button;
    switch (nKey) {
    case VK_RETURN:
        // Posted rather than sent, so the click runs after this key has been handled and after
        // m_bFocus is set.
        button.PostMessage(WM_LBUTTONDOWN, 0, 0);
        button.PostMessage(WM_LBUTTONUP, 0, 0);
        button.m_bFocus = 1;
        break;
    case VK_LEFT:
        // Does nothing in a menu without a parent. The parent's own m_nKeyIndex is not touched, so
        // its keys continue from the item that was current there.
        if (m_pParentMenu != nullptr && m_pParentMenu->GetSafeHwnd() != nullptr) {
            HideSubMenus();
            ShowWindow(SW_HIDE);
            m_nKeyIndex = -1;
            m_pParentMenu->HideSubMenus();
            m_pParentMenu->Invalidate(TRUE);
            m_pParentMenu->SetFocus();
        }
        break;
    case VK_RIGHT:
        // Unlike Enter, Right acts only on an item whose sub-menu already has a window.
        if (button.m_bHasSubMenu && button.m_pSubMenu != nullptr && button.m_pSubMenu->GetSafeHwnd() != nullptr) {
            button.PostMessage(WM_LBUTTONDOWN, 0, 0);
            button.PostMessage(WM_LBUTTONUP, 0, 0);
            button.m_bFocus = 1;
        }
        break;
    case VK_UP:
        FocusKeyboardItem(-1);
        break;
    case VK_DOWN:
        FocusKeyboardItem(+1);
        break;
    default:
        break;
    }
}
