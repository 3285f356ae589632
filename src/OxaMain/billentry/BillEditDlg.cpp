// CBillEditDlg: the set-up of the screen, its grids, skins and the rules of
// the header fields.
#include "billentry/BillEditDlg.h"
#include "framework/DecorativeBar.h"
#include "billentry/BillLines.h"

#include "framework/CompSelectDlg.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageSteps.h"
#include "framework/SelectDlg.h"
#include "products/ProdTypeSelDlg.h"
#include "products/ProdUnitDlg.h"
#include "host/MainHost.h"

#include "client/MVGetJsonData.h"
#include "framework/Utils.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/SkinImage.h>

#include <platform/CRuntime.h>
#include <platform/LastError.h>
#include <platform/kits/Grid.h>

#include <cmath>

namespace {

using D = CBillEditDlg;

// The template's own size in pixels; the layout places every control again on
// each resize, so these positions are those of a page of this size.
constexpr int kW = 900;
constexpr int kH = 560;

constexpr DWORD kBtn = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
// Without WS_VISIBLE the control still exists with its id, so it can be shown later or have its
// command sent.
constexpr DWORD kHiddenBtn = WS_CHILD | WS_TABSTOP | BS_OWNERDRAW;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kHiddenEdit = WS_CHILD | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

// A control given in pixels (left, top, right, bottom), turned into dialog units.
platform::DialogItem At(int id, const char16_t* cls, const char16_t* text, DWORD style, int l, int t, int r,
                                int b)
{
    // Turns pixels into dialog units for a font of 6 by 13 pixels: four units across and eight
    // down make one character. Division cuts off: the title's left 20 becomes 13, its width 100
    // becomes 66, its top 5 becomes 3 and its height 24 becomes 14, so a control can come out a
    // pixel or so smaller.
    return {id, cls, text, style, 0, l * 4 / 6, t * 8 / 13, (r - l) * 4 / 6, (b - t) * 8 / 13};
}

platform::DialogTemplate BillEditTemplate()
{
    constexpr int R = kW;
    constexpr int B = kH;
    // The grid starts at 80 and holds a heading of 26 and fourteen rows of 22 pixels, the heights
    // InitGrids sets: 80 + 26 + 308 = 414. The totals row of 25 and a gap of 8 put row 3 at 447,
    // and the same step puts row 4 at 480.
    constexpr int kGridBottom = 80 + 26 + 22 * 14;
    constexpr int kRow3 = kGridBottom + 25 + 8;
    constexpr int kRow4 = kRow3 + 25 + 8;
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = kW * 4 / 6;
    dialog.cy = kH * 8 / 13;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    dialog.items = {
        // row 1: title, view-only reason, bill number, order number
        At(D::IDC_TITLE, u"Button", u"单据", kBtn, 20, 5, 120, 29),
        At(D::IDC_VIEW_STATE, u"Button", u"查看状态", kHiddenBtn, 120, 5, 370, 29),
        At(D::IDC_ORDER_CODE, u"Static", u"订单编号：", WS_CHILD | SS_LEFT, 610, 6, 760, 26),
        At(D::IDC_CODE_LABEL, u"Static", u"单据编号：", kLabel, R - 200, 5, R - 130, 29),
        At(D::IDC_CODE, u"Static", u"", kLabel | SS_CENTERIMAGE, R - 129, 5, R - 29, 29),
        // row 2: kind, partner, statement link, date
        At(D::IDC_KIND_OUT, u"Button", u"采购进货", kBtn, 20, 49, 100, 67),
        At(D::IDC_KIND_RETURN, u"Button", u"采购退货", kBtn, 105, 49, 185, 67),
        At(D::IDC_PARTNER_LABEL, u"Static", u"供应商名称：", kLabel, 190, 44, 265, 68),
        At(D::IDC_PARTNER, u"Edit", u"", kEdit, 268, 44, 468, 68),
        At(D::IDC_PARTNER_PICK, u"Button", u"", kBtn, 468, 44, 493, 68),
        At(D::IDC_STATEMENT, u"Button", u"", kBtn | WS_DISABLED, 503, 44, 643, 68),
        At(D::IDC_DATE_LABEL, u"Static", u"单据日期：", kLabel, R - 200, 44, R - 130, 68),
        At(D::IDC_DATE, u"SysDateTimePick32", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, R - 129, 44, R - 19, 68),
        // the grids and their scroll marks
        At(D::IDC_ITEM_GRID, u"fpUSpread70", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 80, R, kGridBottom),
        At(D::IDC_TOTAL_GRID, u"fpUSpread70", u"", WS_CHILD | WS_VISIBLE, 0, kGridBottom, R, kGridBottom + 25),
        At(D::IDC_SCROLL_UP, u"Button", u"", kBtn, R - 15, 80, R, 98),
        At(D::IDC_SCROLL_BAR, u"Button", u"", kBtn, R - 15, 98, R, kGridBottom - 18),
        At(D::IDC_SCROLL_DOWN, u"Button", u"", kBtn, R - 15, kGridBottom - 18, R, kGridBottom),
        // row 3: remark, tracking number, courier, salesman
        At(D::IDC_REMARK_LABEL, u"Static", u"说 明：", kLabel, 5, kRow3, 60, kRow3 + 25),
        At(D::IDC_REMARK, u"Edit", u"", kEdit | ES_MULTILINE | ES_WANTRETURN, 60, kRow3, R - 520, kRow3 + 25),
        At(D::IDC_TRACKING_LABEL, u"Static", u"快递单号：", kLabel, R - 510, kRow3, R - 450, kRow3 + 25),
        At(D::IDC_TRACKING, u"Edit", u"", kEdit, R - 450, kRow3, R - 370, kRow3 + 25),
        At(D::IDC_COURIER_LABEL, u"Static", u"快递公司：", kLabel, R - 360, kRow3, R - 300, kRow3 + 25),
        At(D::IDC_COURIER, u"Edit", u"", kEdit | WS_DISABLED, R - 300, kRow3, R - 230, kRow3 + 25),
        At(D::IDC_SALESMAN_CAPTION, u"Button", u"营业员：", kBtn, R - 205, kRow3, R - 135, kRow3 + 25),
        At(D::IDC_SALESMAN, u"Edit", u"", kEdit, R - 135, kRow3, R - 35, kRow3 + 25),
        At(D::IDC_SALESMAN_PICK, u"Button", u"", kBtn, R - 35, kRow3, R - 10, kRow3 + 25),
        // row 4: due, rate, partner hint, paid, account
        At(D::IDC_DUE_LABEL, u"Static", u"实际应付金额：", kLabel, 5, kRow4, 90, kRow4 + 25),
        At(D::IDC_DUE, u"Edit", u"", kEdit, 90, kRow4, 195, kRow4 + 25),
        At(D::IDC_DUE_MASK, u"Edit", u"***", kHiddenEdit | ES_READONLY, 90, kRow4, 195, kRow4 + 25),
        At(D::IDC_RATE_LABEL, u"Static", u"整单折扣率：", kLabel | SS_RIGHT, 210, kRow4, 290, kRow4 + 25),
        At(D::IDC_RATE, u"Edit", u"100.0000", kEdit, 290, kRow4, 395, kRow4 + 25),
        At(D::IDC_RATE_PERCENT, u"Static", u"%", kLabel, 397, kRow4, 417, kRow4 + 25),
        At(D::IDC_PARTNER_HINT, u"Button", u"", kBtn, 419, kRow4, 619, kRow4 + 25),
        At(D::IDC_PAY_FULL, u"Button", u"本次付款", kBtn, R - 388, kRow4, R - 334, kRow4 + 25),
        At(D::IDC_PAID, u"Edit", u"0", kEdit, R - 335, kRow4, R - 230, kRow4 + 25),
        At(D::IDC_PAID_MASK, u"Edit", u"***", kHiddenEdit | ES_READONLY, R - 335, kRow4, R - 230, kRow4 + 25),
        At(D::IDC_ACCOUNT_LABEL, u"Static", u"结算账户：", kLabel | SS_RIGHT, R - 205, kRow4, R - 135, kRow4 + 25),
        At(D::IDC_ACCOUNT, u"Edit", u"", kEdit, R - 135, kRow4, R - 35, kRow4 + 25),
        At(D::IDC_ACCOUNT_PICK, u"Button", u"", kBtn, R - 35, kRow4, R - 10, kRow4 + 25),
        // bottom row: history, import, the save and print buttons
        At(D::IDC_HISTORY, u"Button", u"查看历史单据(&L)", kBtn, 5, B - 25, 125, B),
        At(D::IDC_IMPORT, u"Button", u"导入(&I)", kBtn, 135, B - 25, 215, B),
        At(D::IDC_PRINT_AFTER_SAVE, u"Button", u"保存是打印", kBtn, R - 390, B - 25, R - 390, B),
        At(D::IDC_SAVE_NEW, u"Button", u"保存并新增(&S)", kBtn, R - 380, B - 25, R - 285, B),
        At(D::IDC_PRINT, u"Button", u"打印(&P)", kBtn, R - 275, B - 25, R - 215, B),
        At(D::IDC_PREVIEW, u"Button", u"预览", kBtn, R - 215, B - 25, R - 175, B),
        At(D::IDC_TEMPLATES, u"Button", u"打印模板", kBtn, R - 165, B - 25, R - 105, B),
        At(D::IDC_CLEAR, u"Button", u"清空(&C)", kBtn, R - 95, B - 25, R - 20, B),
        // the row commands, reached through the grid's menu
        At(D::IDC_ROW_INSERT, u"Button", u"INSERT", kHiddenBtn, 0, 0, 10, 10),
        At(D::IDC_ROW_COPY, u"Button", u"COPY", kHiddenBtn, 0, 0, 10, 10),
        At(D::IDC_ROW_DELETE, u"Button", u"DELETE", kHiddenBtn, 0, 0, 10, 10),
        At(D::IDC_ROW_CLEAR, u"Button", u"CLEAR", kHiddenBtn, 0, 0, 10, 10),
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
    ON_MESSAGE(WM_COURIER_ANSWER, &CBillEditDlg::OnCourierAnswer)
    ON_MESSAGE(WM_SAVE_STEP, &CBillEditDlg::OnSaveStep)
END_MESSAGE_MAP()

CBillEditDlg::CBillEditDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    // m_nCol turns a logical column into its place in the grid and starts as the identity. A
    // picker column has to stay directly right of its text column, because InitGrids joins the two
    // as neighbours.
    for (int i = 0; i < kColumnCount; ++i)
        m_nCol[i] = i;
}

CBillEditDlg::~CBillEditDlg()
{
    // Does nothing when OnDestroy has already run, since freed pickers are null.
    FreePickers(false);
}

// Sets the screen up for a new bill. The order matters in places: the mode decides the prompts
// before they become cue texts, and the date members are filled before UpdateData writes them out.
BOOL CBillEditDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const bool bSale = IsSaleMode();
    const bool bPurchase = IsPurchaseMode();

    m_rdoOut.SetCheck(1);
    m_rdoReturn.SetCheck(0);
    m_rdoOut.SetCtrlBkColor(kRowBack);
    m_rdoReturn.SetCtrlBkColor(kRowBack);
    // A null cursor: the button serves as a plain caption and shows no sign of being clickable.
    m_btnSalesmanCaption.SetHoverCursor(static_cast<HICON>(nullptr));
    m_lblDate.ShowWindow(SW_SHOW);

    m_btnStatement.SetAlignLeft(1);
    m_btnStatement.SetColor(0x5A5A5A, 0xEBA000);
    m_btnStatement.SetFontType(400, 1);
    m_btnStatement.SetButtonTip(u"查看对账单");
    // The link stays dead while no partner is chosen; OnPartnerChange switches it off again too.
    m_btnStatement.EnableWindow(FALSE);
    // The account box takes typing: its text narrows the account picker, and the save finds a typed account
    // by its name (refusing a name no account bears).

    if (bSale) {
        // Kept in a member because PartnerText compares the box with it to tell the cue text from
        // a real name.
        m_strPartnerPrompt = u"请输入客户名称";
        m_rdoOut.SetWindowText(u"销售出货");
        m_rdoReturn.SetWindowText(u"销售退货");
        m_lblPartner.SetWindowText(u"客户名称：");
        m_lblDue.SetWindowText(u"实际应收金额：");
    } else if (bPurchase) {
        m_strPartnerPrompt = u"请输入供应商名称";
        m_lblPartner.SetWindowText(u"供应商名称：");
        m_lblDue.SetWindowText(u"实际应付金额：");
    }
    if (bSale || bPurchase) {
        // The salesman belongs to sales only, so a purchase hides the caption, the box and its
        // button.
        const int nShow = bSale ? SW_SHOW : SW_HIDE;
        m_btnSalesmanCaption.ShowWindow(nShow);
        m_btnSalesmanPick.ShowWindow(nShow);
        m_edSalesman.ShowWindow(nShow);
    }
    // Only now, after the mode has chosen the prompt.
    m_edPartner.SetTips(m_strPartnerPrompt);

    // The salesman box starts with the user name held by the main window.
    if (MainDlg() != nullptr)
        m_edSalesman.SetWindowText(MainDlg()->m_strUserName);
    m_lblRate.SetWindowText(u"整单折扣率：");
    m_lblRemark.SetWindowText(u"说 明：");
    m_edRemark.SetTips(m_strRemarkPrompt);
    m_chkPrintAfterSave.SetWindowText(u"保存是打印");
    m_edAccount.SetTips(m_strAccountPrompt);
    m_lblAccount.SetAlignRight(1);
    m_lblRate.SetAlignRight(1);

    // A user who may not see purchase prices gets the two "***" boxes, which lie exactly over the
    // due and paid boxes. The real boxes are only hidden: the header rules go on writing to them
    // and reading from them.
    const bool bMasked = HidesPurchasePrices();
    m_edDueMask.SetReadOnly(TRUE);
    m_edPaidMask.SetReadOnly(TRUE);
    m_edDueMask.SetWindowText(u"***");
    m_edPaidMask.SetWindowText(u"***");
    m_edDueMask.ShowWindow(bMasked ? SW_SHOW : SW_HIDE);
    m_edPaidMask.ShowWindow(bMasked ? SW_SHOW : SW_HIDE);
    m_edDue.ShowWindow(bMasked ? SW_HIDE : SW_SHOW);
    m_edPaid.ShowWindow(bMasked ? SW_HIDE : SW_SHOW);

    m_edRemark.SetTextLengLimit(200);
    InitGrids();
    InitSkins();
    m_edRemark.EnableMultline(TRUE);

    m_btnTitle.SetWindowText(m_strMode + u"单");

    const CTime now = CTime::GetCurrentTime();
    // The date is kept as text, as a time value and in the picker; the three are set from one
    // clock reading so that they agree even around midnight.
    m_strBillDate = now.Format(u"%Y-%m-%d");
    m_tmBillDate = now;
    m_dtDate.SetTime(now);

    RequestBillCode(now);
    // Copied after RequestBillCode, so that a number it has stored is in the copy. The two copies
    // hold the number and date the page started with.
    m_strLoadedBillCode = m_strBillCode;
    m_strLoadedBillDate = m_strBillDate;

    m_tooltip.Create(this, TRUE);
    m_tooltip.SetBehaviour(12);
    // A click on a link in the tooltip comes back to this window as WM_TOOLTIP_LINK.
    m_tooltip.SetCallbackHyperlink(m_hWnd, WM_TOOLTIP_LINK);
    m_tooltip.SetDelayTime(2, 3000);

    // Writes m_tmBillDate into the date picker through DoDataExchange, so that member must be set
    // by now.
    UpdateData(FALSE);
    // This timer runs for the life of the window and ties the account to the paid amount ten times
    // a second; the focus timer below stops after its first tick.
    SetTimer(kAccountTimer, 100, nullptr);
    SetTimer(kFocusTimer, 200, nullptr);
    return TRUE;
}

void CBillEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TITLE, m_btnTitle);
    DDX_Control(pDX, IDC_VIEW_STATE, m_btnViewState);
    DDX_Control(pDX, IDC_CODE_LABEL, m_lblCode);
    DDX_Control(pDX, IDC_CODE, m_stCode);
    DDX_Control(pDX, IDC_KIND_OUT, m_rdoOut);
    DDX_Control(pDX, IDC_KIND_RETURN, m_rdoReturn);
    DDX_Control(pDX, IDC_DATE_LABEL, m_lblDate);
    DDX_Control(pDX, IDC_DATE, m_dtDate);
    DDX_Control(pDX, IDC_PARTNER_LABEL, m_lblPartner);
    DDX_Control(pDX, IDC_PARTNER, m_edPartner);
    DDX_Control(pDX, IDC_PARTNER_PICK, m_btnPartnerPick);
    DDX_Control(pDX, IDC_STATEMENT, m_btnStatement);
    DDX_Control(pDX, IDC_PARTNER_HINT, m_btnPartnerHint);
    DDX_Control(pDX, IDC_SCROLL_UP, m_btnScrollUp);
    DDX_Control(pDX, IDC_SCROLL_BAR, m_btnScrollBar);
    DDX_Control(pDX, IDC_SCROLL_DOWN, m_btnScrollDown);
    DDX_Control(pDX, IDC_REMARK_LABEL, m_lblRemark);
    DDX_Control(pDX, IDC_REMARK, m_edRemark);
    DDX_Control(pDX, IDC_TRACKING_LABEL, m_lblTracking);
    DDX_Control(pDX, IDC_TRACKING, m_edTracking);
    DDX_Control(pDX, IDC_COURIER_LABEL, m_lblCourier);
    DDX_Control(pDX, IDC_COURIER, m_edCourier);
    DDX_Control(pDX, IDC_SALESMAN_CAPTION, m_btnSalesmanCaption);
    DDX_Control(pDX, IDC_SALESMAN, m_edSalesman);
    DDX_Control(pDX, IDC_SALESMAN_PICK, m_btnSalesmanPick);
    DDX_Control(pDX, IDC_DUE_LABEL, m_lblDue);
    DDX_Control(pDX, IDC_DUE, m_edDue);
    DDX_Control(pDX, IDC_DUE_MASK, m_edDueMask);
    DDX_Control(pDX, IDC_RATE_LABEL, m_lblRate);
    DDX_Control(pDX, IDC_RATE, m_edRate);
    DDX_Control(pDX, IDC_RATE_PERCENT, m_lblRatePercent);
    DDX_Control(pDX, IDC_PAY_FULL, m_btnPayFull);
    DDX_Control(pDX, IDC_PAID, m_edPaid);
    DDX_Control(pDX, IDC_PAID_MASK, m_edPaidMask);
    DDX_Control(pDX, IDC_ACCOUNT_LABEL, m_lblAccount);
    DDX_Control(pDX, IDC_ACCOUNT, m_edAccount);
    DDX_Control(pDX, IDC_ACCOUNT_PICK, m_btnAccountPick);
    DDX_Control(pDX, IDC_ORDER_CODE, m_lblOrderCode);
    DDX_Control(pDX, IDC_HISTORY, m_btnHistory);
    DDX_Control(pDX, IDC_IMPORT, m_btnImport);
    DDX_Control(pDX, IDC_PRINT_AFTER_SAVE, m_chkPrintAfterSave);
    DDX_Control(pDX, IDC_SAVE_NEW, m_btnSaveNew);
    DDX_Control(pDX, IDC_PRINT, m_btnPrint);
    DDX_Control(pDX, IDC_PREVIEW, m_btnPreview);
    DDX_Control(pDX, IDC_TEMPLATES, m_btnTemplates);
    DDX_Control(pDX, IDC_CLEAR, m_btnClear);
    // The one line that carries a value, in both directions between the picker and m_tmBillDate;
    // the lines above only attach controls to their members.
    DDX_DateTimeCtrl(pDX, IDC_DATE, m_tmBillDate);
}

