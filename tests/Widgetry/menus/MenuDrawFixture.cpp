/*
 * Builds a skinned menu from hand-made item records and sends them to the measure and draw
 * routines of a chosen draw mode, without opening a popup. Add creates a record, keeps ownership
 * and puts the bare pointer into the menu's list; GiveIcon links it to the shared icon set. Draw
 * and Measure fill the structure Windows would send, look up the mode's theme and call its handler
 * through a member pointer. TearDown empties the list before it frees the records and puts back
 * the static settings saved in SetUp. Near and InkWhere help the tests judge the pixels.
 */
#include "MenuDrawFixture.h"

#include <cstdlib>

void MenuDrawTest::SetUp()
{
    MenuModuleTest::SetUp();
    // These settings are static and outlive the test, so they are saved before a test can change
    // them.
    m_selectDisable = CSkinMenu::m_bSelectDisable;
    m_blending = CSkinMenu::m_bEnableXpBlending;
    m_menu.CreatePopupMenu();
    m_icons.m_imageList.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 3);
    // The order fixes the picture indexes: 0 is the icon, 1 its dark copy, 2 its faded copy.
    // GiveIcon relies on 0 being the icon.
    for (COLORREF color : {kIcon, kDarkIcon, kFadedIcon}) {
        gditest::Canvas picture(16, 16, color);
        // FromHandle gives a temporary wrapper that does not own the bitmap; the canvas frees it
        // at the end of the round. That is early enough, because the image list keeps its own copy
        // of the pixels.
        CBitmap* bitmap = CBitmap::FromHandle(picture.Bitmap());
        // Magenta is the transparent colour. None of the three pictures contains it, so they are
        // opaque throughout.
        m_icons.m_imageList.Add(bitmap, RGB(255, 0, 255));
    }
}

void MenuDrawTest::TearDown()
{
    // The records are the fixture's, and none counts a reference on its set.
    m_menu.m_itemList.RemoveAll();
    for (auto& record : m_records)
        record->m_pIcons = nullptr;
    m_records.clear();
    CSkinMenu::m_bSelectDisable = m_selectDisable;
    CSkinMenu::m_bEnableXpBlending = m_blending;
    MenuModuleTest::TearDown();
}

// Only the record list grows; the HMENU gets no item, so a test that needs real item states must
// append them itself. The returned pointer stays valid when more records are added, because the
// vector moves the unique_ptrs and not the records.
CSkinMenuItemData* MenuDrawTest::Add(const CString& text, UINT id, UINT flags, UINT titleFlags)
{
    auto record = std::make_unique<CSkinMenuItemData>();
    record->m_strText = text;
    record->m_nID = id;
    record->m_nFlags = flags | MF_OWNERDRAW;
    record->m_nTitleFlags = titleFlags;
    m_menu.m_itemList.Add(record.get());
    m_records.push_back(std::move(record));
    return m_records.back().get();
}

void MenuDrawTest::GiveIcon(CSkinMenuItemData* record)
{
    record->m_pIcons = &m_icons;
    record->m_nIconIndex = 0;
}

void MenuDrawTest::Draw(UINT mode, CSkinMenuItemData* record, HDC dc, const RECT& rect, UINT state, BOOL bar)
{
    CMenuTheme* theme = skinmenu::FindTheme(mode);
    ASSERT_NE(theme, nullptr) << mode;
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_MENU;
    dis.itemID = record->m_nID;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    // For menus Windows passes the HMENU in hwndItem, hence the cast.
    dis.hwndItem = reinterpret_cast<HWND>(m_menu.m_hMenu);
    dis.hDC = dc;
    dis.rcItem = rect;
    dis.itemData = reinterpret_cast<ULONG_PTR>(record);
    (m_menu.*theme->m_pfnDrawItem)(&dis, bar);
}

MEASUREITEMSTRUCT MenuDrawTest::Measure(UINT mode, CSkinMenuItemData* record, BOOL bar)
{
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_MENU;
    mis.itemID = record->m_nID;
    mis.itemData = reinterpret_cast<ULONG_PTR>(record);
    CMenuTheme* theme = skinmenu::FindTheme(mode);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with a
    // result can't do. The check below keeps a missing theme from being dereferenced.
    EXPECT_NE(theme, nullptr) << mode;
    if (theme != nullptr)
        (m_menu.*theme->m_pfnMeasureItem)(&mis, bar);
    return mis;
}

bool Near(COLORREF a, COLORREF b, int tolerance)
{
    // The channels are promoted to int before the subtraction, so a negative difference survives
    // until abs. The limit is inclusive: with tolerance 3, 100 matches 103 but not 104.
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

QRect InkWhere(const gditest::Canvas& canvas, bool (*keep)(COLORREF))
{
    const std::vector<COLORREF> pixels = canvas.Pixels();
    // Starts as a null rectangle, which a union ignores. If no pixel matches, the caller gets the
    // null rectangle back.
    QRect bounds;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (keep(pixels[static_cast<std::size_t>(y) * canvas.Width() + x]))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}
