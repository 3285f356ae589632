// TrackPopupMenu: the modal loop of a popup menu. Each open level is a menu
// and its "#32768" window; the owner hears of it as on Windows
// (WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_MENUSELECT, WM_UNINITMENUPOPUP,
// WM_EXITMENULOOP) and gets the choice as WM_COMMAND or the answer.
#include "MenuTracking.h"

#include "GuiCall.h"
#include "HostWidget.h"
#include "MenuInput.h"
#include "MenuWindow.h"
#include "WindowInternals.h"

#include <platform/LastError.h>

#include <QEventLoop>
#include <QString>
#include <QGuiApplication>
#include <QPointer>

#include <optional>

namespace platform::ui {
namespace {

// Runs one popup menu at a time as a stack of levels, held in a Tracking that lives in Track's
// frame and that the window callbacks reach through g_tracking. Track opens the root level and
// RunLoop blocks in a nested event loop, while the menu window procedure feeds in mouse, keys,
// characters and the submenu timer. These move the selection, open or close levels, or record a
// choice. Ending only sets a flag and quits the loop; Track then closes the windows and reports
// the result. Messages to the owner can run code that ends the tracking or destroys a window, so
// state is looked up again after many of them.
struct Level {
    HMENU menu = nullptr;
    HWND window = nullptr;
};

struct Tracking {
    HWND owner = nullptr;
    UINT flags = 0;
    std::vector<Level> levels; // root first
    // Once set it stays set: input handlers then do nothing, and OpenLevel gives up at its next
    // check.
    bool ended = false;
    // Empty means dismissed. An id of 0 is still a choice, and is posted as WM_COMMAND when the
    // owner is notified.
    std::optional<UINT> chosen;
    // Set only while RunLoop's loop exists; an End before that leaves just the flag.
    QEventLoop* loop = nullptr;