BOOL CBillEditDlg::DestroyWindow()
{
    if (m_bSaving) // the save uses the page until it ends
        return FALSE;
    // Asks only when something changed and at least one line has a name, so an empty bill closes
    // without a question. Answer 2 is cancel; FALSE then tells the caller that the page still
    // exists.
    if ((m_bLinesChanged || m_bHeaderChanged) && HasLines() &&
        ShowMessageBox(u"关闭窗口", u"当前数据已修改，是否确认关闭窗口！", 32, 1, this) == 2)
        return FALSE;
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

CMainHost* CBillEditDlg::MainDlg() const
{
    return g_pMainDlg;
}

bool CBillEditDlg::IsNewBillId(const CString& strBillId)
{
    // An id of "0" counts as new just like an empty one.
    return strBillId.IsEmpty() || strBillId == u"0";
}

// A row counts as a line once its name cell has text; a row with nothing but a quantity does not.
// Rows count from 1, as row 0 is the heading.
BOOL CBillEditDlg::HasLines()
{
    const HWND hGrid = ItemGrid();
    const long nRows = SSGetMaxRows(hGrid);
    for (long r = 1; r <= nRows; ++r)
        if (!CUtils::GetCellText(hGrid, m_nCol[kColName], r).IsEmpty())
            return TRUE;
    return FALSE;
}

bool CBillEditDlg::HidesPurchasePrices()
{
    // Without a main window the right cannot be asked for, and the prices are then hidden. Outside
    // purchase mode they are not hidden by this rule.
    return IsPurchaseMode() && (MainDlg() == nullptr || !MainDlg()->HasRight(u"0100"));
}

// Fills one entry per column with its share of the grid's width, so the caller's array must hold
// kColumnCount values. Zero is for a column that gets no width. With line discounts and codes on
// and prices visible, the fixed shares add up to 0.79, which leaves 0.21 for the name; without
// discounts and codes they add up to 0.63 and leave 0.37.
void CBillEditDlg::ColumnShares(double* pShares)
{
    const bool E = MainDlg() != nullptr && MainDlg()->m_nIsUseEachDiscount != 0;
    const bool P = MainDlg() != nullptr && MainDlg()->m_nIsProdCode != 0;
    const bool R = HidesPurchasePrices();
    // Cleared first, so the columns not named below, such as the ones for ID and stock, stay at
    // zero.
    for (int i = 0; i < kColumnCount; ++i)
        pShares[i] = 0;
    pShares[m_nCol[kColRowNo]] = 0.05;
    pShares[m_nCol[kColCode]] = P ? (E ? 0.07 : 0.1) : 0;
    // Not a share but a mark, since the other entries say how much width is used.
    pShares[m_nCol[kColName]] = -1;
    pShares[m_nCol[kColNamePick]] = 0.03;
    pShares[m_nCol[kColUnit]] = E ? 0.03 : 0.04;
    pShares[m_nCol[kColUnitPick]] = E ? 0.02 : 0.03;
    pShares[m_nCol[kColCategory]] = 0.05;
    pShares[m_nCol[kColCategoryPick]] = 0.03;
    pShares[m_nCol[kColQty]] = 0.08;
    // The list price needs line discounts to be in use and the prices to be visible; either
    // missing takes the column away.
    pShares[m_nCol[kColListPrice]] = E ? (R ? 0 : 0.08) : 0;
    pShares[m_nCol[kColRate]] = E ? 0.07 : 0;
    // Without line discounts the price column takes 0.1 in place of 0.08; with prices hidden it
    // gets nothing in both cases.
    pShares[m_nCol[kColPrice]] = E ? (R ? 0 : 0.08) : (R ? 0 : 0.1);
    pShares[m_nCol[kColAmount]] = R ? 0 : 0.1;
    pShares[m_nCol[kColRemark]] = E ? 0.1 : 0.12;
}

// Gives both grids the same columns and number formats. Types are set for the whole grid first and
// then for single columns, and the widths come last because they need the measured width.
void CBillEditDlg::InitGrids()
{
    const HWND hGrid = ItemGrid();
    const HWND hTotals = TotalGrid();
    if (hGrid == nullptr || hTotals == nullptr)
        return;
    // Without a main window each kind of number falls back to two decimals.
    const int nPrice = MainDlg() != nullptr ? MainDlg()->m_nPriceDecimals : 2;
    const int nCount = MainDlg() != nullptr ? MainDlg()->m_nCountDecimals : 2;
    const int nMoney = MainDlg() != nullptr ? MainDlg()->m_nMoneyDecimals : 2;
    const bool E = MainDlg() != nullptr && MainDlg()->m_nIsUseEachDiscount != 0;
    constexpr COLORREF kWhite = 0xFFFFFF;
    constexpr COLORREF kGrey = 0xBEBEBE;

    for (HWND h : {hGrid, hTotals}) {
        CUtils::SetGridStandardLook(h, 1, 0);
        SSSetColHeaderRows(h, 1);
        // Column 0 is the grid's own row heading, so the 24 headings below fill it and these 23
        // columns. Both grids get the same number, which lets a total stand under its column.
        SSSetMaxCols(h, 23);
    }
    SSSetMaxRows(hGrid, m_nMinRows);
    SSSetMaxRows(hTotals, 1);
    SSSetRowHeightInPixels(hGrid, 0, 26);
    // Row -1 stands for all rows. The heights 26 and 22 are those the template's kGridBottom is
    // worked out from; change them together.
    SSSetRowHeightInPixels(hGrid, -1, 22);

    // The order has to follow the kCol constants, since the loop below uses the index as the
    // logical column. With line discounts the price is headed as the discounted one.
    const char16_t* const kHeaders[kColumnCount] = {
        u"行号", u"货品代码", u"品名规格", u"品名规格", u"单位", u"自定义1", u"自定义4", u"自定义5",
        u"数量", u"单价", u"单位", u"单位", u"货品类别", u"货品类别", u"换算率", u"数量",
        u"原价", u"折扣率(%)", E ? u"折后价" : u"单价", u"金额", u"备注", u"ID", u"CurStock", u"InPrice"};
    for (int c = 0; c < kColumnCount; ++c)
        SSSetData(hGrid, m_nCol[c], 0, kHeaders[c]);
    // A name, unit or category and its picker cell read as one column.
    for (int c : {kColName, kColUnit, kColCategory}) {
        SSAddCellSpan(hGrid, m_nCol[c], 0, 2, 1);
        // The white right border hides the line between a text cell and its picker cell, and the
        // grey lines above and below run on through the picker.
        SSSetBorder(hGrid, m_nCol[c], -1, SS_BORDER_RIGHT, SS_BORDERSTYLE_SOLID, kWhite);
        SSSetBorder(hGrid, m_nCol[c] + 1, -1, SS_BORDER_TOP | SS_BORDER_BOTTOM, SS_BORDERSTYLE_SOLID, kGrey);
    }

    SS_CELLTYPE type{};
    // The default for every cell, an edit of up to 200 characters; it must come before the column
    // types, which it would overwrite.
    SSSetCellType(hGrid, -1, -1, SSSetTypeEdit(hGrid, &type, 0, 200));
    for (int c : {kColBaseUnit, kColUnit})
        SSSetCellType(hGrid, m_nCol[c], -1, SSSetTypeEdit(hGrid, &type, 0, 10));
    SSSetCellType(hGrid, m_nCol[kColCategory], -1, SSSetTypeEdit(hGrid, &type, 0, 100));
    // Quantities and amounts may be negative while prices, ratio and rate start at 0, so the sign
    // of a line sits in its quantity and not in its price.
    SSSetCellType(hGrid, m_nCol[kColBaseQty], -1,
                  SSSetTypeFloat(hGrid, &type, 0, nCount, -999999.999999, 999999.999999, 0, u',', TRUE));
    SSSetCellType(hGrid, m_nCol[kColBasePrice], -1,
                  SSSetTypeCurrencyEx(hGrid, &type, 0, nPrice, 0, 999999.999999, 0, u',', FALSE, TRUE));
    SSSetCellType(hGrid, m_nCol[kColRatio], -1,
                  SSSetTypeFloat(hGrid, &type, 0, 6, 0, 999999.999999, 0, u',', TRUE));
    SSSetCellType(hGrid, m_nCol[kColQty], -1,
                  SSSetTypeFloat(hGrid, &type, 0, nCount, -999999.999999, 999999.999999, u'.', u',', TRUE));
    for (int c : {kColListPrice, kColPrice})
        SSSetCellType(hGrid, m_nCol[c], -1,
                      SSSetTypeCurrencyEx(hGrid, &type, 0, nPrice, 0, 9999999.999999, 0, u',', FALSE, TRUE));
    // Four decimals and up to 1000, so a rate above 100 percent, a surcharge, is accepted.
    SSSetCellType(hGrid, m_nCol[kColRate], -1,
                  SSSetTypeCurrencyEx(hGrid, &type, 0, 4, 0, 1000, 0, u',', FALSE, TRUE));
    SSSetCellType(hGrid, m_nCol[kColAmount], -1,
                  SSSetTypeCurrencyEx(hGrid, &type, 0, nMoney, -1e15, 1e15, 0, u',', FALSE, TRUE));

    // The totals row: static, centred text; the count and amount columns as numbers.
    SSSetRowHeightInPixels(hTotals, 0, 0);
    SSSetRowHeightInPixels(hTotals, -1, 25);
    SSSetCellType(hTotals, -1, -1,
                  SSSetTypeStaticText(hTotals, &type, SSS_ALIGN_CENTER | SSS_ALIGN_VCENTER | SSS_WORDWRAP));
    SSSetCellType(hTotals, m_nCol[kColCode], 1,
                  SSSetTypeStaticText(hTotals, &type, SSS_ALIGN_RIGHT | SSS_ALIGN_VCENTER | SSS_WORDWRAP));
    // Joined cells keep empty columns from showing as separate boxes: seven from the code on, and
    // each text column with its picker.
    SSAddCellSpan(hTotals, m_nCol[kColCode], 1, 7, 1);
    SSAddCellSpan(hTotals, m_nCol[kColUnit], 1, 2, 1);
    SSAddCellSpan(hTotals, m_nCol[kColCategory], 1, 2, 1);
    // The range is a thousand times that of a single line, because these cells hold sums.
    for (int c : {kColBaseQty, kColQty})
        SSSetCellType(hTotals, m_nCol[c], 1,
                      SSSetTypeFloat(hTotals, &type, 0, nCount, -999999999.999999, 999999999.999999, 0, u',', TRUE));
    SSSetCellType(hTotals, m_nCol[kColAmount], 1,
                  SSSetTypeCurrencyEx(hTotals, &type, 0, nMoney, -1e15, 1e15, 0, u',', FALSE, TRUE));
    SSSetData(hTotals, 0, 1, u"合计");
    CUtils::SetGridRowColor(hTotals, 1, kTotalsBack, 0x3C3C3C);

    CRect rect;
    ::GetClientRect(hGrid, &rect);
    // Measured before ApplyColumnWidths, which shares out this width; OnPaint also draws the line
    // above the grid this long.
    m_nGridWidth = rect.Width();
    ApplyColumnWidths();
}

void CBillEditDlg::InitSkins()
{
    const CString strWork = m_wts.GetWorkPath(0);
    // Loaded once here and used by each OnPaint for the title strip.
    m_hTitleBitmap = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\childtitle.bmp");

    if (MainDlg() != nullptr) {
        // The font belongs to the main window and is only lent to the controls, so it must outlive
        // them.
        CFont* pFont = &MainDlg()->m_font;
        for (int id : {IDC_REMARK_LABEL, IDC_DATE, IDC_PARTNER, IDC_REMARK, IDC_DUE, IDC_RATE, IDC_PAID, IDC_ACCOUNT,
                       IDC_SALESMAN, IDC_TRACKING, IDC_COURIER})
            if (CWnd* pWnd = GetDlgItem(id))
                pWnd->SetFont(pFont);
    }

    m_btnPrint.SetPrintButtonMode(0);
    m_btnPreview.SetPrintButtonMode(1);
    m_btnPayFull.SetPrintButtonMode(0);
    m_btnPayFull.SetWindowText(IsSaleMode() ? u"本次收款" : u"本次付款");
    m_btnTemplates.SetBackgroundImage(u"\\skin2\\btn\\btn_normal.bmp", u"\\skin2\\btn\\btn_on.bmp",
                                      u"\\skin2\\btn\\btn_press.bmp", u"\\skin2\\btn\\btn_normal.bmp",
                                      u"\\skin2\\btn\\btn_normal.bmp");

    m_btnTitle.SetFontType(800, 0);
    m_btnTitle.SetColor(0x3C3C3C, 0x3C3C3C);
    m_btnViewState.SetFontType(800, 0);
    m_btnViewState.SetColor(0x0000F5, 0x0000F5);
    m_btnPartnerHint.SetFontType(400, 1);
    m_btnPartnerHint.SetColor(0xC77F37, 0xEBA000);
    // These three are buttons used as text: left-aligned and without a hover cursor.
    for (CSkinBtn* pBtn : {&m_btnTitle, &m_btnViewState, &m_btnPartnerHint}) {
        pBtn->SetAlignLeft(1);
        pBtn->SetHoverCursor(static_cast<HICON>(nullptr));
    }

    SkinDecorativeBar(m_btnScrollUp, m_btnScrollBar, m_btnScrollDown);
    for (CSkinBtn* pBtn : {&m_btnPartnerPick, &m_btnAccountPick, &m_btnSalesmanPick})
        pBtn->SetImage(strWork + u"\\Skin2\\droparrow_normal.bmp", strWork + u"\\Skin2\\droparrow_on.bmp",
                       strWork + u"\\Skin2\\droparrow_press.bmp", strWork + u"\\Skin2\\droparrow_disable.bmp", 0);

    m_edPartner.LimitText(50);
    m_edRemark.LimitText(250);
    m_edTracking.LimitText(15);
    const int nMoney = MainDlg() != nullptr ? MainDlg()->m_nMoneyDecimals : 2;
    // The due amount takes nine digits before the point and the configured money decimals after
    // it.
    m_edDue.SetIntegerDigits(9);
    m_edDue.SetDecimalDigits(nMoney);
    // Three digits and four decimals allow up to 999.9999; full price is written as "100.0000".
    m_edRate.SetIntegerDigits(3);
    m_edRate.SetDecimalDigits(4);
    m_edRate.SetPositiveNumber(TRUE);
    m_edPaid.SetIntegerDigits(9);
}

bool CBillEditDlg::IsWalkInPartner(const CString& strPartner) const
{
    return billlines::IsWalkInPartner(strPartner, m_strPartnerPrompt, m_strMode);
}

// Reads the total back from the amount cell of the totals grid, so it is only as fresh as that
// cell. An empty cell gives 0.
double CBillEditDlg::BillTotal()
{
    const CString strTotal = CUtils::GetCellNumberText(TotalGrid(), m_nCol[kColAmount], 1);
    return wcstod(strTotal.GetString(), nullptr);
}

// The partner as typed, with the cue text reported as empty. The text is cleaned before the
// comparison, so callers get the cleaned form.
CString CBillEditDlg::PartnerText()
{
    CString strText;
    m_edPartner.GetWindowText(strText);
    CSysBLL::GetSafeString(strText);
    return strText == m_strPartnerPrompt ? CString() : strText;
}

// As PartnerText, but the text is returned without cleaning.
CString CBillEditDlg::AccountText()
{
    CString strText;
    m_edAccount.GetWindowText(strText);
    return strText == m_strAccountPrompt ? CString() : strText;
}

// A header rule's own write into a field: no rule starts from it.
void CBillEditDlg::SetEditText(CWnd& edit, const CString& strText)
{
    // The flag passed here is the one the change handlers test before they act. A write that skips
    // this method starts them as typing would.
    pagesteps::WriteOwnText(edit, strText, m_bInHeaderRule);
}

// The pointer comes by reference, so the picker made at first use is stored in the caller's member
// and found again next time. Returns null when it could not be made; callers must test for that.
CCompSelectDlg* CBillEditDlg::EnsureCompPicker(CCompSelectDlg*& pPicker, int nKind)
{
    return CCompSelectDlg::MakeOnce(pPicker, this, this, nKind) ? pPicker : nullptr;
}

namespace {

template <class T> void FreePicker(T*& pPicker)
{
    if (pPicker == nullptr)
        return;
    // The window goes before the object that stands for it, and the null at the end makes a second
    // call harmless.
    if (pPicker->GetSafeHwnd() != nullptr)
        pPicker->DestroyWindow();
    delete pPicker;
    pPicker = nullptr;
}

} // namespace

// With bKeepSalesman the salesman's picker survives while the others are made anew at their next
// use.
void CBillEditDlg::FreePickers(bool bKeepSalesman)
{
    FreePicker(m_pAccountPicker);
    FreePicker(m_pProductPicker);
    FreePicker(m_pPartnerPicker);
    FreePicker(m_pUnitPicker);
    FreePicker(m_pCategoryPicker);
    if (!bKeepSalesman)
        FreePicker(m_pSalesmanPicker);
}

void CBillEditDlg::ShowReadError(const char16_t* pszFormat)
{
    CString strText;
    // pszFormat must hold exactly one integer placeholder. The error code is fetched before the
    // message box, which could change it.
    strText.Format(pszFormat, static_cast<int>(GetLastError()));
    ShowMessageBox(u"销售/进货单", strText, 48, 0, this);
}

// Goes over every row of the grid, including the empty ones, and leaves the decision for each to
// ApplyReturnSign.
void CBillEditDlg::SignRowsForReturn()
{
    const long nRows = SSGetMaxRows(ItemGrid());
    for (long r = 1; r <= nRows; ++r)
        ApplyReturnSign(m_nCol[kColQty], r);
}

// Paints into an off-screen picture that is shown in one go, which is why OnEraseBkgnd erases
// nothing.
void CBillEditDlg::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    const int w = paint.Width();
    const int h = paint.Height();
    CDC& memory = paint.Memory();
    paint.DrawTitleStrip(m_wts, m_hTitleBitmap, CRect(0, 0, w, 33));
    // Two grey lines: one directly above the grid, whose top and width are kept in members, and
    // one 34 pixels above the bottom edge, over the buttons.
    memory.FillSolidRect(CRect(0, m_nGridTop - 1, m_nGridWidth, m_nGridTop), 0xB2B2B2);
    memory.FillSolidRect(CRect(0, h - 35, w, h - 34), 0xB2B2B2);
    // The bill number is drawn into the same picture from the text control, so it appears together
    // with the background.
    if (MainDlg() != nullptr)
        MainDlg()->DrawControlText(&memory, this, &m_stCode, nullptr);
}

