// CVTComboBox: construction, the own drop-down, hover, focus and completion.
#include <Widgetry/VTComboBox.h>

namespace {

constexpr UINT_PTR kHotTimer = 1;   // runs while the pointer moves over the control
constexpr UINT_PTR kHoverTimer = 2; // runs until the pointer left with the drop-down closed
// 10 ms is the shortest period SetTimer grants, so a pointer that leaves is noticed almost at
// once.
constexpr UINT kPollMs = 10;

// The name is appended as it stands, so it must start with a backslash. The caller owns the bitmap
// and deletes it.
HBITMAP LoadSkin(CVantorWTS& wts, const char16_t* name)
{
    return wts.LoadImageFile(wts.GetWorkPath(0) + name);
}

// Clears the handle as well, so a second call does nothing.
void FreeBitmap(HBITMAP& bitmap)
{
    if (bitmap != nullptr)
        ::DeleteObject(bitmap);
    bitmap = nullptr;
}

// The type sits in the low two bits: simple is 1, drop-down 2 and drop-down list 3. A plain flag
// test for 3 would match the other two as well, hence the comparison after the mask.
bool IsDropDownList(DWORD style) { return (style & 3) == CBS_DROPDOWNLIST; }

} // namespace

IMPLEMENT_DYNAMIC(CVTComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CVTComboBox, CComboBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_CONTROL_REFLECT(CBN_EDITUPDATE, &CVTComboBox::OnEditUpdate)
    ON_WM_SETCURSOR()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_NCPAINT()
    ON_WM_CHAR()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
    ON_WM_MOUSEMOVE()
    ON_WM_NCRBUTTONDOWN()
END_MESSAGE_MAP()

CVTComboBox::CVTComboBox()
    : m_nArrowWidth(::GetSystemMetrics(SM_CXHTHUMB)), m_hBackBrush(::CreateSolidBrush(RGB(230, 255, 255))),
      m_pFont(new CFont)
{
    // A positive height asks for a cell 12 units high, not for 12-unit characters.
    m_pFont->CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
    m_hArrowPressed = LoadSkin(m_wts, u"\\Skin2\\btn\\dropArrow_press.bmp");
    m_hArrowHot = LoadSkin(m_wts, u"\\Skin2\\btn\\dropArrow_On.bmp");
    m_hArrowNormal = LoadSkin(m_wts, u"\\Skin2\\btn\\dropArrow_normal.bmp");
    m_pArrowPressed = CBitmap::FromHandle(m_hArrowPressed);
    m_pArrowHot = CBitmap::FromHandle(m_hArrowHot);
    m_pArrowNormal = CBitmap::FromHandle(m_hArrowNormal);
}

CVTComboBox::~CVTComboBox()
{
    if (m_hBackBrush != nullptr)
        ::DeleteObject(m_hBackBrush);
    delete m_pFont;
    FreeBitmap(m_hArrowNormal);
    FreeBitmap(m_hArrowPressed);
    FreeBitmap(m_hArrowHot);
}

void CVTComboBox::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    // MFC comes through here both when the control is created and when a dialog's control is
    // subclassed, so the drop-down is made either way. The handle test keeps a second pass from
    // creating it again.
    if (m_dropDown.m_hWnd == nullptr && m_dropDown.Create(CVTComboListBox::IDD, this)) {
        m_dropDown.ShowWindow(SW_HIDE);
        m_dropDown.SetComboBox(this);
    }
}

bool CVTComboBox::DropDownVisible() const
{
    // The handle is tested first because MFC asserts when IsWindowVisible is called on an object
    // without a window.
    return ::IsWindow(m_dropDown.m_hWnd) && m_dropDown.IsWindowVisible();
}

// Puts the control's own popup in place of the system's list. The base method is not virtual, so a
// call through a CComboBox pointer still reaches the system's list.
void CVTComboBox::ShowDropDown(BOOL bShow)
{
    if (!::IsWindow(m_dropDown.m_hWnd))
        return;
    if (!bShow) {
        m_dropDown.ShowWindow(SW_HIDE);
        return;
    }
    if (m_dropDown.IsWindowVisible())
        return;
    CRect window;
    GetWindowRect(&window);
    CRect dropped;
    GetDroppedControlRect(&dropped);
    // Sized afresh on each opening, because LoadItems may have shrunk the popup last time and
    // measures this height next. A control from x 10 to 110 with its bottom at 40 puts the popup
    // at 12, 42 with a width of 96.
    m_dropDown.MoveWindow(window.left + 2, window.bottom + 2, window.Width() - 4, dropped.Height(), TRUE);
    m_dropDown.Invalidate();
    // Filled while still hidden, so the rows of the last opening do not show first.
    m_dropDown.LoadItems();
    m_dropDown.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_dropDown.m_hWnd); // activates it
    m_dropDown.BringWindowToTop();
    DrawComboNow(pressed);
    // Comes last because it paints straight onto the popup's window, which has to be visible by
    // then.
    DrawListBoxBorder();
}

