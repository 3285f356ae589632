/*
 * Drives native edit controls for the tests and reads back what they did. EditParent creates the
 * children and records the command codes and wheel messages that reach it, while the free
 * functions work on a bare HWND. Most input goes in as window messages sent synchronously, so it
 * has been handled when the helper returns; Shift+Insert and mouse moves go in as Qt events to the
 * widget that would receive them.
 */
#include "EditTestSupport.h"

#include <Widgetry/SkinEdit.h>

#include <QElapsedTimer>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QTimer>

namespace edittest {

BEGIN_MESSAGE_MAP(EditParent, CWnd)
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SKINEDIT_WHEEL, &EditParent::OnWheelNote)
END_MESSAGE_MAP()

EditParent::EditParent()
{
    // The popup has no caption or border, so the client area is the full 360 x 200 and child
    // coordinates count from screen point 100,100.
    CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 100, 100, 360, 200, nullptr, nullptr);
    UpdateWindow();
}

HWND EditParent::AddEdit(DWORD style, DWORD exStyle, const char16_t* text, const RECT& rect, int id)
{
    // CreateWindowExW wants a size, not a far corner: kEditRect's 20..180 by 20..42 becomes 160 x
    // 22. For a child window the menu argument carries the control id.
    return ::CreateWindowExW(exStyle, u"EDIT", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rect.left,
                             rect.top, rect.right - rect.left, rect.bottom - rect.top, m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

HWND EditParent::AddButton()
{
    return ::CreateWindowExW(0, u"BUTTON", u"ok", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 150, 60, 24, m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(1)), nullptr, nullptr);
}

int EditParent::Count(UINT code) const
{
    return static_cast<int>(std::count(notifications.begin(), notifications.end(), code));
}

BOOL EditParent::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Id 1 is the push button from AddButton; its clicks must not mix with the edits' codes. An
    // edit created with id 1 would go unrecorded too.
    if (nID != 1)
        notifications.push_back(static_cast<UINT>(nCode));
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL EditParent::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, kParentColor);
    return TRUE;
}

LRESULT EditParent::OnWheelNote(WPARAM wParam, LPARAM lParam)
{
    // Both lists grow together, so the same index in each belongs to the same message.
    wheelNotes.push_back(wParam);
    wheelSources.push_back(lParam);
    return 0;
}

void Type(HWND edit, std::u16string_view text)
{
    // Only WM_CHAR is sent, so key-down handling is not exercised. The loop runs over UTF-16
    // units: a character outside the basic plane arrives as two messages.
    for (char16_t c : text)
        ::SendMessageW(edit, WM_CHAR, c, 1);
}

std::u16string TextOf(HWND edit)
{
    // Holds 255 units and the terminator; longer text comes back cut.
    char16_t buffer[256] = {};
    ::GetWindowTextW(edit, buffer, 256);
    return buffer;
}

// The usual EM_SETSEL values apply: 0 and -1 select everything.
void Select(HWND edit, int start, int end) { ::SendMessageW(edit, EM_SETSEL, start, end); }

std::pair<int, int> Selection(HWND edit)
{
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

COLORREF TextColorOf(HWND edit)
{
    // The DC only carries the answer: whoever handles the message sets its text colour, which has
    // to be read before the DC is released. The returned brush is ignored.
    HDC dc = ::GetDC(edit);
    ::SendMessageW(::GetParent(edit), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit));
    const COLORREF color = ::GetTextColor(dc);
    ::ReleaseDC(edit, dc);
    return color;
}

void ShiftInsert(HWND edit)
{
    // Qt has a focus widget only in the active window.
    ::SetForegroundWindow(::GetAncestor(edit, GA_ROOT));
    Pump();
    ::SetFocus(edit);
    QWidget* focus = QApplication::focusWidget();
    // Without a focus widget no key is sent, so the caller sees unchanged text.
    if (!focus)
        return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Insert, Qt::ShiftModifier);
    QCoreApplication::sendEvent(focus, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Insert, Qt::NoModifier);
    QCoreApplication::sendEvent(focus, &release);
}

// The edit's menu is a popup of the layer: the item is chosen by its position
// with the keys, as a person would.
bool ChooseFromContextMenu(HWND edit, const QString& item)
{
    bool chosen = false;
    // Queued before WM_CONTEXTMENU is sent, because a popup menu runs its own event loop and holds
    // up that send until it closes. The choice has to be made from inside that loop.
    QTimer::singleShot(0, [&] {
        HWND window = ::FindWindowW(u"#32768", nullptr);
        const auto menu = reinterpret_cast<HMENU>(::SendMessageW(window, MN_GETHMENU, 0, 0));
        // A null menu handle skips the loop and leads straight to EndMenu.
        for (int i = 0; menu && i < ::GetMenuItemCount(menu); ++i) {
            char16_t text[64] = {};
            ::GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
            const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            // The whole text must match, including any mnemonic sign or shortcut part. A greyed
            // item counts as not found. With a separator at position 2, the item at position 3
            // takes three Downs, for positions 0, 1 and 3.
            if (QString::fromUtf16(text) != item || (state & (MF_GRAYED | MF_SEPARATOR)))
                continue;
            // Down from nothing reaches the first item; separators are passed over.
            for (int n = 0; n <= i; ++n)
                if (!(::GetMenuState(menu, static_cast<UINT>(n), MF_BYPOSITION) & MF_SEPARATOR))
                    ::SendMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
            ::SendMessageW(window, WM_KEYDOWN, VK_RETURN, 0);
            chosen = true;
            // Enter has made the choice, so EndMenu is for the case where no item matched; it
            // closes the menu and lets the blocked send return.
            return;
        }
        ::EndMenu();
    });
    // WM_CONTEXTMENU takes screen coordinates. For kEditRect in this parent the point is 125,125,
    // just inside the edit.
    RECT place{};
    ::GetWindowRect(edit, &place);
    ::SendMessageW(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), MAKELPARAM(place.left + 5, place.top + 5));
    return chosen;
}

void MouseOver(HWND hwnd)
{
    RECT place{};
    ::GetWindowRect(hwnd, &place);
    const QPoint global((place.left + place.right) / 2, (place.top + place.bottom) / 2);
    // Straight to the widget: moving the headless cursor can report the move
    // to another window at the same place.
    QWidget* under = QApplication::widgetAt(global);
    if (!under)
        return;
    const QPoint local = under->mapFromGlobal(global);
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(under, &move);
}

bool WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds returns without running
    // events.
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    // Asked again so that a change in the last round still counts. done() therefore runs at least
    // twice and should only look, not alter anything.
    return done();
}

int CountPixels(HWND hwnd, COLORREF color, const RECT& rect)
{
    HDC dc = ::GetDC(hwnd);
    int count = 0;
    // Right and bottom are excluded, so a 160 x 22 rectangle gives at most 3520. Only exact
    // matches count; blended edge pixels of text do not.
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            count += ::GetPixel(dc, x, y) == color ? 1 : 0;
    ::ReleaseDC(hwnd, dc);
    return count;
}

} // namespace edittest
