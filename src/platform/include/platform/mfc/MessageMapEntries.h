// The ON_* entries of a message map (see CmdTarget.h). They expand inside
// BEGIN_MESSAGE_MAP, where ThisClass names the class of the map; each entry's
// function decodes wParam / lParam into the handler's arguments. Each entry
// ends with its own comma, so the entries are written one a line.
#pragma once

#include <platform/Geometry.h>
#include <platform/ui/Messages.h>

#include <type_traits>

// A handler's result as the LRESULT of the message.
template <typename T>
LRESULT AfxToResult(T value)
{
    // The test must be if constexpr: a pointer needs reinterpret_cast and a number static_cast,
    // and each cast fails to compile for the other kind. The branch not taken is discarded for
    // each T, so handles, BOOL and integers can share one template.
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<LRESULT>(value);
    else
        return static_cast<LRESULT>(value);
}

// The GET_*_LPARAM macros keep the sign, which LOWORD and HIWORD would lose. A low word of 0xFFFF
// gives x = -1, not 65535, as happens with a captured mouse left of the client area.
inline CPoint AfxPointFromLParam(LPARAM lParam) { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }

// Builds one table row: message, code, id range, function and a null variable pointer. The code is
// cut to 16 bits, so a negative notification code such as -2 is stored as 65534 and has to be
// matched in that form. The lambda captures nothing, which lets it become a plain function
// pointer; the body is pasted in and may use self, wParam, lParam and afxCall. The cast to
// ThisClass is unchecked, so a map may only run on objects of its own class. Commas in a body must
// stand inside parentheses, or the preprocessor splits it.
#define AFX_ENTRY(msg, code, first, last, body) \
    {static_cast<UINT>(msg), static_cast<UINT>(static_cast<WORD>(code)), static_cast<UINT>(first), \
     static_cast<UINT>(last), \
     [](CCmdTarget* afxTarget, const AFX_MSGCALL& afxCall) -> BOOL { \
         [[maybe_unused]] ThisClass* self = static_cast<ThisClass*>(afxTarget); \
         [[maybe_unused]] const WPARAM wParam = afxCall.wParam; \
         [[maybe_unused]] const LPARAM lParam = afxCall.lParam; \
         body \
     }, \
     nullptr},

// A window message whose handler returns nothing, or whose result is the message's.
#define AFX_MSG_VOID(msg, call) AFX_ENTRY(msg, 0, 0, 0, call; return TRUE;)
// TRUE tells the dispatcher that the message was handled, while the handler's own value travels in
// *pResult. A handler that answers 0 or FALSE has therefore still handled the message.
#define AFX_MSG_RESULT(msg, call) AFX_ENTRY(msg, 0, 0, 0, *afxCall.pResult = AfxToResult(call); return TRUE;)

// Messages carry handles as integers; this turns one into the wrapper object that handlers expect.
// The names are looked up where the map is written, so CWnd must be declared there.
#define AFX_HWND_ARG(v) CWnd::FromHandle(reinterpret_cast<HWND>(v))
#define AFX_HDC_ARG(v) CDC::FromHandle(reinterpret_cast<HDC>(v))
// Expands to three arguments: key or character, repeat count, flags. An lParam of 0x001E0001 gives
// a count of 1 and flags of 0x1E.
#define AFX_KEY_ARGS static_cast<UINT>(wParam), static_cast<UINT>(LOWORD(lParam)), static_cast<UINT>(HIWORD(lParam))
// Expands to two arguments. The first is the MK_* key state for client messages, but the hit-test
// code for the WM_NC* ones.
#define AFX_MOUSE_ARGS static_cast<UINT>(wParam), AfxPointFromLParam(lParam)