// Without the flat look, OnTimer stops after its hover step, and OnSetCursor, OnSetFocus and the
// buffered paint leave the arrow alone. Only the flag changes here; nothing is redrawn.
void CVTComboBox::DisableFlatLook(BOOL bDisable) { m_bFlatLook = !bDisable; }

void CVTComboBox::EnableAutoCompletion(BOOL bEnable) { m_bAutoComplete = bEnable; }

// The edit is known only after OnCtlColor has attached it. An earlier call has no effect and is
// not remembered.
void CVTComboBox::SetReadOnly(BOOL bReadOnly)
{
    if (m_edit.m_hWnd != nullptr)
        m_edit.SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly), 0);
}

void CVTComboBox::SetBackColor(COLORREF colour)
{
    m_clrBack = colour;
    if (m_hBackBrush != nullptr)
        ::DeleteObject(m_hBackBrush);
    // CtlColor and OnCtlColor hand out this brush on every request, so the member must hold a live
    // one. The new colour shows with the next colour message.
    m_hBackBrush = ::CreateSolidBrush(colour);
}

void CVTComboBox::SetBorderColor(COLORREF colour)
{
    m_clrBorder = colour;
    // Without a window the client DC would be that of the whole screen, so drawing waits until
    // there is one.
    if (m_hWnd != nullptr)
        DrawComboNow(normal);
}

void CVTComboBox::SetLightColor(COLORREF colour)
{
    m_clrLight = colour;
    if (m_hWnd != nullptr)
        DrawBorder();
}

void CVTComboBox::SetParentColor(COLORREF colour)
{
    m_clrParent = colour;
    if (m_hWnd != nullptr)
        DrawBorder();
}

// Works in screen coordinates from the live cursor position, so a timer can use it after mouse
// messages have stopped coming. The right and bottom edges count as outside.
BOOL CVTComboBox::PointInRect()
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(&window);
    return window.PtInRect(cursor);
}

void CVTComboBox::DrawComboNow(STATE state)
{
    CClientDC dc(this);
    DrawCombo(&dc, state);
}

BOOL CVTComboBox::OnInitDialog()
{
    SetItemHeight(0, 18);
    return FALSE;
}

BOOL CVTComboBox::PreTranslateMessage(MSG* pMsg)
{
    // Clicks are taken before they are dispatched. Returning TRUE drops them, so the system's list
    // does not open beside the popup and OnLButtonDown does not run for them.
    if (pMsg->message != WM_LBUTTONDOWN && pMsg->message != WM_LBUTTONDBLCLK)
        return CComboBox::PreTranslateMessage(pMsg);
    if (IsDropDownList(GetStyle())) {
        ShowDropDown(!DropDownVisible());
        return TRUE;
    }
    // The message may be meant for the child edit, whose lParam counts from the edit's own corner.
    // The cursor position avoids telling the two apart.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // DrawCombo sets this rectangle, so it describes the arrow as last painted.
    if (m_rcButton.PtInRect(cursor)) {
        if (::IsWindow(m_dropDown.m_hWnd))
            ShowDropDown(!DropDownVisible());
        return TRUE;
    }
    // A click in the text closes the popup and then goes on to place the caret.
    ShowDropDown(FALSE);
    return CComboBox::PreTranslateMessage(pMsg);
}

LRESULT CVTComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // With completion on, key messages that reach the combo window end here. Delete and Backspace
    // leave their mark in m_bDeleteKey, which OnEditUpdate reads.
    if (m_bAutoComplete && (message == WM_KEYDOWN || message == WM_KEYUP)) {
        if (wParam == VK_DELETE || wParam == VK_BACK)
            m_bDeleteKey = message == WM_KEYDOWN;
        return 0;
    }
    // Colour messages all meet one map entry; the list's step comes first.
    if (message == WM_CTLCOLORLISTBOX)
        OnCtlColorListBox(wParam, lParam);
    return CComboBox::WindowProc(message, wParam, lParam);
}

