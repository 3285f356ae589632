// CRecPayAdd: the template and the message map, the set-up of both grids and
// the skins, the layout on every resize, the painting, the keys, the partner
// with its balance, the date and number rule, clearing and the buttons.
#include "receivables/RecPayAdd.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/BillDateRule.h"
#include "framework/CompSelectDlg.h"
#include "framework/DecorativeBar.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageSteps.h"
#include "framework/PageTemplate.h"
#include "framework/PopupSupport.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "receivables/RecPayRules.h"

#include <MVBLL/SysBLL.h>

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>
#include <platform/mfc/DialogTemplate.h>

#include <algorithm>

namespace {

using D = CRecPayAdd;

using pagetemplate::kButton;
using pagetemplate::kEdit;
using pagetemplate::kLabel;
// Without WS_VISIBLE the button stays hidden until code shows it.
constexpr DWORD kHiddenBtn = WS_CHILD | BS_OWNERDRAW;
constexpr COLORREF kTitleKey = 0xFF00FF;
constexpr COLORREF kRule = 0xB2B2B2;        // RGB(178, 178, 178)
constexpr COLORREF kBackground = 0xFAFAFA;  // RGB(250, 250, 250)
// A COLORREF keeps red in its lowest byte, so the hex digits read blue, green, red: 0xFFEBE1 is
// blue 255, green 235, red 225.
constexpr COLORREF kTotalsBack = 0xFFEBE1;  // RGB(225, 235, 255)
constexpr COLORREF kOverlayText = 0x3C3C3C; // RGB(60, 60, 60)
constexpr UINT kGetHotKey = 0x0033;         // the hot-key query: this page has none
constexpr UINT kHelpLink = 1005;            // the help balloon's link message, not handled
constexpr int kHeaderHeight = 26;

// Every control is placed again by OnSize; the template only makes them.
using pagetemplate::Item;

// The size here is in dialog units and just gives the page a start. The overlay edit and the four
// row buttons are made without WS_VISIBLE, so they exist with their ids but do not show.
platform::DialogTemplate RecPayTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page();
    dialog.cx = 600;
    dialog.cy = 344;
    dialog.items = {
        Item(D::IDC_TITLE, u"Button", u"", kButton),
        Item(D::IDC_VIEW_STATE, u"Button", u"查看状态", kHiddenBtn),
        Item(D::IDC_PARTNER_LABEL, u"Static", u"", kLabel),
        Item(D::IDC_PARTNER, u"Edit", u"", kEdit),
        Item(D::IDC_PARTNER_PICK, u"Button", u"", kButton),
        Item(D::IDC_BALANCE, u"Button", u"", kButton),
        Item(D::IDC_DATE_LABEL, u"Static", u"业务日期：", kLabel | SS_RIGHT),
        Item(D::IDC_DATE, u"SysDateTimePick32", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP),
        Item(D::IDC_BILL_NUMBER, u"Static", u"", kLabel),
        Item(D::IDC_ACCOUNT_GRID, SS_CLASSNAME, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP),
        Item(D::IDC_TOTAL_GRID, SS_CLASSNAME, u"", WS_CHILD | WS_VISIBLE),
        Item(D::IDC_OVERLAY, u"Edit", u"", WS_CHILD | ES_AUTOHSCROLL),
        Item(D::IDC_SCROLL_UP, u"Button", u"", kButton),
        Item(D::IDC_SCROLL_BAR, u"Button", u"", kButton),
        Item(D::IDC_SCROLL_DOWN, u"Button", u"", kButton),
        Item(D::IDC_REMARK_LABEL, u"Static", u"说 明：", kLabel | SS_RIGHT),
        Item(D::IDC_REMARK, u"Edit", u"", kEdit),
        Item(D::IDC_SAVE_NEW, u"Button", u"保存并新增(&R)", kButton),
        Item(D::IDC_CLEAR, u"Button", u"清 空(&C)", kButton),
        Item(D::IDC_PRINT, u"Button", u"打印(&P)", kButton),
        Item(D::IDC_PREVIEW, u"Button", u"预览", kButton),
        Item(D::IDC_TEMPLATES, u"Button", u"打印模板", kButton),
        Item(D::IDC_HISTORY, u"Button", u"查看历史单据", kButton),
        Item(D::IDC_ROW_INSERT, u"Button", u"INSERT", WS_CHILD),
        Item(D::IDC_ROW_COPY, u"Button", u"COPY", WS_CHILD),
        Item(D::IDC_ROW_DELETE, u"Button", u"DELETE", WS_CHILD),
        Item(D::IDC_ROW_CLEAR, u"Button", u"CLEAR", WS_CHILD),
    };
    return dialog;
}

// A namespace-scope object: its constructor runs during static initialization, so the template is
// handed over before the program creates its pages.
const platform::DialogTemplateRegistrar g_recPayTemplate(CRecPayAdd::IDD, RecPayTemplate());

using pagesteps::Place;
using pagesteps::Show;

// Accepts a null pointer and a CWnd without a window, so callers can pass a picker that has not
// been made yet.
bool IsShown(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pWnd->IsWindowVisible();
}

// Takes the pointer by reference so that it can be reset. FreePickers runs from both OnDestroy and
// the destructor, and the null left here turns the second run into a no-op instead of a double
// delete. The window goes before its object.
void FreePicker(CCompSelectDlg*& pPicker)
{
    if (pPicker == nullptr)
        return;
    if (pPicker->GetSafeHwnd() != nullptr)
        pPicker->DestroyWindow();
    delete pPicker;
    pPicker = nullptr;
}

// The message parameter carries a pointer to UTF-16 text; null yields an empty string, which
// RefreshBalance treats as no id.
CString MessageText(WPARAM text)
{
    const auto* chars = reinterpret_cast<const char16_t*>(text);
    return chars != nullptr ? CString(chars) : CString();
}

