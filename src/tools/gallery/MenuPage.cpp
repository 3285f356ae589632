/*
 * Runs a dialog whose buttons open skinned popups in a chosen draw mode, and records what those
 * menus report. A click passes through OpenTestPopup or OpenSystemPopup, which build a menu, into
 * Track, which shows it. While it is tracked, its messages come back to the page's handlers, which
 * pass them to the skin code and fill m_selections and m_messages. m_mode is the page's own copy
 * of the draw mode; the process-wide one is set from it just before a popup opens.
 */
#include "MenuPage.h"

#include "GalleryMenus.h"
#include "SectionSupport.h"

#include <platform/QtText.h>

#include <iterator>

namespace gallery {
namespace {

// Client pixels, used twice: rounded to dialog units in the template, then exactly in
// OnInitDialog. A change here reaches both.
constexpr RECT kCaptionRect{10, 8, 550, 24};
constexpr RECT kModeLabelRect{10, 36, 80, 52};
// The height of 228 includes the drop-down list, as is usual for a combo box; the closed box is
// much lower.
constexpr RECT kModeRect{86, 32, 160, 260};
constexpr RECT kVerticalRect{176, 34, 286, 52};
constexpr RECT kOpenRect{296, 30, 376, 56};
constexpr RECT kSystemRect{386, 30, 476, 56};
constexpr RECT kMessageRect{10, 66, 550, 84};
constexpr RECT kBarsLabelRect{10, 96, 550, 112};
// Five rows of 26 pixels make 130, so the strip ends at 246, inside the page's 280.
constexpr RECT kBarsRect{10, 116, 550, 116 + static_cast<int>(std::size(CMenuBarStrip::kModes)) *
                                                 CMenuBarStrip::kRowHeight};

platform::DialogTemplate PageTemplate()
{
    platform::DialogTemplate dialog = PixelTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | DS_SETFONT,
                                                    CMenuPage::kWidth, CMenuPage::kHeight);
    dialog.caption = u"菜单";
    dialog.items = {
        PixelItem(CMenuPage::IDC_CAPTION, u"STATIC", u"CSkinMenu: 弹出菜单、十种绘制模式与菜单栏", SS_LEFT | WS_VISIBLE,
                  kCaptionRect),
        PixelItem(CMenuPage::IDC_MODE_LABEL, u"STATIC", u"绘制模式", SS_LEFT | WS_VISIBLE, kModeLabelRect),
        PixelItem(CMenuPage::IDC_MODE, u"COMBOBOX", u"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP,
                  kModeRect),
        PixelItem(CMenuPage::IDC_VERTICAL, u"BUTTON", u"竖排标题", BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP,
                  kVerticalRect),
        PixelItem(CMenuPage::IDC_OPEN, u"BUTTON", u"菜单", BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, kOpenRect),
        PixelItem(CMenuPage::IDC_SYSTEM, u"BUTTON", u"系统菜单", BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, kSystemRect),
        PixelItem(CMenuPage::IDC_MESSAGE, u"STATIC", u"未选择", SS_LEFT | WS_VISIBLE, kMessageRect),
        PixelItem(CMenuPage::IDC_BARS_LABEL, u"STATIC", u"菜单栏（普通、热点、选中）", SS_LEFT | WS_VISIBLE,
                  kBarsLabelRect),
    };
    return dialog;
}

// Built with the file's globals, so the template is registered without any call from the page.
const platform::DialogTemplateRegistrar g_page(CMenuPage::IDD, PageTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CMenuPage, CDialog)
ON_WM_INITMENUPOPUP()
ON_WM_MENUCHAR()
ON_WM_MENUSELECT()
ON_CBN_SELCHANGE(CMenuPage::IDC_MODE, &CMenuPage::OnModeChange)
ON_BN_CLICKED(CMenuPage::IDC_VERTICAL, &CMenuPage::OnVerticalClicked)
ON_BN_CLICKED(CMenuPage::IDC_OPEN, &CMenuPage::OnOpenClicked)
ON_BN_CLICKED(CMenuPage::IDC_SYSTEM, &CMenuPage::OnSystemClicked)
END_MESSAGE_MAP()

CMenuPage::CMenuPage(CWnd* pParent) : CDialog(IDD, pParent) {}

CMenuPage::~CMenuPage() = default;

BOOL CMenuPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    SizeClientArea(this, kWidth, kHeight);
    // Undoes the rounding of the template: the 110 pixel wide check box became 73 units, which is
    // about 109 pixels.
    for (const auto& [id, rect] : {std::pair{IDC_CAPTION, kCaptionRect}, {IDC_MODE_LABEL, kModeLabelRect},
                                   {IDC_MODE, kModeRect}, {IDC_VERTICAL, kVerticalRect}, {IDC_OPEN, kOpenRect},
                                   {IDC_SYSTEM, kSystemRect}, {IDC_MESSAGE, kMessageRect},
                                   {IDC_BARS_LABEL, kBarsLabelRect}})
        PlaceItem(this, id, rect);
    m_modes.SubclassDlgItem(IDC_MODE, this);
    // Added in order to a box without CBS_SORT, so entry n is mode n. ChooseMode and OnModeChange
    // use the index as the mode and depend on this.
    for (UINT mode = 0; mode < 10; ++mode) {
        CString text;
        text.Format(u"%u", mode);
        m_modes.AddString(text);
    }
    m_verticalBox.SubclassDlgItem(IDC_VERTICAL, this);
    // The strip isn't in the template; it is made here as a child window. If LoadBar fails, the
    // page still opens, with row labels alone.
    m_bars.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, kBarsRect, this, IDC_BARS);
    m_bars.LoadBar();
    // Shows the stored mode, which may have been chosen before the window existed.
    ChooseMode(m_mode);
    return TRUE;
}

