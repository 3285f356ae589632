// CACEdit: what typing does (the list filters by the text or the fragment at
// the caret) and the keys that move through the list and take an entry over.
#include <Widgetry/ACEdit.h>

#include <platform/FileSystem.h>

#include <algorithm>

namespace {

bool IsNavigationKey(UINT nChar)
{
    return nChar == VK_UP || nChar == VK_DOWN || nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_HOME ||
           nChar == VK_END;
}

} // namespace

// Sent, not posted: the parent's handler runs before HandleKey clears m_bInternalUpdate, so text
// it sets in this field meanwhile is not filtered.
void CACEdit::NotifyParent(WPARAM wParam)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_ACEDIT_NOTIFY, wParam, static_cast<LPARAM>(GetDlgCtrlID()));
}

int CACEdit::CaretPosition()
{
    // The caret position is relative to the window that owns the caret. In a combo box that is the
    // inner edit, so the question goes there. The character index is the low word of the answer.
    POINT caret{};
    ::GetCaretPos(&caret);
    const LPARAM at = MAKELPARAM(caret.x, caret.y);
    if (m_iType == kCombo)
        return m_pEdit != nullptr ? LOWORD(m_pEdit->SendMessage(EM_CHARFROMPOS, 0, at)) : 0;
    return LOWORD(SendMessage(EM_CHARFROMPOS, 0, at));
}

void CACEdit::OnChange()
{
    if (m_iType == kNotAttached)
        return;
    // The FindSep methods work on m_EditText, so it must be current before they are called.
    GetWindowText(m_EditText);
    const int n = m_EditText.GetLength();
    // HandleKey sets the flag while it writes an entry into the field. The change must not filter
    // the list again, but the parent is still told.
    if (!m_bInternalUpdate) {
        if (m_iMode & ACEDIT_MODE_FOLDER) {
            if (n > 0)
                m_Liste.FilterEntries(-1, m_EditText);
            else
                m_Liste.ShowWindow(SW_HIDE);
        }
        if (m_iMode & ACEDIT_MODE_PATH) {
            // Completion starts at three characters, such as "C:\", and only with the caret at the
            // end.
            if (n > 2 && CaretPosition() == n) {
                // Only an existing path leads to a read. "C:\Da" is filtered among the entries of
                // "C:\", and "C:\Data" still means its parent folder; "C:\Data\" loads the folder
                // itself.
                if (_waccess(m_EditText, 0) == 0)
                    ReadDirectory(m_EditText);
                m_Liste.FilterEntries(-1, m_EditText);
            } else {
                m_Liste.ShowWindow(SW_HIDE);
            }
        }
        if (m_iMode & ACEDIT_MODE_SEPARATION) {
            const int caret = CaretPosition();
            // With "," as separator, "ab,cd" and the caret at 5 give left = 3 and right = 5, so
            // the list is filtered by "cd".
            const int left = FindSepLeftPos(caret - 1);
            const int right = FindSepRightPos(caret);
            m_Liste.FilterEntries(-1, m_EditText.Mid(left, std::max(right - left, 0)));
        }
        if (m_iMode & ACEDIT_MODE_LIST)
            m_Liste.FilterEntries(-1, m_EditText);
    }
    NotifyParent(ACEDIT_TEXT_CHANGED);
}

void CACEdit::OnFieldKillFocus()
{
    // The list window doesn't exist until Init has succeeded.
    if (::IsWindow(m_Liste.GetSafeHwnd()))
        m_Liste.ShowWindow(SW_HIDE);
    // Repaints the field so that an empty one shows its tip.
    Invalidate(FALSE);
}

void CACEdit::OnComboDropdown()
{
    if (::IsWindow(m_Liste.GetSafeHwnd()))
        m_Liste.ShowWindow(SW_HIDE);
}

void CACEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!HandleKey(nChar, false))
        CSkinEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

LRESULT CACEdit::OnListNotify(WPARAM wParam, LPARAM)
{
    // A row was clicked. VK_DOWN merely gets past the navigation test; with true as second
    // argument the selected entry is taken without moving.
    if (wParam == ACEDIT_ENTRY_TAKEN)
        HandleKey(VK_DOWN, true);
    return 0;
}

BOOL CACEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && ::IsWindow(m_Liste.GetSafeHwnd()) && m_Liste.IsWindowVisible()) {
        const UINT key = static_cast<UINT>(pMsg->wParam);
        const bool arrow = key == VK_UP || key == VK_DOWN;
        // While the list is open, Enter and Escape are caught before the dialog can act on them. A
        // combo box's arrow keys go to its inner edit and would not reach OnKeyDown here.
        const bool offered = key == VK_ESCAPE || key == VK_RETURN || (m_iType == kCombo && arrow);
        if (offered && HandleKey(key, false))
            return TRUE;
    }
    return CSkinEdit::PreTranslateMessage(pMsg);
}

// Fragment bounds in the current text