void CVTComboBox::OnCtlColorListBox(WPARAM, LPARAM lParam)
{
    HWND list = reinterpret_cast<HWND>(lParam);
    if (!::IsWindow(m_dropDown.m_hWnd) && list != nullptr && ::IsWindow(list))
        ::ShowWindow(list, SW_HIDE);
}

void CVTComboBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    CComboBox::OnLButtonDown(nFlags, point);
    // OnTimer reads this flag: while it is set, the pressed look wins over hover and focus.
    if (m_bFlatLook)
        m_bLButtonDown = TRUE;
}

void CVTComboBox::OnLButtonUp(UINT nFlags, CPoint point)
{
    CComboBox::OnLButtonUp(nFlags, point);
    if (m_bFlatLook)
        m_bLButtonDown = FALSE;
}

void CVTComboBox::OnMouseMove(UINT nFlags, CPoint point)
{
    bool redraw = false;
    // The first move starts the hover and its timer. Later moves redraw only when the pointer
    // crosses the edge of the arrow, so moving about inside one part paints nothing.
    if (!m_bMouseIn) {
        m_bMouseIn = TRUE;
        SetTimer(kHoverTimer, kPollMs, nullptr);
        redraw = true;
    }
    const BOOL over = m_rcButton.PtInRect(point);
    if (over != m_bOverButton) {
        m_bOverButton = over;
        redraw = true;
    }
    if (redraw)
        DrawComboNow(raised);
    CComboBox::OnMouseMove(nFlags, point);
}

// Only the first step looks at the timer id. The rest runs for either timer and for the direct
// call from OnSetCursor, and m_bHotDrawn limits it to one drawing per change.
void CVTComboBox::OnTimer(UINT_PTR nIDEvent)
{
    // While the popup is open the hover stays and the timer goes on, even with the pointer
    // elsewhere.
    if (nIDEvent == kHoverTimer && !PointInRect() && ::IsWindow(m_dropDown.m_hWnd) &&
        !m_dropDown.IsWindowVisible()) {
        // Cleared before drawing, because DrawBorder picks the light frame from this flag.
        m_bMouseIn = FALSE;
        DrawComboNow(normal);
        KillTimer(kHoverTimer);
    }
    if (!m_bFlatLook)
        return;
    CClientDC dc(this);
    CFont* oldFont = dc.GetCurrentFont();
    if (m_bLButtonDown) {
        // The timer can stop here: the next move over the control starts it again through
        // OnSetCursor.
        KillTimer(kHotTimer);
        if (m_bHotDrawn) {
            DrawCombo(&dc, pressed);
            m_bHotDrawn = FALSE;
        }
    } else if (PointInRect() || m_bHasFocus) {
        if (!m_bHotDrawn) {
            m_bHotDrawn = TRUE;
            DrawCombo(&dc, raised);
        }
    } else {
        KillTimer(kHotTimer);
        if (m_bHotDrawn) {
            DrawCombo(&dc, normal);
            m_bHotDrawn = FALSE;
        }
    }
    if (oldFont != nullptr)
        dc.SelectObject(oldFont);
}

BOOL CVTComboBox::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // WM_SETCURSOR also comes up from the child edit, so moves over the text are noticed here
    // although their WM_MOUSEMOVE goes to the edit.
    if (message == WM_MOUSEMOVE && m_bFlatLook) {
        const MSG* current = GetCurrentMessage();
        CRect window;
        GetWindowRect(&window);
        if (current != nullptr && window.PtInRect(CPoint(current->ptX, current->ptY))) {
            // Setting a running timer again restarts it and adds no second one. The direct call
            // below draws at once, without waiting for the first tick.
            SetTimer(kHotTimer, kPollMs, nullptr);
            OnTimer(kHotTimer);
        }
    }
    return CComboBox::OnSetCursor(pWnd, nHitTest, message);
}

void CVTComboBox::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { CComboBox::OnChar(nChar, nRepCnt, nFlags); }

void CVTComboBox::OnSetFocus(CWnd* pOldWnd)
{
    CComboBox::OnSetFocus(pOldWnd);
    if (!m_bFlatLook)
        return;
    m_bHasFocus = TRUE;
    if (m_hWnd != nullptr) {
        CDC* dc = GetDC();
        if (dc != nullptr) {
            DrawCombo(dc, DropDownVisible() ? pressed : normal);
            ReleaseDC(dc);
        }
    }
}

