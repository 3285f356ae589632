// CAccListDlg: the template and the message map, the page's set-up, grid, layout,
// period and account choice, the reload, keys and painting.
#include "finance/AccListDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "finance/MoneyFlowRules.h"
#include "framework/CompSelectDlg.h"
#include "framework/DateListDlg.h"
#include "framework/DecorativeBar.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageSteps.h"
#include "framework/PageTemplate.h"
#include "framework/PeriodBounds.h"
#include "framework/PopupSupport.h"
#include "framework/ProjectTypeSelDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/SkinImage.h>

#include <platform/kits/Grid.h>
#include <platform/mfc/DialogTemplate.h>

#include <algorithm>

using D = CAccListDlg;

// Shows the money movements of a period as an account book, with a totals row, an opening balance
// and one row per movement, and lays out the page around it. OnInitDialog sets the grid and this
// month's dates and then calls OnStatistics, which reads the controls and lets QueryFlows fetch,
// build and write the book. LayoutPanel places the controls by m_nEntryMode, the operator's rights
// and the client size. Layout and reload share m_nVisibleRows, the rows that fit, and m_nGridRows,
// the rows the grid has, which these two raise but do not lower. m_nCurRow carries the highlighted
// row between them and the arrow keys.
BEGIN_MESSAGE_MAP(CAccListDlg, CDialog)
// the page (this file)
ON_BN_CLICKED(IDC_STATISTICS, &CAccListDlg::OnStatistics)
ON_BN_CLICKED(IDC_PERIOD_DROP, &CAccListDlg::OnPeriodList)
ON_EN_SETFOCUS(IDC_PERIOD, &CAccListDlg::OnPeriodSetFocus)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_START_DATE, &CAccListDlg::OnStartDateChange)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_END_DATE, &CAccListDlg::OnEndDateChange)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONUP()
ON_WM_DESTROY()
// the entry panel (AccListDlgEntry.cpp)
ON_BN_CLICKED(IDC_INCOME, &CAccListDlg::OnRecordIncome)
ON_BN_CLICKED(IDC_EXPENSE, &CAccListDlg::OnRecordExpense)
ON_BN_CLICKED(IDC_TRANSFER, &CAccListDlg::OnTransfer)
ON_BN_CLICKED(IDC_SAVE, &CAccListDlg::OnSave)
ON_BN_CLICKED(IDC_CANCEL_ENTRY, &CAccListDlg::OnCancelEntry)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_DATE, &CAccListDlg::OnBusinessDateChange)
ON_MESSAGE(WM_START_ENTRY, &CAccListDlg::OnStartEntryMessage)
ON_BN_CLICKED(IDC_ITEM_DROP, &CAccListDlg::OnItemPicker)
ON_EN_CHANGE(IDC_ITEM, &CAccListDlg::OnItemTextChange)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_ITEM, IDC_ITEM, &CAccListDlg::OnPickerEditKillFocus)
ON_MESSAGE(CProjectTypeSelDlg::WM_ITEM_PICKED, &CAccListDlg::OnItemPicked)
ON_BN_CLICKED(IDC_PARTNER_DROP, &CAccListDlg::OnPartnerPicker)
ON_EN_CHANGE(IDC_PARTNER, &CAccListDlg::OnPartnerTextChange)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_PARTNER, IDC_PARTNER, &CAccListDlg::OnPickerEditKillFocus)
ON_MESSAGE(CCompSelectDlg::WM_PARTNER_PICKED, &CAccListDlg::OnPartnerPicked)
ON_BN_CLICKED(IDC_ACCOUNT_DROP, &CAccListDlg::OnAccountPicker)
ON_BN_CLICKED(IDC_IN_DROP, &CAccListDlg::OnInAccountPicker)
ON_BN_CLICKED(IDC_OUT_DROP, &CAccListDlg::OnOutAccountPicker)
ON_EN_CHANGE(IDC_ACCOUNT, &CAccListDlg::OnAccountTextChange)
ON_EN_CHANGE(IDC_IN_ACCOUNT, &CAccListDlg::OnInAccountTextChange)
ON_EN_CHANGE(IDC_OUT_ACCOUNT, &CAccListDlg::OnOutAccountTextChange)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_ACCOUNT, IDC_ACCOUNT, &CAccListDlg::OnPickerEditKillFocus)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_IN_ACCOUNT, IDC_IN_ACCOUNT, &CAccListDlg::OnPickerEditKillFocus)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_OUT_ACCOUNT, IDC_OUT_ACCOUNT, &CAccListDlg::OnPickerEditKillFocus)
ON_MESSAGE(CCompSelectDlg::WM_ACCOUNT_PICKED, &CAccListDlg::OnAccountPicked)
ON_BN_CLICKED(IDC_BOOK_ACCOUNT_DROP, &CAccListDlg::OnBookAccountPicker)
ON_EN_SETFOCUS(IDC_BOOK_ACCOUNT, &CAccListDlg::OnBookAccountSetFocus)
ON_BN_CLICKED(IDC_ITEMS_ICON, &CAccListDlg::OnItemsLink)
ON_BN_CLICKED(IDC_ITEMS_LINK, &CAccListDlg::OnItemsLink)
// printing, export, the report link (AccListDlgOutput.cpp)
ON_BN_CLICKED(IDC_PRINT, &CAccListDlg::OnPrint)
ON_BN_CLICKED(IDC_PREVIEW, &CAccListDlg::OnPreview)
ON_BN_CLICKED(IDC_EXPORT, &CAccListDlg::OnExport)
ON_BN_CLICKED(IDC_REPORT_ICON, &CAccListDlg::OnReportLink)
ON_BN_CLICKED(IDC_REPORT_LINK, &CAccListDlg::OnReportLink)
// the rows (AccListDlgRows.cpp)
ON_MESSAGE(SSM_DBLCLK, &CAccListDlg::OnGridDoubleClick)
ON_MESSAGE(SSM_CLICK, &CAccListDlg::OnGridCellChange)
ON_MESSAGE(SSM_KEYDOWN, &CAccListDlg::OnGridKey)
ON_CONTROL(SSN_BUTTONCLICKED, IDC_GRID, &CAccListDlg::OnGridButton)
ON_CONTROL(SSN_KILLFOCUS, IDC_GRID, &CAccListDlg::OnGridKillFocus)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kCaptionText = 0x3C3C3C;
constexpr COLORREF kTitleKey = 0xFF00FF;
constexpr COLORREF kBandKey = 0x000000;
constexpr COLORREF kRule = 0xB2B2B2;
constexpr COLORREF kButtonFace = 0xFFFFFF;
// A COLORREF is laid out as 0x00BBGGRR, so this is red 0x33, green 0x50 and blue 0x6F.
constexpr COLORREF kButtonText = 0x6F5033;
constexpr int kHeaderHeight = 26; // rows 0 and 1
// InitFlowGrid gives the rows this height and LayoutPanel divides by it, so the grid and the count
// of fitting rows stay in step.
constexpr int kRowHeight = 23;
constexpr int kMinVisibleRows = 8;