// Modes above 9 are ignored and the old one stays. Works before the dialog is created too: the
// mode is then just stored. SetCurSel sends no CBN_SELCHANGE, so this does not come back through
// OnModeChange.
void CMenuPage::ChooseMode(UINT mode)
{
    if (mode > 9)
        return;
    m_mode = mode;
    if (m_modes.m_hWnd && m_modes.GetCurSel() != static_cast<int>(mode))
        m_modes.SetCurSel(static_cast<int>(mode));
}

void CMenuPage::SetVerticalTitle(bool vertical)
{
    m_vertical = vertical;
    if (m_verticalBox.m_hWnd)
        m_verticalBox.SetCheck(vertical ? BST_CHECKED : BST_UNCHECKED);
}

// GetCurSel gives -1 when nothing is selected, and the mode is then left alone.
void CMenuPage::OnModeChange()
{
    const int chosen = m_modes.GetCurSel();
    if (chosen >= 0)
        ChooseMode(static_cast<UINT>(chosen));
}

void CMenuPage::OnVerticalClicked()
{
    // BS_AUTOCHECKBOX has already flipped the box when the click arrives, so this reads the new
    // state.
    m_vertical = m_verticalBox.GetCheck() == BST_CHECKED;
}

void CMenuPage::OnOpenClicked()
{
    OpenTestPopup();
}

void CMenuPage::OnSystemClicked()
{
    OpenSystemPopup();
}

// The menu is a local, which is enough because Track returns after the popup has closed. It is
// built anew each time, so a changed title switch takes effect at the next opening.
void CMenuPage::OpenTestPopup()
{
    CSkinMenu menu;
    if (BuildTestPopup(menu, m_vertical))
        Track(menu, IDC_OPEN);
}

void CMenuPage::OpenSystemPopup()
{
    CSkinMenu menu;
    if (BuildSystemPopup(menu))
        Track(menu, IDC_SYSTEM);
}

void CMenuPage::Track(CSkinMenu& menu, UINT button)
{
    // The menu object switched the process to mode 8; the chooser's mode wins.
    CSkinMenu::SetMenuDrawMode(m_mode);
    CRect at;
    if (CWnd* source = GetDlgItem(static_cast<int>(button)))
        source->GetWindowRect(&at);
    // TrackPopupMenu blocks while the menu is up, so OpenMenu gives it to code that runs
    // meanwhile. The pointer must be cleared afterwards, because the caller's menu is about to be
    // destroyed.
    m_open = &menu;
    menu.TrackPopupMenu(TPM_LEFTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.left, at.bottom, this);
    m_open = nullptr;
}

void CMenuPage::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CSkinMenu::OnInitMenuPopup(m_hWnd, pPopupMenu, nIndex, bSysMenu);
    CDialog::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
}

LRESULT CMenuPage::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    // Zero means the skin code found no shortcut, and the dialog's default answer is used.
    if (const LRESULT found = CSkinMenu::FindKeyboardShortcut(nChar, nFlags, pMenu))
        return found;
    return CDialog::OnMenuChar(nChar, nFlags, pMenu);
}

void CMenuPage::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // A closing menu says 0xFFFF with no menu.
    if (!(nFlags == 0xFFFF && hSysMenu == nullptr))
        m_selections.push_back({nItemID, nFlags});
    CDialog::OnMenuSelect(nItemID, nFlags, hSysMenu);
}

// Ids in either range are noted and stop here. Control notifications, which carry a window in
// lParam, and other ids go on to CDialog, which the page's own buttons need.
BOOL CMenuPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A menu's choice: no control, code 0.
    if (lParam == 0 && HIWORD(wParam) == 0) {
        const UINT id = LOWORD(wParam);
        if ((id >= ID_MENU_NEW && id <= ID_MENU_ABOUT) || (id >= 0xF000 && id <= 0xF150)) {
            Note(QStringLiteral("WM_COMMAND %1").arg(id));
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

// The log keeps each text in order, while the line on the page shows the latest.
void CMenuPage::Note(const QString& text)
{
    m_messages.push_back(text);
    SetDlgItemText(IDC_MESSAGE, reinterpret_cast<const char16_t*>(text.utf16()));
}

void ShowMenuPage()
{
    CMenuPage page;
    page.DoModal();
}

} // namespace gallery