void CVTComboBox::OnKillFocus(CWnd* pNewWnd)
{
    CComboBox::OnKillFocus(pNewWnd);
    // Opening the drop-down activates it and hands it the focus: that is no
    // reason to close it again.
    HWND next = pNewWnd != nullptr ? pNewWnd->GetSafeHwnd() : nullptr;
    // The focus may land on the popup or on the list inside it. When it goes to another thread's
    // window, pNewWnd is null and the popup closes.
    const bool intoDropDown =
        next != nullptr && ::IsWindow(m_dropDown.m_hWnd) && (next == m_dropDown.m_hWnd || ::IsChild(m_dropDown.m_hWnd, next));
    if (!intoDropDown)
        ShowDropDown(FALSE);
    if (m_bFlatLook)
        m_bHasFocus = FALSE;
    // While the popup is open DrawCombo still shows the pressed arrow, whatever state is asked for
    // here.
    if (m_hWnd != nullptr)
        DrawComboNow(normal);
}

void CVTComboBox::OnEditUpdate()
{
    if (!m_bAutoComplete)
        return;
    if (m_bDeleteKey) {
        // A deletion is not completed. Otherwise Backspace after a completed "abcd" would bring
        // the removed letters straight back.
        Default();
        return;
    }
    // Putting the typed text back changes the edit again.
    if (m_bCompleting)
        return;
    m_bCompleting = TRUE;
    Complete();
    m_bCompleting = FALSE;
}

// SelectString looks for the first item that begins with the typed text and puts it in the edit.
// Typing "ab" with an item "abcd" gives n = 2 and then selects from 2 to the end, so "cd" is
// marked and the next key replaces it.
void CVTComboBox::Complete()
{
    CString text;
    GetWindowText(text);
    const int n = text.GetLength();
    if (n <= 0)
        return;
    // Read before the text is replaced, since that moves the caret.
    const DWORD sel = GetEditSel();
    const bool haveSel = sel != static_cast<DWORD>(CB_ERR);
    const int start = LOWORD(sel);
    const int end = HIWORD(sel);
    if (SelectString(-1, text) == CB_ERR) {
        SetWindowText(text);
        if (haveSel)
            SetEditSel(start, end);
    }
    // With the caret inside the text, say at 3 of 5, the old selection comes back and nothing is
    // marked at the end.
    if (end < n && haveSel)
        SetEditSel(start, end);
    else
        SetEditSel(n, -1);
}

HBRUSH CVTComboBox::CtlColor(CDC* pDC, UINT)
{
    // The brush fills the field, while SetBkColor covers just the cells behind the letters.
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(RGB(245, 245, 245));
    return m_hBackBrush;
}

HBRUSH CVTComboBox::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(RGB(245, 245, 245));
    // The first request for the edit's colours is where its handle becomes known. The null test
    // makes this a one-time step; without it the field would move down 4 pixels at each request.
    if (nCtlColor == CTLCOLOR_EDIT && m_edit.m_hWnd == nullptr && pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) {
        m_edit.Attach(pWnd->GetSafeHwnd());
        CRect rc;
        m_edit.GetWindowRect(&rc);
        ScreenToClient(&rc);
        m_edit.SetFont(m_pFont, TRUE);
        // An edit at 3, 3 that is 77 by 14 ends up at 4, 7 with 79 by 15. The rectangle was turned
        // into client coordinates because a child is placed relative to its parent.
        m_edit.MoveWindow(rc.left + 1, rc.top + 4, rc.Width() + 2, rc.Height() + 1);
    }
    return m_hBackBrush;
}

LRESULT CVTComboBox::OnCtlColorEditBox(WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(WM_CTLCOLOREDIT, wParam, lParam);
}

LRESULT CVTComboBox::OnCtlColorScrollbar(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(::CreateSolidBrush(RGB(255, 0, 0)));
}

void CVTComboBox::OnDestroy()
{
    if (::IsWindow(m_dropDown.m_hWnd))
        m_dropDown.DestroyWindow();
    // Detached, not destroyed: the edit belongs to the system's combo box, which takes it down
    // itself.
    if (m_edit.m_hWnd != nullptr)
        m_edit.Detach();
    CComboBox::OnDestroy();
}

void CVTComboBox::OnNcRButtonDown(UINT nHitTest, CPoint point) { CComboBox::OnNcRButtonDown(nHitTest, point); }