// grid columns
constexpr long kColDate = 1, kColCode = 2, kColRemark = 3, kColPartner = 4, kColItem = 5;
// Income, expense and balance must stay next to each other, since SetFlowCellTypes gives them the
// currency type as one range. Columns 9 to 12 hold values for the code and are hidden by their
// zero shares.
constexpr long kColIn = 6, kColOut = 7, kColBalance = 8, kColId = 9, kColKind = 10, kColKindText = 11;
constexpr long kColAccount = 12, kColDelete = 13, kColChange = 14;
// Row 0 holds the headers, row 1 the totals and row 2 the opening balance, so movements begin at
// 3.
constexpr long kFirstMovementRow = 3;

// Indexed by column number, with the row header at 0. This table and kShares have 15 entries each,
// so m_nColumnCount must not go above 14 unless both grow. The fixed shares add up to 0.89, which
// leaves about 11 percent of the width to the balance column.
const char16_t* const kHeaders[] = {u"行号",        u"业务日期",    u"业务编号", u"说明", u"往来单位",
                                    u"收支项目",    u"收入",        u"支出",     u"结余", u"ID",
                                    u"ProjectType", u"AccountType", u"结算账户", u"操作", u"操作"};
// Shares of the grid width less its scroll bar; -1 takes the rest, 0 hides the column.
constexpr double kShares[] = {0.06, 0.08, 0.11, 0.11, 0.11, 0.10, 0.10, 0.10, -1, 0, 0, 0, 0, 0.06, 0.06};

using pagetemplate::Hidden;
using pagetemplate::Item;
using pagetemplate::kButton;
using pagetemplate::kEdit;
using pagetemplate::kLabel;
using pagetemplate::kShown;
constexpr DWORD kPicker = kShown | WS_TABSTOP;
// The entry panel's controls start hidden: the page opens without an entry.
constexpr DWORD kPanelButton = Hidden(kButton);
constexpr DWORD kPanelEdit = Hidden(kEdit);
constexpr DWORD kPanelLabel = Hidden(kLabel);
constexpr DWORD kPanelPicker = Hidden(kPicker);

// Every control is placed by the layout; the template makes them. The print
// pair keeps its template place while the operator may not print.
platform::DialogTemplate AccListTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page();
    dialog.items = {
        Item(D::IDC_CAPTION, u"Button", u"资金流水", kButton),
        Item(D::IDC_BOOK_ACCOUNT, u"Edit", u"", kEdit | ES_READONLY),
        Item(D::IDC_BOOK_ACCOUNT_DROP, u"Button", u"", kButton),
        Item(D::IDC_PERIOD, u"Edit", u"", kEdit | ES_READONLY),
        Item(D::IDC_PERIOD_DROP, u"Button", u"", kButton),
        Item(D::IDC_START_DATE, u"SysDateTimePick32", u"", kPicker),
        Item(D::IDC_TO_LABEL, u"Static", u"至", kLabel | SS_CENTER),
        Item(D::IDC_END_DATE, u"SysDateTimePick32", u"", kPicker),
        Item(D::IDC_STATISTICS, u"Button", u"统计(&S)", kButton),
        Item(D::IDC_INCOME, u"Button", u"记收入(&I)", kButton),
        Item(D::IDC_EXPENSE, u"Button", u"记支出(&Z)", kButton),
        Item(D::IDC_TRANSFER, u"Button", u"资金转账(&M)", kButton),
        Item(D::IDC_EXPORT, u"Button", u"导出(&E)", kButton),
        {D::IDC_PRINT, u"Button", u"打印(&P)", kButton, 0, 240, 22, 30, 14},
        {D::IDC_PREVIEW, u"Button", u"预览", kButton, 0, 270, 22, 20, 14},
        Item(D::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP),
        Item(D::IDC_BAR_UP, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(D::IDC_BAR, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(D::IDC_BAR_DOWN, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(D::IDC_REPORT_ICON, u"Button", u"", kButton),
        Item(D::IDC_REPORT_LINK, u"Button", u"资金统计报告", kButton),
        Item(D::IDC_ITEMS_ICON, u"Button", u"", kButton),
        Item(D::IDC_ITEMS_LINK, u"Button", u"收支项目", kButton),
        // the entry panel
        Item(D::IDC_ITEM_LABEL, u"Static", u"收支项目：", kPanelLabel),
        Item(D::IDC_ITEM, u"Edit", u"", kPanelEdit),
        Item(D::IDC_ITEM_DROP, u"Button", u"", kPanelButton),
        Item(D::IDC_AMOUNT_LABEL, u"Static", u"收入金额：", kPanelLabel),
        Item(D::IDC_AMOUNT, u"Edit", u"", kPanelEdit),
        Item(D::IDC_PARTNER_LABEL, u"Static", u"往来单位：", kPanelLabel),
        Item(D::IDC_PARTNER, u"Edit", u"", kPanelEdit),
        Item(D::IDC_PARTNER_DROP, u"Button", u"", kPanelButton),
        Item(D::IDC_DATE_LABEL, u"Static", u"业务日期：", kPanelLabel),
        Item(D::IDC_DATE, u"SysDateTimePick32", u"", kPanelPicker),
        Item(D::IDC_TIME, u"SysDateTimePick32", u"", kPanelPicker),
        Item(D::IDC_ACCOUNT_LABEL, u"Static", u"结算账户：", kPanelLabel),
        Item(D::IDC_ACCOUNT, u"Edit", u"", kPanelEdit),
        Item(D::IDC_ACCOUNT_DROP, u"Button", u"", kPanelButton),
        Item(D::IDC_REMARK_LABEL, u"Static", u"说明：", kPanelLabel),
        Item(D::IDC_REMARK, u"Edit", u"", kPanelEdit),
        Item(D::IDC_OUT_LABEL, u"Static", u"转出账户：", kPanelLabel),
        Item(D::IDC_OUT_ACCOUNT, u"Edit", u"", kPanelEdit),
        Item(D::IDC_OUT_DROP, u"Button", u"", kPanelButton),
        Item(D::IDC_IN_LABEL, u"Static", u"转入账户：", kPanelLabel),
        Item(D::IDC_IN_ACCOUNT, u"Edit", u"", kPanelEdit),
        Item(D::IDC_IN_DROP, u"Button", u"", kPanelButton),
        Item(D::IDC_TRANSFER_AMOUNT_LABEL, u"Static", u"转账金额：", kPanelLabel),
        Item(D::IDC_TRANSFER_AMOUNT, u"Edit", u"", kPanelEdit),
        Item(D::IDC_TRANSFER_REMARK_LABEL, u"Static", u"转账说明：", kPanelLabel),
        Item(D::IDC_TRANSFER_REMARK, u"Edit", u"", kPanelEdit),
        Item(D::IDC_SAVE, u"Button", u"保存(&O)", kPanelButton),
        Item(D::IDC_CANCEL_ENTRY, u"Button", u"取消(&C)", kPanelButton),
    };
    // Both end ids are included. These statics have no text and start hidden.
    for (int id = D::IDC_HIDDEN_FIRST; id <= D::IDC_HIDDEN_LAST; ++id)
        dialog.items.push_back(Item(id, u"Static", u"", kPanelLabel));
    return dialog;
}

// Constructing this object registers the template under the dialog's id while the program's
// statics are set up. Nothing else here names the variable, yet the dialog depends on it.
const platform::DialogTemplateRegistrar g_accListTemplate(CAccListDlg::IDD, AccListTemplate());

// Without a main window the answer is no, so the buttons that need a right are then hidden and
// take no room.
bool Right(const char16_t* code)
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(code) != FALSE;
}

// One source for the amount edits, the currency cells and the book's texts, so all of them show
// the same decimals.
int MoneyDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;
}


