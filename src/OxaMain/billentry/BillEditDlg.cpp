// CBillEditDlg: the set-up of the screen, its grids, skins and the rules of
// the header fields.
#include "billentry/BillEditDlg.h"

#include "framework/CompSelectDlg.h"
#include "framework/SelectDlg.h"
#include "products/ProdTypeSelDlg.h"
#include "products/ProdUnitDlg.h"
#include "shell/MVMainDlg.h"

#include <platform/kits/Grid.h>

namespace {

platform::DialogTemplate BillEditTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | DS_SETFONT;
    dialog.cx = 640;
    dialog.cy = 420;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    dialog.items = {
        {CBillEditDlg::IDC_ITEM_GRID, u"fpUSpread70", u"", WS_CHILD | WS_VISIBLE, 0, 0, 54, 640, 200},
        {CBillEditDlg::IDC_TOTAL_GRID, u"fpUSpread70", u"", WS_CHILD | WS_VISIBLE, 0, 0, 254, 640, 20},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_billEditTemplate(CBillEditDlg::IDD, BillEditTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CBillEditDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
    ON_WM_SIZE()
    ON_WM_LBUTTONUP()
    ON_EN_CHANGE(IDC_PARTNER, &CBillEditDlg::OnPartnerChange)
    ON_EN_KILLFOCUS(IDC_PARTNER, &CBillEditDlg::OnPartnerKillFocus)
    ON_EN_CHANGE(IDC_ACCOUNT, &CBillEditDlg::OnAccountChange)
    ON_EN_KILLFOCUS(IDC_ACCOUNT, &CBillEditDlg::OnAccountKillFocus)
    ON_EN_CHANGE(IDC_DUE, &CBillEditDlg::OnDueChange)
    ON_EN_CHANGE(IDC_RATE, &CBillEditDlg::OnDiscountRateChange)
    ON_EN_CHANGE(IDC_PAID, &CBillEditDlg::OnPaidChange)
    ON_EN_CHANGE(IDC_TRACKING, &CBillEditDlg::OnTrackingChange)
    ON_EN_SETFOCUS(IDC_PARTNER, &CBillEditDlg::OnNothing)
    ON_EN_SETFOCUS(IDC_DUE, &CBillEditDlg::OnNothing)
    ON_EN_SETFOCUS(IDC_PAID, &CBillEditDlg::OnNothing)
    ON_EN_SETFOCUS(IDC_RATE, &CBillEditDlg::OnNothing)
    ON_EN_KILLFOCUS(IDC_TRACKING, &CBillEditDlg::OnNothing)
    ON_BN_CLICKED(IDC_PARTNER_PICK, &CBillEditDlg::OnPartnerPickClicked)
    ON_BN_CLICKED(IDC_STATEMENT, &CBillEditDlg::OnStatementClicked)
    ON_BN_CLICKED(IDC_KIND_OUT, &CBillEditDlg::OnKindOutClicked)
    ON_BN_CLICKED(IDC_KIND_RETURN, &CBillEditDlg::OnKindReturnClicked)
    ON_BN_CLICKED(IDC_PAY_FULL, &CBillEditDlg::OnPayFullClicked)
    ON_BN_CLICKED(IDC_ACCOUNT_PICK, &CBillEditDlg::OnAccountPickClicked)
    ON_BN_CLICKED(IDC_SALESMAN_PICK, &CBillEditDlg::OnSalesmanPickClicked)
    ON_BN_CLICKED(IDC_CLEAR, &CBillEditDlg::OnClearClicked)
    ON_BN_CLICKED(IDC_HISTORY, &CBillEditDlg::OnHistoryClicked)
    ON_BN_CLICKED(IDC_SAVE_NEW, &CBillEditDlg::OnSaveNewClicked)
    ON_BN_CLICKED(IDC_PRINT, &CBillEditDlg::OnPrintClicked)
    ON_BN_CLICKED(IDC_PREVIEW, &CBillEditDlg::OnPreviewClicked)
    ON_BN_CLICKED(IDC_TEMPLATES, &CBillEditDlg::OnTemplatesClicked)
    ON_BN_CLICKED(IDC_PRINT_AFTER_SAVE, &CBillEditDlg::OnPrintAfterSaveClicked)
    ON_BN_CLICKED(IDC_IMPORT, &CBillEditDlg::OnImportClicked)
    ON_BN_CLICKED(IDC_ROW_INSERT, &CBillEditDlg::OnRowInsert)
    ON_BN_CLICKED(IDC_ROW_COPY, &CBillEditDlg::OnRowCopy)
    ON_BN_CLICKED(IDC_ROW_DELETE, &CBillEditDlg::OnRowDelete)
    ON_BN_CLICKED(IDC_ROW_CLEAR, &CBillEditDlg::OnRowClear)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_DATE, &CBillEditDlg::OnDateChange)
    ON_MESSAGE(SSM_DBLCLK, &CBillEditDlg::OnGridDoubleClick)
    ON_MESSAGE(SSM_EDITCHANGE, &CBillEditDlg::OnGridEditChange)
    ON_MESSAGE(SSM_LEAVECELL, &CBillEditDlg::OnGridLeaveCell)
    ON_MESSAGE(SSM_CLICK, &CBillEditDlg::OnGridClick)
    ON_MESSAGE(SSM_RBUTTONUP, &CBillEditDlg::OnGridRightClick)
    ON_MESSAGE(SSM_KEYUP, &CBillEditDlg::OnGridKeyDown)
    ON_CONTROL(SSN_KILLFOCUS, IDC_ITEM_GRID, &CBillEditDlg::HideUnfocusedPopups)
    ON_MESSAGE(CSelectDlg::WM_PRODUCTS_PICKED, &CBillEditDlg::OnProductPicked)
    ON_MESSAGE(CProdUnitDlg::WM_UNIT_PICKED, &CBillEditDlg::OnUnitPicked)
    ON_MESSAGE(CProdTypeSelDlg::WM_CATEGORY_PICKED, &CBillEditDlg::OnCategoryPicked)
    ON_MESSAGE(CCompSelectDlg::WM_PARTNER_PICKED, &CBillEditDlg::OnPartnerPickedMsg)
    ON_MESSAGE(CCompSelectDlg::WM_ACCOUNT_PICKED, &CBillEditDlg::OnAccountPickedMsg)
    ON_MESSAGE(CCompSelectDlg::WM_SALESMAN_PICKED, &CBillEditDlg::OnSalesmanPickedMsg)
END_MESSAGE_MAP()

CBillEditDlg::CBillEditDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CBillEditDlg::~CBillEditDlg() = default;

BOOL CBillEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

void CBillEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL CBillEditDlg::DestroyWindow()
{
    return CDialog::DestroyWindow();
}

HWND CBillEditDlg::ItemGrid() const
{
    return ::GetDlgItem(m_hWnd, IDC_ITEM_GRID);
}

HWND CBillEditDlg::TotalGrid() const
{
    return ::GetDlgItem(m_hWnd, IDC_TOTAL_GRID);
}

CMVMainDlg* CBillEditDlg::MainDlg() const
{
    return g_pMainDlg;
}

bool CBillEditDlg::IsNewBillId(const CString& strBillId)
{
    return strBillId.IsEmpty() || strBillId == u"0";
}

BOOL CBillEditDlg::HasLines()
{
    return 0;
}

void CBillEditDlg::InitGrids()
{
}

void CBillEditDlg::InitSkins()
{
}

double CBillEditDlg::BillTotal()
{
    return 0.0;
}

void CBillEditDlg::OnPaint()
{
}

BOOL CBillEditDlg::OnEraseBkgnd(CDC* pDC)
{
    return 0;
}

void CBillEditDlg::OnTimer(UINT_PTR nIDEvent)
{
}

void CBillEditDlg::OnDestroy()
{
}

void CBillEditDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
}

void CBillEditDlg::OnPartnerChange()
{
}

void CBillEditDlg::OnPartnerKillFocus()
{
}

void CBillEditDlg::OnAccountChange()
{
}

void CBillEditDlg::OnAccountKillFocus()
{
}

void CBillEditDlg::OnPartnerPickClicked()
{
}

void CBillEditDlg::OnStatementClicked()
{
}

void CBillEditDlg::OnKindOutClicked()
{
}

void CBillEditDlg::OnKindReturnClicked()
{
}

void CBillEditDlg::OnDueChange()
{
}

void CBillEditDlg::OnDiscountRateChange()
{
}

void CBillEditDlg::OnPaidChange()
{
}

void CBillEditDlg::OnPayFullClicked()
{
}

void CBillEditDlg::OnAccountPickClicked()
{
}

void CBillEditDlg::OnSalesmanPickClicked()
{
}

void CBillEditDlg::OnClearClicked()
{
}

void CBillEditDlg::OnHistoryClicked()
{
}

void CBillEditDlg::OnSaveNewClicked()
{
}

void CBillEditDlg::OnPrintClicked()
{
}

void CBillEditDlg::OnPreviewClicked()
{
}

void CBillEditDlg::OnTemplatesClicked()
{
}

void CBillEditDlg::OnPrintAfterSaveClicked()
{
}

void CBillEditDlg::OnNothing()
{
}
