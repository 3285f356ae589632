// COrderBillEditDlg: the screen's template and message map, its set-up (skins,
// fonts, cue texts), the layout on every resize, the painting, the timers and
// the header fields: customer, deposit and settlement account.
#include "orders/OrderBillEditDlg.h"

#include "client/MVGetJsonData.h"
#include "framework/CompSelectDlg.h"
#include "framework/DecorativeBar.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageSteps.h"
#include "framework/PageTemplate.h"
#include "framework/PopupSupport.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "products/ProdUnitDlg.h"

#include <Widgetry/SkinImage.h>

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>
#include <platform/mfc/DialogTemplate.h>

#include <algorithm>

namespace {

using D = COrderBillEditDlg;

using pagetemplate::Hidden;
using pagetemplate::kButton;
using pagetemplate::kEdit;
// Made without being shown; this style is used for the view state button.
constexpr DWORD kHiddenBtn = Hidden(kButton);
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
// Key colour that OnPaint passes to ChangeWindowRgn together with the painted picture.
constexpr COLORREF kTitleKey = 0xFF00FF;
constexpr COLORREF kRule = 0xB2B2B2;

// Every control is placed again by OnSize; the template only makes them.
using pagetemplate::Item;

// Each control that DoDataExchange binds has to be listed here under the same id, or the binding
// fails when the dialog opens. The two grids are not bound; LineGrid and TotalGrid find them by
// id. The order of the items is also the tab order.
platform::DialogTemplate OrderEditTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page();
    dialog.cx = 600;
    dialog.cy = 344;
    dialog.items = {
        Item(D::IDC_TITLE, u"Button", u"订单", kButton),
        Item(D::IDC_VIEW_STATE, u"Button", u"", kHiddenBtn),
        Item(D::IDC_CODE_LABEL, u"Static", u"单据编号：", kLabel),
        Item(D::IDC_CODE, u"Static", u"", kLabel | SS_CENTERIMAGE),
        Item(D::IDC_DATE_LABEL, u"Static", u"单据日期：", WS_CHILD | SS_LEFT),
        Item(D::IDC_DATE, u"SysDateTimePick32", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP),
        Item(D::IDC_PARTNER_LABEL, u"Static", u"客户名称：", kLabel),
        Item(D::IDC_PARTNER, u"Edit", u"", kEdit),
        Item(D::IDC_PARTNER_PICK, u"Button", u"", kButton),
        Item(D::IDC_LINE_GRID, SS_CLASSNAME, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP),
        Item(D::IDC_TOTAL_GRID, SS_CLASSNAME, u"", WS_CHILD | WS_VISIBLE),
        Item(D::IDC_SCROLL_UP, u"Button", u"", kButton),
        Item(D::IDC_SCROLL_BAR, u"Button", u"", kButton),
        Item(D::IDC_SCROLL_DOWN, u"Button", u"", kButton),
        Item(D::IDC_REMARK_LABEL, u"Static", u"说    明：", kLabel),
        Item(D::IDC_REMARK, u"Edit", u"", kEdit),
        Item(D::IDC_DEPOSIT_LABEL, u"Static", u"定   金：", kLabel),
        Item(D::IDC_DEPOSIT, u"Edit", u"", kEdit),
        Item(D::IDC_ACCOUNT_LABEL, u"Static", u"结算账户：", kLabel),
        Item(D::IDC_ACCOUNT, u"Edit", u"", kEdit),
        Item(D::IDC_ACCOUNT_PICK, u"Button", u"", kButton),
        // read only by the save; never shown
        Item(D::IDC_DISCOUNT_RATE, u"Edit", u"", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL),
        Item(D::IDC_DISCOUNT_AMOUNT, u"Edit", u"", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL),
        Item(D::IDC_ALL_ORDERS, u"Button", u"查看全部订单(&L)", kButton),
        Item(D::IDC_IMPORT, u"Button", u"导入(&I)", kButton),
        Item(D::IDC_SAVE_NEW, u"Button", u"保存并新增(&S)", kButton),
        Item(D::IDC_PRINT, u"Button", u"打印(&P)", kButton),
        Item(D::IDC_PREVIEW, u"Button", u"预览", kButton),
        Item(D::IDC_TEMPLATES, u"Button", u"打印模板", kButton),
        Item(D::IDC_CLEAR, u"Button", u"清空(&C)", kButton),
    };
    return dialog;
}