// Accepts a drop-down that was not made yet as well as one whose window is already gone.
void HidePopup(CWnd* pPopup)
{
    if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
        pPopup->ShowWindow(SW_HIDE);
}

void NumberRows(HWND hGrid, long nFirst, long nLast)
{
    // Row 1 carries the totals label in its row header, so numbering is held to row 2 and below
    // whatever the caller asks for.
    pagesteps::NumberRows(hGrid, std::max(nFirst, 2L), nLast, 1);
}

} // namespace

CAccListDlg::CAccListDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// The drop-downs go with the window (OnDestroy); these only catch a page never shown.
CAccListDlg::~CAccListDlg()
{
    delete m_pPeriodList;
    delete m_pBookAccountDrop;
}

// Copies out the selection as last stored in the m_nSel and m_strSel members. The grid is not read
// here.
void CAccListDlg::GetSelectedFlow(int& nFlowId, CString& strBillNumber, CString& strPartner, CString& strAmount,
                                  CString& strAccount) const
{
    nFlowId = m_nSelFlowId;
    strBillNumber = m_strSelBillCode;
    strPartner = m_strSelPartner;
    strAmount = m_strSelAmount;
    strAccount = m_strSelAccount;
}

// Looks the grid up anew on each call and answers null while it does not exist, which is why the
// methods that fill or measure it test the handle first.
HWND CAccListDlg::FlowGrid() const
{
    return ::GetDlgItem(m_hWnd, IDC_GRID);
}

CMainHost* CAccListDlg::MainDlg() const
{
    return g_pMainDlg;
}

void CAccListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CAPTION, m_btnCaption);
    DDX_Control(pDX, IDC_BOOK_ACCOUNT, m_edBookAccount);
    DDX_Control(pDX, IDC_BOOK_ACCOUNT_DROP, m_btnBookAccountDrop);
    DDX_Control(pDX, IDC_PERIOD, m_edPeriod);
    DDX_Control(pDX, IDC_PERIOD_DROP, m_btnPeriodDrop);
    DDX_Control(pDX, IDC_START_DATE, m_dtStart);
    DDX_Control(pDX, IDC_TO_LABEL, m_lblTo);
    DDX_Control(pDX, IDC_END_DATE, m_dtEnd);
    DDX_Control(pDX, IDC_STATISTICS, m_btnStatistics);
    DDX_Control(pDX, IDC_INCOME, m_btnIncome);
    DDX_Control(pDX, IDC_EXPENSE, m_btnExpense);
    DDX_Control(pDX, IDC_TRANSFER, m_btnTransfer);
    DDX_Control(pDX, IDC_EXPORT, m_btnExport);
    DDX_Control(pDX, IDC_PRINT, m_btnPrint);
    DDX_Control(pDX, IDC_PREVIEW, m_btnPreview);
    DDX_Control(pDX, IDC_BAR_UP, m_btnBarUp);
    DDX_Control(pDX, IDC_BAR, m_btnBar);
    DDX_Control(pDX, IDC_BAR_DOWN, m_btnBarDown);
    DDX_Control(pDX, IDC_REPORT_ICON, m_btnReportIcon);
    DDX_Control(pDX, IDC_REPORT_LINK, m_btnReportLink);
    DDX_Control(pDX, IDC_ITEMS_ICON, m_btnItemsIcon);
    DDX_Control(pDX, IDC_ITEMS_LINK, m_btnItemsLink);
    // From here on values travel both ways. UpdateData(TRUE) overwrites the dates, period and
    // account name with what the controls show, so a member set in code has to be written out with
    // UpdateData(FALSE) before the next read.
    DDX_DateTimeCtrl(pDX, IDC_START_DATE, m_tmStart);
    DDX_DateTimeCtrl(pDX, IDC_END_DATE, m_tmEnd);
    DDX_Text(pDX, IDC_PERIOD, m_strPeriod);
    DDX_Text(pDX, IDC_BOOK_ACCOUNT, m_strBookAccount);
    // The entry panel's fields take part in each exchange as well, even while the panel is hidden.
    DoEntryExchange(pDX);
}

