// CWnd's life and its message path: creation through the create-window hook,
// subclassing, AfxWndProc -> WindowProc -> OnWndMsg -> DefWindowProc, the
// reflection of child notifications, destruction.
#include "MfcState.h"

#include <platform/GuiThread.h>
#include <platform/SuperLog.h>
#include <platform/mfc/DataExchange.h>
#include <platform/mfc/WinApp.h>
#include <platform/mfc/Wnd.h>

using platform::mfc::State;

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

namespace {

bool IsCtlColorMessage(UINT message)
{
    // The seven control colour messages have consecutive numbers, so a range check is enough.
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// The insert-after values of wndTop and its sisters are no windows.
bool IsInsertAfterValue(HWND hWnd)
{
    return hWnd == HWND_TOP || hWnd == HWND_BOTTOM || hWnd == HWND_TOPMOST || hWnd == HWND_NOTOPMOST;
}

const char16_t* DefaultClassName()
{
    // The static initialiser registers the class once, at first use, even with several threads
    // calling.
    static const char16_t* const name = [] {
        WNDCLASS wc{};
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        // The class starts with the plain default procedure; HookWindowProc puts AfxWndProc in
        // place for each window.
        wc.lpfnWndProc = &::DefWindowProcW;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = u"AfxWnd";
        ::RegisterClassW(&wc);
        return u"AfxWnd";
    }();
    return name;
}

} // namespace

CWnd::CWnd() = default;

CWnd::CWnd(HWND special) : m_hWnd(special) {}

CWnd::~CWnd()
{
    if (m_hWnd == nullptr || IsInsertAfterValue(m_hWnd))
        return;
    // Only the object registered for the handle destroys the window; another CWnd holding the same
    // handle just lets go. Destruction normally detaches through OnNcDestroy, so the Detach below
    // serves the remaining cases. Overrides in derived classes are no longer called at this point.
    if (FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
    if (m_hWnd != nullptr)
        Detach();
}

HWND CWnd::GetSafeHwnd() const
{
    // MFC code calls this through null pointers (AfxGetMainWnd()->GetSafeHwnd());
    // the barrier keeps the compiler from assuming that this is never null.
    const CWnd* self = this;
    asm volatile("" : "+r"(self));
    return self != nullptr ? self->m_hWnd : nullptr;
}

// Creation

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    // The rectangle becomes a position and a size: left 10 and right 110 give a width of 100. A
    // null parent passes through GetSafeHwnd as a null handle.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // The values follow the member order of CREATESTRUCT, where height comes before width and y
    // before x.
    CREATESTRUCT cs{lpParam, AfxGetInstanceHandle(), nIDorHMenu, hWndParent, nHeight, nWidth, y, x,
                    static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
    BOOL created = FALSE;
    platform::SendToGuiThread([&] {
        // An object that already has a window keeps it, and the caller gets FALSE.
        if (m_hWnd != nullptr)
            return;
        if (!PreCreateWindow(cs)) {
            // Classes that delete themselves in PostNcDestroy are released here as well, so the
            // object must not be touched afterwards.
            PostNcDestroy();
            return;
        }
        created = CreateHooked(cs);
    });
    return created;
}

// Leaves this object in wndInit for AfxHookCreatedWindow to pick up during CreateWindowExW. The
// object is thus attached early enough for its own handlers to see the messages sent during
// creation.
BOOL CWnd::CreateHooked(const CREATESTRUCT& cs)
{
    platform::mfc::EnsureHooks();
    platform::mfc::ThreadState& state = State();
    // Creations can nest, so the previous value is kept and put back after the call.
    CWnd* const outer = state.wndInit;
    state.wndInit = this;
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                  cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // The hook clears wndInit when it takes the object; if this is still there, the hook never ran
    // for it.
    const bool hooked = state.wndInit != this;
    state.wndInit = outer;
    if (hWnd == nullptr) {
        // A window that got as far as our hook has had its WM_NCDESTROY already.
        if (!hooked)
            PostNcDestroy();
        return FALSE;
    }
    // The hook left the object unattached, so it is attached now; the messages sent during
    // creation have not reached it.
    if (m_hWnd == nullptr)
        return SubclassWindow(hWnd);
    return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = DefaultClassName();
    return TRUE;
}

void AfxHookCreatedWindow(HWND hWnd, CREATESTRUCT*)
{
    platform::mfc::ThreadState& state = State();
    CWnd* wnd = state.wndInit;
    if (wnd == nullptr)
        return;
    // Cleared before attaching, so child windows created later in the same call are not taken for
    // this object.
    state.wndInit = nullptr;  // only the first window made by the call is the object's
    if (!wnd->Attach(hWnd))
        return;
    // Runs with the handle set but before messages reach the object.
    wnd->PreSubclassWindow();
    wnd->HookWindowProc();
}

// Subclassing

void CWnd::HookWindowProc()
{
    auto previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // AfxWndProc must never be stored as its own predecessor: DefWindowProc would call it again
    // for the same message without end.
    if (previous != &AfxWndProc)
        m_pfnSuper = previous;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // The object must be attached first, because AfxWndProc finds it through the handle.
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    HookWindowProc();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND parent = pParent->GetSafeHwnd();
    if (parent == nullptr)
        return FALSE;
    HWND control = ::GetDlgItem(parent, static_cast<int>(nID));
    return control != nullptr && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow()
{
    if (m_hWnd == nullptr)
        return nullptr;
    // The old procedure is restored while the object is still attached. The window itself lives
    // on, and its handle is returned to the caller.
    if (m_pfnSuper != nullptr)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

void CWnd::PreSubclassWindow() {}

// Messages

LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    // A window without a permanent object gets default processing.
    if (wnd == nullptr)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    platform::mfc::ThreadState& state = State();
    // The message lives on the stack and is published in state.current for Default and the
    // reflection calls. A handler may send further messages, so the outer one is put back
    // afterwards; the pointer is invalid once handling ends.
    const MSG msg{hWnd, message, wParam, lParam, 0, 0, 0};
    const MSG* const outer = state.current;
    state.current = &msg;
    LRESULT result = 0;
    try {
        result = wnd->WindowProc(message, wParam, lParam);  // wnd may be gone after WM_NCDESTROY
    } catch (...) {
        // Exceptions stop here so that they do not run through the system code that called this
        // procedure. For WM_CREATE the answer -1 makes the creation fail; other messages get 0.
        CSuperLog::WriteLog(CString(u"a window message handler ended with an exception"), enLogError);
        result = message == WM_CREATE ? -1 : 0;
    }
    state.current = outer;
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Default processing runs only for messages that no handler took.
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT result = 0;
    BOOL handled = FALSE;
    if (message == WM_COMMAND) {
        handled = OnCommand(wParam, lParam);
        if (handled)
            result = 1;
    } else if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // A notification without a sender is left to default processing.
        handled = header != nullptr && header->hwndFrom != nullptr && OnNotify(wParam, lParam, &result);
    } else {
        AFX_MSGCALL call;
        call.message = message;
        call.wParam = wParam;
        call.lParam = lParam;
        call.pResult = &result;
        // All control colour messages share the map entry for WM_CTLCOLOR, while call.message
        // keeps the original number. The message map is tried first, so the defaults act only on
        // what it leaves unhandled.
        handled = DispatchMapEntry(IsCtlColorMessage(message) ? WM_CTLCOLOR : message, 0, 0, call) ||
                  OnDefaultChildMessage(message, wParam, lParam, &result);
    }
    if (handled && pResult != nullptr)
        *pResult = result;
    return handled;
}

// What CWnd's own map would hold below every derived map: the end of a window's
// life, and the reflection of child messages nobody handled.
BOOL CWnd::OnDefaultChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_NCDESTROY:
        // The object may have been deleted when this returns, so the callers up to AfxWndProc use
        // only their own local values from here on.
        OnNcDestroy();
        return TRUE;
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (item == nullptr)
            return FALSE;
        // Menu items have no control to reflect to, so they are drawn by the menu code; other
        // items go back to the control that sent them.
        if (item->CtlType == ODT_MENU ? !platform::mfc::DrawMenuItem(item)
                                      : !ReflectToChild(item->hwndItem, message, wParam, lParam, pResult))
            return FALSE;
        *pResult = TRUE;
        return TRUE;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (item == nullptr)
            return FALSE;
        // The measure structure holds an id but no window handle, so the control is looked up by
        // its id.
        if (item->CtlType == ODT_MENU
                ? !platform::mfc::MeasureMenuItem(m_hWnd, item)
                : !ReflectToChild(::GetDlgItem(m_hWnd, static_cast<int>(item->CtlID)), message, wParam, lParam, pResult))
            return FALSE;
        *pResult = TRUE;
        return TRUE;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        // lParam is the scroll bar control, and is zero for the window's own scroll bars.
        return ReflectToChild(reinterpret_cast<HWND>(lParam), message, wParam, lParam, pResult);
    default:
        if (IsCtlColorMessage(message))
            return ReflectToChild(reinterpret_cast<HWND>(lParam), message, wParam, lParam, pResult);
        return FALSE;
    }
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed window falls back to the procedure it had before, which keeps the behaviour of
    // controls such as edit boxes.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Uses the message as it arrived, so values a handler has changed in its own parameters have
    // no effect. Outside message handling the result is 0.
    const MSG* msg = State().current;
    return msg != nullptr ? DefWindowProc(msg->message, msg->wParam, msg->lParam) : 0;
}

