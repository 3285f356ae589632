// CMenu over the menu functions, with FromHandle's attached and temporary
// wrappers, and the thread's tracked popup.
#include "../AfxHandleMaps.h"
#include "MfcState.h"

#include <platform/mfc/DialogTemplate.h>
#include <platform/mfc/Menu.h>
#include <platform/mfc/WinApp.h>
#include <platform/mfc/Wnd.h>

using platform::ui::afx::AttachedMap;
using platform::ui::afx::TemporaryMap;

namespace {

// The map is never freed, so a CMenu with static lifetime can still remove itself during the
// program's exit.
AttachedMap<CMenu>& Attached()
{
    static AttachedMap<CMenu>* map = new AttachedMap<CMenu>;
    return *map;
}

TemporaryMap<CMenu>& Temporaries()
{
    static TemporaryMap<CMenu>* map = new TemporaryMap<CMenu>;
    return *map;
}

} // namespace

IMPLEMENT_DYNAMIC(CMenu, CObject)

CMenu::~CMenu()
{
    // Destroys the menu this object still holds; a program that wants to keep it must call Detach
    // first. Temporary wrappers have their handle cleared by the last callback in FromHandle, so
    // they do not destroy a menu they don't own.
    DestroyMenu();
}

HMENU CMenu::GetSafeHmenu() const
{
    // Called through null pointers (GetSubMenu(n)->GetSafeHmenu()); the barrier
    // keeps the compiler from assuming that this is never null.
    const CMenu* self = this;
    asm volatile("" : "+r"(self));
    return self != nullptr ? self->m_hMenu : nullptr;
}

// An attached object comes first, so the program gets back its own CMenu, with any derived type;
// only other handles get a temporary wrapper.
CMenu* CMenu::FromHandle(HMENU menu)
{
    if (!menu)
        return nullptr;
    if (CMenu* attached = Attached().Find(menu))
        return attached;
    // The callbacks tell whether a handle is still a menu, bind a wrapper to it and unbind it. The
    // handle is set directly, not by Attach, which would enter the wrapper in the attached map.
    return Temporaries().Get(
        menu, [](void* h) { return ::IsMenu(static_cast<HMENU>(h)) != FALSE; },
        [](CMenu& object, void* h) { object.m_hMenu = static_cast<HMENU>(h); }, // a temporary never owns
        [](CMenu& object) { object.m_hMenu = nullptr; });
}

// Makes no temporary: null also means that no CMenu is attached to the handle.
CMenu* CMenu::FromHandlePermanent(HMENU menu)
{
    return menu ? Attached().Find(menu) : nullptr;
}

// Null is refused too, so CreateMenu can pass on a failed ::CreateMenu and return FALSE. After
// success this object owns the handle.
BOOL CMenu::Attach(HMENU menu)
{
    // One object per handle: a second one would leave the first's Detach unable
    // to take the handle out of the map.
    if (!menu || m_hMenu || Attached().Find(menu))
        return FALSE;
    m_hMenu = menu;
    Attached().Add(menu, this);
    return TRUE;
}

// Ownership goes to the caller, who must destroy the menu or hand it on.
HMENU CMenu::Detach()
{
    HMENU menu = m_hMenu;
    if (menu)
        Attached().Remove(menu, this);
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::CreateMenu()
{
    // Tested before the menu is made: Attach would refuse a second handle, and the new menu would
    // then have no owner.
    return m_hMenu ? FALSE : Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return m_hMenu ? FALSE : Attach(::CreatePopupMenu());
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // Detach goes first, so the map no longer lists the handle when it dies and the system may
    // give it out again.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::LoadMenuW(LPCWSTR resourceName)
{
    if (m_hMenu)
        return FALSE;
    HMENU menu = ::LoadMenuW(AfxGetResourceHandle(), resourceName);
    // When Attach refuses, no object owns the loaded menu, so it is destroyed here.
    if (menu && !Attach(menu)) {
        ::DestroyMenu(menu);
        return FALSE;
    }
    return menu != nullptr;
}

BOOL CMenu::LoadMenuW(UINT resourceId)
{
    return LoadMenuW(MAKEINTRESOURCEW(resourceId));
}

// With MF_POPUP, idOrSubMenu is a menu handle and the submenu then belongs to this menu. A CMenu
// that created it should Detach, or both would destroy it.
BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text)
{
    return ::AppendMenuW(m_hMenu, flags, idOrSubMenu, text);
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text)
{
    return ::InsertMenuW(m_hMenu, position, flags, idOrSubMenu, text);
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idOrSubMenu, LPCWSTR text)
{
    return ::ModifyMenuW(m_hMenu, position, flags, idOrSubMenu, text);
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags)
{
    return ::DeleteMenu(m_hMenu, position, flags);
}

// Unlike DeleteMenu, this leaves a submenu alive, and the caller has to destroy it.
BOOL CMenu::RemoveMenu(UINT position, UINT flags)
{
    return ::RemoveMenu(m_hMenu, position, flags);
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable)
{
    // The reply is the item's previous state; -1 for a missing item becomes 0xFFFFFFFF.
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, enable));
}

