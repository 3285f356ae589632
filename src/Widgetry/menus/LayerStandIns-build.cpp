// Stand-ins until the layer has these; removed on merge.
#include "LayerStandIns-build.h"

#include <map>

namespace {

// Keeps menu templates and toolbar tables in two maps by number, and builds menus and toolbar
// buttons from them. Templates must be registered before the lookup that needs them, since
// LoadMenuW and CToolBar::LoadToolBar fail for an unknown number. Both turn the resource name into
// a number with NumberOf; LoadMenuW then hands the template's items to the recursive AddItems,
// while LoadToolBar fills the button list that the index and info getters read.
std::map<UINT, platform::MenuTemplate>& MenuTemplates()
{
    static std::map<UINT, platform::MenuTemplate> templates;
    return templates;
}

std::map<UINT, platform::ToolBarTable>& ToolBarTables()
{
    static std::map<UINT, platform::ToolBarTable> tables;
    return tables;
}

// Numbers only: MAKEINTRESOURCE(n) or "#n".
bool NumberOf(LPCWSTR name, UINT* number)
{
    if (name == nullptr)
        return false;
    // Must come before the first read of name[0]: a MAKEINTRESOURCE value is a small integer in a
    // pointer, not an address.
    if (IS_INTRESOURCE(name)) {
        *number = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
        return true;
    }
    if (name[0] != u'#' || name[1] == 0)
        return false;
    UINT value = 0;
    for (LPCWSTR p = name + 1; *p; ++p) {
        if (*p < u'0' || *p > u'9')
            return false;
        // "#128" grows as 1, 12, 128.
        value = value * 10 + static_cast<UINT>(*p - u'0');
    }
    *number = value;
    return true;
}

// Depth first: a sub-menu is filled before it is attached. An item with children becomes a popup
// even if it carries MF_SEPARATOR, as that flag is masked off.
bool AddItems(HMENU menu, const std::vector<platform::MenuTemplateItem>& items)
{
    for (const platform::MenuTemplateItem& item : items) {
        if (!item.items.empty()) {
            HMENU sub = ::CreatePopupMenu();
            if (!AddItems(sub, item.items) ||
                !::AppendMenuW(menu, (item.flags & ~MF_SEPARATOR) | MF_POPUP, reinterpret_cast<UINT_PTR>(sub),
                               item.text.c_str())) {
                ::DestroyMenu(sub);
                // The unattached sub-menu was destroyed by hand here; one already appended is
                // destroyed along with its parent, so LoadMenuW need only destroy the top menu.
                return false;
            }
        } else if ((item.flags & MF_SEPARATOR) || (item.id == 0 && item.text.empty())) {
            if (!::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr))
                return false;
        } else if (!::AppendMenuW(menu, item.flags, item.id, item.text.c_str())) {
            return false;
        }
    }
    return true;
}

} // namespace

HMENU LoadMenuW(HINSTANCE, LPCWSTR name)
{
    UINT number = 0;
    if (!NumberOf(name, &number))
        return nullptr;
    const auto found = MenuTemplates().find(number);
    if (found == MenuTemplates().end())
        return nullptr;
    HMENU menu = ::CreateMenu();
    if (!AddItems(menu, found->second.items)) {
        ::DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}

namespace platform {

// Registering a number again replaces the earlier template; menus already built from it do not
// change.
void RegisterMenuTemplate(UINT id, const MenuTemplate& menu) { MenuTemplates()[id] = menu; }
void RegisterToolBarTable(UINT id, const ToolBarTable& toolBar) { ToolBarTables()[id] = toolBar; }

} // namespace platform

BOOL CToolBar::CreateEx(CWnd*, DWORD, DWORD, CRect, UINT) { return TRUE; }

BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    UINT number = 0;
    if (!NumberOf(lpszResourceName, &number))
        return FALSE;
    const auto found = ToolBarTables().find(number);
    if (found == ToolBarTables().end())
        return FALSE;
    // Cleared only after the table is found, so a failed load keeps the previous buttons.
    m_buttons.clear();
    int image = 0;
    for (WORD id : found->second.ids) {
        Button button;
        button.id = id;
        if (id == 0) {
            button.style = TBBS_SEPARATOR;
            button.image = -1;
        } else {
            // Separators use up no picture: ids 100, 0, 101 get images 0, -1, 1.
            button.image = image++;
        }
        m_buttons.push_back(button);
    }
    m_size = CSize(found->second.width, found->second.height);
    return TRUE;
}

// Separators are skipped, so looking for id 0 gives -1.
int CToolBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].id == nIDFind && m_buttons[i].style != TBBS_SEPARATOR)
            return static_cast<int>(i);
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].id : 0;
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    // A bad index is answered like a separator, so the caller gets defined values in all three
    // outputs.
    if (nIndex < 0 || nIndex >= GetCount()) {
        nID = 0;
        nStyle = TBBS_SEPARATOR;
        iImage = -1;
        return;
    }
    const Button& button = m_buttons[static_cast<size_t>(nIndex)];
    nID = button.id;
    nStyle = button.style;
    iImage = button.image;
}
