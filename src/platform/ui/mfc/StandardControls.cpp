/*
 * Wraps the standard window controls: a member turns its arguments into a control message and
 * casts the answer back, so the state lives in the control's window and not in these objects. The
 * window must exist before the other members are of use. Item texts are fetched by a shared helper
 * that asks for the length first. Owner drawing runs the other way: the parent's draw and measure
 * messages come back through OnChildNotify, which tries the control's own callbacks and then falls
 * back to CWnd.
 */
#include <platform/mfc/StandardControls.h>

#include <algorithm>
#include <string>

// Gives each class a runtime record with CWnd as its base, which is what IsKindOf walks.
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace {

// Pointers and integers need different casts to become an LPARAM. The if constexpr drops the
// branch that would not compile for the given type.
template <typename T>
LPARAM AsLParam(T value)
{
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<LPARAM>(value);
    else
        return static_cast<LPARAM>(value);
}

// An item's text through a length message and a text message; empty for a bad index.
CString ItemText(HWND hWnd, UINT lengthMessage, UINT textMessage, int index)
{
    // A bad index answers -1, which is caught here before it can be used as a buffer size.
    const LRESULT length = ::SendMessageW(hWnd, lengthMessage, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return CString();
    // One unit more than the length, for the terminating null the control writes: a text of 5 gets
    // a buffer of 6.
    std::u16string buffer(static_cast<std::size_t>(length) + 1, u'\0');
    const LRESULT copied = ::SendMessageW(hWnd, textMessage, static_cast<WPARAM>(index), AsLParam(buffer.data()));
    // The smaller of the two counts is used, so the string never takes in more than the length
    // asked for. An error or an empty text gives an empty string.
    return copied > 0 ? CString(buffer.data(), static_cast<int>(std::min<LRESULT>(copied, length))) : CString();
}

// The owner-draw callbacks a control has, for the parent's WM_DRAWITEM and
// WM_MEASUREITEM; false for any other message.
template <typename Control>
bool OwnerDraw(Control& control, UINT message, LPARAM lParam, LRESULT* pResult)
{
    // Each control used with this template must have DrawItem, while MeasureItem is optional and
    // looked up at compile time. A MeasureItem that is not accessible from here counts as absent,
    // without a compile error, and WM_MEASUREITEM then goes to the base class.
    if (message == WM_DRAWITEM) {
        control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    } else if constexpr (requires { control.MeasureItem(nullptr); }) {
        if (message != WM_MEASUREITEM)
            return false;
        control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    } else {
        return false;
    }
    *pResult = TRUE;
    // True ends the || in OnChildNotify, so CWnd does not see a message the control has handled.
    return true;
}

} // namespace

// Buttons

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(u"BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

UINT CButton::GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
void CButton::SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(bHighlight)); }
int CButton::GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
// The low 16 bits of a window style belong to the control's class; the WS_ bits above them are
// masked off.
UINT CButton::GetButtonStyle() const { return static_cast<UINT>(GetStyle() & 0xFFFF); }
// BM_SETSTYLE takes the redraw flag in lParam, next to the style in wParam.
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) { SendMessage(BM_SETSTYLE, nStyle, bRedraw); }
// Returns the bitmap shown before, or null, so that its owner can release it.
HBITMAP CButton::SetBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, AsLParam(hBitmap)));
}
HBITMAP CButton::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP)); }
HICON CButton::SetIcon(HICON hIcon) { return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, AsLParam(hIcon))); }
HICON CButton::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON)); }
// An empty body still counts as handled: OwnerDraw reports TRUE, and an owner-drawn button without
// its own DrawItem stays unpainted.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