BOOL CAccListDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which binds the control members. Everything below that
    // uses a button, edit or label member needs this first.
    CDialog::OnInitDialog();
    m_hTitleSkin = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\childtitle.bmp");
    m_hBandSkin = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\elseoprate.bmp");

    const CString strWork = m_wts.GetWorkPath(0);
    for (CSkinBtn* pDrop : {&m_btnBookAccountDrop, &m_btnPeriodDrop}) {
        pDrop->SetWindowText(u"");
        popups::SetDropArrow(*pDrop, strWork);
    }
    SkinDecorativeBar(m_btnBarUp, m_btnBar, m_btnBarDown);
    const struct {
        CSkinBtn* button;
        const char16_t* picture;
    } icons[] = {{&m_btnReportIcon, u"\\Skin2\\FunIcon\\operationreport_mini.bmp"},
                 {&m_btnItemsIcon, u"\\Skin2\\FunIcon\\acctype_mini.bmp"}};
    for (const auto& icon : icons) {
        const CString strPath = strWork + icon.picture;
        icon.button->SetWindowText(u"");
        icon.button->SetImage(strPath, strPath, strPath, strPath, 0);
    }
    // The layer draws the date pickers and amount edits in the program's look itself.
    m_btnPrint.SetPrintButtonMode(0);
    m_btnPreview.SetPrintButtonMode(1);

    // The filter box gets the default account through the UpdateData(FALSE) further down, while
    // the entry panel's account box is set directly here.
    m_strBookAccount = m_strDefaultAccount;
    SetDlgItemText(IDC_ACCOUNT, m_strDefaultAccount);

    m_btnCaption.SetFontType(800, 0);
    m_btnCaption.SetColor(kCaptionText, kCaptionText);
    m_btnCaption.SetAlignLeft(TRUE);
    m_btnCaption.SetHoverCursor(static_cast<HICON>(nullptr));
    m_lblRemark.SetAlignRight(TRUE);
    m_lblTransferRemark.SetAlignRight(TRUE);

    if (g_pMainDlg != nullptr) {
        // These controls take the main window's font. An id without a control is skipped.
        for (int id : {IDC_PERIOD, IDC_START_DATE, IDC_END_DATE, IDC_BOOK_ACCOUNT, IDC_DATE, IDC_TIME, IDC_ACCOUNT,
                       IDC_IN_ACCOUNT, IDC_OUT_ACCOUNT, IDC_TRANSFER_REMARK, IDC_ITEM, IDC_PARTNER, IDC_REMARK,
                       IDC_AMOUNT, IDC_TRANSFER_AMOUNT}) {
            if (CWnd* pWnd = GetDlgItem(id))
                pWnd->SetFont(&g_pMainDlg->m_font, TRUE);
        }
    }
    for (CNumberEdit* pAmount : {&m_edAmount, &m_edTransferAmount}) {
        // Twelve whole digits match the limit of 999,999,999,999 that SetFlowCellTypes gives the
        // currency cells.
        pAmount->SetIntegerDigits(12);
        pAmount->SetDecimalDigits(static_cast<UINT>(MoneyDecimals()));
    }
    for (int id : {static_cast<int>(IDC_HIDDEN_LAST), static_cast<int>(IDC_TIME)}) {
        if (CWnd* pWnd = GetDlgItem(id))
            pWnd->ShowWindow(SW_HIDE);
    }
    m_btnReportLink.SetWindowText(u"资金统计报告");

    // Must come before the first query, because it sets the columns and the m_nGridRows count that
    // QueryFlows compares with.
    InitFlowGrid();

    // This month: its first day to now.
    CSysBLL sys;
    m_strPeriod = u"本月";
    // Left(8) keeps the year, the month and the second dash, so "2024-05-17" becomes "2024-05-"
    // and then "2024-05-01".
    m_tmStart = sys.CString2CTime(sys.GetTimeNowShort().Left(8) + u"01");
    m_tmEnd = CTime::GetCurrentTime();
    // Writes the dates, period and account into the controls. OnStatistics below starts by reading
    // them back, and would otherwise replace these values with the controls' old contents.
    UpdateData(FALSE);

    SetFlowCellTypes();
    m_nCurRow = 1;
    m_nCurCol = 1;
    m_balloon.Create(this, TRUE);
    // The first load, made once the dates, the cell types and the current row are in place.
    OnStatistics();
    ShowTransferControls(FALSE);
    return TRUE;
}

// ---- the grid ----

void CAccListDlg::InitFlowGrid()
{
    const HWND hGrid = FlowGrid();
    if (hGrid == nullptr)
        return;
    CUtils::SetGridStandardLook(hGrid, TRUE, TRUE);
    SSSetUserResizeRows(hGrid, SS_RESIZE_OFF);
    SSSetUserResizeCols(hGrid, SS_RESIZE_ON);
    SSSetMaxCols(hGrid, m_nColumnCount);
    SSSetMaxRows(hGrid, m_nVisibleRows);
    // Runs from 0 so that the row header gets its title too. The columns have to exist by now,
    // hence SSSetMaxCols above.
    for (long col = 0; col <= m_nColumnCount; ++col)
        SSSetData(hGrid, col, 0, kHeaders[col]);
    // The two button columns share one header cell, so the text of the first covers both.
    SSAddCellSpan(hGrid, kColDelete, 0, 2, 1);
    SSSetCursor(hGrid, SS_CURSOR_DEFAULT, ::LoadCursorW(nullptr, IDC_ARROW));
    SSSetCursor(hGrid, SS_CURSOR_BUTTON, ::LoadCursorW(nullptr, IDC_HAND));
    // The height for all rows comes first and the two header rows are corrected after it. In the
    // other order rows 0 and 1 would fall back to 23 pixels.
    SSSetRowHeightInPixels(hGrid, SS_ALL, kRowHeight);
    SSSetRowHeightInPixels(hGrid, 0, kHeaderHeight);
    SSSetRowHeightInPixels(hGrid, 1, kHeaderHeight);
    SSSetData(hGrid, 0, 1, u"合计");
    // Joins columns 1 to 5 of the totals row, 5 - 1 + 1 = 5 cells, leaving the three money columns
    // separate.
    SSAddCellSpan(hGrid, kColDate, 1, kColItem - kColDate + 1, 1);
    NumberRows(hGrid, 2, m_nVisibleRows);
    // Records how many rows the grid has. LayoutPanel and QueryFlows raise this number together
    // with the grid's own maximum.
    m_nGridRows = m_nVisibleRows;
}

// Column-wide types, so rows the grid gains later take them too.
void CAccListDlg::SetFlowCellTypes()
{
    const HWND hGrid = FlowGrid();
    if (hGrid == nullptr)
        return;
    SS_CELLTYPE type;
    SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER);
    SSSetCellTypeRange(hGrid, kColDate, SS_ALL, kColItem, SS_ALL, &type);
    // Right-aligned with thousands separators, using the same number of decimals that QueryFlows
    // passes on for the texts it writes into these cells.
    SSSetTypeCurrencyEx(hGrid, &type, SSS_RIGHT_NUMBER | SSS_VCENTER_NUMBER | SSS_SEPARATOR, MoneyDecimals(),
                        -999999999999.0, 999999999999.0, u'.', u',', TRUE, TRUE);
    SSSetCellTypeRange(hGrid, kColIn, SS_ALL, kColBalance, SS_ALL, &type);
}

// ---- layout ----

void CAccListDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Size messages can arrive while the window is being created, before the controls are bound.
    // The statistics button's handle tells whether that has happened. A minimized page has no room
    // worth laying out.
    if (nType == SIZE_MINIMIZED || m_btnStatistics.GetSafeHwnd() == nullptr)
        return;
    LayoutPanel();
    ::InvalidateRect(FlowGrid(), nullptr, TRUE);
}