// Constructed at static initialisation, so the template is known before the constructor's IDD is
// used to create the dialog.
const platform::DialogTemplateRegistrar g_orderEditTemplate(COrderBillEditDlg::IDD, OrderEditTemplate());

using pagesteps::Place;
using pagesteps::Show;

// A picker hides when its edit loses the focus, unless the focus went into the picker.
void HidePickerOnKillFocus(CWnd* pPicker, CWnd& edit)
{
    // Covers a picker that was not made yet, one without a window and one already hidden.
    if (pPicker == nullptr || pPicker->GetSafeHwnd() == nullptr || !pPicker->IsWindowVisible())
        return;
    // By now the focus may have moved. The picker stays when it is the active window, when the
    // focus is on one of its children, or when the focus has come back to the edit. Without the
    // first two tests a click into the list would close it before the choice arrives.
    const HWND hActive = ::GetActiveWindow();
    const HWND hFocus = ::GetFocus();
    if (hActive == pPicker->m_hWnd || (hFocus != nullptr && ::IsChild(pPicker->m_hWnd, hFocus)) ||
        hFocus == edit.m_hWnd)
        return;
    pPicker->ShowWindow(SW_HIDE);
}


// Reads a text pointer carried in a message parameter. Null gives an empty string; otherwise the
// text is copied, so the pointer need not outlive the message.
CString PickedText(WPARAM text)
{
    const auto* chars = reinterpret_cast<const char16_t*>(text);
    return chars != nullptr ? CString(chars) : CString();
}

} // namespace

// The grid's SSM_KEYUP leads to OnGridKeyDown, so that handler runs when a key is released.
BEGIN_MESSAGE_MAP(COrderBillEditDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
    // the header
    ON_EN_CHANGE(IDC_PARTNER, &COrderBillEditDlg::OnPartnerChange)
    ON_EN_KILLFOCUS(IDC_PARTNER, &COrderBillEditDlg::OnPartnerKillFocus)
    ON_BN_CLICKED(IDC_PARTNER_PICK, &COrderBillEditDlg::OnPartnerPickClicked)
    ON_EN_CHANGE(IDC_ACCOUNT, &COrderBillEditDlg::OnAccountChange)
    ON_EN_KILLFOCUS(IDC_ACCOUNT, &COrderBillEditDlg::OnAccountKillFocus)
    ON_BN_CLICKED(IDC_ACCOUNT_PICK, &COrderBillEditDlg::OnAccountPickClicked)
    ON_EN_CHANGE(IDC_DEPOSIT, &COrderBillEditDlg::OnDepositChange)
    ON_EN_SETFOCUS(IDC_DEPOSIT, &COrderBillEditDlg::OnDepositSetFocus)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_DATE, &COrderBillEditDlg::OnDateChange)
    ON_MESSAGE(CCompSelectDlg::WM_PARTNER_PICKED, &COrderBillEditDlg::OnPartnerPickedMsg)
    ON_MESSAGE(CCompSelectDlg::WM_ACCOUNT_PICKED, &COrderBillEditDlg::OnAccountPickedMsg)
    // the bottom row
    ON_BN_CLICKED(IDC_ALL_ORDERS, &COrderBillEditDlg::OnAllOrdersClicked)
    ON_BN_CLICKED(IDC_IMPORT, &COrderBillEditDlg::OnImportClicked)
    ON_BN_CLICKED(IDC_SAVE_NEW, &COrderBillEditDlg::OnSaveNewClicked)
    ON_BN_CLICKED(IDC_PRINT, &COrderBillEditDlg::OnPrint)
    ON_BN_CLICKED(IDC_PREVIEW, &COrderBillEditDlg::OnPreview)
    ON_BN_CLICKED(IDC_TEMPLATES, &COrderBillEditDlg::OnPrintTemplate)
    ON_BN_CLICKED(IDC_CLEAR, &COrderBillEditDlg::OnClearClicked)
    // the lines grid and its pickers
    ON_MESSAGE(SSM_DBLCLK, &COrderBillEditDlg::OnGridDoubleClick)
    ON_MESSAGE(SSM_CLICK, &COrderBillEditDlg::OnGridClick)
    ON_MESSAGE(SSM_LEAVECELL, &COrderBillEditDlg::OnGridLeaveCell)
    ON_MESSAGE(SSM_EDITCHANGE, &COrderBillEditDlg::OnGridEditChange)
    ON_MESSAGE(SSM_KEYUP, &COrderBillEditDlg::OnGridKeyDown)
    ON_MESSAGE(SSM_RBUTTONUP, &COrderBillEditDlg::OnGridRightClick)
    ON_CONTROL(SSN_KILLFOCUS, IDC_LINE_GRID, &COrderBillEditDlg::OnLineGridKillFocus)
    ON_COMMAND(IDC_ROW_INSERT, &COrderBillEditDlg::OnRowInsert)
    ON_COMMAND(IDC_ROW_COPY, &COrderBillEditDlg::OnRowCopy)
    ON_COMMAND(IDC_ROW_DELETE, &COrderBillEditDlg::OnRowDelete)
    ON_COMMAND(IDC_ROW_CLEAR, &COrderBillEditDlg::OnRowClear)
    ON_WM_LBUTTONUP()
    ON_MESSAGE(CSelectDlg::WM_PRODUCTS_PICKED, &COrderBillEditDlg::OnProductsPicked)
    ON_MESSAGE(CProdUnitDlg::WM_UNIT_PICKED, &COrderBillEditDlg::OnUnitPicked)