    bool Notify() const { return !(flags & TPM_NONOTIFY); }
};

// Points at a local of Track, from before WM_ENTERMENULOOP until after WM_EXITMENULOOP, so a menu
// started from the owner's handlers in between is refused.
Tracking* g_tracking = nullptr;

// A level has a null window while it is being created and after its window was destroyed, so a
// null handle must not match one.
int LevelOf(const Tracking& t, HWND window)
{
    for (std::size_t i = 0; i < t.levels.size(); ++i)
        if (window && t.levels[i].window == window)
            return static_cast<int>(i);
    return -1;
}

// Closes no window, since the caller may be inside a message of that very window. Repeated calls
// do no harm.
void End(Tracking& t)
{
    t.ended = true;
    if (t.loop)
        t.loop->quit();
}

// A copy, as the owner may change the menu while it is told about it.
std::optional<MenuItem> ItemOf(const Tracking& t, std::size_t level, int index)
{
    // An index of -1 gives no item, so results of SelectedIn and MenuItemAt can be passed in
    // unchecked.
    const MenuRecord* menu = level < t.levels.size() ? FindMenu(t.levels[level].menu) : nullptr;
    if (!menu || index < 0 || index >= static_cast<int>(menu->items.size()))
        return std::nullopt;
    return menu->items[static_cast<std::size_t>(index)];
}

int SelectedIn(const Tracking& t, std::size_t level)
{
    // The selection is kept in the window's state, not in Tracking, so a level without a window
    // has none.
    const MenuWindowState* s = level < t.levels.size() ? MenuStateOf(t.levels[level].window) : nullptr;
    return s ? s->selected : -1;
}

bool Choosable(const MenuItem& item)
{
    return !item.IsSeparator() && !item.IsGrayed() && !SubMenuOf(item);
}

void Select(Tracking& t, std::size_t level, int index, bool byMouse)
{
    // Mouse moves within one item stop here, so the owner gets no repeated WM_MENUSELECT.
    if (level >= t.levels.size() || SelectedIn(t, level) == index)
        return;
    // A copy: drawing the selection can send WM_DRAWITEM to the owner, whose code may change the
    // levels.
    const Level at = t.levels[level];
    SetMenuSelection(at.window, index);
    const std::optional<MenuItem> item = ItemOf(t, level, index);
    if (!item || !t.Notify())
        return;
    const bool popup = SubMenuOf(*item) != nullptr;
    UINT flags = (item->state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)) |
                 (item->type & (MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR)) | MF_HILITE;
    if (popup)
        flags |= MF_POPUP;
    if (byMouse)
        flags |= MF_MOUSESELECT;
    // An item with a submenu is told by position, a command by id: a submenu third in the menu
    // sends 2 with MF_POPUP, a command with id 105 sends 105.
    const UINT idOrPosition = popup ? static_cast<UINT>(index) : item->id;
    SendMessageW(t.owner, WM_MENUSELECT, MAKEWPARAM(idOrPosition, flags), reinterpret_cast<LPARAM>(at.menu));
}

// The next item the keys may stop at (any but a separator: a grayed item is
// selected, not chosen), from one step after `from` (from the end when nothing
// is selected), round the menu.
int NextSelectable(const Tracking& t, std::size_t level, int from, int step)
{
    const MenuRecord* menu = level < t.levels.size() ? FindMenu(t.levels[level].menu) : nullptr;
    const int count = menu ? static_cast<int>(menu->items.size()) : 0;
    // With 4 items, down from 3 gives 4, wrapped to 0; up from 0 gives -1, wrapped to (-1 + 4) % 4
    // = 3. The count of tries ends the search in a menu of separators only, and an empty menu
    // never reaches the modulo.
    int index = from < 0 ? (step > 0 ? 0 : count - 1) : from + step;
    for (int tried = 0; tried < count; ++tried, index += step) {
        index = (index % count + count) % count;
        const MenuItem& item = menu->items[static_cast<std::size_t>(index)];
        if (!item.IsSeparator())
            return index;
    }
    return -1;
}

// Closes the levels from `keep` on, the deepest first.
void CloseLevels(Tracking& t, std::size_t keep)
{
    while (t.levels.size() > keep) {
        const Level level = t.levels.back();
        // Popped before the window is destroyed: MenuWindowGone then no longer finds the level and
        // does not take this for a destruction from outside, which would end the tracking.
        t.levels.pop_back();
        if (IsWindow(level.window))
            ShowWindow(level.window, SW_HIDE);
        if (t.Notify())
            SendMessageW(t.owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(level.menu), 0);
        // Asked again, as the owner may have destroyed the window while handling
        // WM_UNINITMENUPOPUP.
        if (IsWindow(level.window))
            DestroyWindow(level.window);
    }
}

// True only when the window stands and the tracking goes on. After a failure the level may still
// be on the stack; a later CloseLevels removes it.
bool OpenLevel(Tracking& t, HMENU menu, QPoint anchor, const QRect& parentItem, int position)
{
    // Sent before anything is measured, so the owner can still fill or change the menu here.
    if (t.Notify())
        SendMessageW(t.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(position, FALSE));
    if (t.ended || !FindMenu(menu) || !IsWindow(t.owner))
        return false;
    const std::size_t level = t.levels.size();
    // Pushed before the window exists, so that MenuDestroyedWhileTracking notices if this menu
    // goes during creation.
    t.levels.push_back(Level{menu, nullptr});
    const MenuWindowParams params{menu, t.owner, anchor, t.flags, parentItem};
    // The window copies these in WM_NCCREATE. The pointer is to a local, so it is cleared again
    // below even if creation never got that far.
    SetNextMenuWindowParams(&params);
    HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | kMenuWindowExStyle, u"#32768", nullptr,
                                  kMenuWindowStyle, anchor.x(),
                                  anchor.y(), 0, 0, t.owner, nullptr, nullptr, nullptr);
    SetNextMenuWindowParams(nullptr);
    // Looked up by index again, because messages during creation may have changed the stack.
    if (!window || level >= t.levels.size() || t.levels[level].menu != menu)
        return false;
    t.levels[level].window = window;
    // Must come before MN_SIZEWINDOW, which lays out the sizes measured here and gives the window,
    // created 0 by 0, its size and place.
    MeasureMenuWindow(window);
    if (t.ended || !IsWindow(window))
        return false;
    SendMessageW(window, MN_SIZEWINDOW, 0, 0);
    if (t.ended || !IsWindow(window))
        return false;
    // Shown without activation, so the owner's window stays the active one.
    ShowWindow(window, SW_SHOWNOACTIVATE);
    if (IsWindow(window))
        UpdateWindow(window);
    return IsWindow(window) && !t.ended;
}