// Places everything from the client size and m_nEntryMode: 0 has no entry panel, 1 and 2 share the
// panel with item and partner, 3 has the transfer fields. The steps run downwards, since the
// panel's bottom sets the grid's top and that sets the number of rows. It also moves the current
// row back to row 2, so a resize does not keep the selected movement.
void CAccListDlg::LayoutPanel()
{
    const HWND hGrid = FlowGrid();
    if (GetSafeHwnd() == nullptr || hGrid == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    auto place = [this](int id, int l, int t, int r, int b) {
        if (CWnd* pWnd = GetDlgItem(id))
            pWnd->MoveWindow(CRect(l, t, r, b), TRUE);
    };

    // The top bar, from the right edge.
    place(IDC_CAPTION, 15, 5, 143, 30);
    // Offsets count back from the right edge, so the group moves with the window. At a width of
    // 1000 this button spans 930 to 990 and the account box 522 to 635.
    place(IDC_STATISTICS, W - 70, 5, W - 10, 29);
    place(IDC_END_DATE, W - 165, 5, W - 80, 29);
    place(IDC_TO_LABEL, W - 178, 5, W - 166, 29);
    place(IDC_START_DATE, W - 264, 5, W - 179, 29);
    place(IDC_PERIOD_DROP, W - 290, 5, W - 265, 29);
    place(IDC_PERIOD, W - 330, 5, W - 290, 29);
    place(IDC_BOOK_ACCOUNT_DROP, W - 365, 5, W - 340, 29);
    place(IDC_BOOK_ACCOUNT, W - 478, 5, W - 365, 29);

    // The button row: a button the operator may not use takes no room.
    int x = 0;
    const struct {
        int id;
        int width;
        const char16_t* right;
    } row[] = {
        {IDC_INCOME, 60, u"0801"}, {IDC_EXPENSE, 60, u"0809"}, {IDC_TRANSFER, 70, u"0804"}, {IDC_EXPORT, 60, u"0808"}};
    // x is the right edge of the last button placed, with a gap of 10 before the next. Without the
    // right 0809, income lies at 10 to 70, transfer at 80 to 150 and export at 160 to 220.
    for (const auto& button : row) {
        if (!Right(button.right))
            continue;
        x += 10;
        place(button.id, x, 44, x + button.width, 69);
        x += button.width;
    }
    // Print and preview hang on one right and are placed as a pair without a gap. After an export
    // button ending at 220 they take 230 to 290 and 290 to 330.
    if (Right(u"0803")) {
        x += 10;
        place(IDC_PRINT, x, 44, x + 60, 69);
        place(IDC_PREVIEW, x + 60, 44, x + 100, 69);
    }

    // The entry panel.
    int nBottom = 68;
    if (m_nEntryMode == 1 || m_nEntryMode == 2) {
        place(IDC_ITEM_LABEL, 10, 89, 70, 113);
        place(IDC_ITEM, 70, 89, 233, 113);
        place(IDC_ITEM_DROP, 233, 89, 258, 113);
        place(IDC_AMOUNT_LABEL, 273, 89, 333, 113);
        place(IDC_AMOUNT, 333, 89, 521, 113);
        place(IDC_PARTNER_LABEL, 536, 89, 596, 113);
        place(IDC_PARTNER, 596, 89, 759, 113);
        place(IDC_PARTNER_DROP, 759, 89, 784, 113);
        place(IDC_DATE_LABEL, 10, 124, 70, 148);
        place(IDC_DATE, 70, 124, 258, 148);
        place(IDC_ACCOUNT_LABEL, 273, 124, 333, 148);
        place(IDC_ACCOUNT, 333, 124, 496, 148);
        place(IDC_ACCOUNT_DROP, 496, 124, 521, 148);
        place(IDC_REMARK_LABEL, 10, 158, 70, 183);
        place(IDC_REMARK, 70, 158, 521, 183);
        place(IDC_SAVE, 651, 158, 711, 183);
        place(IDC_CANCEL_ENTRY, 726, 158, 786, 183);
        nBottom = 183;
    } else if (m_nEntryMode == 3) {
        place(IDC_TRANSFER_REMARK_LABEL, 10, 89, 70, 113);
        place(IDC_TRANSFER_REMARK, 70, 89, 537, 113);
        place(IDC_DATE_LABEL, 552, 89, 612, 113);
        place(IDC_DATE, 612, 89, 783, 113);
        place(IDC_OUT_LABEL, 10, 128, 70, 153);
        place(IDC_OUT_ACCOUNT, 70, 128, 241, 153);
        place(IDC_OUT_DROP, 241, 128, 266, 153);
        place(IDC_IN_LABEL, 281, 128, 341, 153);
        place(IDC_IN_ACCOUNT, 341, 128, 512, 153);
        place(IDC_IN_DROP, 512, 128, 537, 153);
        place(IDC_TRANSFER_AMOUNT_LABEL, 552, 128, 612, 153);
        place(IDC_TRANSFER_AMOUNT, 612, 128, 783, 153);
        place(IDC_SAVE, 648, 168, 708, 193);
        place(IDC_CANCEL_ENTRY, 723, 168, 783, 193);
        nBottom = 193;
    }

    // The grid: as many rows as fit, never fewer than 8.
    const int nGridTop = nBottom + 11;
    // One pixel above the grid itself, where OnPaint draws the rule.
    m_nGridTop = nBottom + 10;
    // 52 is the two rows of 26 pixels, and the + 1 counts the totals row among the visible ones.
    // With a height of 700 and no panel the grid top is 79, and (700 - 57 - 79 - 52) / 23 is 22,
    // so 23 rows.
    int nRows = (H - 57 - nGridTop - 52) / kRowHeight + 1;
    // An open entry panel costs one more row. At a height of 700 in mode 1 the top is 194, giving
    // 17 + 1 - 1 = 17 rows.
    if (m_nEntryMode != 0)
        --nRows;
    nRows = std::max(nRows, kMinVisibleRows);
    // A tall grid that has rows out of view shows one more: 23 becomes 24 when the grid holds 30.
    // Grids of 15 rows or fewer stay as computed.
    if (nRows > 15 && nRows < m_nGridRows)
        ++nRows;
    m_nVisibleRows = nRows;
    // Fills a taller page with blank rows. When the page gets smaller the grid keeps its rows,
    // since they may hold movements.
    if (m_nVisibleRows >= m_nGridRows) {
        m_nGridRows = m_nVisibleRows;
        SSSetMaxRows(hGrid, m_nGridRows);
    }
    NumberRows(hGrid, 2, m_nGridRows);
    // Rows 0 and 1 have the header height, and the remaining visible rows, totals row excluded,
    // the normal one. For 23 rows from a top of 79 this is 79 + 52 + 22 * 23 = 637.
    const int nGridBottom = nGridTop + 2 * SSGetRowHeightInPixels(hGrid, 0) + kRowHeight * (m_nVisibleRows - 1);
    ::MoveWindow(hGrid, 0, nGridTop, W, nGridBottom - nGridTop, TRUE);
    ::ShowWindow(hGrid, SW_SHOW);
    CUtils::SetColumnWidthsByShare(hGrid, W, m_nColumnCount + 1, kShares);

    place(IDC_REPORT_ICON, 10, H - 47, 45, H - 12);
    place(IDC_REPORT_LINK, 46, H - 47, 126, H - 12);
    place(IDC_ITEMS_ICON, 136, H - 47, 171, H - 12);
    place(IDC_ITEMS_LINK, 172, H - 47, 232, H - 12);
    // Has to follow the new row count and the grid's move, because the bar depends on both.
    PlaceGridBar();

    // Repaints from the button row's lower edge to the grid's end, so nothing of a panel that was
    // closed or exchanged stays on screen.
    InvalidateRect(CRect(0, 68, W, nGridBottom + 1), FALSE);

    // The opening balance row becomes current. The grid's active cell, the two members and the
    // highlight are set together, as later steps rely on m_nCurRow.
    SSSetActiveCell(hGrid, 1, 2);
    m_nCurRow = 2;
    m_nCurCol = 1;
    HighlightRow(2);

    // In mode 3 this hides the date, save and cancel controls along with the rest of the other
    // panel. The block below brings back those that the transfer needs.
    ShowPanelAndRights(m_nEntryMode == 1 || m_nEntryMode == 2 ? SW_SHOW : SW_HIDE);
    if (m_nEntryMode == 3) {
        for (int id : {IDC_DATE_LABEL, IDC_DATE, IDC_SAVE, IDC_CANCEL_ENTRY, IDC_TRANSFER_AMOUNT}) {
            if (CWnd* pWnd = GetDlgItem(id))
                pWnd->ShowWindow(SW_SHOW);
        }
        for (int id : {IDC_SAVE, IDC_CANCEL_ENTRY}) {
            if (CWnd* pWnd = GetDlgItem(id))
                pWnd->EnableWindow(TRUE);
        }
    }
}

// The drawn bar stands in for the grid's scroll bar while every row fits.
void CAccListDlg::PlaceGridBar()
{
    const HWND hGrid = FlowGrid();
    // Compares all the grid's rows with those that fit, so m_nVisibleRows must be up to date
    // before this is called.
    if (hGrid != nullptr)
        PlaceDecorativeBar(*this, hGrid, m_btnBarUp, m_btnBar, m_btnBarDown, SSGetMaxRows(hGrid) <= m_nVisibleRows);
}

// nShow applies to the entry controls alone. The top bar and the links named below are shown
// whatever it is, and the buttons bound to a right follow that right.
void CAccListDlg::ShowPanelAndRights(int nShow)
{
    auto show = [this](int id, int nCmd) {
        if (CWnd* pWnd = GetDlgItem(id))
            pWnd->ShowWindow(nCmd);
    };
    for (int id :
         {IDC_DATE_LABEL, IDC_DATE, IDC_ACCOUNT_LABEL, IDC_ACCOUNT, IDC_ACCOUNT_DROP, IDC_SAVE, IDC_CANCEL_ENTRY})
        show(id, nShow);
    // Goes by control id, so each control numbered between these two is shown and hidden with the
    // panel. A new id in that range would join them.
    for (int id = IDC_AMOUNT_LABEL; id <= IDC_REMARK; ++id)
        show(id, nShow);
    for (int id : {IDC_REPORT_ICON, IDC_CAPTION, IDC_ITEMS_ICON, IDC_BOOK_ACCOUNT, IDC_PERIOD, IDC_PERIOD_DROP,
                   IDC_START_DATE, IDC_TO_LABEL, IDC_END_DATE, IDC_STATISTICS})
        show(id, SW_SHOW);
    // These codes must agree with the ones in LayoutPanel. A button shown here but skipped there
    // would appear where the template put it.
    const struct {
        int id;
        const char16_t* right;
    } rights[] = {{IDC_INCOME, u"0801"}, {IDC_EXPENSE, u"0809"}, {IDC_TRANSFER, u"0804"},
                  {IDC_EXPORT, u"0808"}, {IDC_PRINT, u"0803"},   {IDC_PREVIEW, u"0803"}};
    for (const auto& button : rights)
        show(button.id, Right(button.right) ? SW_SHOW : SW_HIDE);
}

// ---- the account and the period ----

void CAccListDlg::OnStatistics()
{
    // Takes the dates from the pickers as they stand now. The members passed on below would
    // otherwise be those of the last exchange.
    UpdateData(TRUE);
    HidePopup(m_pBookAccountDrop);
    QueryFlows(m_tmStart, m_tmEnd);
}

void CAccListDlg::OnPeriodList()
{
    UpdateData(TRUE);
    HidePopup(m_pBookAccountDrop);
    // The list is made at the first use and kept in the member for later ones. If it cannot be
    // made, nothing opens.
    if (!CDateListDlg::MakeOnce(m_pPeriodList, this))
        return;
    m_pPeriodList->ShowDropDown(m_edPeriod.GetSafeHwnd(), m_dtStart.GetSafeHwnd(), m_dtEnd.GetSafeHwnd(), g_pMainDlg,
                                0);
}

void CAccListDlg::OnPeriodSetFocus()
{
    // Passes the focus on to the button before the list opens, so the read-only edit does not keep
    // it and entering the edit acts like pressing the button.
    m_btnPeriodDrop.SetFocus();
    OnPeriodList();
}

// Bounds the new date, marks the period as a custom one and writes both back to the controls. It
// does not query, so the grid shows the earlier answer until the statistics button is used.
void CAccListDlg::OnStartDateChange(NMHDR*, LRESULT* pResult)
{
    UpdateData(TRUE);
    m_tmStart = periodbounds::BoundStart(m_tmStart, m_tmEnd, CTime::GetCurrentTime());
    m_strPeriod = u"自定义";
    UpdateData(FALSE);
    Invalidate(FALSE);
    // The test allows a call without a result pointer.
    if (pResult != nullptr)
        *pResult = 0;
}

void CAccListDlg::OnEndDateChange(NMHDR*, LRESULT* pResult)
{
    UpdateData(TRUE);
    // The date being changed goes first and the other end second, the reverse of the order in
    // OnStartDateChange.
    m_tmEnd = periodbounds::BoundEnd(m_tmEnd, m_tmStart, CTime::GetCurrentTime());
    m_strPeriod = u"自定义";
    UpdateData(FALSE);
    Invalidate(FALSE);
    if (pResult != nullptr)
        *pResult = 0;
}

// ---- the reload ----

void CAccListDlg::QueryFlows(const CTime& tmStart, const CTime& tmEnd)
{
    const HWND hGrid = FlowGrid();
    if (GetSafeHwnd() == nullptr || hGrid == nullptr)
        return;
    // The copies are needed because OnStatistics passes m_tmStart and m_tmEnd by reference, and
    // the UpdateData below writes to those same members.
    const CTime tmFrom = tmStart;
    const CTime tmTo = tmEnd;
    UpdateData(TRUE);

    // Values only: headers, types and joins stay. No row keeps a button or an id
    // of an earlier answer, so 删除 and 修改 never act on one.
    SSClearDataRange(hGrid, 1, 1, m_nColumnCount, SSGetMaxRows(hGrid));
    SS_CELLTYPE type;
    // Clearing values leaves the cell types, so the button cells of an earlier answer are turned
    // back into text here.
    SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER);
    SSSetCellTypeRange(hGrid, kColDelete, 1, kColChange, SSGetMaxRows(hGrid), &type);
    // Stays 0 on each early return below, so a failed reload does not count movements that are no
    // longer in the grid.
    m_nMovementRows = 0;

    // The account named in 2406, by its name: the picked id may come from the
    // entry panel's account boxes and name another account.
    CString strAccount;
    GetDlgItemText(IDC_BOOK_ACCOUNT, strAccount);
    // The id stays 0 both for an empty box and for a name that has no record. A failed lookup is
    // different and ends the reload with the grid already emptied.
    int nAccountId = 0;
    if (!strAccount.IsEmpty()) {
        Json::Value record;
        CMVGetJsonData client;
        if (!client.ReadRecord(u"accts", 0, strAccount, u"id", record))
            return;
        if (!record.isNull())
            nAccountId = JsonInt(JsonMember(record, "id"));
    }

    // Each way out from here on has to put the old cursor back, the two early returns included.
    const HCURSOR hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    CSysBLL sys;
    Json::Value reply;
    {
        CMVGetJsonData client;
        if (!client.QueryFundFlow(sys.CTime2CString(tmFrom), sys.CTime2CString(tmTo), nAccountId, reply)) {
            ::SetCursor(hOld);
            return;
        }
    }
    const int nMoney = MoneyDecimals();
    // Written before the second query, so if that one fails the opening balance stands alone
    // without movements.
    SSSetData(hGrid, kColRemark, 2, u"期初结存");
    SSSetData(hGrid, kColBalance, 2, moneyflow::OpeningText(reply, nMoney));

    std::map<int, CString> kinds;
    // The item kinds are fetched only when there is an answer to apply them to. BuildBook still
    // runs on a null reply, with an empty map.
    if (!reply.isNull()) {
        Json::Value items;
        CMVGetJsonData client;
        if (!client.QueryProjects(0, u"id,tye", items)) {
            ::SetCursor(hOld);
            return;
        }
        kinds = moneyflow::ItemKinds(items);
    }
    const moneyflow::Book book = moneyflow::BuildBook(reply, kinds, nMoney);

    // The grid grows to the last movement's row at once, and never shrinks.
    const long nLines = static_cast<long>(book.lines.size());
    // 40 movements end at row 3 + 40 - 1 = 42. With none this gives 2, the opening balance row.
    const long nLastRow = kFirstMovementRow + nLines - 1;
    // A grid of 23 rows that needs 42 is enlarged in one step, and just the new rows 24 to 42 get
    // their numbers.
    if (nLastRow > m_nGridRows) {
        const long nBefore = m_nGridRows;
        m_nGridRows = nLastRow;
        SSSetMaxRows(hGrid, m_nGridRows);
        NumberRows(hGrid, nBefore + 1, m_nGridRows);
    }
    // Without movements the range would run from row 3 back to row 2, so no button types are set
    // at all.
    if (nLines > 0) {
        SSSetTypeButton(hGrid, &type, SSB_PUSH | SSB_FLAT, u"删除", kButtonFace, kButtonFace, kButtonFace, kButtonFace,
                        kButtonText);
        SSSetCellTypeRange(hGrid, kColDelete, kFirstMovementRow, kColDelete, nLastRow, &type);
        SSSetTypeButton(hGrid, &type, SSB_PUSH | SSB_FLAT, u"修改", kButtonFace, kButtonFace, kButtonFace, kButtonFace,
                        kButtonText);
        SSSetCellTypeRange(hGrid, kColChange, kFirstMovementRow, kColChange, nLastRow, &type);
    }
    long nRow = kFirstMovementRow;
    for (const moneyflow::BookLine& line : book.lines) {
        SSSetData(hGrid, kColDate, nRow, line.strDate);
        SSSetData(hGrid, kColCode, nRow, line.strCode);
        SSSetData(hGrid, kColRemark, nRow, line.strRemark);
        SSSetData(hGrid, kColPartner, nRow, line.strPartner);
        SSSetData(hGrid, kColItem, nRow, line.strItem);
        // An empty side is not written, so its currency cell stays as blank as the clearing left
        // it.
        if (!line.strIncome.IsEmpty())
            SSSetData(hGrid, kColIn, nRow, line.strIncome);
        if (!line.strExpense.IsEmpty())
            SSSetData(hGrid, kColOut, nRow, line.strExpense);
        SSSetData(hGrid, kColBalance, nRow, line.strBalance);
        SSSetData(hGrid, kColId, nRow, line.strId);
        SSSetData(hGrid, kColKind, nRow, line.strItemKind);
        SSSetData(hGrid, kColKindText, nRow, line.strKindText);
        // The account comes from the filter box, not from the answer, so each row carries the same
        // name, or an empty one if none was chosen.
        SSSetData(hGrid, kColAccount, nRow, strAccount);
        ++nRow;
    }
    // Set after the last row is written, so the count covers filled rows only.
    m_nMovementRows = static_cast<int>(nLines);

    SSSetData(hGrid, kColIn, 1, book.strIncomeSum);
    SSSetData(hGrid, kColOut, 1, book.strExpenseSum);
    SSSetData(hGrid, kColBalance, 1, book.strClosing);
    // Placed again because the grid may have grown past the rows that fit.
    PlaceGridBar();

    // Keeps the current row across a reload. The row still exists, since the grid does not shrink
    // here, but after a shorter answer it may be blank.
    SSSetActiveCell(hGrid, 1, m_nCurRow);
    HighlightRow(m_nCurRow);
    ::SetFocus(hGrid);
    ::SetCursor(hOld);
}