// Buttons have no MeasureItem, so only WM_DRAWITEM is taken here and the rest goes to CWnd.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return OwnerDraw(*this, message, lParam, pResult) || CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// Statics

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(u"STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

HBITMAP CStatic::SetBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, AsLParam(hBitmap)));
}
HBITMAP CStatic::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
// STM_SETICON carries the handle in wParam, unlike STM_SETIMAGE, which has the image type there
// and the handle in lParam.
HICON CStatic::SetIcon(HICON hIcon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon))); }
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return OwnerDraw(*this, message, lParam, pResult) || CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// Edits

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(u"EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetLimitText(UINT nMax) { SendMessage(EM_SETLIMITTEXT, nMax); }
void CEdit::LimitText(int nChars) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars)); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
// Start in the low word and end in the high word, so positions above 65535 do not fit; the
// overload with two references has full width.
DWORD CEdit::GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    DWORD start = 0;
    DWORD end = 0;
    // The control writes through both pointers. The zeros above are what the caller gets if it
    // does not answer.
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
    // Unpacks the form that the one-value GetSel returns: 0x00050002 selects from 2 to 5.
    SetSel(LOWORD(dwSelection), HIWORD(dwSelection), bNoScroll);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    // By the message's rules, 0 and -1 select the whole text, and a start of -1 removes the
    // selection.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
    // Setting the selection does not scroll by itself, so the caret is brought into view by a
    // second message unless the caller declined it.
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo) { SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), AsLParam(lpszNewText)); }
BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly))); }
// A character of 0 turns masking off and shows the text itself.
void CEdit::SetPasswordChar(TCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, ch); }
TCHAR CEdit::GetPasswordChar() const { return static_cast<TCHAR>(SendMessage(EM_GETPASSWORDCHAR)); }
int CEdit::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
void CEdit::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(bModified)); }
BOOL CEdit::CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
BOOL CEdit::Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
void CEdit::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
void CEdit::GetRect(LPRECT lpRect) const { SendMessage(EM_GETRECT, 0, AsLParam(lpRect)); }
// Repaints the control after changing the formatting rectangle; SetRectNP makes the same change
// without the repaint.
void CEdit::SetRect(LPCRECT lpRect) { SendMessage(EM_SETRECT, 0, AsLParam(lpRect)); }
void CEdit::SetRectNP(LPCRECT lpRect) { SendMessage(EM_SETRECTNP, 0, AsLParam(lpRect)); }

