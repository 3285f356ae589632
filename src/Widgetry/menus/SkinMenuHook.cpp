// The popup window hook: subclassing of "#32768" windows and their procedure.
#include "SkinMenuHook.h"

#include <platform/ui/Atoms.h>
#include "SkinMenuInternal.h"

#include <string_view>

using namespace skinmenu;

HHOOK CSkinMenuHook::m_hHook = nullptr;
// Holds the data of each subclassed window and owns it: SubclassMenuWindow adds an entry and
// UnsubclassMenuWindow deletes it. A pointer from here can become invalid during any call that
// lets the window be given up.
CTypedPtrMap<CMapPtrToPtr, HWND, CSkinMenuHook::CMenuHookData*> CSkinMenuHook::m_hookData;

namespace {

// Names both the window property that holds the replaced procedure and the global atom added for
// each subclassing.
constexpr const char16_t* kOldProcName = u"OldMenuProc";

WNDPROC OldProcOf(HWND hWnd)
{
    return reinterpret_cast<WNDPROC>(GetPropW(hWnd, kOldProcName));
}

LRESULT CallOld(WNDPROC old, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A window whose old procedure got lost still gets the default handling.
    return old != nullptr ? CallWindowProcW(old, hWnd, message, wParam, lParam)
                          : DefWindowProcW(hWnd, message, wParam, lParam);
}

// The buffer is longer than the name looked for, so a longer class name is cut at 15 characters
// and cannot pass the length test.
BOOL IsMenuWindowClass(HWND hWnd)
{
    char16_t name[16] = {};
    const int length = GetClassNameW(hWnd, name, 16);
    return length == 6 && std::u16string_view(name, 6) == u"#32768";
}

// WM_WINDOWPOSCHANGED (and the changing message after the theme's say):
// follows a pure move, and gives up a window resized while moved. FALSE when
// the window was unsubclassed.
BOOL FollowPosition(HWND hWnd, CSkinMenuHook::CMenuHookData* data, const WINDOWPOS* pos)
{
    if (pos == nullptr || (pos->flags & SWP_NOMOVE) != 0)
        return TRUE;
    const CPoint now(pos->x, pos->y);
    // The point (0, 0) stands for no position recorded yet, so the first one is simply taken.
    if (data->m_ptLastPos == CPoint(0, 0)) {
        data->m_ptLastPos = now;
    } else if (data->m_ptLastPos != now) {
        // From a recorded (100, 50), a move to (100, 80) with SWP_NOSIZE is followed; the same
        // move without that flag ends the subclassing. After FALSE the data is deleted and must
        // not be touched.
        if ((pos->flags & SWP_NOSIZE) == 0) {
            CSkinMenuHook::UnsubclassMenuWindow(hWnd);
            return FALSE;
        }
        data->m_ptLastPos = now;
        // The snapshot shows what was behind the old place. Deleting it makes the next
        // CaptureScreen take a new one.
        data->m_bmpScreen.DeleteObject();
    }
    return TRUE;
}

// WM_NCPAINT of a skinned window; TRUE when the old procedure was served here.
BOOL PaintNonClient(HWND hWnd, CSkinMenuHook::CMenuHookData* data, CMenuTheme* theme, WNDPROC old, LPARAM lParam)
{
    // Until the first WM_ERASEBKGND sets m_bBorderPainted, the frame is not painted here and the
    // message goes on to the old procedure.
    if (!data->m_bBorderPainted || !theme->DrawsFrame())
        return FALSE;
    HDC dc = GetWindowDC(hWnd);
    if (dc == nullptr)
        return FALSE;
    BOOL served = FALSE;
    RECT frame{};
    if (theme->PaintFrame(hWnd, dc, FALSE) && theme->GetFrameRect(hWnd, &frame)) {
        // The old procedure paints only inside the own frame, which then goes over it again.
        HRGN inside = CreateRectRgn(frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1);
        CallOld(old, hWnd, WM_NCPAINT, reinterpret_cast<WPARAM>(inside), lParam);
        DeleteObject(inside);
        // The old procedure may have led to the window being unsubclassed, so the data is looked
        // up again before the theme paints once more.
        if (CSkinMenuHook::FindHookData(hWnd) == data)
            theme->PaintFrame(hWnd, dc, TRUE);
        served = TRUE;
    }
    ReleaseDC(hWnd, dc);
    return served;
}

// WM_PRINT of a skinned, framed window: the own frame around what the old
// procedure prints, all through a memory DC.
LRESULT Print(HWND hWnd, CSkinMenuHook::CMenuHookData* data, CMenuTheme* theme, WNDPROC old, HDC target,
              LPARAM lParam)
{
    RECT window{};
    GetWindowRect(hWnd, &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    // Each step depends on the one before, so a null bitmap covers all the failures; the old
    // procedure then prints straight into the target.
    HDC memory = target != nullptr ? CreateCompatibleDC(target) : nullptr;
    HBITMAP bitmap = memory != nullptr ? CreateCompatibleBitmap(target, width, height) : nullptr;
    if (bitmap == nullptr) {
        if (memory != nullptr)
            DeleteDC(memory);
        return CallOld(old, hWnd, WM_PRINT, reinterpret_cast<WPARAM>(target), lParam);
    }
    HGDIOBJ previous = SelectObject(memory, bitmap);
    // While this bit is set, SubclassMenuProc swallows WM_NCPAINT, and WM_ERASEBKGND does not
    // start a frame paint on the screen in the middle of printing.
    data->m_dwState |= CSkinMenuHook::kStatePrinting;
    LRESULT result = 0;
    theme->PaintFrame(hWnd, memory, FALSE);
    RECT frame{};
    if (theme->GetFrameRect(hWnd, &frame)) {
        // GetFrameRect answers in screen coordinates, while the memory DC starts at the window's
        // corner.
        OffsetRect(&frame, -window.left, -window.top);
        IntersectClipRect(memory, frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1);
        // Without PRF_NONCLIENT the old procedure leaves out its own border, which would otherwise
        // go over the frame just painted.
        result = CallOld(old, hWnd, WM_PRINT, reinterpret_cast<WPARAM>(memory), lParam & ~PRF_NONCLIENT);
        BitBlt(target, 0, 0, width, height, memory, 0, 0, SRCCOPY);

        RECT client{};
        GetClientRect(hWnd, &client);
        POINT origin{0, 0};
        ClientToScreen(hWnd, &origin);
        const int x = origin.x - window.left;
        const int y = origin.y - window.top;
        // The clip to the frame's inside is replaced by one to the client area, so the background
        // and items printed next cannot reach the frame.
        SelectClipRgn(memory, nullptr);
        IntersectClipRect(memory, x, y, x + client.right, y + client.bottom);
        SendMessageW(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
        SendMessageW(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), lParam);
        BitBlt(target, x, y, client.right - 1, client.bottom, memory, x, y, SRCCOPY);
    }
    // The messages sent above can end the subclassing and delete the data, so the bit is cleared
    // only if the same data is still listed.
    if (CSkinMenuHook::FindHookData(hWnd) == data)
        data->m_dwState &= ~CSkinMenuHook::kStatePrinting;
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return result;
}

} // namespace

// Saves the styles before any theme changes them, since RestoreMenuWindow puts these back. The
// pending menu is taken over and cleared so that it is not applied to another window as well.
CSkinMenuHook::CMenuHookData::CMenuHookData(HWND hWnd, BOOL bSizingMessage)
    : m_dwSavedStyle(static_cast<DWORD>(GetWindowLongPtrW(hWnd, GWL_STYLE))),
      m_dwSavedExStyle(static_cast<DWORD>(GetWindowLongPtrW(hWnd, GWL_EXSTYLE))),
      m_dwState(bSizingMessage ? kStateSizing : 0)
{
    SetMenu(GetPendingMenu());
    SetPendingMenu(nullptr);
}

CSkinMenuHook::CMenuHookData::~CMenuHookData() = default; // the snapshot goes with m_bmpScreen

void CSkinMenuHook::CMenuHookData::SetMenu(HMENU hMenu)
{
    m_hShownMenu = hMenu;
    // With m_bNewMenuBorderAllMenu every popup is skinned; otherwise only one whose menu handle
    // belongs to a CSkinMenu.
    m_bSkin = CSkinMenu::m_bNewMenuBorderAllMenu ? TRUE : SkinMenuFromHandle(hMenu) != nullptr;
}

// Sees messages on their way to a window and subclasses it on WM_CREATE or MN_SIZEWINDOW.
// SubclassMenuWindow sorts out other window classes and windows already done. The call is passed
// on to the next hook in each case.
LRESULT CSkinMenuHook::MenuHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call != nullptr && (call->message == WM_CREATE || call->message == MN_SIZEWINDOW))
            SubclassMenuWindow(call->hwnd, call->message == MN_SIZEWINDOW);
    }
    return CallNextHookEx(m_hHook, code, wParam, lParam);
}