// Widths as shares of the grid less its scroll bar; a negative share takes the rest.
constexpr double kAccountShares[recpay::kAccountCols + 1] = {0.06, -1, 0.03, 0, 0.26, 0.18, 0, 0, 0};
// The name column takes 0.50 here, which lines the grids up: the amount begins at 0.06 + 0.47 +
// 0.03 + 0.26 = 0.82 in the account grid and at 0.06 + 0.50 + 0.26 = 0.82 in this one. Changing a
// share in one array means adjusting the other.
constexpr double kTotalShares[5] = {0.06, -1, 0, 0.26, 0.18};

} // namespace

// The row commands use ON_COMMAND, which catches both a menu choice and a click on the hidden
// button of the same id, since BN_CLICKED and a menu command share the notification code 0.
BEGIN_MESSAGE_MAP(CRecPayAdd, CDialog)
// the screen (this file)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(kGetHotKey, &CRecPayAdd::OnGetHotKey)
ON_EN_CHANGE(IDC_PARTNER, &CRecPayAdd::OnPartnerChange)
ON_EN_KILLFOCUS(IDC_PARTNER, &CRecPayAdd::OnPartnerKillFocus)
ON_BN_CLICKED(IDC_PARTNER_PICK, &CRecPayAdd::OnPartnerPickClicked)
ON_MESSAGE(CCompSelectDlg::WM_PARTNER_PICKED, &CRecPayAdd::OnPartnerPicked)
ON_BN_CLICKED(IDC_BALANCE, &CRecPayAdd::OnBalanceClicked)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_DATE, &CRecPayAdd::OnDateChange)
ON_BN_CLICKED(IDC_SAVE_NEW, &CRecPayAdd::OnSaveNewClicked)
ON_BN_CLICKED(IDC_CLEAR, &CRecPayAdd::OnClearClicked)
ON_BN_CLICKED(IDC_PRINT, &CRecPayAdd::OnPrintClicked)
ON_BN_CLICKED(IDC_PREVIEW, &CRecPayAdd::OnPreviewClicked)
ON_BN_CLICKED(IDC_TEMPLATES, &CRecPayAdd::OnTemplatesClicked)
ON_BN_CLICKED(IDC_HISTORY, &CRecPayAdd::OnHistoryClicked)
// the page link (RecPayAddLink.cpp)
ON_MESSAGE(WM_PAGE_LINK, &CRecPayAdd::OnPageLink)
// the account rows (RecPayAddAccounts.cpp)
ON_MESSAGE(SSM_CLICK, &CRecPayAdd::OnGridClick)
ON_MESSAGE(SSM_DBLCLK, &CRecPayAdd::OnGridDoubleClick)
ON_MESSAGE(SSM_LEAVECELL, &CRecPayAdd::OnGridLeaveCell)
ON_MESSAGE(SSM_EDITCHANGE, &CRecPayAdd::OnGridEditChange)
ON_MESSAGE(SSM_KEYUP, &CRecPayAdd::OnGridKeyDown)
ON_MESSAGE(SSM_RBUTTONDOWN, &CRecPayAdd::OnGridRightButton)
ON_MESSAGE(SSM_RBUTTONUP, &CRecPayAdd::OnGridRightClick)
ON_CONTROL(SSN_KILLFOCUS, IDC_ACCOUNT_GRID, &CRecPayAdd::OnAccountGridKillFocus)
ON_EN_CHANGE(IDC_OVERLAY, &CRecPayAdd::OnOverlayChange)
ON_EN_SETFOCUS(IDC_OVERLAY, &CRecPayAdd::OnOverlaySetFocus)
ON_EN_KILLFOCUS(IDC_OVERLAY, &CRecPayAdd::OnOverlayKillFocus)
ON_MESSAGE(CCompSelectDlg::WM_ACCOUNT_PICKED, &CRecPayAdd::OnAccountsPicked)
// the row menu (RecPayAddRows.cpp)
ON_COMMAND(IDC_ROW_INSERT, &CRecPayAdd::OnRowInsert)
ON_COMMAND(IDC_ROW_COPY, &CRecPayAdd::OnRowCopy)
ON_COMMAND(IDC_ROW_DELETE, &CRecPayAdd::OnRowDelete)
ON_COMMAND(IDC_ROW_CLEAR, &CRecPayAdd::OnRowClear)
END_MESSAGE_MAP()

CRecPayAdd::CRecPayAdd(CWnd* pParent) : CDialog(IDD, pParent)
{
    // Set before the window exists because the first data exchange in OnInitDialog writes this
    // member into the date control, and the first bill number is asked for this date.
    m_tmBillDate = CTime::GetCurrentTime();
}

CRecPayAdd::~CRecPayAdd()
{
    // Repeated here for a page whose window was never created and that therefore got no
    // WM_DESTROY.
    FreePickers();
    if (m_hTitleBitmap != nullptr) {
        ::DeleteObject(m_hTitleBitmap);
        m_hTitleBitmap = nullptr;
    }
}

// The grids have no CWnd member and are looked up by id on each call. The result is null while the
// control does not exist, so callers test it.
HWND CRecPayAdd::AccountGrid() const
{
    return ::GetDlgItem(m_hWnd, IDC_ACCOUNT_GRID);
}

HWND CRecPayAdd::TotalGrid() const
{
    return ::GetDlgItem(m_hWnd, IDC_TOTAL_GRID);
}

CMainHost* CRecPayAdd::MainDlg() const
{
    // The global may be null; users of this method check for it and go without rights, fonts or
    // redraws.
    return g_pMainDlg;
}

CString CRecPayAdd::KindCode() const
{
    return recpay::KindOf(m_bReceipt).pszCode;
}

CString CRecPayAdd::PartnerCue() const
{
    return recpay::KindOf(m_bReceipt).pszPartnerCue;
}