// ---- keys ----

BOOL CAccListDlg::PreTranslateMessage(MSG* pMsg)
{
    // The balloon gets each message before the page may consume it. The handle test covers
    // messages that arrive before OnInitDialog creates it.
    if (m_balloon.GetSafeHwnd() != nullptr)
        m_balloon.RelayEvent(pMsg);
    if (pMsg->message == WM_MOUSEWHEEL) {
        // With an entry drop-down open, the wheel message is used up to give that list the focus.
        if (CWnd* pList = VisibleEntryDropDown()) {
            pList->SetFocus();
            return TRUE;
        }
        return CDialog::PreTranslateMessage(pMsg);
    }
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);

    const HWND hGrid = FlowGrid();
    const HWND hFocus = ::GetFocus();
    switch (pMsg->wParam) {
    // Consumed, because the dialog's default handling of Escape is a cancel, which would close the
    // page.
    case VK_ESCAPE:
        return TRUE;
    case VK_DOWN:
    case VK_UP: {
        const bool bDown = pMsg->wParam == VK_DOWN;
        // The page moves the active cell itself so that m_nCurRow and the highlight follow it, and
        // then consumes the key to prevent a second move by the grid.
        if (pagesteps::FocusInGrid(hGrid)) {
            long nCol = 0;
            long nRow = 0;
            SSGetActiveCell(hGrid, &nCol, &nRow);
            const long nLast = SSGetMaxRows(hGrid);
            long nNext = bDown ? nRow + 1 : nRow - 1;
            // The movement wraps round and passes over the header row 0. In a grid of 23 rows,
            // down from 23 goes to 1 and up from 1 goes to 23.
            if (nNext > nLast)
                nNext = 1;
            if (nNext < 1)
                nNext = nLast;
            SSSetActiveCell(hGrid, nCol, nNext);
            m_nCurRow = nNext;
            m_balloon.HideTooltip();
            HighlightRow(nNext);
            return TRUE;
        }
        // Outside the grid the arrows go to an open entry drop-down. If none takes them, the
        // default handling below does.
        if (MoveEntryDropDown(bDown))
            return TRUE;
        break;
    }
    case VK_RETURN: {
        // The null test matters: GetDlgItem also answers null for a missing control, and without a
        // focused window the two nulls would compare as equal.
        auto focusOn = [&](int id) { return hFocus != nullptr && hFocus == ::GetDlgItem(m_hWnd, id); };
        if (focusOn(IDC_STATISTICS))
            OnStatistics();
        else if (focusOn(IDC_INCOME))
            OnRecordIncome();
        else if (focusOn(IDC_PRINT))
            OnPrint();
        else if (focusOn(IDC_BOOK_ACCOUNT_DROP))
            OnBookAccountPicker();
        else if (focusOn(IDC_PERIOD_DROP))
            OnPeriodList();
        else if (focusOn(IDC_EXPORT))
            OnExport();
        else if (pagesteps::FocusInGrid(hGrid))
            SendMessage(SSM_KEYDOWN, IDC_GRID, VK_RETURN); // the grid never sees the eaten key
        else
            CommitEntryDropDown();
        // Enter is consumed whatever had the focus, so it does not reach the dialog's default
        // button handling, which could close the page.
        return TRUE;
    }
    default:
        break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// ---- painting ----

BOOL CAccListDlg::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased without drawing, since OnPaint paints the page itself and a
    // separate erase would flicker.
    return TRUE;
}