END_MESSAGE_MAP()

COrderBillEditDlg::COrderBillEditDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    // Starting value only. The bill type must be final before OnInitDialog runs, because the
    // caption, the customer label and the cue are set from it there.
    m_strBillType = u"单据类型";
    m_strAccountCue = u"请输入账户名称";
    m_strRemarkCue = u"在此可录入备注信息，以便查询";
}

// OnDestroy frees the pickers while the window still exists; this call covers a screen whose
// window was never made or pickers left after it.
COrderBillEditDlg::~COrderBillEditDlg()
{
    FreePickers();
}

// Looked up on each call instead of being stored, so it gives null when the window or the grid
// does not exist. OnSize and OnPaint rely on that.
HWND COrderBillEditDlg::LineGrid() const
{
    return ::GetDlgItem(m_hWnd, IDC_LINE_GRID);
}

HWND COrderBillEditDlg::TotalGrid() const
{
    return ::GetDlgItem(m_hWnd, IDC_TOTAL_GRID);
}

// May be null, so callers test it and fall back, for example to two price decimals.
CMainHost* COrderBillEditDlg::MainDlg() const
{
    return g_pMainDlg;
}

// Both an empty id and "0" stand for an order not stored yet.
bool COrderBillEditDlg::IsNewOrderId(const CString& strOrderId)
{
    return strOrderId.IsEmpty() || strOrderId == u"0";
}

// The base OnInitDialog runs this first, and until then the control members have no window.
// m_btnClear is bound last among the controls, which OnSize uses as its sign that all of them are
// ready. The date line moves m_tmBillDate to or from the picker.
void COrderBillEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TITLE, m_btnTitle);
    DDX_Control(pDX, IDC_VIEW_STATE, m_btnViewState);
    DDX_Control(pDX, IDC_CODE_LABEL, m_lblCode);
    DDX_Control(pDX, IDC_CODE, m_stCode);
    DDX_Control(pDX, IDC_DATE_LABEL, m_lblDate);
    DDX_Control(pDX, IDC_DATE, m_dtDate);
    DDX_Control(pDX, IDC_PARTNER_LABEL, m_lblPartner);
    DDX_Control(pDX, IDC_PARTNER, m_edPartner);
    DDX_Control(pDX, IDC_PARTNER_PICK, m_btnPartnerPick);
    DDX_Control(pDX, IDC_SCROLL_UP, m_btnScrollUp);
    DDX_Control(pDX, IDC_SCROLL_BAR, m_btnScrollBar);
    DDX_Control(pDX, IDC_SCROLL_DOWN, m_btnScrollDown);
    DDX_Control(pDX, IDC_REMARK_LABEL, m_lblRemark);
    DDX_Control(pDX, IDC_REMARK, m_edRemark);
    DDX_Control(pDX, IDC_DEPOSIT_LABEL, m_lblDeposit);
    DDX_Control(pDX, IDC_DEPOSIT, m_edDeposit);
    DDX_Control(pDX, IDC_ACCOUNT_LABEL, m_lblAccount);
    DDX_Control(pDX, IDC_ACCOUNT, m_edAccount);
    DDX_Control(pDX, IDC_ACCOUNT_PICK, m_btnAccountPick);
    DDX_Control(pDX, IDC_DISCOUNT_RATE, m_edDiscountRate);
    DDX_Control(pDX, IDC_DISCOUNT_AMOUNT, m_edDiscountAmount);
    DDX_Control(pDX, IDC_ALL_ORDERS, m_btnAllOrders);
    DDX_Control(pDX, IDC_IMPORT, m_btnImport);
    DDX_Control(pDX, IDC_SAVE_NEW, m_btnSaveNew);
    DDX_Control(pDX, IDC_PRINT, m_btnPrint);
    DDX_Control(pDX, IDC_PREVIEW, m_btnPreview);
    DDX_Control(pDX, IDC_TEMPLATES, m_btnTemplates);
    DDX_Control(pDX, IDC_CLEAR, m_btnClear);
    DDX_DateTimeCtrl(pDX, IDC_DATE, m_tmBillDate);
}

