/*
 * Registers a dialog template and five icon pictures under fixed numbers, then builds a section
 * that holds a working two-level menu and a row of still buttons. OnInitDialog attaches and places
 * the template's controls before BuildMenus and BuildStillRow create the rest. A click arrives in
 * OnCmdMsg, which either opens the menu or asks ItemButton which menu button owns the command.
 * That button's own text then goes through NoteChosen to the label and the page's message line.
 */
#include "StripMenuSection.h"

#include "SectionSupport.h"
#include "Sections.h"

#include <platform/QtText.h>
#include <platform/ui/IconResources.h>

namespace gallery {
namespace {

// Each RECT holds left, top, right and bottom, so the open button at 8, 28, 98, 52 is 90 wide and
// 24 high.
platform::DialogTemplate SectionTemplate()
{
    platform::DialogTemplate dialog = ChildSectionTemplate(330, 296);
    dialog.items = {
        PixelItem(CStripMenuSection::IDC_CAPTION, u"STATIC", u"CVantorMenu / CVantorButton / CVantorHeader",
                  SS_LEFT | WS_VISIBLE, RECT{8, 6, 308, 22}),
        PixelItem(CStripMenuSection::IDC_OPEN, u"BUTTON", u"打开菜单", BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP,
                  RECT{8, 28, 98, 52}),
        PixelItem(CStripMenuSection::IDC_CHOSEN, u"STATIC", u"未选择", SS_LEFT | WS_VISIBLE, RECT{108, 32, 318, 48}),
    };
    return dialog;
}

// Namespace-scope objects like this one are built during start-up, so the template is registered
// under IDD before a section is constructed with that number.
const platform::DialogTemplateRegistrar g_section(CStripMenuSection::IDD, SectionTemplate());

// Menu items and still buttons name their pictures only by these numbers. Two are shared: the
// goods picture also marks the stock report, and the reports picture the sales report.
const platform::IconResourceRegistrar g_icons[] = {
    {CStripMenuSection::IDI_HEADER, u"\\Skin2\\gallery\\stripmenu_header.png"},
    {CStripMenuSection::IDI_SALE, u"\\Skin2\\gallery\\stripmenu_sale.png"},
    {CStripMenuSection::IDI_PURCHASE, u"\\Skin2\\gallery\\stripmenu_purchase.png"},
    {CStripMenuSection::IDI_GOODS, u"\\Skin2\\gallery\\stripmenu_goods.png"},
    {CStripMenuSection::IDI_REPORTS, u"\\Skin2\\gallery\\stripmenu_reports.png"},
};

constexpr int kMenuWidth = 170;

} // namespace

BEGIN_MESSAGE_MAP(CStripMenuSection, CDialog)
END_MESSAGE_MAP()

CStripMenuSection::CStripMenuSection(CWnd* pParent) : CDialog(IDD, pParent) {}

CStripMenuSection::~CStripMenuSection() = default;

BOOL CStripMenuSection::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Attaches m_open to the button the template made; the move below and OpenMenu's GetWindowRect
    // both work through this object.
    m_open.SubclassDlgItem(IDC_OPEN, this);
    // MoveWindow takes a width and a height, not right and bottom edges. The caption widens here
    // from the template's 300 pixels to 314, and the chosen label from 210 to 214.
    GetDlgItem(IDC_CAPTION)->MoveWindow(8, 6, 314, 16);
    m_open.MoveWindow(8, 28, 90, 24);
    GetDlgItem(IDC_CHOSEN)->MoveWindow(108, 32, 214, 16);
    BuildMenus();
    BuildStillRow();
    return TRUE;
}

