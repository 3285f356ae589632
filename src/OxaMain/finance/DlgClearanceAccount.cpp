// CDlgClearanceAccount: the template and the message map, the page's set-up, its
// two grids, loading and the search, the layout, keys and painting.
#include "finance/DlgClearanceAccount.h"

#include "client/MVGetJsonData.h"
#include "framework/DecorativeBar.h"
#include "framework/DlgforEdit.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageSteps.h"
#include "framework/PageTemplate.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/SkinImage.h>

#include <platform/kits/Grid.h>
#include <platform/mfc/DialogTemplate.h>

#include <algorithm>

using D = CDlgClearanceAccount;

// A search change passes through two entries: WM_SEARCH_TEXT_CHANGED merely posts WM_APPLY_SEARCH,
// and the handler of that one rebuilds the list.
BEGIN_MESSAGE_MAP(CDlgClearanceAccount, CDialog)
// the page (this file)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_REFRESH, &CDlgClearanceAccount::OnRefresh)
ON_MESSAGE(WM_TAB_ACTIVATED, &CDlgClearanceAccount::OnTabActivated)
ON_MESSAGE(CDlgforEdit::WM_SEARCH_TEXT_CHANGED, &CDlgClearanceAccount::OnSearchChanged)
ON_MESSAGE(WM_APPLY_SEARCH, &CDlgClearanceAccount::OnApplySearch)
// the edit panel and the grid's events (DlgClearanceAccountEdit.cpp)
ON_BN_CLICKED(IDC_NEW, &CDlgClearanceAccount::OnNew)
ON_BN_CLICKED(IDC_SAVE, &CDlgClearanceAccount::OnSave)
ON_BN_CLICKED(IDC_CANCEL_EDIT, &CDlgClearanceAccount::OnCancelEdit)
ON_EN_SETFOCUS(IDC_BANK_CODE, &CDlgClearanceAccount::OnBankCodeSetFocus)
ON_EN_CHANGE(IDC_BANK_CODE, &CDlgClearanceAccount::OnBankCodeChange)
ON_EN_KILLFOCUS(IDC_BANK_CODE, &CDlgClearanceAccount::OnBankCodeKillFocus)
ON_MESSAGE(SSM_DBLCLK, &CDlgClearanceAccount::OnGridDoubleClick)
ON_MESSAGE(SSM_CLICK, &CDlgClearanceAccount::OnGridCellChange)
ON_CONTROL(SSN_BUTTONCLICKED, IDC_GRID, &CDlgClearanceAccount::OnGridButton)
// printing (DlgClearanceAccountOutput.cpp)
ON_BN_CLICKED(IDC_PRINT, &CDlgClearanceAccount::OnPrint)
ON_BN_CLICKED(IDC_PREVIEW, &CDlgClearanceAccount::OnPreview)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kCaptionText = RGB(60, 60, 60);
constexpr COLORREF kTitleKey = RGB(255, 0, 255);
constexpr COLORREF kPageBack = RGB(250, 250, 250);
constexpr COLORREF kPanelBand = RGB(240, 240, 240);
constexpr COLORREF kRule = RGB(178, 178, 178);
constexpr COLORREF kButtonFace = RGB(255, 255, 255);
constexpr COLORREF kButtonText = RGB(51, 80, 111);
constexpr COLORREF kActiveBack = RGB(225, 235, 255);
constexpr COLORREF kNormalBack = RGB(255, 255, 255);
constexpr COLORREF kRowText = RGB(0, 0, 0);
constexpr COLORREF kNegative = RGB(255, 0, 0);
// Also the height of the totals row, which is why LayoutPage subtracts it twice.
constexpr int kHeaderHeight = 26;
constexpr int kRowHeight = 23;
constexpr int kToolbarBottom = 66;
constexpr int kPanelBottom = 195; // 保存(&O) and 取消(&C)
// The grid starts this far below the toolbar or the open panel: 66 + 9 = 75, or 195 + 9 = 204.
constexpr int kGridGap = 9;
// The band behind the open panel. The grid starts at 204 then, so it lies over the band's last 11
// px.
constexpr int kBandTop = 75, kBandBottom = 215;

// The index is the grid column, with 0 for the row header. InitGrids reads entries 0 to kLastCol,
// so a new column needs its entry here and in the shares of SetColumnWidths. The two 操作 headers
// are joined into one there.
const char16_t* const kHeaders[] = {u"行号", u"账户名称", u"银行名称", u"银行账号",   u"当前余额", u"操作",
                                    u"操作", u"账户ID",   u"账户代码", u"是否管理员", u"初始余额"};