// Combo boxes

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(u"COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

// Returns the new item's index, which in a sorted combo need not be the last, or a negative value
// on failure. Use that index, not the count, to attach item data.
int CComboBox::AddString(LPCTSTR lpszString) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, AsLParam(lpszString))); }
// Puts the item at nIndex without sorting, even in a sorted combo; -1 appends it.
int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), AsLParam(lpszString)));
}
// Returns the number of items left. Items after the deleted one move down by one index, so a loop
// that deletes should run from the end.
int CComboBox::DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
// An index of -1 clears the selection and answers -1 too, so that result is not an error in this
// case.
int CComboBox::SetCurSel(int nSelect) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
// The buffer is the caller's and its size is not passed on; it needs GetLBTextLen plus one for the
// terminating null.
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
    return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), AsLParam(lpszText)));
}
// Sizes its own buffer. A bad index and an item with no text both give an empty string.
void CComboBox::GetLBText(int nIndex, CString& rString) const { rString = ItemText(m_hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex); }
int CComboBox::GetLBTextLen(int nIndex) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex))); }
// Matches the beginning of items, ignoring letter case. The search starts after nStartAfter and
// wraps round; -1 searches from the top.
int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const
{
    return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter), AsLParam(lpszString)));
}
// Like FindString, but the whole text of the item must match.
int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), AsLParam(lpszFind)));
}
// Searches as FindString does and also selects the item found; if none matches, the selection
// stays as it was.
int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
    return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), AsLParam(lpszString)));
}
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
// A bad index answers -1, which cannot be told from a stored value of -1.
DWORD_PTR CComboBox::GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex))); }
// Uses the same slot as SetItemData, so each overwrites the other's value. The combo only keeps
// the pointer; what it points to must be freed by its owner.
int CComboBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
// For a bad index the result is the -1 cast to a pointer, not null, so a null check does not catch
// it.
void* CComboBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
void CComboBox::ShowDropDown(BOOL bShowIt) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt)); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
void CComboBox::GetDroppedControlRect(LPRECT lprect) const { SendMessage(CB_GETDROPPEDCONTROLRECT, 0, AsLParam(lprect)); }
// An index of -1 sets the height of the selection field instead of that of a list item.
int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(cyItemHeight)));
}
int CComboBox::GetItemHeight(int nIndex) const { return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex))); }
BOOL CComboBox::LimitText(int nMaxChars) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars))); }
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar)
{
    // Both positions are cut to 16 bits: 2 and 5 travel as 0x00050002, and an end of -1 as 0xFFFF,
    // which selects to the end.
    return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar)));
}
int CComboBox::GetDroppedWidth() const { return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH)); }
int CComboBox::SetDroppedWidth(UINT nWidth) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, nWidth)); }
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
// Leaves the structure as it came, so an owner-drawn combo keeps the preset item height unless a
// derived class sets one.
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return OwnerDraw(*this, message, lParam, pResult) || CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// List boxes

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(u"LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

// As in the combo, a sorted list decides the place itself, so the returned index has to be used
// for item data.
int CListBox::AddString(LPCTSTR lpszItem) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, AsLParam(lpszItem))); }
int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex), AsLParam(lpszItem)));
}
int CListBox::DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(LB_DELETESTRING, nIndex)); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
int CListBox::GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
// For single-selection lists; multiple selection goes through SetSel. As in the combo, clearing
// with -1 also answers -1.
int CListBox::SetCurSel(int nSelect) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
// Writes to the caller's buffer unchecked; GetTextLen plus one gives the room needed.
int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const
{
    return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), AsLParam(lpszBuffer)));
}
void CListBox::GetText(int nIndex, CString& rString) const { rString = ItemText(m_hWnd, LB_GETTEXTLEN, LB_GETTEXT, nIndex); }
int CListBox::GetTextLen(int nIndex) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex))); }
int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const
{
    return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(nStartAfter), AsLParam(lpszItem)));
}
int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), AsLParam(lpszFind)));
}
int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem)
{
    return static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), AsLParam(lpszItem)));
}
int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
DWORD_PTR CListBox::GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(nIndex))); }
// Shares the item's one data slot with SetItemData, and the list does not free what the pointer
// refers to.
int CListBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
void* CListBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CListBox::GetSel(int nIndex) const { return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(nIndex))); }
// Here the flag goes in wParam and the index in lParam, the reverse of the other item messages. An
// index of -1 applies the flag to all items.
int CListBox::SetSel(int nIndex, BOOL bSelect) { return static_cast<int>(SendMessage(LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex)); }
int CListBox::GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }
// rgIndex must have room for nMaxItems values. Returns how many were stored, or -1 for a
// single-selection list.
int CListBox::GetSelItems(int nMaxItems, int* rgIndex) const
{
    return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems), AsLParam(rgIndex)));
}
int CListBox::GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int nIndex) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex))); }
int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return static_cast<int>(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(nIndex), AsLParam(lpRect)));
}
int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    // The list box takes the height in the low word of lParam, so it is packed, while the combo
    // passes the plain value.
    return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELPARAM(cyItemHeight, 0)));
}
int CListBox::GetItemHeight(int nIndex) const { return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex))); }
int CListBox::GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }
int CListBox::SetCaretIndex(int nIndex, BOOL bScroll)
{
    // With bScroll FALSE the list scrolls until the item is fully visible; with TRUE a partly
    // visible item is enough.
    return static_cast<int>(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(nIndex), bScroll));
}
UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    // The point is in client coordinates. The answer packs the nearest item in the low word and an
    // outside flag in the high word: 0x00010003 means item 3 with the point outside the list's
    // client area.
    const auto answer = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y)));
    bOutside = HIWORD(answer) != 0;
    return LOWORD(answer);
}
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

// Takes both WM_DRAWITEM and WM_MEASUREITEM, as the list has both callbacks; other notifications
// go on to CWnd.
BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return OwnerDraw(*this, message, lParam, pResult) || CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