// The edit holds its cue as real text, so text equal to the cue counts as empty. Reading the edit
// directly would take the cue for a partner's name.
CString CRecPayAdd::PartnerText() const
{
    CString strText;
    if (m_edPartner.GetSafeHwnd() != nullptr)
        m_edPartner.GetWindowText(strText);
    return strText == PartnerCue() ? CString() : strText;
}

// The partner as look-ups and the statement page use it. The cue is compared a second time because
// cleaning can change the text after PartnerText has made its own comparison.
CString CRecPayAdd::ShownPartner() const
{
    CString strText = PartnerText();
    CMVGetJsonData::CleanInputText(strText);
    return strText == PartnerCue() ? CString() : strText;
}

// Drops the partner id once the edit no longer shows the name it belongs to. For example, with no
// preset, id 12 looked up for "A" and "B" now in the edit, both m_strPartnerId and
// m_strBalancePartner are emptied. Without this a bill could keep the id of the former partner.
void CRecPayAdd::ForgetPartnerUnlessShown()
{
    const CString strShown = ShownPartner();
    // While there is a preset the id came with it (a hand-over, a save); else from the balance's look-up.
    const CString strIdOwner = m_strPartnerPreset.IsEmpty() ? m_strBalancePartner : m_strPartnerPreset;
    // The id's owner was copied above, before the preset is emptied here; reading it afterwards
    // would compare with m_strBalancePartner instead of the preset.
    if (!m_strPartnerPreset.IsEmpty() && m_strPartnerPreset != strShown)
        m_strPartnerPreset.Empty();
    if (!m_strPartnerId.IsEmpty() && strIdOwner != strShown) {
        m_strPartnerId.Empty();
        m_strBalancePartner.Empty();
    }
}

// The first pass attaches the control members to their windows; later passes move just the date
// and the remark. UpdateData(TRUE) therefore overwrites m_tmBillDate and m_strRemark from the
// screen, and UpdateData(FALSE) overwrites the screen from them.
void CRecPayAdd::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TITLE, m_btnTitle);
    DDX_Control(pDX, IDC_VIEW_STATE, m_btnViewState);
    DDX_Control(pDX, IDC_PARTNER_LABEL, m_lblPartner);
    DDX_Control(pDX, IDC_PARTNER, m_edPartner);
    DDX_Control(pDX, IDC_PARTNER_PICK, m_btnPartnerPick);
    DDX_Control(pDX, IDC_BALANCE, m_btnBalance);
    DDX_Control(pDX, IDC_DATE_LABEL, m_lblDate);
    DDX_Control(pDX, IDC_DATE, m_dtDate);
    DDX_Control(pDX, IDC_BILL_NUMBER, m_lblBillNumber);
    DDX_Control(pDX, IDC_OVERLAY, m_edOverlay);
    DDX_Control(pDX, IDC_SCROLL_UP, m_btnScrollUp);
    DDX_Control(pDX, IDC_SCROLL_BAR, m_btnScrollBar);
    DDX_Control(pDX, IDC_SCROLL_DOWN, m_btnScrollDown);
    DDX_Control(pDX, IDC_REMARK_LABEL, m_lblRemark);
    DDX_Control(pDX, IDC_REMARK, m_edRemark);
    DDX_Control(pDX, IDC_SAVE_NEW, m_btnSaveNew);
    DDX_Control(pDX, IDC_CLEAR, m_btnClear);
    DDX_Control(pDX, IDC_PRINT, m_btnPrint);
    DDX_Control(pDX, IDC_PREVIEW, m_btnPreview);
    DDX_Control(pDX, IDC_TEMPLATES, m_btnTemplates);
    DDX_Control(pDX, IDC_HISTORY, m_btnHistory);
    DDX_Control(pDX, IDC_ROW_INSERT, m_btnRowInsert);
    DDX_Control(pDX, IDC_ROW_COPY, m_btnRowCopy);
    DDX_Control(pDX, IDC_ROW_DELETE, m_btnRowDelete);
    DDX_Control(pDX, IDC_ROW_CLEAR, m_btnRowClear);
    DDX_DateTimeCtrl(pDX, IDC_DATE, m_tmBillDate);
    DDX_Text(pDX, IDC_REMARK, m_strRemark);
}

// ---- set-up ----

namespace {

// Formats both grids once. Row 0 and column 0 are the headers, and -1 as a row or column addresses
// all of them. Broad cell types are set before narrower ones, because a later call replaces the
// type of the cells it covers.
void SetUpGrids(HWND grid, HWND totals, int nRows, int nMoney)
{
    using namespace recpay;
    CUtils::SetGridStandardLook(grid, 1, 0);
    CUtils::SetGridStandardLook(totals, 1, 0);
    SSSetColHeaderRows(grid, 1);
    SSSetMaxCols(grid, kAccountCols);
    SSSetMaxRows(grid, nRows);
    SSSetRowHeightInPixels(grid, 0, kHeaderHeight);
    SSSetRowHeightInPixels(grid, -1, 22);
    SSSetUserResizeCols(grid, SS_RESIZE_OFF);
    SSSetUserResizeRows(grid, SS_RESIZE_OFF);
    const char16_t* const kHeaders[kAccountCols + 1] = {u"行号", u"账户名称", u"账户名称", u"银行名称", u"银行账号",
                                                        u"金额", u"备注",     u"CZ",       u"ID"};
    for (int c = 0; c <= kAccountCols; ++c)
        SSSetData(grid, c, 0, kHeaders[c]);
    // The header of the name column spans two columns, over the name and the narrow column beside
    // it, so that both read as one.
    SSAddCellSpan(grid, kColName, 0, 2, 1);
    SS_CELLTYPE type{};
    SSSetCellType(grid, -1, -1, SSSetTypeEdit(grid, &type, 0, 100));
    // The amount column gets its currency type after the edit type was given to the whole grid; in
    // the reverse order the amounts would become plain text cells.
    SSSetCellType(grid, kColAmount, -1,
                  SSSetTypeCurrencyEx(grid, &type, 0, nMoney, -recpay::kAmountLimit, recpay::kAmountLimit, u'.', u',',
                                      FALSE, TRUE));

    SSSetMaxCols(totals, 5);
    SSSetMaxRows(totals, 1);
    // Zero height hides the header row, so the single totals row sits directly under the account
    // rows.
    SSSetRowHeightInPixels(totals, 0, 0);
    SSSetRowHeightInPixels(totals, -1, 25);
    SSSetUserResizeCols(totals, SS_RESIZE_OFF);
    SSSetUserResizeRows(totals, SS_RESIZE_OFF);
    SSSetCellType(totals, -1, -1, SSSetTypeStaticText(totals, &type, SSS_ALIGN_CENTER | SSS_ALIGN_VCENTER));
    // Replaces the static text type in the one cell that shows the sum; the other cells stay
    // uneditable text.
    SSSetCellType(
        totals, kTotalAmountCol, 1,
        SSSetTypeCurrencyEx(totals, &type, 0, nMoney, -1000000000000.0, 1000000000000.0, u'.', u',', FALSE, TRUE));
    SSSetData(totals, 0, 1, u"合计");
    CUtils::SetGridRowColor(totals, 1, kTotalsBack, 0);
}

} // namespace