using pagetemplate::Item;
using pagetemplate::kButton;
using pagetemplate::kShown;
// The edit panel starts closed.
constexpr DWORD kPanelButton = pagetemplate::Hidden(kButton);
constexpr DWORD kPanelEdit = pagetemplate::Hidden(pagetemplate::kEdit);
constexpr DWORD kPanelLabel = pagetemplate::Hidden(pagetemplate::kLabel);

// Every control is placed by the layout; the template makes them.
platform::DialogTemplate ClearanceAccountTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page();
    // The order of the items is also the tab order, so the panel's fields are reached in the order
    // they are filled in. The initial balance is read-only and disabled, as it is for show.
    dialog.items = {
        Item(D::IDC_CAPTION, u"Button", u"结算账户", kButton),
        Item(D::IDC_NEW, u"Button", u"新增账户(&N)", kButton),
        Item(D::IDC_PRINT, u"Button", u"打印(&P)", kButton),
        Item(D::IDC_PREVIEW, u"Button", u"预览", kButton),
        Item(D::IDC_REFRESH, u"Button", u"刷 新(&R)", kButton),
        Item(D::IDC_NAME_LABEL, u"Static", u"账户名称：", kPanelLabel),
        Item(D::IDC_NAME, u"Edit", u"", kPanelEdit),
        Item(D::IDC_BANK_NAME_LABEL, u"Static", u"银行名称：", kPanelLabel),
        Item(D::IDC_BANK_NAME, u"Edit", u"", kPanelEdit),
        Item(D::IDC_BANK_CODE_LABEL, u"Static", u"银行账号：", kPanelLabel),
        Item(D::IDC_BANK_CODE, u"Edit", u"", kPanelEdit),
        Item(D::IDC_INIT_LABEL, u"Static", u"初始余额：", kPanelLabel),
        Item(D::IDC_INIT_AMOUNT, u"Edit", u"", kPanelEdit | ES_READONLY | WS_DISABLED),
        Item(D::IDC_BALANCE_LABEL, u"Static", u"当前余额：", kPanelLabel),
        Item(D::IDC_BALANCE, u"Edit", u"", kPanelEdit),
        Item(D::IDC_SAVE, u"Button", u"保存(&O)", kPanelButton),
        Item(D::IDC_CANCEL_EDIT, u"Button", u"取消(&C)", kPanelButton),
        Item(D::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP),
        Item(D::IDC_TOTALS, SS_CLASSNAME, u"", kShown),
        Item(D::IDC_BAR_UP, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(D::IDC_BAR, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(D::IDC_BAR_DOWN, u"Button", u"", kShown | BS_OWNERDRAW),
    };
    return dialog;
}

// A namespace-scope object: its constructor registers the template at start-up, before a page is
// created through IDD.
const platform::DialogTemplateRegistrar g_clearanceAccountTemplate(CDlgClearanceAccount::IDD,
                                                                   ClearanceAccountTemplate());

// Right-aligned with thousands separators and two decimals. It has to be applied again after the
// row count changes, as ShowAccounts and LayoutPage do, so that added rows take the type too.
void SetBalanceType(HWND hGrid, long nRow, long nRow2)
{
    SS_CELLTYPE type;
    SSSetTypeCurrencyEx(hGrid, &type, SSS_RIGHT_NUMBER | SSS_VCENTER_NUMBER | SSS_SEPARATOR, 2, -1e15, 1e15, u'.', u',',
                        FALSE, TRUE);
    SSSetCellTypeRange(hGrid, D::kColBalance, nRow, D::kColBalance, nRow2, &type);
}

// The type stays with the cell until ClearRows turns it back into static text.
void SetButtonCell(HWND hGrid, long nCol, long nRow, const char16_t* caption)
{
    SS_CELLTYPE type;
    SSSetTypeButton(hGrid, &type, SSB_PUSH | SSB_FLAT, caption, kButtonFace, kButtonFace, kButtonFace, kButtonFace,
                    kButtonText);
    SSSetCellType(hGrid, nCol, nRow, &type);
}

} // namespace

CDlgClearanceAccount::CDlgClearanceAccount(CWnd* pParent) : CDialog(IDD, pParent) {}

// The search box goes with the window (OnDestroy); this only catches a page never shown.
CDlgClearanceAccount::~CDlgClearanceAccount()
{
    // OnDestroy sets the pointer to null after its own delete, so the box is not deleted twice;
    // deleting null does nothing.
    delete m_pSearch;
}

