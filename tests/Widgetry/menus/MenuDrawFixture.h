// A skinned menu with hand-made item records, drawn and measured through the
// themes of the draw modes, onto canvases whose pixels the tests read.
#pragma once

#include "GdiTestSupport.h"
#include "MenuTestFixture.h"

#include <memory>
#include <vector>

// Opens the protected routines that no theme names.
class DrawMenu : public CSkinMenu {
  public:
    using CSkinMenu::ColorBitmap;
    using CSkinMenu::Draw3DCheckmark;
    using CSkinMenu::DrawMenuTitle;
    using CSkinMenu::DrawSpecial_OldStyle;
    using CSkinMenu::DrawSpecial_WinXP;
};

class MenuDrawTest : public MenuModuleTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A record appended to the menu's list; the fixture owns it.
    CSkinMenuItemData* Add(const CString& text, UINT id, UINT flags = 0, UINT titleFlags = 0);
    // Gives the record picture 0 of the fixture's icon set: red, its dark copy
    // dark red, its faded copy pink.
    void GiveIcon(CSkinMenuItemData* record);

    void Draw(UINT mode, CSkinMenuItemData* record, HDC dc, const RECT& rect, UINT state, BOOL bar = FALSE);
    MEASUREITEMSTRUCT Measure(UINT mode, CSkinMenuItemData* record, BOOL bar = FALSE);

    static constexpr COLORREF kIcon = RGB(255, 0, 0);
    static constexpr COLORREF kDarkIcon = RGB(128, 0, 0);
    static constexpr COLORREF kFadedIcon = RGB(255, 180, 180);

    DrawMenu m_menu;
    CSkinMenuIcons m_icons;

  private:
    std::vector<std::unique_ptr<CSkinMenuItemData>> m_records;
    int m_selectDisable = 1;
    int m_blending = 1;
};

// Channels within tolerance of each other.
bool Near(COLORREF a, COLORREF b, int tolerance = 3);
// The bounds of the pixels for which keep answers true.
QRect InkWhere(const gditest::Canvas& canvas, bool (*keep)(COLORREF));