// The base call must come first, as it attaches the control members used below. The header is
// filled before the bill number is asked, so the title and a preset partner show even when no
// number can be had.
BOOL CRecPayAdd::OnInitDialog()
{
    CDialog::OnInitDialog();
    CMainHost* pMain = MainDlg();
    // Two decimals serve as the fallback without a main window.
    const int nMoney = pMain != nullptr ? pMain->m_nMoneyDecimals : 2;

    // 1. both grids
    if (AccountGrid() != nullptr && TotalGrid() != nullptr)
        SetUpGrids(AccountGrid(), TotalGrid(), m_nRowCount, nMoney);

    // 2. the overlay edit, the balance link, the help balloon
    m_edOverlay.ShowWindow(SW_HIDE);
    m_edOverlay.SetTextColor(kOverlayText, kTotalsBack);
    m_btnBalance.SetAlignLeft(1);
    m_btnBalance.SetFontType(400, 1);
    m_btnBalance.SetColor(0x5A5A5A, 0xEBA000);
    m_btnBalance.SetButtonTip(u"查看对账单");
    m_btnBalance.EnableWindow(FALSE);
    m_helpTip.SetBehaviour(12);
    m_helpTip.SetCallbackHyperlink(m_hWnd, kHelpLink);
    m_helpTip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 3000);
    m_helpTip.Create(this, TRUE);

    // 3. skins
    const CString strWork = m_wts.GetWorkPath(0);
    // The page owns this bitmap: an earlier one is deleted before its handle is overwritten, and
    // the destructor deletes the last.
    if (m_hTitleBitmap != nullptr)
        ::DeleteObject(m_hTitleBitmap);
    m_hTitleBitmap = m_wts.LoadImageFile(strWork + u"\\Skin2\\childtitle.bmp");
    m_btnTitle.SetFontType(800, 0);
    m_btnTitle.SetColor(0x3C3C3C, 0x3C3C3C);
    m_btnViewState.SetFontType(800, 0);
    m_btnViewState.SetColor(0x0000F5, 0x0000F5);
    for (CSkinBtn* pBtn : {&m_btnTitle, &m_btnViewState}) {
        pBtn->SetAlignLeft(1);
        pBtn->SetHoverCursor(static_cast<HICON>(nullptr));
    }
    popups::SetDropArrow(m_btnPartnerPick, strWork);
    SkinDecorativeBar(m_btnScrollUp, m_btnScrollBar, m_btnScrollDown);
    m_btnTemplates.SetImage(strWork + u"\\skin2\\btn\\btn_normal.bmp", strWork + u"\\skin2\\btn\\btn_on.bmp",
                            strWork + u"\\skin2\\btn\\btn_press.bmp", strWork + u"\\skin2\\btn\\btn_normal.bmp", 0);
    m_btnPrint.SetPrintButtonMode(0);
    m_btnPreview.SetPrintButtonMode(1);
    m_btnBalance.SetWindowText(u"");

    // 4. the header
    RefreshHeader();

    // 5. labels and fonts
    if (pMain != nullptr)
        for (CWnd* pWnd : {static_cast<CWnd*>(&m_dtDate), static_cast<CWnd*>(&m_edRemark),
                           static_cast<CWnd*>(&m_edPartner), static_cast<CWnd*>(&m_edOverlay)})
            pWnd->SetFont(&pMain->m_font);
    m_btnHistory.SetWindowText(u"查看历史单据");

    // 6., 7. the number for the bill date; without one the screen stays as it is
    m_strPrevDate = CSysBLL().CTime2CString(m_tmBillDate);
    if (AskBillNumber(m_tmBillDate)) {
        SetPartnerCue();
        ShowBillNumber(true);
        m_btnPrint.SetWindowText(u"打印(&P)");
        m_edPartner.LimitText(50);
        m_edRemark.LimitText(50);
        // 8.
        UpdateData(TRUE);
    }
    m_tooltip.Create(this, TRUE);
    return TRUE;
}

// Fills title, label and partner from the members, so it can be run again after they change.
void CRecPayAdd::RefreshHeader()
{
    CMainHost* pMain = MainDlg();
    SetWindowText(m_strTitle);
    // Setting an edit's text raises EN_CHANGE at once. The flag makes OnPartnerChange ignore these
    // writes, which would otherwise clear the preset while the edit is still empty.
    m_bOwnWrite = true;
    m_edPartner.SetWindowText(u"");
    m_lblPartner.SetWindowText(m_strPartnerLabel);
    if (pMain != nullptr)
        pMain->PostRedrawControl(this, &m_lblPartner);
    m_btnTitle.SetWindowText(m_strTitle);
    // The balance of the preset, looked up before the edit shows it.
    RefreshBalance(CString());
    m_edPartner.SetWindowText(m_strPartnerPreset);
    m_bOwnWrite = false;
    m_lblPartner.SetWindowText(m_strPartnerLabel);
}