BOOL COrderBillEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_lblDate.ShowWindow(SW_SHOW);
    // The account starts locked, since there is no deposit yet; the account timer opens it once
    // the deposit is not zero.
    m_edAccount.EnableWindow(FALSE);
    m_btnAccountPick.EnableWindow(FALSE);
    // Other bill types keep the template's label and the cue already held in m_strPartnerCue.
    if (m_strBillType == u"销售") {
        m_strPartnerCue = u"请输入客户名称";
        m_lblPartner.SetWindowText(u"客户名称：");
    }
    // PartnerText and AccountText compare against these same strings to tell a cue from an entry,
    // so the edit and the member must hold the same cue.
    m_edPartner.SetTips(m_strPartnerCue);
    m_lblRemark.SetWindowText(u"说    明：");
    m_edRemark.SetTips(m_strRemarkCue);
    m_edAccount.SetTips(m_strAccountCue);

    InitLinesGrid();

    const CString strWork = m_wts.GetWorkPath(0);
    // Fetched once and kept for OnPaint, which draws the title strip with it.
    m_hTitleBitmap = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\childtitle.bmp");
    // The font belongs to the main window and is shared. Without a main window the controls keep
    // the dialog's font.
    if (CMainHost* pMain = MainDlg())
        for (int id : {IDC_PARTNER, IDC_REMARK, IDC_DISCOUNT_AMOUNT, IDC_DEPOSIT, IDC_DISCOUNT_RATE, IDC_ACCOUNT,
                       IDC_DATE})
            if (CWnd* pWnd = GetDlgItem(id))
                pWnd->SetFont(&pMain->m_font);
    m_btnPrint.SetPrintButtonMode(0);
    m_btnPreview.SetPrintButtonMode(1);
    m_btnTemplates.SetImage(strWork + u"\\skin2\\btn\\btn_normal.bmp", strWork + u"\\skin2\\btn\\btn_on.bmp",
                            strWork + u"\\skin2\\btn\\btn_press.bmp", strWork + u"\\skin2\\btn\\btn_normal.bmp", 0);
    SkinDecorativeBar(m_btnScrollUp, m_btnScrollBar, m_btnScrollDown);
    for (CSkinBtn* pBtn : {&m_btnPartnerPick, &m_btnAccountPick})
        pBtn->SetImage(strWork + u"\\Skin2\\droparrow_normal.bmp", strWork + u"\\Skin2\\droparrow_on.bmp",
                       strWork + u"\\Skin2\\droparrow_press.bmp", strWork + u"\\Skin2\\droparrow_disable.bmp", 0);
    m_btnTitle.SetFontType(800, 0);
    m_btnTitle.SetColor(0x3C3C3C, 0x3C3C3C);
    m_btnViewState.SetFontType(800, 0);
    m_btnViewState.SetColor(0x0000F5, 0x0000F5);
    // These two buttons serve as captions, hence the left alignment and no hover cursor. The cast
    // gives the null argument the HICON type.
    for (CSkinBtn* pBtn : {&m_btnTitle, &m_btnViewState}) {
        pBtn->SetAlignLeft(1);
        pBtn->SetHoverCursor(static_cast<HICON>(nullptr));
    }
    m_lblDeposit.SetWindowText(u"定   金：");
    m_edPartner.LimitText(50);
    m_edRemark.LimitText(250);
    // Amounts follow the price decimals of the main window, or two without it. The rate takes
    // three digits before the point, enough for 100.
    const int nPrice = MainDlg() != nullptr ? MainDlg()->m_nPriceDecimals : 2;
    m_edDeposit.SetIntegerDigits(12);
    m_edDeposit.SetDecimalDigits(nPrice);
    m_edDiscountRate.SetIntegerDigits(3);
    m_edDiscountRate.SetDecimalDigits(nPrice);
    m_edDiscountAmount.SetIntegerDigits(12);
    m_edDiscountAmount.SetDecimalDigits(nPrice);

    // The caption joins the type and a fixed word: 销售 gives 销售订单.
    m_btnTitle.SetWindowText(m_strBillType + u"订单");

    m_strCodeDate = m_sysBll.GetTimeNowShort();
    // Picker, member and bill code all start from the same moment. The base code is copied only
    // after RefreshBillCode has run, so it keeps the code that belongs to the opening date.
    m_tmBillDate = CTime::GetCurrentTime();
    m_dtDate.SetTime(m_tmBillDate);
    RefreshBillCode(m_tmBillDate);
    m_strBaseBillCode = m_strBillCode;

    m_tooltip.Create(this, TRUE);
    m_tooltip.SetBehaviour(12);
    m_tooltip.SetCallbackHyperlink(m_hWnd, WM_TOOLTIP_LINK);
    m_tooltip.SetDelayTime(2, 3000);

    // Sends m_tmBillDate to the date picker again, now through the data exchange; the first
    // exchange ran before the date was set.
    UpdateData(FALSE);
    // The account timer keeps running until OnDestroy. The focus timer fires once: returning TRUE
    // lets the dialog place the focus itself, and the timer then moves it to the customer edit.
    SetTimer(kAccountTimer, 100, nullptr);
    SetTimer(kFocusTimer, 200, nullptr);
    return TRUE;
}