// Returns TRUE only when this call did the subclassing. A window that already is subclassed can
// still be given a new pending menu here.
BOOL CSkinMenuHook::SubclassMenuWindow(HWND hWnd, BOOL bSizingMessage)
{
    if (!IsMenuWindowClass(hWnd))
        return FALSE;
    CMenuTheme* theme = CSkinMenu::m_pActMenuDrawing;
    BOOL subclassed = FALSE;
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
    // A second subclassing would store SubclassMenuProc as its own old procedure, and the window
    // would then call itself without end.
    if (FindHookData(hWnd) == nullptr && current != nullptr && OldProcOf(hWnd) == nullptr) {
        if (!SetPropW(hWnd, kOldProcName, reinterpret_cast<HANDLE>(current)))
            ShowLastError();
        // The procedure is replaced only once the property is known to hold the old one, because
        // that property is the only way back to it.
        if (OldProcOf(hWnd) == current) {
            GlobalAddAtomW(kOldProcName);
            CMenuHookData* data = FindHookData(hWnd);
            if (data == nullptr) {
                // The data has to be listed before the procedure is switched, as SubclassMenuProc
                // passes messages straight on when it finds none.
                data = new CMenuHookData(hWnd, bSizingMessage);
                m_hookData.SetAt(hWnd, data);
            }
            SetLastError(0);
            if (SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassMenuProc)) == 0)
                ShowLastError();
            if (theme != nullptr)
                theme->PrepareMenuWindow(hWnd);
            subclassed = TRUE;
        }
    }
    // A new window took the pending menu in its constructor, so this serves a window that was
    // subclassed earlier and now shows another menu. The theme prepares it again because SetMenu
    // may have changed m_bSkin.
    if (HMENU pending = GetPendingMenu()) {
        if (CMenuHookData* data = FindHookData(hWnd)) {
            data->SetMenu(pending);
            SetPendingMenu(nullptr);
            if (theme != nullptr)
                theme->PrepareMenuWindow(hWnd);
        }
    }
    return subclassed;
}