// The edit writes its cue as its text: a name it shows stays.
void CRecPayAdd::SetPartnerCue()
{
    // Read before SetTips, which replaces the text of the edit; afterwards the name would be gone.
    const CString strKeep = PartnerText();
    m_bOwnWrite = true;
    m_edPartner.SetTips(PartnerCue());
    if (!strKeep.IsEmpty())
        m_edPartner.SetWindowText(strKeep);
    m_bOwnWrite = false;
}

void CRecPayAdd::FreePickers()
{
    FreePicker(m_pPartnerPicker);
    FreePicker(m_pAccountPicker);
}

void CRecPayAdd::OnDestroy()
{
    // The pickers are freed while this page's window still exists, before the base class handles
    // the message.
    FreePickers();
    CDialog::OnDestroy();
}

LRESULT CRecPayAdd::OnGetHotKey(WPARAM, LPARAM)
{
    return 0;
}

// ---- layout ----

void CRecPayAdd::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A minimized page has no useful client area, and the layout would compute negative positions
    // from it.
    if (nType != SIZE_MINIMIZED)
        ArrangeControls();
}

// Places the controls from the client size: the top row from fixed positions, the grids in the
// middle, the remark and buttons up from the bottom edge. It can also raise the account grid's row
// count, and it sets m_nVisibleRows and m_nGridWidth for other methods.
void CRecPayAdd::ArrangeControls()
{
    const HWND hGrid = AccountGrid();
    const HWND hTotals = TotalGrid();
    // WM_SIZE can arrive during creation, before the data exchange has attached the controls;
    // there is nothing to place then.
    if (m_edPartner.GetSafeHwnd() == nullptr || IsIconic() || hGrid == nullptr || hTotals == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int H = client.Height();

    // The four numbers are left, top, right and bottom, not a width and height.
    Place(m_btnTitle, 20, 5, 120, 29);
    Place(m_btnViewState, 120, 5, 370, 29);
    Place(m_lblPartner, 20, 43, 95, 67);
    Place(m_edPartner, 97, 43, 257, 67);
    Place(m_btnPartnerPick, 257, 43, 282, 67);
    Place(m_btnBalance, 297, 43, 497, 67);
    Place(m_lblDate, W - 360, 43, W - 300, 67);
    Place(m_dtDate, W - 298, 43, W - 195, 67);
    Show(m_dtDate, true);
    m_dtDate.Invalidate();
    Place(m_lblBillNumber, W - 185, 43, W - 25, 67);

    const int nHeader = std::max(0, static_cast<int>(SSGetRowHeightInPixels(hGrid, 0)));
    const long nGridRows = SSGetMaxRows(hGrid);
    // The rows that fit between the grid's header and the bottom area: 90 pixels are kept for
    // remark and buttons, 25 for the totals, 22 go to each row. With H 600, a grid top of 80 and a
    // header of 26 that is 379 / 22 = 17. A low page still gets m_nMinVisibleRows.
    int nVisible = std::max(m_nMinVisibleRows, (H - 90 - m_nGridTop - nHeader - 25) / 22);
    // When rows remain below the visible ones, one more is shown. It takes at most 22 of the 90
    // pixels kept at the bottom. At the minimum count no row is added.
    if (nGridRows > nVisible && nVisible > m_nMinVisibleRows)
        ++nVisible;
    // Fills a tall page with empty rows to its lower end. The row count is raised here, not
    // lowered, so entered rows are not cut off when the page shrinks.
    if (nVisible >= nGridRows)
        SSSetMaxRows(hGrid, nVisible);
    m_nVisibleRows = nVisible;
    const int nGridBottom = m_nGridTop + nHeader + nVisible * 22;
    ::MoveWindow(hGrid, 0, m_nGridTop, W, nGridBottom - m_nGridTop, TRUE);
    ::MoveWindow(hTotals, 0, nGridBottom, W, 25, TRUE);
    // SizeGridColumns and OnPaint work from this width, so it must be set before the columns are
    // sized below.
    m_nGridWidth = W;

    Place(m_btnScrollUp, W - 16, m_nGridTop, W - 1, m_nGridTop + 26);
    Place(m_btnScrollBar, W - 16, m_nGridTop + 26, W - 1, nGridBottom - 26);
    Place(m_btnScrollDown, W - 16, nGridBottom - 26, W - 1, nGridBottom);
    const bool bBar = SSGetMaxRows(hGrid) >= m_nVisibleRows;
    for (CSkinBtn* pBtn : {&m_btnScrollUp, &m_btnScrollBar, &m_btnScrollDown})
        Show(*pBtn, bBar);

    Place(m_lblRemark, 0, H - 69, 60, H - 45);
    Place(m_edRemark, 64, H - 69, W - 10, H - 45);

    const recpay::BillKind& kind = recpay::KindOf(m_bReceipt);
    CMainHost* pMain = MainDlg();
    // Without a main window no right counts as given, and the buttons that depend on one stay
    // hidden.
    auto may = [pMain](const char16_t* pszCode) { return pMain != nullptr && pMain->HasRight(pszCode) != FALSE; };
    const int yt = H - 35;
    const int yb = H - 10;
    Place(m_btnClear, W - 85, yt, W - 10, yb);
    const bool bPrint = may(kind.pszPrintRight);
    Place(m_btnTemplates, W - 160, yt, W - 95, yb);
    Place(m_btnPreview, W - 225, yt, W - 170, yb);
    Place(m_btnPrint, W - 290, yt, W - 225, yb);
    for (CWnd* pBtn :
         {static_cast<CWnd*>(&m_btnTemplates), static_cast<CWnd*>(&m_btnPreview), static_cast<CWnd*>(&m_btnPrint)})
        Show(*pBtn, bPrint);
    // The save button stands left of whatever is shown. With the print right it spans W - 390 to W
    // - 300, without it W - 185 to W - 95, closing the gap of the hidden print buttons.
    const int nLeftmost = bPrint ? W - 290 : W - 85;
    Place(m_btnSaveNew, nLeftmost - 100, yt, nLeftmost - 10, yb);
    // Either right shows the button, as the same button saves new and loaded bills; SaveAndNew
    // then checks the one right that the bill at hand needs.
    Show(m_btnSaveNew, may(kind.pszAddRight) || may(kind.pszChangeRight));
    Place(m_btnHistory, 10, yt, 100, yb);

    SizeGridColumns();
    // No erase is requested, since OnPaint fills the whole client area itself.
    Invalidate(FALSE);
}

void CRecPayAdd::SizeGridColumns()
{
    const HWND hGrid = AccountGrid();
    const HWND hTotals = TotalGrid();
    if (hGrid == nullptr || hTotals == nullptr)
        return;
    // Both grids get their widths from the same total, which keeps their amount columns aligned.
    CUtils::SetColumnWidthsByShare(hGrid, m_nGridWidth, recpay::kAccountCols + 1, kAccountShares);
    CUtils::SetColumnWidthsByShare(hTotals, m_nGridWidth, 5, kTotalShares);
    ::InvalidateRect(hGrid, nullptr, FALSE);
    ::InvalidateRect(hTotals, nullptr, FALSE);
}

// ---- painting ----

BOOL CRecPayAdd::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Reports the background as erased. OnPaint covers it from a memory picture, and erasing first
    // would make the page flicker.
    return TRUE;
}