// Window messages
#define ON_WM_CREATE() AFX_MSG_RESULT(WM_CREATE, self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)))
// The void form never writes *pResult, so the message's result stays whatever the dispatcher had
// put there.
#define ON_WM_DESTROY() AFX_MSG_VOID(WM_DESTROY, self->OnDestroy())
#define ON_WM_NCDESTROY() AFX_MSG_VOID(WM_NCDESTROY, self->OnNcDestroy())
#define ON_WM_CLOSE() AFX_MSG_VOID(WM_CLOSE, self->OnClose())
#define ON_WM_PAINT() AFX_MSG_VOID(WM_PAINT, self->OnPaint())
// A nonzero answer says the background is done; zero leaves it marked for erasing when painting
// starts.
#define ON_WM_ERASEBKGND() AFX_MSG_RESULT(WM_ERASEBKGND, self->OnEraseBkgnd(AFX_HDC_ARG(wParam)))
#define ON_WM_NCPAINT() AFX_MSG_VOID(WM_NCPAINT, self->OnNcPaint())
// The point is in screen coordinates, so a handler converts it before comparing it with client
// rectangles.
#define ON_WM_NCHITTEST() AFX_MSG_RESULT(WM_NCHITTEST, self->OnNcHitTest(AfxPointFromLParam(lParam)))
// lParam points to NCCALCSIZE_PARAMS only when wParam is TRUE; otherwise it points to a single
// RECT. The cast is made either way, so the handler must check the flag before it reads past the
// first rectangle.
#define ON_WM_NCCALCSIZE() \
    AFX_MSG_VOID(WM_NCCALCSIZE, self->OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)))
#define ON_WM_NCACTIVATE() AFX_MSG_RESULT(WM_NCACTIVATE, self->OnNcActivate(static_cast<BOOL>(wParam)))
// Unlike the client mouse messages below, the WM_NC* ones carry screen coordinates.
#define ON_WM_NCMOUSEMOVE() AFX_MSG_VOID(WM_NCMOUSEMOVE, self->OnNcMouseMove(AFX_MOUSE_ARGS))
#define ON_WM_NCLBUTTONDOWN() AFX_MSG_VOID(WM_NCLBUTTONDOWN, self->OnNcLButtonDown(AFX_MOUSE_ARGS))
#define ON_WM_NCLBUTTONUP() AFX_MSG_VOID(WM_NCLBUTTONUP, self->OnNcLButtonUp(AFX_MOUSE_ARGS))
#define ON_WM_NCLBUTTONDBLCLK() AFX_MSG_VOID(WM_NCLBUTTONDBLCLK, self->OnNcLButtonDblClk(AFX_MOUSE_ARGS))
#define ON_WM_NCRBUTTONDOWN() AFX_MSG_VOID(WM_NCRBUTTONDOWN, self->OnNcRButtonDown(AFX_MOUSE_ARGS))
#define ON_WM_SIZE() \
    AFX_MSG_VOID(WM_SIZE, self->OnSize(static_cast<UINT>(wParam), static_cast<int>(LOWORD(lParam)), \
                                       static_cast<int>(HIWORD(lParam))))
// Uses the signed decoding, unlike the size above, because a position can be negative.
#define ON_WM_MOVE() AFX_MSG_VOID(WM_MOVE, self->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))
// The handler answers by editing the structure in place; there is no result to return.
#define ON_WM_GETMINMAXINFO() AFX_MSG_VOID(WM_GETMINMAXINFO, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)))
// Changes the handler makes to the structure alter the move or resize about to happen.
#define ON_WM_WINDOWPOSCHANGING() \
    AFX_MSG_VOID(WM_WINDOWPOSCHANGING, self->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)))
#define ON_WM_WINDOWPOSCHANGED() \
    AFX_MSG_VOID(WM_WINDOWPOSCHANGED, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)))
#define ON_WM_SHOWWINDOW() \
    AFX_MSG_VOID(WM_SHOWWINDOW, self->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)))
#define ON_WM_ENABLE() AFX_MSG_VOID(WM_ENABLE, self->OnEnable(static_cast<BOOL>(wParam)))
#define ON_WM_TIMER() AFX_MSG_VOID(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(wParam)))
// The low four bits of wParam belong to the system, so a handler masks them before comparing:
// 0xF012 & 0xFFF0 is 0xF010, SC_MOVE.
#define ON_WM_SYSCOMMAND() AFX_MSG_VOID(WM_SYSCOMMAND, self->OnSysCommand(static_cast<UINT>(wParam), lParam))
// wParam holds two values: the activation state in the low word and the minimized flag in the high
// word.
#define ON_WM_ACTIVATE() \
    AFX_MSG_VOID(WM_ACTIVATE, self->OnActivate(static_cast<UINT>(LOWORD(wParam)), AFX_HWND_ARG(lParam), \
                                               static_cast<BOOL>(HIWORD(wParam))))