// Puts the old procedure back first, so messages caused by restoring the styles no longer pass
// through SubclassMenuProc. A repeated call finds neither property nor data and does nothing.
void CSkinMenuHook::UnsubclassMenuWindow(HWND hWnd)
{
    // Only our own subclassing is undone: without the property there is
    // neither a procedure to put back nor an atom of ours.
    if (WNDPROC old = OldProcOf(hWnd)) {
        SetLastError(0);
        if (SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old)) == 0)
            ShowLastError();
        RemovePropW(hWnd, kOldProcName);
        GlobalDeleteAtom(GlobalFindAtomW(kOldProcName));
    }
    if (CMenuHookData* data = FindHookData(hWnd)) {
        if (CSkinMenu::m_pActMenuDrawing != nullptr)
            CSkinMenu::m_pActMenuDrawing->RestoreMenuWindow(hWnd);
        // Only now may the entry go, because RestoreMenuWindow finds the data through the map.
        m_hookData.RemoveKey(hWnd);
        delete data;
    }
}

CSkinMenuHook::CMenuHookData* CSkinMenuHook::FindHookData(HWND hWnd)
{
    CMenuHookData* data = nullptr;
    return m_hookData.Lookup(hWnd, data) ? data : nullptr;
}

LRESULT CSkinMenuHook::SubclassMenuProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Read before anything else: UnsubclassMenuWindow removes the property, yet the message being
    // handled must still reach this procedure at the end.
    const WNDPROC old = OldProcOf(hWnd);
    CMenuHookData* data = FindHookData(hWnd);
    CMenuTheme* theme = CSkinMenu::m_pActMenuDrawing;
    if (data == nullptr || theme == nullptr)
        return CallOld(old, hWnd, message, wParam, lParam);

    switch (message) {
    case WM_NCCALCSIZE:
        if (data->m_bSkin)
            theme->AdjustClientRect(hWnd, reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
        break;
    case WM_ERASEBKGND:
        if (data->m_bSkin) {
            if (theme->DrawsFrame() && (data->m_dwState & kStatePrinting) == 0 && !data->m_bBorderPainted) {
                // Set before the message is sent, because PaintNonClient refuses to paint while
                // the flag is clear, and so that the frame is requested only once from here.
                data->m_bBorderPainted = TRUE;
                // A wParam of 1 stands for the whole frame, not a region.
                SendMessageW(hWnd, WM_NCPAINT, 1, 0);
                if (FindHookData(hWnd) != data) // the frame's paint gave the window up
                    return CallOld(old, hWnd, message, wParam, lParam);
            }
            if (theme->PaintBackground(hWnd, reinterpret_cast<HDC>(wParam)))
                return 1;
        }
        break;
    // A popup that is hidden is given up at once, without waiting for its destruction; the hook
    // can subclass it again later.
    case WM_SHOWWINDOW:
        if (wParam == 0)
            UnsubclassMenuWindow(hWnd);
        break;
    case WM_WINDOWPOSCHANGING:
        // Only a skinned window changes its size; the others keep what was asked.
        if (data->m_bSkin)
            theme->AdjustWindowPos(hWnd, reinterpret_cast<WINDOWPOS*>(lParam));
        // Follows the theme's adjustment so that the recorded position is the one the window will
        // really have.
        FollowPosition(hWnd, data, reinterpret_cast<const WINDOWPOS*>(lParam));
        break;
    case WM_WINDOWPOSCHANGED:
        FollowPosition(hWnd, data, reinterpret_cast<const WINDOWPOS*>(lParam));
        break;
    case WM_NCDESTROY:
        UnsubclassMenuWindow(hWnd);
        break;
    case WM_NCPAINT:
        if (data->m_bSkin) {
            if ((data->m_dwState & kStatePrinting) != 0)
                return 0;
            if (PaintNonClient(hWnd, data, theme, old, lParam))
                return 0;
            // The frame is not painted yet, but this may be the last moment when the screen still
            // shows what is behind the window.
            if (theme->DrawsFrame())
                CaptureScreen(hWnd, nullptr);
        }
        break;
    case WM_KEYDOWN:
        SetLastMessagePos(GetMessagePos());
        break;
    case WM_PRINT:
        if (data->m_bSkin && theme->DrawsFrame())
            return Print(hWnd, data, theme, old, reinterpret_cast<HDC>(wParam), lParam);
        break;
    default:
        break;
    }
    return CallOld(old, hWnd, message, wParam, lParam);
}