int CACEdit::FindSepLeftPos(int nPos, bool bIncludeAfterPrefix)
{
    // Gives the start of the fragment, searching backwards. In "@ab" from 2 the result is 0 with
    // the prefix, or 1 when it is to be left out. A separator never belongs to the fragment.
    const int n = m_EditText.GetLength();
    int i = std::min(nPos, n - 1);  // also for a one-character text: nothing is read past the end
    for (; i >= 0; --i) {
        const WCHAR c = m_EditText[i];
        if (m_PrefixChar != 0 && c == m_PrefixChar)
            return bIncludeAfterPrefix ? i + 1 : i;
        if (m_SeparationStr.Find(c) >= 0)
            break;
    }
    return i + 1;
}

int CACEdit::FindSepRightPos(int nPos)
{
    // The result is exclusive: "ab,cd" from 1 gives 2. The prefix character does not end a
    // fragment.
    const int n = m_EditText.GetLength();
    int i = std::max(nPos, 0);
    while (i < n && m_SeparationStr.Find(m_EditText[i]) < 0)
        ++i;
    return std::min(i, n);
}

int CACEdit::FindSepLeftPos2(int nPos)
{
    // Tells by how much HandleKey must widen a combo box's selection to the left to include the
    // prefix: 1 when one stands at or before nPos, otherwise 0.
    const int n = m_EditText.GetLength();
    if (n == 1 || m_PrefixChar == 0)
        return 0;
    for (int i = std::min(nPos, n - 1); i >= 0; --i)
        if (m_EditText[i] == m_PrefixChar)
            return 1;
    return 0;
}

// Keys

CString CACEdit::TakenText(UINT nChar, bool bFromList)
{
    return bFromList ? m_Liste.GetSelectedText() : m_Liste.MoveSelection(nChar);
}

bool CACEdit::HandleKey(UINT nChar, bool bFromList)
{
    if (m_iType == kNotAttached)
        return false;
    // Counts as handled even with the list hidden, so OnKeyDown does not pass these keys on.
    if (nChar == VK_RETURN || nChar == VK_ESCAPE) {
        m_Liste.ShowWindow(SW_HIDE);
        return true;
    }
    if (!IsNavigationKey(nChar))
        return false;
    const bool shown = m_Liste.IsWindowVisible() != FALSE;
    // In an empty field the first navigation key only opens the full list; no entry is taken yet.
    if (!shown && (m_iMode & ACEDIT_MODE_OPEN_ON_KEY)) {
        GetWindowText(m_EditText);
        if (m_EditText.IsEmpty()) {
            m_Liste.ShowAllEntries();
            return true;
        }
    }
    CWnd* field = m_iType == kCombo ? m_pEdit : this;
    if (shown && (m_iMode & (ACEDIT_MODE_LIST | ACEDIT_MODE_PATH | ACEDIT_MODE_FOLDER))) {
        // Must be set before SetWindowText, whose change notification can come straight back into
        // OnChange, and cleared before returning.
        m_bInternalUpdate = true;
        CString text = TakenText(nChar, bFromList);
        // "C:\Data\" is written as "C:\Data"; typing the backslash then loads that folder.
        if ((m_iMode & ACEDIT_MODE_PATH) && !text.IsEmpty() && text[text.GetLength() - 1] == u'\\')
            text = text.Left(text.GetLength() - 1);
        // -1 doesn't clear the selection but scrolls to it and repaints, so the next arrow key
        // goes on from there.
        m_Liste.SetSelection(-1);
        SetWindowText(text);
        if (field != nullptr) {
            field->SendMessage(EM_SETSEL, static_cast<WPARAM>(text.GetLength()), text.GetLength());
            field->SendMessage(EM_SETMODIFY, TRUE);
        }
        NotifyParent(ACEDIT_ENTRY_TAKEN);
        m_bInternalUpdate = false;
        return true;
    }
    if (shown && (m_iMode & ACEDIT_MODE_SEPARATION)) {
        m_bInternalUpdate = true;
        GetWindowText(m_EditText);
        // Read before SetWindowText moves the caret.
        const int caret = CaretPosition();
        // The prefix stays in the text: in "x,@ab" with the caret at 5, left = 3 and right = 5, so
        // the entry "abcd" gives "x,@abcd".
        const int left = FindSepLeftPos(caret - 1, true);
        const int right = FindSepRightPos(caret);
        const CString entry = TakenText(nChar, bFromList);
        const CString text = m_EditText.Left(left) + entry + m_EditText.Mid(right);
        m_Liste.SetSelection(-1);
        const int taken = entry.GetLength();
        SetWindowText(text);
        NotifyParent(ACEDIT_ENTRY_TAKEN);
        const int shift = FindSepLeftPos2(caret - 1);
        if (m_iType == kEdit) {
            SetModify(TRUE);
            SetSel(text.GetLength(), text.GetLength(), FALSE);
        } else if (field != nullptr) {
            field->SendMessage(EM_SETMODIFY, TRUE);
            // Selects the entry together with its prefix; in the example above that is 3 - 1 = 2
            // to 3 + 4 = 7.
            field->SendMessage(EM_SETSEL, static_cast<WPARAM>(left - shift), left + taken);
        }
        m_bInternalUpdate = false;
        return true;
    }
    return false;
}