#define ON_WM_ACTIVATEAPP() \
    AFX_MSG_VOID(WM_ACTIVATEAPP, self->OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam)))
// The low word of lParam is the hit-test code and the high word the mouse message; the result is
// an MA_* value.
#define ON_WM_MOUSEACTIVATE() \
    AFX_MSG_RESULT(WM_MOUSEACTIVATE, self->OnMouseActivate(AFX_HWND_ARG(wParam), static_cast<UINT>(LOWORD(lParam)), \
                                                           static_cast<UINT>(HIWORD(lParam))))
// The window passed is the one losing the focus; for ON_WM_KILLFOCUS it is the one gaining it.
#define ON_WM_SETFOCUS() AFX_MSG_VOID(WM_SETFOCUS, self->OnSetFocus(AFX_HWND_ARG(wParam)))
#define ON_WM_KILLFOCUS() AFX_MSG_VOID(WM_KILLFOCUS, self->OnKillFocus(AFX_HWND_ARG(wParam)))
// The window gaining the capture comes in lParam, not in wParam as for the focus messages.
#define ON_WM_CAPTURECHANGED() AFX_MSG_VOID(WM_CAPTURECHANGED, self->OnCaptureChanged(AFX_HWND_ARG(lParam)))
#define ON_WM_CANCELMODE() AFX_MSG_VOID(WM_CANCELMODE, self->OnCancelMode())
#define ON_WM_SYSCOLORCHANGE() AFX_MSG_VOID(WM_SYSCOLORCHANGE, self->OnSysColorChange())
// The result matters here: FALSE objects to ending the session.
#define ON_WM_QUERYENDSESSION() AFX_MSG_RESULT(WM_QUERYENDSESSION, self->OnQueryEndSession())
#define ON_WM_ENDSESSION() AFX_MSG_VOID(WM_ENDSESSION, self->OnEndSession(static_cast<BOOL>(wParam)))
#define ON_WM_QUERYDRAGICON() AFX_MSG_RESULT(WM_QUERYDRAGICON, self->OnQueryDragIcon())
#define ON_WM_GETDLGCODE() AFX_MSG_RESULT(WM_GETDLGCODE, self->OnGetDlgCode())
// The message is WM_HELP, although the macro and handler are named after HELPINFO.
#define ON_WM_HELPINFO() AFX_MSG_RESULT(WM_HELP, self->OnHelpInfo(reinterpret_cast<HELPINFO*>(lParam)))
// The low word of lParam holds the modifier keys and the high word the virtual key.
#define ON_WM_HOTKEY() \
    AFX_MSG_VOID(WM_HOTKEY, self->OnHotKey(static_cast<UINT>(wParam), static_cast<UINT>(LOWORD(lParam)), \
                                           static_cast<UINT>(HIWORD(lParam))))
// A menu asked for from the keyboard arrives with lParam -1, which the signed decoding turns into
// the point (-1, -1); handlers test for that and choose a place themselves.
#define ON_WM_CONTEXTMENU() AFX_MSG_VOID(WM_CONTEXTMENU, self->OnContextMenu(AFX_HWND_ARG(wParam), AfxPointFromLParam(lParam)))
#define ON_WM_INITMENUPOPUP() \
    AFX_MSG_VOID(WM_INITMENUPOPUP, self->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), \
                                                         static_cast<UINT>(LOWORD(lParam)), static_cast<BOOL>(HIWORD(lParam))))
#define AFX_MENU_ARG(v) CMenu::FromHandle(reinterpret_cast<HMENU>(v))
#define ON_WM_INITMENU() AFX_MSG_VOID(WM_INITMENU, self->OnInitMenu(AFX_MENU_ARG(wParam)))
#define ON_WM_UNINITMENUPOPUP() \
    AFX_MSG_VOID(WM_UNINITMENUPOPUP, self->OnUnInitMenuPopup(AFX_MENU_ARG(wParam), static_cast<UINT>(HIWORD(lParam))))