void OpenSubmenu(Tracking& t, std::size_t level, int index, bool selectFirst)
{
    const std::optional<MenuItem> item = ItemOf(t, level, index);
    const HMENU sub = item && !item->IsGrayed() ? SubMenuOf(*item) : nullptr;
    if (!sub)
        return;
    // A submenu already open is kept, and at most gets its first item selected.
    const bool open = t.levels.size() > level + 1 && t.levels[level + 1].menu == sub;
    if (!open) {
        CloseLevels(t, level + 1);
        HWND parent = t.levels[level].window;
        RECT window{};
        GetWindowRect(parent, &window);
        const QRect box = MenuItemScreenRect(parent, index);
        // QRect corners are inclusive and RECT's right edge is not: a window from 100 to 300 gives
        // a right corner of 299, 200 pixels wide.
        const QRect parentItem(QPoint(window.left, box.top()), QPoint(window.right - 1, box.bottom()));
        if (!OpenLevel(t, sub, QPoint(window.right, box.top()), parentItem, index))
            return;
    }
    // Asked for by the keyboard paths; hovering and clicking open a submenu with nothing selected.
    if (selectFirst && SelectedIn(t, level + 1) < 0)
        Select(t, level + 1, NextSelectable(t, level + 1, -1, 1), false);
}

void Choose(Tracking& t, UINT id)
{
    t.chosen = id;
    End(t);
}

void HoverTo(Tracking& t, std::size_t level, int index)
{
    const std::optional<MenuItem> item = ItemOf(t, level, index);
    if (!item) {
        // Off the items: an open submenu keeps its parent item lit.
        if (t.levels.size() == level + 1)
            Select(t, level, -1, true);
        return;
    }
    // A separator under the mouse clears the selection instead of taking it.
    Select(t, level, item->IsSeparator() ? -1 : index, true);
    const HWND window = t.levels[level].window;
    const HMENU sub = item->IsGrayed() ? nullptr : SubMenuOf(*item);
    if (sub && t.levels.size() > level + 1 && t.levels[level + 1].menu == sub) {
        KillTimer(window, kSubmenuTimer); // back on the item whose submenu is open
        return;
    }
    // Moving to another item closes the deeper menus at once; only opening waits for the timer.
    CloseLevels(t, level + 1);
    // A submenu opens once the mouse rests on its item; each move starts the rest again.
    if (sub)
        SetTimer(window, kSubmenuTimer, kSubmenuDelayMs, nullptr);
    else
        KillTimer(window, kSubmenuTimer);
}

// Opens the item's submenu, or chooses its command.
void Execute(Tracking& t, std::size_t level, int index)
{
    const std::optional<MenuItem> item = ItemOf(t, level, index);
    if (!item)
        return;
    // Selected first, so the owner hears WM_MENUSELECT before the submenu opens or the command is
    // chosen. A grayed item gets no further than this.
    Select(t, level, index, false);
    if (SubMenuOf(*item))
        OpenSubmenu(t, level, index, true);
    else if (Choosable(*item))
        Choose(t, item->id);
}

// Whether the item's text marks the letter with "&" ("&&" is a plain "&").
bool HasMnemonic(const MenuItem& item, char16_t ch)
{
    if (item.IsSeparator() || item.IsOwnerDrawn() || (item.type & MFT_BITMAP))
        return false;
    const QString text = QString::fromUtf16(item.text.data(), static_cast<qsizetype>(item.text.size()));
    const QChar wanted = QChar(ch).toLower();
    // Only the first single "&" counts. In "A && &B" the pair at 2 and 3 is skipped and the "&" at
    // 5 marks B. A trailing "&" marks nothing.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].toLower() == wanted;
        ++i;
    }
    return false;
}

void Mnemonic(Tracking& t, char16_t ch)
{
    const std::size_t level = t.levels.size() - 1;
    const MenuRecord* menu = FindMenu(t.levels[level].menu);
    // Enter, Escape and the like also arrive as characters; Key has dealt with them, and the owner
    // should not get them as WM_MENUCHAR.
    if (!menu || ch < 0x20)
        return;
    const int count = static_cast<int>(menu->items.size());
    const int selected = SelectedIn(t, level);
    std::vector<int> matches; // from the one after the selection, round the menu
    for (int n = 1; n <= count; ++n) {
        // With 5 items and 3 selected the order is 4, 0, 1, 2, 3, the selected item last; with
        // none selected it starts at 0.
        const int i = ((selected < 0 ? -1 : selected) + n + count) % count;
        if (HasMnemonic(menu->items[static_cast<std::size_t>(i)], ch))
            matches.push_back(i);
    }
    if (matches.size() == 1) {
        Execute(t, level, matches.front());
        return;
    }
    // Several items share the letter: it only moves to the next one, so typing it again steps
    // through them and Enter chooses.
    if (matches.size() > 1) {
        Select(t, level, matches.front(), false);
        return;
    }
    if (!t.Notify())
        return;
    const HMENU handle = t.levels[level].menu;
    const LRESULT answer = SendMessageW(t.owner, WM_MENUCHAR, MAKEWPARAM(ch, MF_POPUP), reinterpret_cast<LPARAM>(handle));
    // The answer holds a position in the menu that was asked about, so it is dropped unless that
    // menu is still the deepest.
    if (t.ended || t.levels.size() != level + 1 || t.levels[level].menu != handle)
        return;
    const int position = LOWORD(answer);
    switch (HIWORD(answer)) {
    case MNC_EXECUTE:
        Execute(t, level, position);
        break;
    case MNC_SELECT:
        // Select does not check its index, so a position outside the menu is caught here; Execute
        // checks for itself.
        if (ItemOf(t, level, position))
            Select(t, level, position, false);
        break;
    case MNC_CLOSE:
        End(t);
        break;
    default: // MNC_IGNORE
        break;
    }
}