BOOL CBillEditDlg::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CBillEditDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kAccountTimer) {
        // Money paid needs an account; none paid needs none.
        const CString strAccount = AccountText();
        // Example: with 50 paid and an empty account the target is "现金"; with 50 paid and an
        // account named, that name stays; with nothing paid the target is empty, even if an
        // account had been chosen.
        CString strTarget = strAccount;
        if (m_edPaid.GetDouble() == 0)
            strTarget.Empty();
        else if (strAccount.IsEmpty())
            strTarget = u"现金";
        CString strShown;
        m_edAccount.GetWindowText(strShown);
        // Written only on a difference, otherwise the box would be rewritten ten times a second
        // under the user's caret. An empty target counts as met while the box shows its cue text.
        if (strTarget != strShown && !(strTarget.IsEmpty() && strShown == m_strAccountPrompt))
            SetEditText(m_edAccount, strTarget);
    } else if (nIDEvent == kFocusTimer) {
        // Once only; OnShowWindow starts the timer again for a page that was not visible.
        KillTimer(kFocusTimer);
        // A page opened behind another (its container shows the list first) takes
        // the focus when it is shown: focused now, its partner edit would open the
        // partner drop-down over the page in front.
        if (IsWindowVisible())
            m_edPartner.SetFocus();
        else
            m_bFocusWhenShown = true;
    } else if (nIDEvent == kCourierTimer) {
        OnCourierTimer();
    } else if (nIDEvent == kSelectCellTimer) {
        // Also once only: puts the focus into the grid and selects the whole text of the cell, so
        // that typing replaces it.
        KillTimer(kSelectCellTimer);
        ::SetFocus(ItemGrid());
        SSSetEditSel(ItemGrid(), 0, -1);
    }
    CDialog::OnTimer(nIDEvent);
}