HWND CDlgClearanceAccount::AccountGrid() const
{
    // Looked up by id at each call and null while the window does not exist, hence the null tests
    // in the methods that use it.
    return ::GetDlgItem(m_hWnd, IDC_GRID);
}

HWND CDlgClearanceAccount::TotalsGrid() const
{
    return ::GetDlgItem(m_hWnd, IDC_TOTALS);
}

bool CDlgClearanceAccount::HasRight(const char16_t* code)
{
    // Without a main window no right is granted, and the controls that depend on one stay hidden.
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(code) != FALSE;
}

bool CDlgClearanceAccount::ActiveCell(long& nCol, long& nRow) const
{
    // Zeroed first so that both outputs are defined when there is no grid.
    nCol = 0;
    nRow = 0;
    const HWND hGrid = AccountGrid();
    return hGrid != nullptr && SSGetActiveCell(hGrid, &nCol, &nRow) != FALSE;
}

void CDlgClearanceAccount::DoDataExchange(CDataExchange* pDX)
{
    // The first call comes from CDialog::OnInitDialog and ties the members to their windows. The
    // two grids are not bound here; they are reached through AccountGrid and TotalsGrid.
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CAPTION, m_btnCaption);
    DDX_Control(pDX, IDC_NEW, m_btnNew);
    DDX_Control(pDX, IDC_PRINT, m_btnPrint);
    DDX_Control(pDX, IDC_PREVIEW, m_btnPreview);
    DDX_Control(pDX, IDC_REFRESH, m_btnRefresh);
    DDX_Control(pDX, IDC_NAME_LABEL, m_lblName);
    DDX_Control(pDX, IDC_NAME, m_edName);
    DDX_Control(pDX, IDC_BANK_NAME_LABEL, m_lblBankName);
    DDX_Control(pDX, IDC_BANK_NAME, m_edBankName);
    DDX_Control(pDX, IDC_BANK_CODE_LABEL, m_lblBankCode);
    DDX_Control(pDX, IDC_BANK_CODE, m_edBankCode);
    DDX_Control(pDX, IDC_INIT_LABEL, m_lblInit);
    DDX_Control(pDX, IDC_INIT_AMOUNT, m_edInitAmount);
    DDX_Control(pDX, IDC_BALANCE_LABEL, m_lblBalance);
    DDX_Control(pDX, IDC_BALANCE, m_edBalance);
    DDX_Control(pDX, IDC_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_CANCEL_EDIT, m_btnCancelEdit);
    DDX_Control(pDX, IDC_BAR_UP, m_btnBarUp);
    DDX_Control(pDX, IDC_BAR, m_btnBar);
    DDX_Control(pDX, IDC_BAR_DOWN, m_btnBarDown);
}

// Nothing is loaded here: the tab's activation (8104) loads the list.
BOOL CDlgClearanceAccount::OnInitDialog()
{
    // Must come first: it runs DoDataExchange, and the calls below work on the controls bound
    // there.
    CDialog::OnInitDialog();
    m_hTitleSkin = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\childtitle.bmp");
    SkinDecorativeBar(m_btnBarUp, m_btnBar, m_btnBarDown);

    m_btnCaption.SetFontType(800, 0);
    m_btnCaption.SetColor(kCaptionText, kCaptionText);
    m_btnCaption.SetAlignLeft(TRUE);
    m_btnCaption.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnPrint.SetPrintButtonMode(0);
    m_btnPreview.SetPrintButtonMode(1);

    if (g_pMainDlg != nullptr) {
        for (int id : {IDC_NAME, IDC_BANK_NAME, IDC_BANK_CODE, IDC_INIT_AMOUNT, IDC_BALANCE}) {
            if (CWnd* pWnd = GetDlgItem(id))
                pWnd->SetFont(&g_pMainDlg->m_font, TRUE);
        }
    }
    // The balance takes up to 10 digits before the point and 2 after it, matching the two decimals
    // of the grid's balance column.
    m_edBalance.SetIntegerDigits(10);
    m_edBalance.SetDecimalDigits(2);
    // The account number uses the number edit too: up to 25 digits, no decimals, no minus sign.
    m_edBankCode.SetIntegerDigits(25);
    m_edBankCode.SetDecimalDigits(0);
    m_edBankCode.SetPositiveNumber(TRUE);
    m_edName.SetTextLengLimit(200);

    InitGrids();
    m_balloon.Create(this, TRUE);

    m_pSearch = new CDlgforEdit();
    m_pSearch->SetHintText(kSearchHint);
    // If the box can't be created, the pointer goes back to null and the page works without it:
    // SearchKeyword then gives an empty keyword and the list shows all accounts.
    if (!m_pSearch->Create(CDlgforEdit::IDD, this)) {
        delete m_pSearch;
        m_pSearch = nullptr;
    } else {
        m_pSearch->ShowWindow(SW_SHOW);
    }
    return TRUE;
}