// Draws into an off-screen surface and puts it on the window in the final Show. Later drawing
// covers earlier, so the rules come after the skins.
void CAccListDlg::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    const int W = paint.Width();
    const int H = paint.Height();
    CDC& dc = paint.Memory();
    paint.DrawTitleStrip(m_wts, m_hTitleSkin, CRect(0, 0, W, 33));
    m_wts.ChangeWindowRgn(m_hWnd, &dc, kTitleKey, 0);
    // The upper band spans 79 to 199 and so lies behind the entry panels, which occupy 89 to 193.
    // With no panel open the grid starts at 79 over it. The lower band backs the links at the
    // page's foot.
    if (m_hBandSkin != nullptr) {
        m_wts.StretchBitmapV(&dc, m_hBandSkin, CRect(0, 79, W, 199), kBandKey, 255, 4);
        m_wts.DrawBitmap(&dc, m_hBandSkin, CRect(0, H - 55, W, H), kBandKey, 255);
        m_wts.ChangeWindowRgn(m_hWnd, &dc, kTitleKey, 0);
    }
    CRect grid;
    ::GetWindowRect(FlowGrid(), &grid);
    ScreenToClient(&grid);
    dc.FillSolidRect(CRect(-1, m_nGridTop, W, m_nGridTop + 1), kRule);
    dc.FillSolidRect(CRect(-1, m_nGridTop, 0, grid.bottom), kRule);
    paint.Show();
}

