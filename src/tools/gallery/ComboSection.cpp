#include "ComboSection.h"

#include "PageUnits.h"
#include "Sections.h"

#include <platform/QtText.h>

namespace gallery {
namespace {

constexpr RECT kCaptionRect{6, 4, 224, 20};
constexpr RECT kListRect{6, 28, 214, 52};
constexpr RECT kEditRect{6, 64, 214, 88};
const char16_t* const kItems[] = {u"可乐 330ml", u"矿泉水 550ml", u"方便面", u"abc 饼干", u"abd 饮料"};

platform::DialogTemplate SectionTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = Dx(230);
    dialog.cy = Dy(170);
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    const auto item = [](int id, const char16_t* cls, const char16_t* text, DWORD style, const RECT& rc) {
        return platform::DialogItem{id, cls, text, style | WS_CHILD | WS_VISIBLE, 0, Dx(rc.left), Dy(rc.top),
                                            Dx(rc.right - rc.left), Dy(rc.bottom - rc.top)};
    };
    dialog.items = {
        item(CComboSection::IDC_CAPTION, u"STATIC", u"CVTComboBox", SS_LEFT, kCaptionRect),
        item(CComboSection::IDC_LIST_COMBO, u"COMBOBOX", u"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kListRect),
        item(CComboSection::IDC_EDIT_COMBO, u"COMBOBOX", u"", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, kEditRect),
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_section(CComboSection::IDD, SectionTemplate());

void Place(CWnd* parent, int id, const RECT& rc)
{
    if (CWnd* child = parent->GetDlgItem(id))
        child->MoveWindow(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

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
    Place(this, IDC_CAPTION, kCaptionRect);
    Place(this, IDC_LIST_COMBO, kListRect);
    Place(this, IDC_EDIT_COMBO, kEditRect);
    for (const char16_t* text : kItems) {
        m_listCombo.AddString(text);
        m_editCombo.AddString(text);
    }
    m_listCombo.SetCurSel(1);
    m_editCombo.EnableAutoCompletion(TRUE);
    return TRUE;
}

CRect CComboSection::ItemRectInDropDown(CVTComboBox& combo, int index)
{
    CVTComboListBox& drop = combo.DropDown();
    CRect item;
    if (!::IsWindow(drop.m_list.GetSafeHwnd()) || drop.m_list.GetItemRect(index, &item) == LB_ERR)
        return CRect();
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
        if (index >= 0)
            combo.GetLBText(index, text);
        NotePageMessage(this, QStringLiteral("CBN_SELCHANGE %1 %2").arg(index).arg(ToQString(text)));
    }
    return CDialog::OnCommand(wParam, lParam);
}

std::unique_ptr<CDialog> MakeComboSection(CWnd* page)
{
    auto section = std::make_unique<CComboSection>(page);
    if (!section->Create(CComboSection::IDD, page))
        return nullptr;
    return section;
}

} // namespace gallery
