/*
 * Shows two combo boxes with the same items, one a plain drop-down list and one editable with
 * completion. OnInitDialog places and fills them once data exchange has attached both members. A
 * change of selection in either box arrives in OnCommand, which sends the index and item text to
 * the page's message line. ItemRectInDropDown lets a caller find an item inside the open
 * drop-down.
 */
#include "ComboSection.h"

#include "SectionSupport.h"
#include "Sections.h"

#include <platform/QtText.h>

namespace gallery {
namespace {

constexpr RECT kCaptionRect{6, 4, 224, 20};
constexpr RECT kListRect{6, 28, 214, 52};
constexpr RECT kEditRect{6, 64, 214, 88};
// The last two items share the prefix "ab", so typed text tells them apart from the third
// character on.
const char16_t* const kItems[] = {u"可乐 330ml", u"矿泉水 550ml", u"方便面", u"abc 饼干", u"abd 饮料"};

platform::DialogTemplate SectionTemplate()
{
    platform::DialogTemplate dialog = ChildSectionTemplate(230, 170);
    const auto item = [](int id, const char16_t* cls, const char16_t* text, DWORD style, const RECT& rc) {
        return PixelItem(id, cls, text, style | WS_CHILD | WS_VISIBLE, rc);
    };
    dialog.items = {
        item(CComboSection::IDC_CAPTION, u"STATIC", u"CVTComboBox", SS_LEFT, kCaptionRect),
        item(CComboSection::IDC_LIST_COMBO, u"COMBOBOX", u"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kListRect),
        item(CComboSection::IDC_EDIT_COMBO, u"COMBOBOX", u"", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, kEditRect),
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_section(CComboSection::IDD, SectionTemplate());

} // namespace

CComboSection::CComboSection(CWnd* page) : CDialog(IDD, page) {}

void CComboSection::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST_COMBO, m_listCombo);
    DDX_Control(pDX, IDC_EDIT_COMBO, m_editCombo);
}

BOOL CComboSection::OnInitDialog()
{
    CDialog::OnInitDialog();
    PlaceItem(this, IDC_CAPTION, kCaptionRect);
    PlaceItem(this, IDC_LIST_COMBO, kListRect);
    PlaceItem(this, IDC_EDIT_COMBO, kEditRect);
    for (const char16_t* text : kItems) {
        m_listCombo.AddString(text);
        m_editCombo.AddString(text);
    }
    // Neither box has CBS_SORT, so items keep the array's order and index 1 is the second entry,
    // the 550ml one.
    m_listCombo.SetCurSel(1);
    m_editCombo.EnableAutoCompletion(TRUE);
    return TRUE;
}

CRect CComboSection::ItemRectInDropDown(CVTComboBox& combo, int index)
{
    CVTComboListBox& drop = combo.DropDown();
    CRect item;
    // Covers both a list that has no window yet and an index the list does not hold; either gives
    // an empty rectangle.
    if (!::IsWindow(drop.m_list.GetSafeHwnd()) || drop.m_list.GetItemRect(index, &item) == LB_ERR)
        return CRect();
    // The list is a window inside the drop-down, so its client pixels go through screen
    // coordinates to become the drop-down's.
    drop.m_list.ClientToScreen(&item);
    drop.ScreenToClient(&item);
    return item;
}

BOOL CComboSection::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == CBN_SELCHANGE && (id == IDC_LIST_COMBO || id == IDC_EDIT_COMBO)) {
        CVTComboBox& combo = id == IDC_LIST_COMBO ? m_listCombo : m_editCombo;
        const int index = combo.GetCurSel();
        CString text;
        // Without a selection GetCurSel gives -1; the text then stays empty and the note still
        // goes out with -1.
        if (index >= 0)
            combo.GetLBText(index, text);
        NotePageMessage(this, QStringLiteral("CBN_SELCHANGE %1 %2").arg(index).arg(ToQString(text)));
    }
    // The notification goes on to the base class even after it has been noted.
    return CDialog::OnCommand(wParam, lParam);
}

std::unique_ptr<CDialog> MakeComboSection(CWnd* page)
{
    return MakeSection<CComboSection>(page);
}

} // namespace gallery
