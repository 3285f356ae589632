// CWnd's default message handlers: the message's default processing, and for
// the messages about a child, the child's object first.
#include "MfcState.h"

#include <platform/mfc/StandardControls.h>
#include <platform/mfc/Wnd.h>

// Ends the handling of messages that a derived class leaves alone. The plain handlers ignore their
// parameters and call Default() without arguments, so a derived handler that passes changed values
// to the base does not change what Default() works on. The colour, owner-draw and scroll handlers
// first offer the message to the child through ReflectToChild and fall back to Default() when it
// reports false.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcPaint() { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnSysColorChange() { Default(); }
BOOL CWnd::OnQueryEndSession() { return static_cast<BOOL>(Default()); }
void CWnd::OnEndSession(BOOL) { Default(); }
// The handle travels inside the LRESULT, so it is cast back at pointer width.
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }
void CWnd::OnHotKey(UINT, UINT, UINT) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnInitMenu(CMenu*) { Default(); }
void CWnd::OnUnInitMenuPopup(CMenu*, UINT) { Default(); }
// The answer packs an action in the high word and an item in the low word, so it is passed on
// whole.
LRESULT CWnd::OnMenuChar(UINT, UINT, CMenu*) { return Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnEnterMenuLoop(BOOL) { Default(); }
void CWnd::OnExitMenuLoop(BOOL) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }

// Lets the child choose its own colours and brush; the parent's default brush is used only if the
// child does not answer.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    // The DC comes with the message being handled, which is the colour message.
    const MSG* msg = GetCurrentMessage();
    LRESULT brush = 0;
    // The range covers the seven WM_CTLCOLOR messages, 0x0132 to 0x0138. If the handler is called
    // directly while another message is current, say WM_PAINT, the wParam and lParam belong to
    // that message and must not be reflected as a colour request.
    if (msg != nullptr && msg->message >= WM_CTLCOLORMSGBOX && msg->message <= WM_CTLCOLORSTATIC &&
        ReflectToChild(pWnd->GetSafeHwnd(), msg->message, msg->wParam, msg->lParam, &brush))
        return reinterpret_cast<HBRUSH>(brush);
    return reinterpret_cast<HBRUSH>(Default());
}

// Tries the menu code first, then the control that owns the item, then the default; the first one
// to accept ends the handling.
void CWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (platform::mfc::DrawMenuItem(lpDrawItemStruct))
        return;
    // For ODT_MENU, hwndItem holds a menu handle and not a window, so such items must never be
    // reflected. The null result pointer drops the child's answer, as this handler returns
    // nothing.
    if (lpDrawItemStruct != nullptr && lpDrawItemStruct->CtlType != ODT_MENU &&
        ReflectToChild(lpDrawItemStruct->hwndItem, WM_DRAWITEM, static_cast<WPARAM>(nIDCtl),
                       reinterpret_cast<LPARAM>(lpDrawItemStruct), nullptr))
        return;
    Default();
}

// Takes the same order as OnDrawItem. The answer goes back through the structure itself, which
// whoever accepts the message fills in.
void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (platform::mfc::MeasureMenuItem(m_hWnd, lpMeasureItemStruct))
        return;
    // MEASUREITEMSTRUCT carries no window handle, so the child is looked up by its control id:
    // CtlID 1005 becomes GetDlgItem(m_hWnd, 1005).
    if (lpMeasureItemStruct != nullptr && lpMeasureItemStruct->CtlType != ODT_MENU &&
        ReflectToChild(::GetDlgItem(m_hWnd, static_cast<int>(lpMeasureItemStruct->CtlID)), WM_MEASUREITEM,
                       static_cast<WPARAM>(nIDCtl), reinterpret_cast<LPARAM>(lpMeasureItemStruct), nullptr))
        return;
    Default();
}

// Only a scroll bar control has a window to reflect to; scrolling by the window's own bar goes
// straight to Default().
void CWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    HWND bar = pScrollBar->GetSafeHwnd();
    // The parameters are packed again as the message had them, code in the low word and position
    // in the high word: code 5 at position 300 gives 0x012C0005. Only the low 16 bits of nPos
    // survive this.
    if (bar != nullptr && ReflectToChild(bar, WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), reinterpret_cast<LPARAM>(bar), nullptr))
        return;
    Default();
}

void CWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    HWND bar = pScrollBar->GetSafeHwnd();
    // The vertical twin of OnHScroll; the message constant is what tells the child which direction
    // is meant.
    if (bar != nullptr && ReflectToChild(bar, WM_VSCROLL, MAKEWPARAM(nSBCode, nPos), reinterpret_cast<LPARAM>(bar), nullptr))
        return;
    Default();
}