// ---- the grids ----

void CDlgClearanceAccount::InitGrids()
{
    const HWND hGrid = AccountGrid();
    const HWND hTotals = TotalsGrid();
    if (hGrid == nullptr || hTotals == nullptr)
        return;
    // Both grids get the same look and columns. The whole area becomes static text here, so the
    // balance type has to be set after this loop or it would be overwritten.
    for (HWND h : {hGrid, hTotals}) {
        CUtils::SetGridStandardLook(h, TRUE, FALSE);
        SSSetUserResizeRows(h, SS_RESIZE_OFF);
        SSSetMaxCols(h, kLastCol);
        SS_CELLTYPE type;
        SSSetTypeStaticText(h, &type, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER);
        SSSetCellTypeRange(h, 1, SS_ALL, kLastCol, SS_ALL, &type);
    }
    SSSetMaxRows(hGrid, m_nRowsPerPage);
    for (long col = 0; col <= kLastCol; ++col)
        SSSetData(hGrid, col, 0, kHeaders[col]);
    // Joins the two 操作 header cells, delete and change, into one; the cells below stay separate.
    SSAddCellSpan(hGrid, kColDelete, 0, 2, 1);
    SSSetRowHeightInPixels(hGrid, SS_ALL, kRowHeight);
    // Set after the SS_ALL call, which would otherwise put the header back to the row height.
    SSSetRowHeightInPixels(hGrid, 0, kHeaderHeight);
    SetBalanceType(hGrid, SS_ALL, SS_ALL);
    pagesteps::NumberRows(hGrid, 1, SSGetMaxRows(hGrid));

    // The totals: one row under the grid, its header row out of sight.
    SSSetMaxRows(hTotals, 1);
    // A height of 0 hides the header row; the label 合计 stands in the row header of row 1.
    SSSetRowHeightInPixels(hTotals, 0, 0);
    SSSetRowHeightInPixels(hTotals, 1, kHeaderHeight);
    SSSetData(hTotals, 0, 1, u"合计");
    SetBalanceType(hTotals, 1, 1);
}

void CDlgClearanceAccount::SetColumnWidths()
{
    CRect client;
    GetClientRect(&client);
    // One share per column from 0 to kLastCol. Without right 1803 the delete column gets 0,
    // without 1802 the change column. The last four columns are 0 wide as well, yet ShowAccounts
    // fills them, so their values can be read from the grid.
    const double shares[] = {0.06, -1, 0.2, 0.15, 0.15, HasRight(u"1803") ? 0.1 : 0, HasRight(u"1802") ? 0.1 : 0,
                             0,    0,  0,   0};
    // The same shares and width for both grids keep the total right under the balance column.
    for (HWND h : {AccountGrid(), TotalsGrid()})
        CUtils::SetColumnWidthsByShare(h, client.Width(), kLastCol + 1, shares);
}

// ---- loading and the search ----

void CDlgClearanceAccount::LoadAccounts()
{
    const HWND hGrid = AccountGrid();
    if (GetSafeHwnd() == nullptr || hGrid == nullptr)
        return;
    const HCURSOR hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    // Cleared before the query, so a failed load can't leave the old accounts standing as if they
    // were current.
    ClearRows();
    Json::Value reply;
    CMVGetJsonData client;
    if (!client.QueryAccounts(clearanceaccount::kQueryFields, reply)) {
        // The grid stays empty, the total as it was; the search finds nothing until a load succeeds.
        m_accounts.clear();
        // LayoutPage sizes the grid by this count, so after a failed load the page height alone
        // decides.
        m_nAccountRows = 0;
        ::SetCursor(hOld);
        return;
    }
    // The full list is kept here and ShowAccounts filters it, so a new keyword needs no new query.
    m_accounts = clearanceaccount::AccountsOfReply(reply);
    ShowAccounts();
    ::SetCursor(hOld);
}