// The customer as entered, after CleanInputText; empty when the edit has no window or shows only
// its cue.
CString COrderBillEditDlg::PartnerText() const
{
    CString strText;
    if (m_edPartner.GetSafeHwnd() != nullptr)
        m_edPartner.GetWindowText(strText);
    CMVGetJsonData::CleanInputText(strText);
    return strText == m_strPartnerCue ? CString() : strText;
}

// Same rule for the account, but the text is compared and returned without cleaning.
CString COrderBillEditDlg::AccountText() const
{
    CString strText;
    if (m_edAccount.GetSafeHwnd() != nullptr)
        m_edAccount.GetWindowText(strText);
    return strText == m_strAccountCue ? CString() : strText;
}

namespace {

// The id counts while the edit shows the very name it came with.
CString IdWhileShown(const CEdit& edit, const CString& strPickedName, const CString& strId)
{
    // Without a picked name there is nothing for the id to belong to, so no id is given.
    if (strPickedName.IsEmpty() || edit.GetSafeHwnd() == nullptr)
        return CString();
    CString strShown;
    edit.GetWindowText(strShown);
    CString strClean = strShown;
    CMVGetJsonData::CleanInputText(strClean);
    // Say "Shop A" was picked with id 7. Typing on to "Shop AB" gives an empty id, and deleting
    // the B gives 7 again, because the stored id itself is never touched here. The name may match
    // as shown or after cleaning.
    return strShown == strPickedName || strClean == strPickedName ? strId : CString();
}

} // namespace

CString COrderBillEditDlg::PickedPartnerId() const
{
    return IdWhileShown(m_edPartner, m_strPickedPartnerName, m_strPartnerId);
}

CString COrderBillEditDlg::PickedAccountId() const
{
    return IdWhileShown(m_edAccount, m_strPickedAccountName, m_strAccountId);
}

// For writes made by the code itself. The change handlers return at once while m_bOwnWrite is set,
// so such a write neither opens a picker nor marks the header as changed.
void COrderBillEditDlg::SetEditText(CWnd& edit, const CString& strText)
{
    pagesteps::WriteOwnText(edit, strText, m_bOwnWrite);
}

// The pointer is passed by reference so that the member keeps the picker for later calls. The
// result is null when none could be made, and callers have to test it.
CCompSelectDlg* COrderBillEditDlg::EnsureCompPicker(CCompSelectDlg*& pPicker, int nKind)
{
    return CCompSelectDlg::MakeOnce(pPicker, this, this, nKind) ? pPicker : nullptr;
}

// Runs from the destructor, OnDestroy and OnLButtonUp, so it must stand being called again with
// pickers already gone.
void COrderBillEditDlg::FreePickers()
{
    popups::FreeMade(m_pPartnerPicker);
    popups::FreeMade(m_pProductPicker);
    popups::FreeMade(m_pUnitPicker);
    popups::FreeMade(m_pAccountPicker);
}