void CBillEditDlg::OnDestroy()
{
    // The pickers were made with this window, so they are freed while it still exists. The account
    // timer is stopped so that it does not reach for the boxes during the teardown.
    FreePickers(false);
    KillTimer(kAccountTimer);
    CDialog::OnDestroy();
}

void CBillEditDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
    // The flag is cleared before the timer starts, so one delayed focus is given for one missed
    // chance and later showings leave the focus alone.
    if (bShow && m_bFocusWhenShown) {
        m_bFocusWhenShown = false;
        SetTimer(kFocusTimer, 200, nullptr);
    }
}

// Runs at each change of the partner's text: it offers the matching partners, drops what belonged
// to the former partner when the picker is not open, and then applies the partner's rules.
void CBillEditDlg::OnPartnerChange()
{
    // The screen's own writes and the cue text coming and going are no typing.
    CString strShown;
    m_edPartner.GetWindowText(strShown);
    // The last test lets the prompt's own wording through when the box has the focus, since it may
    // then come from the keyboard.
    if (m_bInHeaderRule || m_edPartner.IsShowingTips() || (strShown == m_strPartnerPrompt && ::GetFocus() != m_edPartner.m_hWnd))
        return;
    const CString strText = PartnerText();
    ShowPartnerPicker(strText);
    // No picker on view after the call: the statement link and the hint of the former partner are
    // cleared.
    if (m_pPartnerPicker != nullptr && !m_pPartnerPicker->IsWindowVisible()) {
        m_btnStatement.EnableWindow(FALSE);
        m_btnStatement.SetWindowText(u"");
        m_btnPartnerHint.SetWindowText(u"");
        // Only a new bill goes back to full price; a stored bill keeps its rate. The write is not
        // marked as the screen's own, so OnDiscountRateChange follows and works out due and paid
        // again.
        if (IsNewBillId(m_strBillId))
            m_edRate.SetWindowText(u"100.0000");
    }
    // Called for each accepted change of the text, not just after a choice in the picker.
    OnPartnerPicked();
}