// Values and the button cells of an earlier list go; headers, widths and joins stay.
void CDlgClearanceAccount::ClearRows()
{
    const HWND hGrid = AccountGrid();
    if (hGrid == nullptr)
        return;
    // Starts at row 1 and column 1, which spares the header row and the row numbers.
    SSClearDataRange(hGrid, 1, 1, kLastCol, SSGetMaxRows(hGrid));
    SS_CELLTYPE type;
    SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER);
    // The cell types are set back apart from the values. Otherwise a row that now holds another
    // account, or none, could keep an old 删除 or 修改 button.
    SSSetCellTypeRange(hGrid, kColDelete, 1, kColChange, SSGetMaxRows(hGrid), &type);
}

CString CDlgClearanceAccount::SearchKeyword() const
{
    CString strText;
    if (m_pSearch != nullptr)
        m_pSearch->GetText(strText);
    return clearanceaccount::SearchKeyword(strText, kSearchHint);
}

void CDlgClearanceAccount::ShowAccounts()
{
    const HWND hGrid = AccountGrid();
    if (hGrid == nullptr)
        return;
    // Remembered so that OnApplySearch can tell a real change of keyword from a mere notice.
    m_strShownKeyword = SearchKeyword();
    const std::vector<clearanceaccount::Account> shown = clearanceaccount::AccountsShown(m_accounts, m_strShownKeyword);

    // Runs before the row count changes, so it covers all rows of the previous list.
    ClearRows();
    // The grid is filled up with blank rows: 20 per page and 3 accounts give 20 rows, 30 accounts
    // give 30.
    const long nRows = std::max<long>(m_nRowsPerPage, static_cast<long>(shown.size()));
    SSSetMaxRows(hGrid, nRows);
    SetBalanceType(hGrid, 1, nRows);
    CSysBLL sys;
    long nRow = 1;
    for (const clearanceaccount::Account& account : shown) {
        // GetFirstPY is given a copy; the name cell is filled from account itself.
        CString strName = account.strName;
        CString strPinyin;
        sys.GetFirstPY(strName, strPinyin);
        CString strId;
        strId.Format(u"%d", account.nId);
        CString strIsSys;
        strIsSys.Format(u"%d", account.nIsSys);
        SSSetData(hGrid, kColName, nRow, account.strName);
        SSSetData(hGrid, kColBankName, nRow, account.strBankName);
        SSSetData(hGrid, kColBankCode, nRow, account.strBankCode);
        // Stored as a number, not as text, because UpdateTotal and HighlightRows read it back with
        // SSGetFloat.
        SSSetFloat(hGrid, kColBalance, nRow, account.dCurAmt);
        SSSetData(hGrid, kColId, nRow, strId);
        SSSetData(hGrid, kColPinyin, nRow, strPinyin);
        SSSetData(hGrid, kColIsSys, nRow, strIsSys);
        SSSetData(hGrid, kColInit, nRow, CUtils::FormatNumber(account.dInitAmt, 2));
        // ClearRows has made both cells plain, so only the buttons this name is allowed need
        // setting.
        const clearanceaccount::RowButtons buttons = clearanceaccount::ButtonsOfName(account.strName);
        if (buttons.bDelete)
            SetButtonCell(hGrid, kColDelete, nRow, u"删除");
        if (buttons.bChange)
            SetButtonCell(hGrid, kColChange, nRow, u"修改");
        ++nRow;
    }
    // Counts the accounts shown, not the blank rows, so LayoutPage can shrink the grid again when
    // the page gets smaller.
    m_nAccountRows = static_cast<int>(shown.size());
    pagesteps::NumberRows(hGrid, 1, SSGetMaxRows(hGrid));
    PlaceDecorativeBar();

    // HighlightRows needs an active cell in column 1 or beyond to paint a row, so the new list
    // starts with row 1 highlighted.
    SSSetActiveCell(hGrid, 1, 1);
    HighlightRows();
    // Comes last, as the total is read back from the filled grid.
    UpdateTotal();
}

void CDlgClearanceAccount::UpdateTotal()
{
    const HWND hGrid = AccountGrid();
    const HWND hTotals = TotalsGrid();
    if (hGrid == nullptr || hTotals == nullptr)
        return;
    std::vector<double> balances;
    const long nRows = SSGetMaxRows(hGrid);
    for (long nRow = 1; nRow <= nRows; ++nRow) {
        // Blank filler rows have no name and are passed over. As the sum runs over the grid, it
        // covers the accounts found by the search, not the whole list: 100.25 and -20.50 shown
        // give 79.75.
        if (CUtils::GetCellText(hGrid, kColName, nRow).IsEmpty())
            continue;
        double dBalance = 0;
        if (SSGetFloat(hGrid, kColBalance, nRow, &dBalance))
            balances.push_back(dBalance);
    }
    SSSetFloat(hTotals, kColBalance, 1, clearanceaccount::TotalOfBalances(balances));
}