const MSG* CWnd::GetCurrentMessage()
{
    return State().current;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    if (pMsg == nullptr)
        return FALSE;
    // Goes from the target window up through its parents, and hWndStop is still asked before the
    // walk ends. The first window that takes the message stops it.
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* wnd = FromHandlePermanent(hWnd);
        if (wnd != nullptr && wnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

// Commands, notifications and reflection

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    int code = HIWORD(wParam);
    if (control == nullptr) {
        if (id == 0)
            return FALSE;
        // The high word tells menus from accelerators; replacing it lets one handler serve both.
        code = CN_COMMAND;  // menus and accelerators alike
    } else {
        // While UpdateData runs for this window, notifications from its controls are swallowed, so
        // filling a control does not set off its change handler.
        if (State().lockoutNotify == m_hWnd)
            return TRUE;
        // The control's own object is asked first; the parent's map sees the command only if the
        // control declines it.
        if (ReflectToChild(control, WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
        // A control with id 0 can handle its own reflected commands but cannot be routed further.
        if (id == 0)
            return FALSE;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header == nullptr)
        return FALSE;
    if (State().lockoutNotify == m_hWnd)
        return TRUE;
    if (ReflectToChild(header->hwndFrom, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    AFX_NOTIFY notify{pResult, header};
    // The code goes into the low word and WM_NOTIFY into the high word, which keeps these apart
    // from commands. NM_CLICK, which is -2, becomes 0x004EFFFE.
    return OnCmdMsg(static_cast<UINT>(header->idFrom), MAKELONG(header->code, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::ReflectToChild(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    CWnd* child = FromHandlePermanent(hWndChild);
    // A control without a permanent object has nobody to handle the reflected message, so the
    // parent goes on.
    if (child == nullptr)
        return FALSE;
    // Gives handlers a place to write to even when the caller wants no result.
    LRESULT ignored = 0;
    return child->OnChildNotify(message, wParam, lParam, pResult != nullptr ? pResult : &ignored);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
        // The qualified call skips OnWndMsg overrides in derived classes, while WM_REFLECT_BASE
        // keeps the reflected message apart from one sent to the child directly.
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND:
        // Reflected commands are routed under id 0, so a control's map need not know the id its
        // parent gave it.
        if (CCmdTarget::OnCmdMsg(0, MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
            if (pResult != nullptr)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header == nullptr)
            return FALSE;
        AFX_NOTIFY notify{pResult, header};
        return CCmdTarget::OnCmdMsg(0, MAKELONG(header->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
    }
    // Subtracting the first colour message turns the number into the kind of control:
    // WM_CTLCOLORSTATIC, 0x138, minus 0x132 gives 6.
    default:
        // The reflected colour message carries the DC and the kind of control.
        if (IsCtlColorMessage(message))
            return CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, wParam, static_cast<LPARAM>(message - WM_CTLCOLORMSGBOX),
                                  pResult);
        return FALSE;
    }
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    // Offers this child the message its parent is handling right now; outside message handling
    // there is nothing to pass on.
    const MSG* msg = State().current;
    if (msg == nullptr)
        return FALSE;
    LRESULT ignored = 0;
    return OnChildNotify(msg->message, msg->wParam, msg->lParam, pResult != nullptr ? pResult : &ignored);
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* child = FromHandlePermanent(hWndChild);
    return child != nullptr && child->SendChildNotifyLastMsg(pResult);
}

// Destruction

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // Has to be read before the window is destroyed, because this object may no longer exist
    // afterwards.
    const bool attached = FromHandlePermanent(m_hWnd) == this;
    const BOOL destroyed = ::DestroyWindow(m_hWnd);
    // An attached object was detached by OnNcDestroy and may be gone by now.
    if (!attached)
        Detach();
    return destroyed;
}

void CWnd::OnNcDestroy()
{
    // Losing the main window ends the program: the pointer is cleared and a quit message is
    // posted.
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // Remembered before Default, because the previous procedure may itself replace the window
    // procedure while it cleans up.
    const LONG_PTR procedure = ::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC);
    Default();
    // Put the old procedure back unless someone subclassed on top of us meanwhile.
    if (m_pfnSuper != nullptr && ::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) == procedure)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    // Detaching comes after Default, which still needs the handle and m_pfnSuper. PostNcDestroy
    // comes last because an override may delete the object.
    Detach();
    PostNcDestroy();
}

void CWnd::PostNcDestroy() {}

// Data exchange

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    // On the GUI thread, where the notifications it must drop are handled.
    BOOL ok = FALSE;
    platform::SendToGuiThread([&] {
        CDataExchange exchange(this, bSaveAndValidate);
        platform::mfc::ThreadState& state = State();
        // Saved and restored so that an UpdateData inside another one does not end the outer
        // lockout early.
        const HWND outer = state.lockoutNotify;
        state.lockoutNotify = m_hWnd;
        try {
            DoDataExchange(&exchange);
            // Reached only if the exchange did not throw. A DataExchangeFailure gives FALSE
            // without a log entry, other exceptions are logged.
            ok = TRUE;
        } catch (const platform::mfc::DataExchangeFailure&) {
        } catch (...) {
            CSuperLog::WriteLog(CString(u"the dialog data exchange ended with an exception"), enLogError);
        }
        // Both handlers above swallow the exception, so the lockout is lifted after a failure too.
        state.lockoutNotify = outer;
    });
    return ok;
}
