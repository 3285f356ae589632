// CToolBar over the toolbar tables of the resources.
#include <platform/mfc/ToolBar.h>
#include <platform/mfc/WinApp.h>

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID)
{
    HWND parent = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    if (parent == GetDesktopWindow())
        parent = nullptr;
    // The bar's alignment bits are the framework's, not the window's.
    DWORD style = dwStyle & ~CBRS_ALIGN_TOP;
    // A WS_CHILD window needs a parent, so a bar without one, or with the desktop as parent,
    // becomes a popup that starts hidden.
    if (!parent)
        style = (style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
    return CWnd::CreateEx(0, u"STATIC", u"", style, 0, 0, 0, 0, parent,
                          parent ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)) : nullptr);
}

BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    HINSTANCE module = AfxFindResourceHandle(lpszResourceName, RT_TOOLBAR);
    HRSRC found = FindResourceW(module, lpszResourceName, RT_TOOLBAR);
    const auto* words = found ? static_cast<const WORD*>(LockResource(LoadResource(module, found))) : nullptr;
    const DWORD size = found ? SizeofResource(module, found) : 0;
    // The WORDs are the version, button width, button height, count, then one id per button. The 8
    // header bytes are checked before words[3] is read; 3 buttons need at least 14 bytes.
    if (!words || size < 8 || words[0] != 1 || size < 8u + 2u * words[3])
        return FALSE;
    m_size = CSize(words[1], words[2]);
    m_buttons.clear();
    int image = 0;
    for (WORD i = 0; i < words[3]; ++i) {
        const WORD id = words[4 + i];
        // A separator uses up no image: ids 10, 0, 11 give the two buttons images 0 and 1.
        m_buttons.push_back(id ? Button{id, TBBS_BUTTON, image++} : Button{0, TBBS_SEPARATOR, 0});
    }
    return TRUE;
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    // Separators are stored with id 0, so a search for 0 finds the first separator.
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].id == nIDFind)
            return static_cast<int>(i);
    }
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<std::size_t>(nIndex)].id : 0;
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    // An index out of range is reported as a separator with image -1; a stored separator has image
    // 0.
    if (nIndex < 0 || nIndex >= GetCount()) {
        nID = 0;
        nStyle = TBBS_SEPARATOR;
        iImage = -1;
        return;
    }
    const Button& button = m_buttons[static_cast<std::size_t>(nIndex)];
    nID = button.id;
    nStyle = button.style;
    iImage = button.image;
}