// ---- layout ----

void COrderBillEditDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    const HWND hGrid = LineGrid();
    const HWND hTotals = TotalGrid();
    // Sizes also arrive before the controls exist. m_btnClear is the last control bound in
    // DoDataExchange, so its handle shows that the others are bound too.
    if (nType == SIZE_MINIMIZED || m_btnClear.GetSafeHwnd() == nullptr || hGrid == nullptr || hTotals == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int L = client.left;
    const int R = client.right;
    const int B = client.bottom;
    ::ShowWindow(hGrid, SW_HIDE);
    ::ShowWindow(hTotals, SW_HIDE);

    // Both grids stay hidden from here until the end of the layout, which avoids drawing
    // half-placed grids. A return added in between would leave them hidden.
    Place(m_btnTitle, 20, 5, 120, 29);
    Place(m_btnViewState, 120, 5, 370, 29);
    Place(m_lblCode, R - 200, 5, R - 130, 29);
    Place(m_stCode, R - 129, 5, R - 29, 29);
    Place(m_lblDate, R - 200, 44, R - 130, 68);
    Place(m_dtDate, R - 129, 44, R - 19, 68);
    Place(m_lblPartner, L + 20, 44, L + 95, 68);
    Place(m_edPartner, L + 98, 44, L + 341, 68);
    Place(m_btnPartnerPick, L + 341, 44, L + 366, 68);

    const int nHeader = std::max(0, static_cast<int>(SSGetRowHeightInPixels(hGrid, 0)));
    // The 108 pixels kept free below the grid are 25 for the totals, a gap of 10 and 73 for the
    // two bottom rows. The rest is cut to whole rows of 22: 230 pixels left give 10 rows and 10
    // pixels unused. kMinVisibleRows is the floor in a low window.
    m_nVisibleRows = std::max(kMinVisibleRows, (B - 108 - kGridTop - nHeader) / 22);
    // Rows are only added here. A smaller window does not cut rows off, since they may hold order
    // lines.
    if (SSGetMaxRows(hGrid) < m_nVisibleRows)
        SSSetMaxRows(hGrid, m_nVisibleRows);
    // Measured from whole rows, so the totals grid sits right under the last full row.
    const int nGridBottom = kGridTop + nHeader + 22 * m_nVisibleRows;
    ::MoveWindow(hGrid, L, kGridTop, R - L, nGridBottom - kGridTop, TRUE);
    ::MoveWindow(hTotals, L, nGridBottom, R - L, 25, TRUE);
    SizeLinesGridColumns();
    // The scroll strip is 15 pixels wide at the right edge: a button of 18 pixels at each end and
    // the bar filling the space between.
    Place(m_btnScrollUp, R - 15, kGridTop, R, kGridTop + 18);
    Place(m_btnScrollBar, R - 15, kGridTop + 18, R, nGridBottom - 18);
    Place(m_btnScrollDown, R - 15, nGridBottom - 18, R, nGridBottom);
    ShowScrollButtons();

    Place(m_lblRemark, 5, B - 73, 65, B - 48);
    Place(m_edRemark, 65, B - 73, R - 440, B - 49);
    Place(m_lblDeposit, R - 375, B - 73, R - 315, B - 49);
    Place(m_edDeposit, R - 315, B - 73, R - 210, B - 49);
    Place(m_lblAccount, R - 195, B - 73, R - 135, B - 49);
    Place(m_edAccount, R - 135, B - 73, R - 35, B - 49);
    Place(m_btnAccountPick, R - 35, B - 73, R - 10, B - 49);

    CMainHost* pMain = MainDlg();
    // Without a main window no right is granted, and the buttons that depend on one stay hidden.
    auto may = [pMain](const char16_t* pszCode) { return pMain != nullptr && pMain->HasRight(pszCode) != FALSE; };
    const int yb = B - 25;
    Place(m_btnAllOrders, 5, yb, 125, B);
    Place(m_btnImport, 135, yb, 215, B);
    Show(m_btnImport, may(u"2705"));
    // Either of the two rights is enough to show the save button.
    Show(m_btnSaveNew, may(u"2701") || may(u"2706"));
    const bool bPrint = may(u"2703");
    // With the print right, the three print buttons stand between save and clear. Without it they
    // are hidden, and save and clear take places further left or right to close the row: clear
    // moves from 510 to 440.
    if (bPrint) {
        Place(m_btnSaveNew, 225, yb, 320, B);
        Place(m_btnPrint, 330, yb, 390, B);
        Place(m_btnPreview, 390, yb, 430, B);
        Place(m_btnTemplates, 440, yb, 500, B);
        Place(m_btnClear, 510, yb, 585, B);
    } else {
        Place(m_btnSaveNew, 335, yb, 430, B);
        Place(m_btnClear, 440, yb, 515, B);
    }
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_btnPrint), static_cast<CWnd*>(&m_btnPreview),
                       static_cast<CWnd*>(&m_btnTemplates)})
        Show(*pWnd, bPrint);

    ::ShowWindow(hGrid, SW_SHOW);
    ::ShowWindow(hTotals, SW_SHOW);
    // No erase is asked for, as OnEraseBkgnd does nothing and OnPaint draws the whole picture.
    Invalidate(FALSE);
}