UINT CMenu::CheckMenuItem(UINT item, UINT check)
{
    return ::CheckMenuItem(m_hMenu, item, check);
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const
{
    return ::GetMenuState(m_hMenu, item, flags);
}

UINT CMenu::GetMenuItemCount() const
{
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int position) const
{
    return ::GetMenuItemID(m_hMenu, position);
}

int CMenu::GetMenuString(UINT item, LPWSTR buffer, int maxCount, UINT flags) const
{
    return ::GetMenuStringW(m_hMenu, item, buffer, maxCount, flags);
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    // The first call, without a buffer, only measures. "Open" gives 4, so the buffer gets 5
    // characters with the NUL and is cut back to the 4 copied. A missing item gives 0 and an empty
    // text.
    const int length = ::GetMenuStringW(m_hMenu, item, nullptr, 0, flags);
    std::u16string buffer(static_cast<std::size_t>(length) + 1, u'\0');
    const int copied = ::GetMenuStringW(m_hMenu, item, buffer.data(), length + 1, flags);
    buffer.resize(static_cast<std::size_t>(copied));
    text = CString(buffer.c_str());
    return copied;
}

BOOL CMenu::GetMenuItemInfo(UINT item, LPMENUITEMINFOW info, BOOL byPosition) const
{
    return ::GetMenuItemInfoW(m_hMenu, item, byPosition, info);
}

BOOL CMenu::SetMenuItemInfo(UINT item, LPCMENUITEMINFOW info, BOOL byPosition)
{
    return ::SetMenuItemInfoW(m_hMenu, item, byPosition, info);
}

// Null when the item opens no submenu; otherwise possibly a temporary wrapper, which callers
// should not keep.
CMenu* CMenu::GetSubMenu(int position) const
{
    return FromHandle(::GetSubMenu(m_hMenu, position));
}

BOOL CMenu::SetDefaultItem(UINT item, BOOL byPosition)
{
    return ::SetMenuDefaultItem(m_hMenu, item, static_cast<UINT>(byPosition));
}

UINT CMenu::GetDefaultItem(UINT flags, BOOL byPosition)
{
    return ::GetMenuDefaultItem(m_hMenu, static_cast<UINT>(byPosition), flags);
}

namespace {

// The thread's tracked popup for the length of one tracking call; a nested call
// (refused by the layer, but still) puts the outer one back.
class TrackedPopup {
  public:
    TrackedPopup(HWND owner, HMENU menu) : m_state(platform::mfc::State())
    {
        // The outer values must be saved before the next two lines overwrite them.
        m_outerWindow = m_state.trackingWindow;
        m_outerMenu = m_state.trackingMenu;
        m_state.trackingWindow = owner;
        m_state.trackingMenu = menu;
    }
    ~TrackedPopup()
    {
        m_state.trackingWindow = m_outerWindow;
        m_state.trackingMenu = m_outerMenu;
    }
    // A copy would put the outer values back a second time, perhaps in the middle of another
    // tracking call.
    TrackedPopup(const TrackedPopup&) = delete;
    TrackedPopup& operator=(const TrackedPopup&) = delete;

  private:
    platform::mfc::ThreadState& m_state;
    HWND m_outerWindow = nullptr;
    HMENU m_outerMenu = nullptr;
};

} // namespace

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT ignored)
{
    HWND window = owner->GetSafeHwnd();
    // Has to be a named local: it lives until the tracking call has returned, so handlers run
    // meanwhile see this popup through AfxGetTrackingWindow and AfxGetTrackingMenu.
    TrackedPopup tracked(window, m_hMenu);
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, window, ignored);
}

BOOL CMenu::TrackPopupMenuEx(UINT flags, int x, int y, CWnd* owner, LPTPMPARAMS params)
{
    HWND window = owner->GetSafeHwnd();
    TrackedPopup tracked(window, m_hMenu);
    return ::TrackPopupMenuEx(m_hMenu, flags, x, y, window, params);
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}

HWND AfxGetTrackingWindow()
{
    return platform::mfc::State().trackingWindow;
}

HMENU AfxGetTrackingMenu()
{
    return platform::mfc::State().trackingMenu;
}

// Searches depth first for the menu that directly holds the id and returns its attached CMenu. If
// that menu has no attached object the result is null, which an outer level takes as not found and
// goes on searching.
CMenu* AfxFindPopupMenuFromID(HMENU menu, UINT id)
{
    // An invalid handle gives -1, and the loop does not run.
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        HMENU sub = ::GetSubMenu(menu, i);
        if (!sub) {
            if (::GetMenuItemID(menu, i) == id)
                return CMenu::FromHandlePermanent(menu);
            continue;
        }
        // An item that opens a submenu has no command id of its own, so the low 32 bits of the
        // submenu's handle stand in for it.
        if (static_cast<UINT>(reinterpret_cast<UINT_PTR>(sub)) == id)
            return CMenu::FromHandlePermanent(menu);
        if (CMenu* found = AfxFindPopupMenuFromID(sub, id))
            return found;
    }
    return nullptr;
}