// The result packs two values: an MNC_* action in the high word and an item position in the low
// word.
#define ON_WM_MENUCHAR() \
    AFX_MSG_RESULT(WM_MENUCHAR, self->OnMenuChar(static_cast<UINT>(LOWORD(wParam)), static_cast<UINT>(HIWORD(wParam)), \
                                                 AFX_MENU_ARG(lParam)))
// The menu is passed as a raw handle, not a CMenu. Flags of 0xFFFF with a null handle mean that
// the menu has closed.
#define ON_WM_MENUSELECT() \
    AFX_MSG_VOID(WM_MENUSELECT, self->OnMenuSelect(static_cast<UINT>(LOWORD(wParam)), static_cast<UINT>(HIWORD(wParam)), \
                                                   reinterpret_cast<HMENU>(lParam)))
#define ON_WM_ENTERMENULOOP() AFX_MSG_VOID(WM_ENTERMENULOOP, self->OnEnterMenuLoop(static_cast<BOOL>(wParam)))
#define ON_WM_EXITMENULOOP() AFX_MSG_VOID(WM_EXITMENULOOP, self->OnExitMenuLoop(static_cast<BOOL>(wParam)))

// Mouse (client coordinates; the wheel's point is in screen coordinates)
#define ON_WM_MOUSEMOVE() AFX_MSG_VOID(WM_MOUSEMOVE, self->OnMouseMove(AFX_MOUSE_ARGS))
#define ON_WM_LBUTTONDOWN() AFX_MSG_VOID(WM_LBUTTONDOWN, self->OnLButtonDown(AFX_MOUSE_ARGS))
#define ON_WM_LBUTTONUP() AFX_MSG_VOID(WM_LBUTTONUP, self->OnLButtonUp(AFX_MOUSE_ARGS))
#define ON_WM_LBUTTONDBLCLK() AFX_MSG_VOID(WM_LBUTTONDBLCLK, self->OnLButtonDblClk(AFX_MOUSE_ARGS))
#define ON_WM_RBUTTONDOWN() AFX_MSG_VOID(WM_RBUTTONDOWN, self->OnRButtonDown(AFX_MOUSE_ARGS))
#define ON_WM_RBUTTONUP() AFX_MSG_VOID(WM_RBUTTONUP, self->OnRButtonUp(AFX_MOUSE_ARGS))
#define ON_WM_RBUTTONDBLCLK() AFX_MSG_VOID(WM_RBUTTONDBLCLK, self->OnRButtonDblClk(AFX_MOUSE_ARGS))
#define ON_WM_MBUTTONDOWN() AFX_MSG_VOID(WM_MBUTTONDOWN, self->OnMButtonDown(AFX_MOUSE_ARGS))
#define ON_WM_MBUTTONUP() AFX_MSG_VOID(WM_MBUTTONUP, self->OnMButtonUp(AFX_MOUSE_ARGS))
// The cast to short restores the sign of the wheel's movement: a high word of 0xFF88 is 65416
// unsigned but -120 as a short, one notch toward the user.
#define ON_WM_MOUSEWHEEL() \
    AFX_MSG_RESULT(WM_MOUSEWHEEL, self->OnMouseWheel(static_cast<UINT>(LOWORD(wParam)), static_cast<short>(HIWORD(wParam)), \
                                                     AfxPointFromLParam(lParam)))
#define ON_WM_MOUSEHOVER() AFX_MSG_VOID(WM_MOUSEHOVER, self->OnMouseHover(AFX_MOUSE_ARGS))
#define ON_WM_MOUSELEAVE() AFX_MSG_VOID(WM_MOUSELEAVE, self->OnMouseLeave())
// A nonzero answer stops further handling, so the cursor the handler set is kept.
#define ON_WM_SETCURSOR() \
    AFX_MSG_RESULT(WM_SETCURSOR, self->OnSetCursor(AFX_HWND_ARG(wParam), static_cast<UINT>(LOWORD(lParam)), \
                                                   static_cast<UINT>(HIWORD(lParam))))