// ---- painting ----

BOOL COrderBillEditDlg::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Reports the background as erased, so nothing flashes before OnPaint.
    return TRUE;
}

void COrderBillEditDlg::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    const int w = paint.Width();
    const int h = paint.Height();
    CDC& memory = paint.Memory();
    paint.DrawTitleStrip(m_wts, m_hTitleBitmap, CRect(0, 0, w, 33));
    // The grid's position comes in screen coordinates and is turned into client ones to draw a
    // rule one pixel high just above it.
    CRect grid;
    if (const HWND hGrid = LineGrid()) {
        ::GetWindowRect(hGrid, &grid);
        ScreenToClient(&grid);
        memory.FillSolidRect(CRect(grid.left, grid.top - 1, grid.right, grid.top), kRule);
    }
    // With the buttons starting 25 pixels from the bottom, this rule lies 10 pixels above them.
    memory.FillSolidRect(CRect(0, h - 35, w, h - 34), kRule);
    if (CMainHost* pMain = MainDlg())
        pMain->DrawControlText(&memory, this, &m_stCode, nullptr);
    m_wts.ChangeWindowRgn(m_hWnd, &memory, kTitleKey, 0);
}

// ---- timers ----

void COrderBillEditDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kAccountTimer) {
        // A deposit needs an account to take it; no deposit, no account.
        if (m_nOrderState == 0) {
            // Polled on each tick, so a deposit set by code, which the change handler ignores, is
            // noticed as well. Order states other than 0 leave the account alone.
            CString strDeposit;
            m_edDeposit.GetWindowText(strDeposit);
            // Empty or non-numeric text converts to 0 and counts as no deposit, as does "0.00";
            // "12.5" counts as one.
            const bool bDeposit = wcstod(strDeposit.GetString(), nullptr) != 0;
            if (!bDeposit) {
                m_edAccount.EnableWindow(FALSE);
                m_btnAccountPick.EnableWindow(FALSE);
                // Written only when there is something to remove; otherwise the edit would be
                // rewritten on every tick. The picked id is kept, but PickedAccountId no longer
                // returns it once the text differs.
                if (!AccountText().IsEmpty())
                    SetEditText(m_edAccount, CString());
            } else {
                m_edAccount.EnableWindow(TRUE);
                m_btnAccountPick.EnableWindow(TRUE);
                // Cash is filled in only for an empty account, so an account that was picked or
                // typed stays. A cue counts as empty here.
                if (AccountText().IsEmpty())
                    SetEditText(m_edAccount, u"现金");
            }
        }
    } else if (nIDEvent == kFocusTimer) {
        // Stopped first, which makes it fire once per start.
        KillTimer(kFocusTimer);
        // A screen behind the list takes the focus when it is shown again.
        if (IsWindowVisible())
            m_edPartner.SetFocus();
        else
            m_bFocusWhenShown = true;
    } else if (nIDEvent == kSelectCellTimer) {
        // Also fires once. The grid gets the focus before the selection is set, and 0 to -1
        // selects the whole text of the cell being edited.
        KillTimer(kSelectCellTimer);
        ::SetFocus(LineGrid());
        SSSetEditSel(LineGrid(), 0, -1);
    }
    CDialog::OnTimer(nIDEvent);
}

void COrderBillEditDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    // WM_SHOWWINDOW comes before the window is actually visible, so the focus is not set here but
    // through the timer. The flag is cleared first, so one missed focus is made up for once.
    if (bShow && m_bFocusWhenShown) {
        m_bFocusWhenShown = false;
        SetTimer(kFocusTimer, 200, nullptr);
    }
}