namespace {

// A picker hides when its edit loses the focus, unless the focus went into the picker.
void HidePickerOnKillFocus(CWnd* pPicker, CWnd& edit)
{
    if (pPicker == nullptr || pPicker->GetSafeHwnd() == nullptr || !pPicker->IsWindowVisible())
        return;
    const HWND hActive = ::GetActiveWindow();
    const HWND hFocus = ::GetFocus();
    // An active picker means that the user clicked into it; hiding it now would lose the choice
    // before it is made.
    if (hActive == pPicker->m_hWnd || hFocus == edit.m_hWnd)
        return;
    pPicker->ShowWindow(SW_HIDE);
}

} // namespace

void CBillEditDlg::OnPartnerKillFocus()
{
    HidePickerOnKillFocus(m_pPartnerPicker, m_edPartner);
}

void CBillEditDlg::OnAccountChange()
{
    CString strShown;
    m_edAccount.GetWindowText(strShown);
    // The screen's own writes and the cue text coming and going are no choice.
    if (m_bInHeaderRule || m_edAccount.IsShowingTips() || strShown == m_strAccountPrompt)
        return;
    // The typed text is passed on to narrow the list; the buttons pass an empty text instead.
    if (CCompSelectDlg* pPicker = EnsureCompPicker(m_pAccountPicker, 0))
        pPicker->ShowForSettleAccount(strShown, 0, m_edAccount.m_hWnd, 0, 0, 1, 0);
    // Marks the header as edited, which makes closing and the change to the history ask first.
    m_bHeaderChanged = 1;
}

