/*
 * Paints one loaded menu as a stack of fake menu bar rows, one per entry of kModes, by handing the
 * skinned menu's own MeasureItem and DrawItem requests filled in by hand. LoadBar has to succeed
 * first; without menu items a row shows just its label. The draw mode is shared by the whole
 * process, so LoadBar and OnPaint each save it and put it back, while PaintRow changes it and
 * leaves the restoring to OnPaint.
 */
#include "MenuBarStrip.h"

#include "GalleryMenus.h"

namespace gallery {

BEGIN_MESSAGE_MAP(CMenuBarStrip, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CMenuBarStrip::LoadBar()
{
    const UINT mode = CSkinMenu::GetMenuDrawMode();
    const BOOL loaded = m_bar.LoadMenuW(static_cast<int>(IDR_GALLERY_MENU));
    // A new menu object switches the process to mode 8; the page keeps its own.
    CSkinMenu::SetMenuDrawMode(mode);
    return loaded;
}

void CMenuBarStrip::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    // The draw mode is the process's: each row borrows its own and gives it back.
    const UINT mode = CSkinMenu::GetMenuDrawMode();
    int top = 0;
    // Rows start at 0, 26, 52, 78 and 104, so the strip needs 130 pixels of height to show them
    // all.
    for (int row : kModes) {
        PaintRow(dc, top, static_cast<UINT>(row));
        top += kRowHeight;
    }
    CSkinMenu::SetMenuDrawMode(mode);
}

void CMenuBarStrip::PaintRow(CDC& dc, int top, UINT mode)
{
    CSkinMenu::SetMenuDrawMode(mode);
    CRect label(4, top, kLabelWidth, top + kRowHeight);
    CString text;
    text.Format(u"模式 %u", mode);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.DrawText(text, &label, DT_SINGLELINE | DT_VCENTER | DT_LEFT);

    static constexpr UINT kStates[] = {0, ODS_HOTLIGHT, ODS_SELECTED};
    int x = kLabelWidth;
    const int count = static_cast<int>(m_bar.GetMenuItemCount());
    // The position picks both the item and its entry in kStates, hence the limit of 3. An item
    // whose data can't be read leaves no gap, since x stays put, and the next one still takes the
    // state of its own position.
    for (int position = 0; position < count && position < 3; ++position) {
        MENUITEMINFOW info;
        info.fMask = MIIM_DATA | MIIM_ID | MIIM_SUBMENU;
        if (!m_bar.GetMenuItemInfo(static_cast<UINT>(position), &info, TRUE))
            continue;
        // An item that opens a popup goes by its sub-menu handle cast to UINT, a plain one by its
        // command id. Both requests below must carry the same value.
        const UINT id = info.hSubMenu != nullptr ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(info.hSubMenu))
                                                 : info.wID;
        MEASUREITEMSTRUCT measure{};
        measure.CtlType = ODT_MENU;
        measure.itemID = id;
        measure.itemData = info.dwItemData;
        m_bar.MeasureItem(&measure);
        // A measured width of 40 gives 52; a width of 0 falls back to 60, and a height of 0 to 22.
        const int width = measure.itemWidth > 0 ? static_cast<int>(measure.itemWidth) + 12 : 60;
        const int height = measure.itemHeight > 0 ? static_cast<int>(measure.itemHeight) : kRowHeight - 4;

        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_MENU;
        draw.itemID = id;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = kStates[position];
        draw.hwndItem = reinterpret_cast<HWND>(m_bar.GetSafeHmenu());
        draw.hDC = dc.GetSafeHdc();
        // Centred in the row: with height 22 and top 26 the item runs from 28 to 50.
        draw.rcItem = CRect(x, top + (kRowHeight - height) / 2, x + width, top + (kRowHeight + height) / 2);
        draw.itemData = info.dwItemData;
        // A selected bar item is drawn as hot unless its popup is open.
        m_bar.m_nOpenPopups = draw.itemState == ODS_SELECTED ? 1 : 0;
        m_bar.DrawItem(&draw);
        x += width;
    }
    // A selected item drawn last leaves the count at 1, which would make the menu look open to
    // later drawing.
    m_bar.m_nOpenPopups = 0;
}

} // namespace gallery