void Key(Tracking& t, WPARAM vk)
{
    const std::size_t level = t.levels.size() - 1; // keys act on the deepest menu
    const int selected = SelectedIn(t, level);
    switch (vk) {
    case VK_UP:
    case VK_DOWN:
        if (const int next = NextSelectable(t, level, selected, vk == VK_DOWN ? 1 : -1); next >= 0)
            Select(t, level, next, false);
        break;
    case VK_RIGHT:
        OpenSubmenu(t, level, selected, true);
        break;
    case VK_LEFT:
        // Closes the deepest menu only, and its parent keeps its item selected. In the root menu
        // Left does nothing.
        if (level > 0)
            CloseLevels(t, level);
        break;
    case VK_ESCAPE:
        if (level > 0)
            CloseLevels(t, level);
        else
            End(t);
        break;
    case VK_RETURN:
        if (const std::optional<MenuItem> item = ItemOf(t, level, selected)) {
            if (SubMenuOf(*item))
                OpenSubmenu(t, level, selected, true);
            else if (Choosable(*item))
                Choose(t, item->id);
        }
        break;
    case VK_MENU:
    case VK_F10:
        End(t);
        break;
    default:
        break;
    }
}

void RunLoop(Tracking& t)
{
    MenuInputFilter filter;
    // Where the desktop has a grab, the root menu holds mouse and keys, so that
    // a click outside the program closes the menu too.
    QPointer<HostWidget> grabber = HostOf(t.levels.front().window);
    const bool grab = grabber && QGuiApplication::platformName() != u"offscreen";
    if (grab) {
        grabber->grabMouse();
        grabber->grabKeyboard();
    }
    QEventLoop loop;
    t.loop = &loop;
    platform::ServeGuiCalls();
    // quit() has no effect on a loop that is not yet running, so an End that came earlier must be
    // caught here or exec would wait on.
    if (!t.ended)
        loop.exec(QEventLoop::AllEvents);
    // The loop is a local, and End can still be called while the levels are being closed.
    t.loop = nullptr;
    if (grab && grabber) {
        grabber->releaseKeyboard();
        grabber->releaseMouse();
    }
}