void CBillEditDlg::OnAccountKillFocus()
{
    HidePickerOnKillFocus(m_pAccountPicker, m_edAccount);
}

void CBillEditDlg::OnPartnerPickClicked()
{
    // An empty text asks for the list without narrowing it by what the box holds.
    ShowPartnerPicker(CString());
}

void CBillEditDlg::OnStatementClicked()
{
    CString strName;
    m_edPartner.GetWindowText(strName);
    CMVGetJsonData::CleanInputText(strName);
    // The cue text is no name; the statement page then receives an empty one.
    if (strName == m_strPartnerPrompt)
        strName.Empty();
    CMainHost* pMain = MainDlg();
    if (pMain == nullptr || !(IsSaleMode() || IsPurchaseMode()))
        return;
    const CString strTitle = IsSaleMode() ? u"应收对账单" : u"应付对账单";
    pMain->OpenPageByTitle(strTitle);
    // Only the statement page just opened takes the name; a refused or failed
    // opening leaves another page in front, which must not get it.
    CWnd* pPage = pMain->GetActivePage();
    if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr || pMain->GetActiveTitle() != strTitle)
        return;
    // Sent, not posted: both pointers lead to strings of this call, so the page must copy what it
    // wants to keep.
    pPage->SendMessage(WM_STATEMENT_QUERY, reinterpret_cast<WPARAM>(strTitle.GetString()),
                       reinterpret_cast<LPARAM>(strName.GetString()));
}