void CDlgClearanceAccount::HighlightRows()
{
    const HWND hGrid = AccountGrid();
    long nCol = 0;
    long nRow = 0;
    if (!ActiveCell(nCol, nRow))
        return;
    // Column 0 and the header row do not move the highlight.
    if (nCol >= 1 && nRow >= 1) {
        pagesteps::PaintHighlightRow(hGrid, nRow, kActiveBack, kRowText, kNormalBack, kRowText);
        m_nHighlightRow = nRow;
    }
    // Parks the active cell in column 0 of the same row. A further call without a new active cell
    // therefore leaves the highlight alone and just goes over the negative balances.
    SSSetActiveCell(hGrid, 0, nRow);
    const long nRows = SSGetMaxRows(hGrid);
    // Has to follow PaintHighlightRow, which sets the row's text to black and would undo the red.
    for (long r = 1; r <= nRows; ++r) {
        double dBalance = 0;
        if (!SSGetFloat(hGrid, kColBalance, r, &dBalance) || dBalance >= 0)
            continue;
        COLORREF crBack = kNormalBack;
        COLORREF crText = kRowText;
        // The present background is read first and written back, so a negative balance in the
        // highlighted row keeps the highlight colour behind its red figures.
        SSGetColor(hGrid, kColBalance, r, &crBack, &crText);
        SSSetColor(hGrid, kColBalance, r, crBack, kNegative);
    }
}

void CDlgClearanceAccount::ReloadPage()
{
    LoadAccounts();
    UpdateData(FALSE);
    ::InvalidateRect(AccountGrid(), nullptr, TRUE);
}

void CDlgClearanceAccount::OnRefresh()
{
    // The search box is left alone; ShowAccounts reads it again, so a keyword still applies to the
    // reloaded list.
    ReloadPage();
}

LRESULT CDlgClearanceAccount::OnTabActivated(WPARAM, LPARAM)
{
    // Each activation queries the accounts anew, so changes made elsewhere show when the user
    // comes back to the tab.
    ReloadPage();
    return 0;
}

// The box also tells of its hint coming and going while the focus moves; the
// list follows once the box has settled, and only when the keyword changed, so a
// press on the grid that takes the focus keeps its cell.
LRESULT CDlgClearanceAccount::OnSearchChanged(WPARAM, LPARAM)
{
    // The flag folds a burst of notices into one posted message: three changes before it is
    // handled lead to a single OnApplySearch.
    if (!m_bSearchPending && GetSafeHwnd() != nullptr) {
        m_bSearchPending = true;
        PostMessage(WM_APPLY_SEARCH, 0, 0);
    }
    return 0;
}

LRESULT CDlgClearanceAccount::OnApplySearch(WPARAM, LPARAM)
{
    // Cleared before the list is rebuilt, so a change that arrives meanwhile can post again.
    m_bSearchPending = false;
    if (SearchKeyword() != m_strShownKeyword)
        ShowAccounts();
    return 0;
}

// ---- layout ----

void CDlgClearanceAccount::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the dialog is still being created, before its controls are bound; a
    // refresh button without a window shows that.
    if (nType == SIZE_MINIMIZED || m_btnRefresh.GetSafeHwnd() == nullptr)
        return;
    LayoutPage();
}

void CDlgClearanceAccount::ShowPanelControls(bool bShow)
{
    // A panel control missing from this list would stay hidden when the panel opens, because the
    // template creates them all hidden.
    for (CWnd* pWnd : std::initializer_list<CWnd*>{&m_lblName, &m_edName, &m_lblBankName, &m_edBankName, &m_lblBankCode,
                                                   &m_edBankCode, &m_lblInit, &m_edInitAmount, &m_lblBalance,
                                                   &m_edBalance, &m_btnSave, &m_btnCancelEdit})
        pagesteps::Show(*pWnd, bShow);
}