// Pickers go first, while this window, which they were made with, still exists. Killing a timer
// that is not running does no harm.
void COrderBillEditDlg::OnDestroy()
{
    FreePickers();
    KillTimer(kAccountTimer);
    KillTimer(kFocusTimer);
    KillTimer(kSelectCellTimer);
    CDialog::OnDestroy();
}

// ---- customer, deposit, account ----

void COrderBillEditDlg::OnPartnerChange()
{
    // Changes that come from the code or from the cue text are not typing and must not open the
    // picker.
    if (m_bOwnWrite || m_edPartner.IsShowingTips() || m_edPartner.IsWritingCue())
        return;
    // Typing alone never changes the partner id; PickedPartnerId drops it once the name differs.
    ShowPartnerPicker(PartnerText());
}

void COrderBillEditDlg::OnPartnerKillFocus()
{
    HidePickerOnKillFocus(m_pPartnerPicker, m_edPartner);
}

// An empty name is passed, so the text in the edit plays no part in what the picker is asked for.
void COrderBillEditDlg::OnPartnerPickClicked()
{
    ShowPartnerPicker(CString());
}

// wParam carries the name and lParam the id, both as plain text pointers; the account message
// below has them the other way round. An empty id also clears the name, after which
// PickedPartnerId gives nothing.
LRESULT COrderBillEditDlg::OnPartnerPickedMsg(WPARAM wParam, LPARAM lParam)
{
    m_strPartnerId = PickedText(static_cast<WPARAM>(lParam));
    m_strPickedPartnerName = m_strPartnerId.IsEmpty() ? CString() : PickedText(wParam);
    return 0;
}

void COrderBillEditDlg::OnAccountChange()
{
    if (m_bOwnWrite || m_edAccount.IsShowingTips() || m_edAccount.IsWritingCue())
        return;
    // Typed by hand: the list is emptied and stays hidden; the save resolves the name.
    if (CCompSelectDlg* pPicker = EnsureCompPicker(m_pAccountPicker, 0))
        pPicker->ShowForSettleAccount(AccountText(), 1, m_edAccount.m_hWnd, 0, 0, 1, 0);
    // Showing the picker must not take the typing away, so the focus returns to the edit.
    m_edAccount.SetFocus();
    m_bHeaderChanged = 1;
}

void COrderBillEditDlg::OnAccountKillFocus()
{
    HidePickerOnKillFocus(m_pAccountPicker, m_edAccount);
}

// The button passes 0 where typing passes 1, and leaves the whole account name selected, so typing
// replaces it.
void COrderBillEditDlg::OnAccountPickClicked()
{
    if (CCompSelectDlg* pPicker = EnsureCompPicker(m_pAccountPicker, 0))
        pPicker->ShowForSettleAccount(CString(), 0, m_edAccount.m_hWnd, 0, 0, 1, 0);
    m_edAccount.SetSel(0, -1);
    m_edAccount.SetFocus();
}

// Here wParam carries the id as text, while lParam points to a CString with the name. Id and name
// are stored together, and an empty id or a null name leaves no picked name, so PickedAccountId
// gives an empty id.
LRESULT COrderBillEditDlg::OnAccountPickedMsg(WPARAM wParam, LPARAM lParam)
{
    m_strAccountId = PickedText(wParam);
    const auto* pName = reinterpret_cast<const CString*>(lParam);
    m_strPickedAccountName = m_strAccountId.IsEmpty() || pName == nullptr ? CString() : *pName;
    return 1;
}

// Only marks the header as changed and repaints the edit; opening or locking the account is left
// to the account timer.
void COrderBillEditDlg::OnDepositChange()
{
    if (m_bOwnWrite)
        return;
    m_bHeaderChanged = 1;
    m_edDeposit.Invalidate();
}

// Selects the whole amount, so that typing replaces it.
void COrderBillEditDlg::OnDepositSetFocus()
{
    m_edDeposit.SetSel(0, -1);
}

// A click on the screen itself drops every picker; each is made again when next needed.
void COrderBillEditDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    FreePickers();
    CDialog::OnLButtonUp(nFlags, point);
}

// The button's route to the shared save step; OnSize shows the button only with one of the two
// save rights.
void COrderBillEditDlg::OnSaveNewClicked()
{
    SaveAndNew();
}