void CBillEditDlg::OnKindOutClicked()
{
    // Called even when the kind is already "1", so the two buttons show the right state after any
    // click; the change mark is set only for a real change.
    ShowKind(true);
    if (m_strKind != u"1") {
        m_strKind = u"1";
        m_bHeaderChanged = 1;
    }
}

void CBillEditDlg::OnKindReturnClicked()
{
    // A second click on the return kind must not sign the rows again or mark a change.
    if (m_strKind == u"2")
        return;
    ShowKind(false);
    // Stored before the rows are signed, so that the code run for each row already finds the bill
    // to be a return.
    m_strKind = u"2";
    m_bHeaderChanged = 1;
    SignRowsForReturn();
}

// A typed due amount decides the rate. For a total of 200 and a due of 180 the rate box gets what
// RateFromDue makes of the two, which stands for 90 percent.
void CBillEditDlg::OnDueChange()
{
    if (m_bInHeaderRule)
        return;
    // The writes below raise change events at once, and the flag stops them: otherwise due would
    // set the rate, the rate would set due again, and the typed text would be overwritten.
    m_bInHeaderRule = true;
    CString strDue;
    m_edDue.GetWindowText(strDue);
    // A new due amount voids the paid one. A walk-in partner has no account to owe on, so there
    // the full amount is entered as paid.
    m_edPaid.SetWindowText(u"0");
    if (IsWalkInPartner(PartnerText()))
        m_edPaid.SetWindowText(strDue);
    m_edRate.SetWindowText(billlines::RateFromDue(BillTotal(), wcstod(strDue.GetString(), nullptr)));
    m_bHeaderChanged = 1;
    m_bInHeaderRule = false;
}