void CDlgClearanceAccount::LayoutPage()
{
    const HWND hGrid = AccountGrid();
    const HWND hTotals = TotalsGrid();
    // All early returns belong here, ahead of the hiding of the grid. It is shown again by the
    // last statement, so a return in between would leave the page without its grid.
    if (GetSafeHwnd() == nullptr || hGrid == nullptr || hTotals == nullptr || IsIconic())
        return;
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();
    ::ShowWindow(hGrid, SW_HIDE);
    ShowPanelControls(m_bPanelOpen);

    // The numbers are left, top, right and bottom, not width and height: 25 to 103 makes 新增账户 78
    // px wide.
    pagesteps::Place(m_btnCaption, 20, 5, 120, 29);
    pagesteps::Place(m_btnNew, 25, 44, 103, 66);
    pagesteps::Place(m_btnPrint, 113, 44, 173, 66);
    pagesteps::Place(m_btnPreview, 173, 44, 213, 66);
    pagesteps::Place(m_btnRefresh, 223, 44, 291, 66);
    // The rights are asked again at each layout. Printing and preview share right 1804.
    pagesteps::Show(m_btnNew, HasRight(u"1801"));
    pagesteps::Show(m_btnPrint, HasRight(u"1804"));
    pagesteps::Show(m_btnPreview, HasRight(u"1804"));
    // The search box right of 刷 新(&R), its skin centred on the toolbar's row.
    if (m_pSearch != nullptr)
        pagesteps::Place(*m_pSearch, 301, 38, 475, 72);

    if (m_bPanelOpen) {
        // The tops of the three field rows: 29 px apart with fields 24 px high, which leaves 5 px
        // between them.
        const int rows[] = {78, 107, 136};
        pagesteps::Place(m_lblName, 20, rows[0], 80, rows[0] + 24);
        pagesteps::Place(m_edName, 85, rows[0], 590, rows[0] + 24);
        pagesteps::Place(m_lblBankName, 20, rows[1], 80, rows[1] + 24);
        pagesteps::Place(m_edBankName, 85, rows[1], 285, rows[1] + 24);
        pagesteps::Place(m_lblBankCode, 325, rows[1], 385, rows[1] + 24);
        pagesteps::Place(m_edBankCode, 390, rows[1], 590, rows[1] + 24);
        pagesteps::Place(m_lblInit, 20, rows[2], 80, rows[2] + 24);
        pagesteps::Place(m_edInitAmount, 85, rows[2], 285, rows[2] + 24);
        pagesteps::Place(m_lblBalance, 325, rows[2], 385, rows[2] + 24);
        pagesteps::Place(m_edBalance, 390, rows[2], 590, rows[2] + 24);
        pagesteps::Place(m_btnSave, 415, 170, 495, 195);
        pagesteps::Place(m_btnCancelEdit, 507, 170, 587, 195);
    }

    // The grid: as many rows as fit under the toolbar or the panel; one row per
    // account when there are more.
    m_nGridTop = (m_bPanelOpen ? kPanelBottom : kToolbarBottom) + kGridGap;
    // Takes off the header and the totals row. With H = 600 and the panel open the top is 204,
    // leaving 334 px, so 14 rows; the grid then ends at 552 and the totals row at 578. A very low
    // window gives 0 or less, which is raised to 1 below.
    int nRows = (H - 10 - m_nGridTop - 2 * kHeaderHeight) / kRowHeight;
    if (!m_bPanelOpen)
        ++nRows;
    m_nRowsPerPage = std::max(nRows, 1);
    const long nGridRows = std::max<long>(m_nRowsPerPage, m_nAccountRows);
    // Touched only when the count differs. Added rows need the balance type and their numbers,
    // which they would otherwise lack until the next ShowAccounts.
    if (SSGetMaxRows(hGrid) != nGridRows) {
        SSSetMaxRows(hGrid, nGridRows);
        SetBalanceType(hGrid, 1, nGridRows);
        pagesteps::NumberRows(hGrid, 1, SSGetMaxRows(hGrid));
    }
    // Uses the rows per page, not the grid's row count: surplus accounts are reached by scrolling
    // and do not push the totals down.
    const int nGridBottom = m_nGridTop + kHeaderHeight + m_nRowsPerPage * kRowHeight;
    ::MoveWindow(hGrid, 0, m_nGridTop, W, nGridBottom - m_nGridTop, TRUE);
    ::MoveWindow(hTotals, 0, nGridBottom, W, kHeaderHeight, TRUE);
    SetColumnWidths();
    PlaceDecorativeBar();
    ::ShowWindow(hGrid, SW_SHOW);
}