void CStripMenuSection::BuildMenus()
{
    m_subMenu.SetHeader(u"", 0, 0);
    m_subMenu.AddItem(u"销售报表", ID_SALES_REPORT, IDI_REPORTS, nullptr, 0, u"销售汇总与明细");
    m_subMenu.AddItem(u"库存报表", ID_STOCK_REPORT, IDI_GOODS, nullptr, 0, u"库存数量与金额");

    m_menu.SetHeader(u"常用功能", IDI_HEADER, 1);
    m_menu.AddItem(u"销售开单", ID_SALE, IDI_SALE, nullptr, CVantorMenu::kBold, u"开一张销售单");
    m_menu.AddItem(u"进货开单", ID_PURCHASE, IDI_PURCHASE, nullptr, 0, u"开一张进货单");
    m_menu.AddItem(u"商品管理", ID_GOODS, IDI_GOODS, nullptr, 0, u"");
    m_menu.AddItem(u"", ID_SEPARATOR, 0, nullptr, CVantorMenu::kSeparator, u"");
    // The top menu is given the address of m_subMenu. That member is declared before m_menu, so it
    // is destroyed after it and the address holds for the top menu's whole life.
    m_menu.AddItem(u"报表中心", ID_REPORTS, IDI_REPORTS, &m_subMenu, CVantorMenu::kSubMenu, u"");

    // Created before the sub-menu, whose Create takes this menu as its parent.
    m_menu.Create(this, 0, 0, kMenuWidth, 200, 0, 1, 1);
    // The sub-menu hangs on the top menu, so its choices travel up through it.
    m_subMenu.Create(&m_menu, 0, 0, 130, 80, 0, 0, 1);
}

void CStripMenuSection::BuildStillRow()
{
    // The menu's own buttons, still, in the slot: the header, a lit item, a
    // separator and an item with the sub-menu arrow.
    const int x = 8;
    // The right edge is x + w + 10, so with a menu width of 170 each button runs from 8 to 168.
    // The rows touch: each top equals the bottom above it, at 118, 138 and 148.
    const int w = kMenuWidth - 20;
    m_stillHeader.Create(u"常用功能", WS_CHILD | WS_VISIBLE, CRect(x, 70, x + w + 10, 118), this, IDC_STILL_HEADER);
    m_stillHeader.SetIconById(IDI_HEADER);
    m_stillSale.Create(u"销售开单", WS_CHILD | WS_VISIBLE, CRect(x, 118, x + w + 10, 138), this, IDC_STILL_SALE);
    m_stillSale.SetIconById(IDI_SALE);
    // Set directly, so the lit look does not depend on a real pointer being over the button.
    m_stillSale.m_bHover = 1;
    m_stillSeparator.Create(u"", WS_CHILD | WS_VISIBLE, CRect(x, 138, x + w + 10, 148), this, IDC_STILL_SEPARATOR);
    m_stillSeparator.m_bSeparator = 1;
    m_stillReports.Create(u"报表中心", WS_CHILD | WS_VISIBLE, CRect(x, 148, x + w + 10, 168), this, IDC_STILL_REPORTS);
    m_stillReports.SetIconById(IDI_REPORTS);
    m_stillReports.SetItemValue(1);
}

// The top menu is asked first and the sub-menu only when it has no such button. The still row is
// not searched.
CVantorButton* CStripMenuSection::ItemButton(UINT nCommandId)
{
    if (CVantorButton* button = m_menu.FindItemButton(static_cast<int>(nCommandId)))
        return button;
    return m_subMenu.FindItemButton(static_cast<int>(nCommandId));
}

void CStripMenuSection::OpenMenu()
{
    CRect button;
    // GetWindowRect gives screen coordinates, and the button's bottom left corner becomes the
    // point handed to ShowAt.
    m_open.GetWindowRect(&button);
    m_menu.ShowAt(button.left, button.bottom, CVantorMenu::kTopLeft);
    NotePageMessage(this, QStringLiteral("ShowAt %1 %2").arg(button.left).arg(button.bottom));
}

void CStripMenuSection::NoteChosen(UINT nId, const CString& strText)
{
    SetDlgItemText(IDC_CHOSEN, CString(u"已选: ") + strText);
    NotePageMessage(this, QStringLiteral("BN_CLICKED %1 %2").arg(nId).arg(ToQString(strText)));
}

BOOL CStripMenuSection::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The menu's commands have no message map entries; they are recognised here by looking up
    // their button. ID_SALE, for example, finds the 销售开单 button, so the label reads "已选: 销售开单" and
    // the message line "BN_CLICKED 33811 销售开单". Other codes and unknown ids go on to the base
    // class.
    if (nCode == BN_CLICKED && pExtra == nullptr) {
        if (nID == IDC_OPEN) {
            OpenMenu();
            return TRUE;
        }
        if (CVantorButton* button = ItemButton(nID)) {
            CString strText;
            button->GetWindowText(strText);
            NoteChosen(nID, strText);
            return TRUE;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

std::unique_ptr<CDialog> MakeStripMenuSection(CWnd* page)
{
    return MakeSection<CStripMenuSection>(page);
}

} // namespace gallery