// The counterpart of OnDueChange: here the rate leads and due follows, rounded to the money
// decimals. A total of 200 at 90 percent makes 180.
void CBillEditDlg::OnDiscountRateChange()
{
    if (m_bInHeaderRule)
        return;
    // Guards against the same circle as in OnDueChange, from the other side.
    m_bInHeaderRule = true;
    m_edPaid.SetWindowText(u"0");
    CString strRate;
    m_edRate.GetWindowText(strRate);
    const int nMoney = MainDlg() != nullptr ? MainDlg()->m_nMoneyDecimals : 2;
    const CString strDue = billlines::DueFromRate(BillTotal(), strRate, nMoney);
    m_edDue.SetWindowText(strDue);
    if (IsWalkInPartner(PartnerText()))
        m_edPaid.SetWindowText(strDue);
    m_bHeaderChanged = 1;
    m_bInHeaderRule = false;
}

// Tells the user's amount from the screen's. A write under the header flag is remembered as the
// screen's; any other text goes through PaidTyped, and once one counts as typed, this and later
// entries are kept for WritePaidForDue.
void CBillEditDlg::OnPaidChange()
{
    CString strPaid;
    m_edPaid.GetWindowText(strPaid);
    if (m_bInHeaderRule)
        m_strPaidByScreen = strPaid;
    else {
        if (billlines::PaidTyped(strPaid, m_strPaidByScreen))
            m_bPaidKept = true;
        if (m_bPaidKept)
            m_strKeptPaid = strPaid;
    }
    // Set in both cases, so an amount written by the screen also marks the header as changed.
    m_bHeaderChanged = 1;
}

void CBillEditDlg::WritePaidForDue(const CString& strDue)
{
    // Without a typed amount paid simply follows due. A typed one is kept and only fitted to the
    // new due amount; it is taken from m_strKeptPaid and not from the box, which may already hold
    // a fitted value.
    SetHeaderText(IDC_PAID, m_bPaidKept ? billlines::PaidWithinDue(m_strKeptPaid, strDue) : strDue);
}

void CBillEditDlg::OnPayFullClicked()
{
    CString strDue;
    m_edDue.GetWindowText(strDue);
    // Not marked as the screen's own write, so OnPaidChange judges it as it would a typed amount.
    m_edPaid.SetWindowText(strDue);
    const double dTotal = BillTotal();
    // Cash is only a default: an account that is already named stays.
    if (dTotal > 0 && AccountText().IsEmpty())
        m_edAccount.SetWindowText(u"现金");
    else if (dTotal <= 0)
        m_edAccount.SetWindowText(u"");
}

void CBillEditDlg::OnAccountPickClicked()
{
    if (CCompSelectDlg* pPicker = EnsureCompPicker(m_pAccountPicker, 0))
        pPicker->ShowForSettleAccount(CString(), 0, m_edAccount.m_hWnd, 0, 0, 1, 0);
    // The focus goes to the edit because the picker's hiding hangs on it: OnAccountKillFocus
    // closes the picker when the edit loses the focus.
    m_edAccount.SetFocus();
}

void CBillEditDlg::OnSalesmanPickClicked()
{
    // The salesman has a picker object of its own, apart from the account's, so FreePickers can
    // keep it when the others go.
    if (CCompSelectDlg* pPicker = EnsureCompPicker(m_pSalesmanPicker, 0))
        pPicker->ShowForSalesman(CString(), m_edSalesman.m_hWnd, 1);
    m_edSalesman.SetFocus();
}

void CBillEditDlg::OnClearClicked()
{
    // The id and the linked ids are emptied before LoadBill, which then finds an empty id, the
    // mark of a new bill. The date is set to now in both the member and the picker.
    m_strBillId.Empty();
    m_strBillCode.Empty();
    const CTime now = CTime::GetCurrentTime();
    m_tmBillDate = now;
    m_dtDate.SetTime(now);
    m_strPartnerId.Empty();
    m_strSalesmanId.Empty();
    m_strAccountId.Empty();
    LoadBill();
    SSSetActiveCell(ItemGrid(), 1, 1);
    // Selects the partner's text, so that the first typed character replaces it.
    m_edPartner.SetSel(0, -1);
    for (CSkinBtn* pMark : {&m_btnScrollUp, &m_btnScrollBar, &m_btnScrollDown})
        pMark->ShowWindow(SW_SHOW);
}

void CBillEditDlg::OnHistoryClicked()
{
    if ((m_bLinesChanged || m_bHeaderChanged) && HasLines()) {
        // Only answer 1 goes on. The change marks are then cleared, so that closing the page later
        // does not ask about the same edits again.
        if (ShowMessageBox(u"保存提示", u"单据内容已修改，是否放弃编辑？", 96, 4, this) != 1)
            return;
        m_bLinesChanged = 0;
        m_bHeaderChanged = 0;
    }
    SSClearDataRange(ItemGrid(), -1, -1, -1, -1);
    SSClearDataRange(TotalGrid(), 1, 1, -1, -1);
    // Open pickers would stay above the page that the container brings up next.
    HidePopups();
    // The container switches pages, not this screen; without a parent the grids are just left
    // empty.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_BILL_PAGE, 1, 0);
}

void CBillEditDlg::OnSaveNewClicked()
{
    OnSave();
}

void CBillEditDlg::OnPrintClicked()
{
    // A flag and not a print call after OnSave: the save goes on through WM_SAVE_STEP messages
    // after this handler has returned.
    m_nPrintAfterSave = 1;
    OnSave();
}

void CBillEditDlg::OnPreviewClicked()
{
    // Set before the save for the same reason as the print flag.
    m_nPreviewAfterSave = 1;
    OnSave();
}

void CBillEditDlg::OnTemplatesClicked()
{
    if (MainDlg() != nullptr)
        MainDlg()->OpenPageByTitle(u"打印模板设置");
}

// The check box only shows its state; the save never reads it.
void CBillEditDlg::OnPrintAfterSaveClicked()
{
    m_chkPrintAfterSave.SetBtnCheck(m_chkPrintAfterSave.GetBtnCheck() ? 0 : 1);
}

// Takes the focus notifications that the message map sends here and deliberately changes nothing.
void CBillEditDlg::OnNothing()
{
}