// Keyboard
#define ON_WM_KEYDOWN() AFX_MSG_VOID(WM_KEYDOWN, self->OnKeyDown(AFX_KEY_ARGS))
#define ON_WM_KEYUP() AFX_MSG_VOID(WM_KEYUP, self->OnKeyUp(AFX_KEY_ARGS))
// The first argument is a character code here, not the virtual key that the key-down and key-up
// entries pass.
#define ON_WM_CHAR() AFX_MSG_VOID(WM_CHAR, self->OnChar(AFX_KEY_ARGS))
#define ON_WM_SYSKEYDOWN() AFX_MSG_VOID(WM_SYSKEYDOWN, self->OnSysKeyDown(AFX_KEY_ARGS))
#define ON_WM_SYSKEYUP() AFX_MSG_VOID(WM_SYSKEYUP, self->OnSysKeyUp(AFX_KEY_ARGS))
#define ON_WM_SYSCHAR() AFX_MSG_VOID(WM_SYSCHAR, self->OnSysChar(AFX_KEY_ARGS))

// Messages to the parent about its children, and their reflected forms that a
// control's own map takes (see CWnd::OnChildNotify).
#define ON_WM_CTLCOLOR() \
    AFX_MSG_RESULT(WM_CTLCOLOR, self->OnCtlColor(AFX_HDC_ARG(wParam), AFX_HWND_ARG(lParam), afxCall.message - WM_CTLCOLORMSGBOX))
// The handler returns nothing, so the entry itself reports TRUE as the message's result.
#define ON_WM_DRAWITEM() \
    AFX_ENTRY(WM_DRAWITEM, 0, 0, 0, self->OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); \
              *afxCall.pResult = TRUE; return TRUE;)
// The handler answers by filling in the item's size in the structure.
#define ON_WM_MEASUREITEM() \
    AFX_ENTRY(WM_MEASUREITEM, 0, 0, 0, \
              self->OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); \
              *afxCall.pResult = TRUE; return TRUE;)
// The position is only 16 bits wide: a thumb at 70000 arrives as 4464. Longer ranges have to read
// the position from the scroll bar instead.
#define ON_WM_HSCROLL() \
    AFX_MSG_VOID(WM_HSCROLL, self->OnHScroll(static_cast<UINT>(LOWORD(wParam)), static_cast<UINT>(HIWORD(wParam)), \
                                             static_cast<CScrollBar*>(AFX_HWND_ARG(lParam))))
#define ON_WM_VSCROLL() \
    AFX_MSG_VOID(WM_VSCROLL, self->OnVScroll(static_cast<UINT>(LOWORD(wParam)), static_cast<UINT>(HIWORD(wParam)), \
                                             static_cast<CScrollBar*>(AFX_HWND_ARG(lParam))))
// A null brush from CtlColor leaves the message to the parent.
#define ON_WM_CTLCOLOR_REFLECT() \
    AFX_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, \
              HBRUSH afxBrush = self->CtlColor(AFX_HDC_ARG(wParam), static_cast<UINT>(lParam)); \
              if (afxBrush == nullptr) return FALSE; *afxCall.pResult = AfxToResult(afxBrush); return TRUE;)
// Adding WM_REFLECT_BASE keeps a control's own reflected message apart from the plain one it gets
// as the parent of other controls. The control id in wParam is dropped, since the control is
// drawing itself.
#define ON_WM_DRAWITEM_REFLECT() \
    AFX_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, 0, 0, 0, self->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); \
              *afxCall.pResult = TRUE; return TRUE;)
#define ON_WM_MEASUREITEM_REFLECT() \
    AFX_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM, 0, 0, 0, self->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); \
              *afxCall.pResult = TRUE; return TRUE;)
// No scroll bar argument is passed, because the object handling the message is the scroll bar.
#define ON_WM_HSCROLL_REFLECT() \
    AFX_MSG_VOID(WM_REFLECT_BASE + WM_HSCROLL, self->HScroll(static_cast<UINT>(LOWORD(wParam)), static_cast<UINT>(HIWORD(wParam))))