// The drawn bar stands in for the grid's scroll bar while every row fits.
void CDlgClearanceAccount::PlaceDecorativeBar()
{
    // The call below needs its leading "::", since this method hides the free function of the same
    // name. Its last argument is true for 20 rows at 20 per page and false for 21.
    const HWND hGrid = AccountGrid();
    if (hGrid == nullptr)
        return;
    ::PlaceDecorativeBar(*this, hGrid, m_btnBarUp, m_btnBar, m_btnBarDown, m_nRowsPerPage >= SSGetMaxRows(hGrid));
}

// ---- keys ----

BOOL CDlgClearanceAccount::PreTranslateMessage(MSG* pMsg)
{
    // Ahead of all returns, so the balloon sees each message, including the keys swallowed below.
    if (m_balloon.GetSafeHwnd() != nullptr)
        m_balloon.RelayEvent(pMsg);
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    // CDialog would take Escape as a cancel and close the page.
    if (pMsg->wParam == VK_ESCAPE)
        return TRUE;
    // Enter is handled by focus below instead of going to the dialog's default button.
    if (pMsg->wParam != VK_RETURN)
        return CDialog::PreTranslateMessage(pMsg);

    const HWND hFocus = ::GetFocus();
    // The null test matters: without a focus window, a control that has no window either would
    // compare equal, and its action would run.
    auto focusOn = [hFocus](const CWnd& wnd) { return hFocus != nullptr && hFocus == wnd.GetSafeHwnd(); };
    if (focusOn(m_btnSave)) {
        OnSave();
        // Repaints the panel's band after the save. The 10000 just stands for the full width, as
        // the area is clipped to the window.
        InvalidateRect(CRect(0, kBandTop, 10000, kBandBottom), FALSE);
    } else if (focusOn(m_btnRefresh)) {
        OnRefresh();
    } else if (focusOn(m_btnPrint)) {
        OnPrint();
    } else if (focusOn(m_btnPreview)) {
        OnPreview();
    } else if (focusOn(m_btnNew)) {
        OnNew();
    } else if (focusOn(m_btnCancelEdit)) {
        OnCancelEdit();
    } else if (focusOn(m_edName) || focusOn(m_edBankName) || focusOn(m_edBankCode) || focusOn(m_edBalance)) {
        // Enter in one of the editable fields saves; the initial balance is left out because it
        // can't be edited.
        OnSave();
    }
    // Enter ends here even when the focus is on none of the controls above, such as the grid.
    return TRUE;
}

// ---- painting, the end ----

BOOL CDlgClearanceAccount::OnEraseBkgnd(CDC*)
{
    // Nothing is erased, because OnPaint fills the whole page itself; erasing first would make it
    // flicker.
    return TRUE;
}

void CDlgClearanceAccount::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    const int W = paint.Width();
    CDC& dc = paint.Memory();
    // The order is the layering: the page colour first, then the band and the title strip over it,
    // and the rules last.
    dc.FillSolidRect(CRect(0, 0, W, paint.Height()), kPageBack);
    if (m_bPanelOpen)
        dc.FillSolidRect(CRect(0, kBandTop, W, kBandBottom), kPanelBand);
    paint.DrawTitleStrip(m_wts, m_hTitleSkin, CRect(0, 0, W, 33));
    m_wts.ChangeWindowRgn(m_hWnd, &dc, kTitleKey, 0);
    CRect grid;
    ::GetWindowRect(AccountGrid(), &grid);
    // GetWindowRect answers in screen coordinates, while the drawing needs the page's own.
    ScreenToClient(&grid);
    // Two rules, each 1 px high: one under the toolbar at 74, one right above the grid. With the
    // panel closed the grid starts at 75 and both fall on the same line; with it open the second
    // is at 203.
    dc.FillSolidRect(CRect(grid.left, 74, grid.right, 75), kRule);
    dc.FillSolidRect(CRect(grid.left, grid.top - 1, grid.right, grid.top), kRule);
    // The finished picture reaches the screen in one go here; until then the drawing stays in
    // memory.
    paint.Show();
}

void CDlgClearanceAccount::OnDestroy()
{
    if (m_balloon.GetSafeHwnd() != nullptr)
        m_balloon.HideTooltip();
    if (m_pSearch != nullptr) {
        // The window goes first, while its object still exists, then the object. The null
        // afterwards keeps the destructor and SearchKeyword off it.
        if (m_pSearch->GetSafeHwnd() != nullptr)
            m_pSearch->DestroyWindow();
        delete m_pSearch;
        m_pSearch = nullptr;
    }
    CDialog::OnDestroy();
}