// ---- the balloon, the mouse, the end ----

void CAccListDlg::ShowCellBalloon(const CString& strText, long nCol, long nRow)
{
    const HWND hGrid = FlowGrid();
    if (hGrid == nullptr || m_balloon.GetSafeHwnd() == nullptr)
        return;
    RECT cell{};
    if (!SSGetCellRect(hGrid, nCol, nRow, &cell)) {
        // A cell scrolled out of view: beside the grid's first column.
        ::GetClientRect(hGrid, &cell);
        cell.bottom = cell.top + kHeaderHeight + kRowHeight;
    }
    // 20 pixels in from the cell's left edge and 10 above its bottom, in the grid's coordinates
    // until ClientToScreen converts them.
    POINT pt{cell.left + 20, cell.bottom - 10};
    ::ClientToScreen(hGrid, &pt);
    m_balloon.SetDelayTime(2, 3000);
    m_balloon.SetCallbackHyperlink(nullptr, 0);
    m_balloon.ShowHelpTooltip(&pt, strText);
    // Makes column 1 of the row the active cell, so the balloon's cell does not keep that place.
    // m_nCurRow and the highlight are not changed here.
    SSSetActiveCell(hGrid, 1, nRow);
}

// Reached by a click on the page's bare area, as child controls receive their own mouse messages.
// Such a click dismisses the balloon, the entry lists and the account list.
void CAccListDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_balloon.GetSafeHwnd() != nullptr)
        m_balloon.HideTooltip();
    HideEntryDropDowns();
    HidePopup(m_pBookAccountDrop);
    CDialog::OnLButtonUp(nFlags, point);
}

void CAccListDlg::OnDestroy()
{
    CDialog::OnDestroy();
    // The destructor deletes this pointer and the next one too, so both must be null once they
    // have been freed here.
    popups::FreeMade(m_pPeriodList);
    popups::FreeMade(m_pBookAccountDrop);
    FreeEntryDropDowns();
}