#define ON_WM_VSCROLL_REFLECT() \
    AFX_MSG_VOID(WM_REFLECT_BASE + WM_VSCROLL, self->VScroll(static_cast<UINT>(LOWORD(wParam)), static_cast<UINT>(HIWORD(wParam))))

// Any message: LRESULT Handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) AFX_MSG_RESULT(message, (self->*(memberFxn))(wParam, lParam))
// A message number held in a variable (from RegisterWindowMessage).
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    {0, 0, 0, 0, \
     [](CCmdTarget* afxTarget, const AFX_MSGCALL& afxCall) -> BOOL { \
         *afxCall.pResult = (static_cast<ThisClass*>(afxTarget)->*(memberFxn))(afxCall.wParam, afxCall.lParam); \
         return TRUE; \
     }, \
     &(nMessageVariable)},

// Commands: void Handler(); the range forms pass the id.
#define ON_COMMAND(id, memberFxn) AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, (self->*(memberFxn))(); return TRUE;)
// The handler's BOOL becomes the entry's answer, so FALSE leaves the command unhandled and the
// search goes on; ON_COMMAND answers TRUE whatever its handler does.
#define ON_COMMAND_EX(id, memberFxn) AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, return (self->*(memberFxn))(afxCall.nID);)
// Both ends belong to the range: 100 to 102 covers three ids, and the handler tells them apart by
// the id it is given.
#define ON_COMMAND_RANGE(idFirst, idLast, memberFxn) \
    AFX_ENTRY(WM_COMMAND, CN_COMMAND, idFirst, idLast, (self->*(memberFxn))(afxCall.nID); return TRUE;)
// Both the notification code and the control id must match, and the handler is told neither.
#define ON_CONTROL(code, id, memberFxn) AFX_ENTRY(WM_COMMAND, code, id, id, (self->*(memberFxn))(); return TRUE;)
#define ON_CONTROL_RANGE(code, idFirst, idLast, memberFxn) \
    AFX_ENTRY(WM_COMMAND, code, idFirst, idLast, (self->*(memberFxn))(afxCall.nID); return TRUE;)

// Notifications: void Handler(NMHDR*, LRESULT*); the range form passes the id first.
#define ON_NOTIFY(code, id, memberFxn) \
    AFX_ENTRY(WM_NOTIFY, code, id, id, (self->*(memberFxn))(afxCall.pNMHDR, afxCall.pResult); return TRUE;)
// The handler sets *pResult itself where the notification's answer matters; the TRUE returned here
// only marks it as handled.
#define ON_NOTIFY_RANGE(code, idFirst, idLast, memberFxn) \
    AFX_ENTRY(WM_NOTIFY, code, idFirst, idLast, (self->*(memberFxn))(afxCall.nID, afxCall.pNMHDR, afxCall.pResult); return TRUE;)
#define ON_NOTIFY_EX(code, id, memberFxn) \
    AFX_ENTRY(WM_NOTIFY, code, id, id, return (self->*(memberFxn))(afxCall.nID, afxCall.pNMHDR, afxCall.pResult);)

// Reflected notifications in the control's own map. The _EX forms return BOOL:
// FALSE lets the parent handle the notification as well.
#define ON_CONTROL_REFLECT(code, memberFxn) \
    AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, (self->*(memberFxn))(); return TRUE;)
// The id range is 0 to 0 because the control is the sender, so there is no child id to tell apart.
#define ON_CONTROL_REFLECT_EX(code, memberFxn) AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, return (self->*(memberFxn))();)
#define ON_NOTIFY_REFLECT(code, memberFxn) \
    AFX_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, (self->*(memberFxn))(afxCall.pNMHDR, afxCall.pResult); return TRUE;)
#define ON_NOTIFY_REFLECT_EX(code, memberFxn) \
    AFX_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, return (self->*(memberFxn))(afxCall.pNMHDR, afxCall.pResult);)

// Control notifications by family
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// EN_UPDATE comes before the changed text is drawn and EN_CHANGE after it.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
// Notification codes are numbered per control family and overlap: CBN_SELCHANGE and LBN_SELCHANGE
// are both 1. The id is what ties an entry to the right control.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
// Tells an accepted choice from an abandoned one, which CBN_CLOSEUP alone does not.
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