BOOL Track(HMENU menu, UINT flags, QPoint at, HWND owner)
{
    if (g_tracking) {
        SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
        return FALSE;
    }
    if (!FindMenu(menu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    if (!Record(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    Tracking t;
    t.owner = owner;
    t.flags = flags;
    g_tracking = &t;
    if (GetCapture())
        ReleaseCapture(); // the menu takes the mouse
    if (t.Notify())
        SendMessageW(owner, WM_ENTERMENULOOP, TRUE, 0);
    // The count is taken after WM_INITMENUPOPUP, so a menu the owner fills there counts as filled.
    // One still empty is closed without a loop.
    const bool shown = OpenLevel(t, menu, at, QRect(), 0) && GetMenuItemCount(menu) > 0;
    if (shown)
        RunLoop(t);
    CloseLevels(t, 0);
    if (t.Notify()) {
        // Flags of 0xFFFF with a null menu tell the owner that the menu has closed.
        SendMessageW(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
    }
    g_tracking = nullptr;
    // The id is the return value and no WM_COMMAND follows; 0 stands for a dismissed menu.
    if (flags & TPM_RETURNCMD)
        return t.chosen ? static_cast<BOOL>(*t.chosen) : 0;
    // Posted, not sent, so the command is handled after the tracking is over and its handler can
    // open another menu.
    if (t.chosen && t.Notify() && IsWindow(owner))
        PostMessageW(owner, WM_COMMAND, MAKEWPARAM(*t.chosen, 0), 0);
    return shown ? TRUE : FALSE;
}

} // namespace

void MenuWindowMouse(HWND menuWindow, UINT msg, QPoint client)
{
    Tracking* t = g_tracking;
    const int found = t && !t->ended ? LevelOf(*t, menuWindow) : -1;
    if (found < 0)
        return;
    const auto level = static_cast<std::size_t>(found);
    const int index = MenuItemAt(menuWindow, client);
    switch (msg) {
    case WM_MOUSEMOVE:
        HoverTo(*t, level, index);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        // A press opens a submenu without the rest but chooses nothing; commands are chosen on
        // release. A fast second press arrives as a double-click, hence those cases.
        OpenSubmenu(*t, level, index, false);
        break;
    case WM_RBUTTONUP:
    case WM_LBUTTONUP:
        // The right button chooses only if the caller passed TPM_RIGHTBUTTON.
        if (msg == WM_RBUTTONUP && !(t->flags & TPM_RIGHTBUTTON))
            break;
        if (const std::optional<MenuItem> item = ItemOf(*t, level, index); item && Choosable(*item))
            Choose(*t, item->id);
        break;
    default:
        break;
    }
}

void MenuWindowKey(HWND menuWindow, WPARAM vk)
{
    Tracking* t = g_tracking;
    // The window only has to be one of the open menus; Key itself acts on the deepest.
    if (t && !t->ended && LevelOf(*t, menuWindow) >= 0)
        Key(*t, vk);
}

void MenuWindowChar(HWND menuWindow, char16_t ch)
{
    Tracking* t = g_tracking;
    if (t && !t->ended && LevelOf(*t, menuWindow) >= 0)
        Mnemonic(*t, ch);
}

void MenuWindowRested(HWND menuWindow)
{
    // Timers repeat, and this one should fire once per rest.
    KillTimer(menuWindow, kSubmenuTimer);
    Tracking* t = g_tracking;
    const int level = t && !t->ended ? LevelOf(*t, menuWindow) : -1;
    // Goes by the selection as it is now, which may have moved since the timer was set.
    if (level >= 0)
        OpenSubmenu(*t, static_cast<std::size_t>(level), SelectedIn(*t, static_cast<std::size_t>(level)), false);
}

void MenuWindowGone(HWND menuWindow)
{
    Tracking* t = g_tracking;
    // CloseLevels pops a level before destroying its window, so a normal close finds nothing here.
    // An ended tracking is still handled, so that the stale handle is cleared.
    const int level = t ? LevelOf(*t, menuWindow) : -1;
    if (level < 0)
        return;
    // Destroyed from outside (its owner went): the tracking ends.
    t->levels[static_cast<std::size_t>(level)].window = nullptr;
    End(*t);
}

void MenuDestroyedWhileTracking()
{
    Tracking* t = g_tracking;
    if (!t)
        return;
    // End leaves the levels alone, so it may be called while they are walked.
    for (const Level& level : t->levels)
        if (!FindMenu(level.menu))
            End(*t);
}

std::vector<HWND> OpenMenuWindows()
{
    std::vector<HWND> open;
    // Skips a level whose window is not yet created or already gone.
    if (Tracking* t = g_tracking)
        for (const Level& level : t->levels)
            if (IsWindow(level.window))
                open.push_back(level.window);
    return open;
}

void MouseOffTheMenus()
{
    Tracking* t = g_tracking;
    // The parent menus keep the items lit that lead to the deepest one.
    if (t && !t->ended && !t->levels.empty())
        Select(*t, t->levels.size() - 1, -1, true);
}

void CloseMenuFromOutside()
{
    // No choice is recorded, so the menu counts as dismissed.
    if (Tracking* t = g_tracking)
        End(*t);
}

} // namespace platform::ui

using namespace platform::ui;

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS)
{
    return OnGuiThread([&]() -> BOOL { return Track(menu, flags, QPoint(x, y), owner); });
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

// Works only while the menu is open in a popup: the rectangle, in screen coordinates, comes from
// its window's layout. Otherwise it returns FALSE.
BOOL GetMenuItemRect(HWND, HMENU menu, UINT position, LPRECT rect)
{
    if (!rect)
        return FALSE;
    return OnGuiThread([&]() -> BOOL {
        for (HWND window : OpenMenuWindows()) {
            const MenuWindowState* s = MenuStateOf(window);
            if (!s || s->params.menu != menu)
                continue;
            // An item without height (a title strip's) has a rectangle all the same.
            if (position >= s->boxes.size())
                return FALSE;
            const QRect box = MenuItemScreenRect(window, static_cast<int>(position));
            *rect = ToRECT(box);
            return TRUE;
        }
        return FALSE;
    });
}

// Returns TRUE even with no menu open. The windows close later, once the loop has returned to
// Track.
BOOL EndMenu()
{
    return OnGuiThread([]() -> BOOL {
        CloseMenuFromOutside();
        return TRUE;
    });
}