void CRecPayAdd::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    const int w = paint.Width();
    const int h = paint.Height();
    CDC& memory = paint.Memory();
    // The background goes first because the strips, the bill number and the rule are drawn over
    // it.
    memory.FillSolidRect(CRect(0, 0, w, h), kBackground);
    paint.DrawTitleStrip(m_wts, m_hTitleBitmap, CRect(0, 0, w, 33));
    paint.DrawTitleStrip(m_wts, m_hTitleBitmap, CRect(0, h - 60, w, h - 40));
    if (CMainHost* pMain = MainDlg())
        pMain->DrawControlText(&memory, this, &m_lblBillNumber, nullptr);
    // A one-pixel line directly above the grid, which starts at m_nGridTop.
    memory.FillSolidRect(CRect(0, m_nGridTop - 1, m_nGridWidth, m_nGridTop), kRule);
}

// ---- keys ----

BOOL CRecPayAdd::PreTranslateMessage(MSG* pMsg)
{
    BOOL bPassOn = TRUE;
    // The account rows see each message first; what they handle does not reach the page's keys
    // below.
    if (PreTranslateAccountKey(pMsg, &bPassOn))
        return TRUE;
    if (pMsg->message == WM_MOUSEWHEEL) {
        for (CCompSelectDlg* pPicker : {m_pPartnerPicker, m_pAccountPicker})
            if (IsShown(pPicker)) {
                pPicker->m_list.SetFocus();
                return TRUE;
            }
    }
    if (pMsg->message == WM_KEYDOWN) {
        const HWND hFocus = ::GetFocus();
        const bool bInPartner = hFocus != nullptr && hFocus == m_edPartner.GetSafeHwnd();
        switch (pMsg->wParam) {
        // Escape ends here, because the dialog base class would turn it into a cancel command and
        // close the page.
        case VK_ESCAPE:
            return TRUE;
        case VK_RETURN:
            if (hFocus != nullptr && hFocus == m_btnSaveNew.GetSafeHwnd()) {
                SaveAndNew();
                return TRUE;
            }
            if (hFocus != nullptr && hFocus == m_btnClear.GetSafeHwnd()) {
                ClearBill();
                return TRUE;
            }
            if (hFocus != nullptr && hFocus == m_btnPartnerPick.GetSafeHwnd()) {
                ShowPartnerPicker(CString());
                return TRUE;
            }
            // Enter picks the current row when the picker shows one. It is swallowed in the
            // partner edit either way, so that it does not become the dialog's default OK command.
            if (bInPartner) {
                if (IsShown(m_pPartnerPicker) && m_pPartnerPicker->m_nCurRow >= 0)
                    m_pPartnerPicker->ReturnSelection(1);
                return TRUE;
            }
            break;
        case VK_DOWN:
        case VK_UP:
            // Up and Down move the picker's selection while the focus stays in the edit, so typing
            // can go on. Without a visible picker they take their normal way.
            if (bInPartner && IsShown(m_pPartnerPicker)) {
                m_pPartnerPicker->MoveSelection(pMsg->wParam == VK_DOWN ? 1 : 0);
                return TRUE;
            }
            break;
        default:
            break;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CRecPayAdd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A click on the page's free area closes whatever popup is open.
    HidePartnerPicker();
    HideAccountPicker();
    m_tooltip.HideTooltip();
    CDialog::OnLButtonDown(nFlags, point);
}

// ---- partner and balance ----

void CRecPayAdd::ShowPartnerPicker(const CString& strFilter)
{
    // The picker is kept between uses and shown again with a new filter; an empty filter comes
    // from the pick button and from Enter on it.
    if (!CCompSelectDlg::MakeOnce(m_pPartnerPicker, this, this, 0))
        return;
    m_pPartnerPicker->ShowForPartner(strFilter, recpay::KindOf(m_bReceipt).nPartnerPickKind, m_edPartner.m_hWnd,
                                     MainDlg(), 0, 0, 0);
    // Showing the picker may take the focus, so it is given back to the edit for further typing.
    m_edPartner.SetFocus();
}

void CRecPayAdd::HidePartnerPicker()
{
    if (IsShown(m_pPartnerPicker))
        m_pPartnerPicker->ShowWindow(SW_HIDE);
}

void CRecPayAdd::OnPartnerChange()
{
    // The screen's own writes and the cue coming and going change no partner.
    if (m_bOwnWrite || m_edPartner.IsWritingCue())
        return;
    // This must precede RefreshBalance, which prefers the preset to the text of the edit: a preset
    // left standing would have the old partner looked up again. It also runs for changes that do
    // not count as typed, so the old id goes in that case too.
    ForgetPartnerUnlessShown();
    if (!popups::TypedInto(m_edPartner))
        return;
    ShowPartnerPicker(PartnerText());
    RefreshBalance(CString());
    m_edPartner.SetFocus();
}

// Closes the picker when the focus leaves the partner edit, except when it moves into the picker
// or one of its child windows; hiding it then would lose the user's click on a row.
void CRecPayAdd::OnPartnerKillFocus()
{
    if (!IsShown(m_pPartnerPicker))
        return;
    const HWND hFocus = ::GetFocus();
    if (::GetActiveWindow() == m_pPartnerPicker->m_hWnd || hFocus == m_edPartner.m_hWnd ||
        (hFocus != nullptr && ::IsChild(m_pPartnerPicker->m_hWnd, hFocus)))
        return;
    m_pPartnerPicker->ShowWindow(SW_HIDE);
}

void CRecPayAdd::OnPartnerPickClicked()
{
    ShowPartnerPicker(CString());
}

LRESULT CRecPayAdd::OnPartnerPicked(WPARAM /*wParam*/, LPARAM lParam)
{
    // The picker has written the name into the edit; its id leads the look-up.
    ForgetPartnerUnlessShown();
    RefreshBalance(MessageText(static_cast<WPARAM>(lParam)));
    return 0;
}

// Looks up the partner by id and name, then stores the id and shows the balance. An empty strId
// means a look-up by name alone. The name comes from the preset if there is one, else from the
// edit. A failed read or a reply without an id leaves the stored id and the caption unchanged.
void CRecPayAdd::RefreshBalance(const CString& strId)
{
    m_btnBalance.EnableWindow(TRUE);
    const CString strName = m_strPartnerPreset.IsEmpty() ? ShownPartner() : m_strPartnerPreset;
    if (!recpay::NamesPartner(strName, PartnerCue())) {
        m_btnBalance.SetWindowText(u"");
        m_btnBalance.Invalidate();
        return;
    }
    // Text without a leading number converts to 0, and negative ids are sent as 0 too, so "12"
    // looks up id 12 while an empty string relies on the name.
    const int nId = _wtoi(strId.GetString());
    CMVGetJsonData data;
    Json::Value reply;
    if (!data.ReadRecord(u"companies", nId > 0 ? nId : 0, strName, u"id,cur_amt,tye", reply))
        return;
    if (!reply.isObject() || JsonMember(reply, "id").isNull())
        return;
    m_strPartnerId.Format(u"%d", JsonInt(JsonMember(reply, "id")));
    // Stored together with the id, because ForgetPartnerUnlessShown uses this name to tell whether
    // the id still fits the edit.
    m_strBalancePartner = strName;
    m_btnBalance.SetWindowText(
        recpay::BalanceCaption(m_bReceipt, JsonInt(JsonMember(reply, "tye")), JsonReal(JsonMember(reply, "cur_amt"))));
    m_btnBalance.Invalidate();
}

void CRecPayAdd::OnBalanceClicked()
{
    OpenStatement();
}

// Opens the statement page by its title and hands it the shown partner. The name is empty when the
// edit holds just its cue.
void CRecPayAdd::OpenStatement()
{
    CMainHost* pMain = MainDlg();
    if (pMain == nullptr)
        return;
    const CString strTitle = recpay::KindOf(m_bReceipt).pszStatement;
    const CString strName = ShownPartner();
    pMain->OpenPageByTitle(strTitle, 1);
    // Only the statement page itself takes the name.
    CWnd* pPage = pMain->GetActivePage();
    // The title is compared because opening may leave another page active. SendMessage returns
    // after the page has handled the message, so the pointers to the local strings stay valid; a
    // posted message would outlive them.
    if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr && pMain->GetActiveTitle() == strTitle)
        pPage->SendMessage(2365, reinterpret_cast<WPARAM>(strTitle.GetString()),
                           reinterpret_cast<LPARAM>(strName.GetString()));
}

// ---- bill date and number ----

BOOL CRecPayAdd::AskBillNumber(const CTime& tmDate)
{
    // The number goes into a local first, so m_strBillNumber changes only when a non-empty one
    // came back. Callers go by the result to decide whether to refresh the label.
    CMVGetJsonData data;
    CString strCode;
    if (!data.PrepareBillCode(KindCode(), CSysBLL().CTime2CString(tmDate), strCode) || strCode.IsEmpty())
        return FALSE;
    m_strBillNumber = strCode;
    return TRUE;
}

void CRecPayAdd::ShowBillNumber(bool bTrailingBlank)
{
    CString strText;
    strText.Format(bTrailingBlank ? u"单据编号: %s " : u"单据编号: %s", m_strBillNumber.GetString());
    m_lblBillNumber.SetWindowText(strText);
    if (CMainHost* pMain = MainDlg())
        pMain->PostRedrawControl(this, &m_lblBillNumber);
}

void CRecPayAdd::OnDateChange(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    if (pResult != nullptr)
        *pResult = 0;
    ApplyDateChange();
}

// Applies a newly picked date: corrects it if the rule demands, then keeps the bill number,
// restores the loaded bill's number or asks for a new one.
void CRecPayAdd::ApplyDateChange()
{
    // Taken before UpdateData, which replaces m_tmBillDate with the newly picked date; one line
    // later the old date would be lost.
    m_strPrevDate = CSysBLL().CTime2CString(m_tmBillDate);
    UpdateData(TRUE);
    CTime tmPicked = m_tmBillDate;
    // If the control gives no valid time, the date from the data exchange stands.
    if (m_dtDate.GetSafeHwnd() != nullptr && m_dtDate.GetTime(tmPicked) != GDT_VALID)
        tmPicked = m_tmBillDate;
    const billdate::DateStep step = billdate::ApplyDateRule(tmPicked.GetYear(), tmPicked.GetMonth(), tmPicked.GetDay(),
                                                            m_strPrevDate, m_strLoadedDate);
    // A nonzero clamp means the picked date is not allowed. The corrected date is written back
    // into the control so that screen and member agree.
    if (step.nClamp != 0) {
        tmPicked = billdate::ClampedDate(step.nClamp);
        m_dtDate.SetTime(tmPicked);
    }
    m_tmBillDate = tmPicked;
    // The new date is already stored at this point; just the number stays as it is.
    if (step.step == billdate::CodeStep::Keep)
        return;
    m_strPrevDate = step.strDate;
    // Back at the loaded bill's own number, no new one is asked for.
    if (step.step == billdate::CodeStep::RestoreBase)
        m_strBillNumber = m_strLoadedNumber;
    else if (!AskBillNumber(tmPicked))
        return;
    ShowBillNumber(false);
    // Writes the date and the remark to the screen. The remark typed so far survives because
    // UpdateData(TRUE) above has read it.
    UpdateData(FALSE);
}

// ---- clearing ----

void CRecPayAdd::ClearBill()
{
    // SaveAndNew derives the needed right from this mark; emptied, the next save no longer counts
    // as one of the loaded bill.
    m_strBillMark.Empty();
    m_strBillNumber.Empty();
    // A new bill: no month gives a loaded bill's number back.
    m_strLoadedDate.Empty();
    m_strLoadedNumber.Empty();
    const HWND hGrid = AccountGrid();
    const HWND hTotals = TotalGrid();
    if (hGrid != nullptr && hTotals != nullptr) {
        // Returns to the starting row count, undoing rows that were added for a longer bill or a
        // taller page.
        SSSetMaxRows(hGrid, m_nRowCount);
        ::ShowWindow(hGrid, SW_HIDE);
        // Clearing from row 1 and column 1 spares the headers, among them 合计 in column 0 of the
        // totals. It removes data, not the cell types.
        SSClearDataRange(hGrid, 1, 1, SSGetMaxCols(hGrid), SSGetMaxRows(hGrid));
        SSClearDataRange(hTotals, 1, 1, SSGetMaxCols(hTotals), SSGetMaxRows(hTotals));
    }
    // Member, control and m_strPrevDate all take the same day before the number is asked, so the
    // next date change is compared with the right date.
    m_tmBillDate = CTime::GetCurrentTime();
    m_dtDate.SetTime(m_tmBillDate);
    m_strPrevDate = CSysBLL().CTime2CString(m_tmBillDate);
    if (!AskBillNumber(m_tmBillDate))
        return;
    SetPartnerCue();
    ShowBillNumber(true);
    m_strRemark.Empty();
    m_edRemark.SetWindowText(u"");
    m_btnBalance.SetWindowText(u"");
    // Needed after the row count was reset above: the layout raises it again until the rows fill
    // the page.
    ArrangeControls();
    if (hGrid != nullptr)
        ::ShowWindow(hGrid, SW_SHOW);
    if (CMainHost* pMain = MainDlg()) {
        pMain->PostRedrawControl(this, &m_lblBillNumber);
        pMain->PostRedrawControl(this, &m_lblPartner);
    }
}

void CRecPayAdd::OnClearClicked()
{
    ClearBill();
}

// ---- the buttons ----

void CRecPayAdd::SaveAndNew()
{
    // Brings the date and remark from the screen into the members before the bill is saved.
    UpdateData(TRUE);
    CMainHost* pMain = MainDlg();
    // The right depends on the kind of bill and on m_strBillMark, so it is worked out for each
    // save. Without a main window the check is skipped.
    const CString strRight = recpay::SaveRight(recpay::KindOf(m_bReceipt), m_strBillMark);
    if (pMain != nullptr && !pMain->CheckRight(strRight))
        return;
    // A save that did not go through leaves the screen as it is, so the entries can be corrected
    // and saved again.
    if (!SaveBill())
        return;
    RepaintBillNumber();
    ArrangeControls();
    // Shows the date and remark as the members hold them after the save.
    UpdateData(FALSE);
    RepaintBillNumber();
    if (pMain != nullptr)
        pMain->PostRedrawControl(this, &m_lblPartner);
}

void CRecPayAdd::OnSaveNewClicked()
{
    SaveAndNew();
}

void CRecPayAdd::SaveThenPrint(bool bPreview)
{
    // The flag for print or preview is set before SaveBill starts, so that it already stands when
    // the save asks for what comes next.
    UpdateData(TRUE);
    if (bPreview)
        m_bPreviewAfterSave = true;
    else
        m_bPrintAfterSave = true;
    SaveBill();
}

void CRecPayAdd::OnPrintClicked()
{
    SaveThenPrint(false);
}

void CRecPayAdd::OnPreviewClicked()
{
    SaveThenPrint(true);
}

void CRecPayAdd::OnTemplatesClicked()
{
    if (CMainHost* pMain = MainDlg())
        pMain->OpenPageByTitle(u"打印模板设置", 1);
}

void CRecPayAdd::OnHistoryClicked()
{
    OpenHistory();
}

// Opens the list page that belongs to the bill kind; without a main window there is no place for
// it and nothing happens.
void CRecPayAdd::OpenHistory()
{
    CMainHost* pMain = MainDlg();
    if (pMain == nullptr)
        return;
    // The list comes up afresh: its old tab goes first.
    const CString strTitle = recpay::KindOf(m_bReceipt).pszHistoryTitle;
    pMain->RemovePage(strTitle);
    pMain->OpenPageByTitle(strTitle, 1);
}
