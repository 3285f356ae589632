// CCostListDlg: the window — template, controls, set-up, the filter strip, the
// keys, the balloons and painting.
#include "stock/CostListDlg.h"

#include "client/MVGetJsonData.h"
#include "framework/DateListDlg.h"
#include "framework/DecorativeBar.h"
#include "framework/ExcelSheetSave.h"
#include "framework/OffscreenPaint.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "products/ProdTypeSelDlg.h"
#include "stock/CostItemListDlg.h"
#include "stock/StockRights.h"

#include <Widgetry/SkinImage.h>

#include <platform/mfc/DialogTemplate.h>

namespace {

using D = CCostListDlg;

constexpr COLORREF kTitleText = 0x3C3C3C;

// Every control is placed in OnSize; the template names them. Only the row
// filters, the list-mode button and the mode label show before the first layout.
platform::DialogTemplate CostListTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 386;
    dialog.cy = 295;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    // Controls built from kHidden lack WS_VISIBLE, so they exist but stay unseen until code shows
    // them. kButton and kEdit start from it too, which is why the two row filters and the
    // list-mode button spell out kShown instead.
    constexpr DWORD kHidden = WS_CHILD;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kButton = kHidden | BS_OWNERDRAW | WS_TABSTOP;
    constexpr DWORD kEdit = kHidden | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    dialog.items = {
        {D::IDC_TITLE, u"BUTTON", u"库存统计报告", kButton, 0, 5, 2, 60, 12},
        {D::IDC_CATEGORY, u"EDIT", u"", kEdit | ES_READONLY, 0, 70, 2, 40, 12},
        {D::IDC_CATEGORY_DROP, u"BUTTON", u"", kButton, 0, 110, 2, 8, 12},
        {D::IDC_PRODUCT, u"EDIT", u"", kEdit, 0, 120, 2, 50, 12},
        {D::IDC_PRODUCT_DROP, u"BUTTON", u"", kButton, 0, 170, 2, 8, 12},
        {D::IDC_PERIOD, u"EDIT", u"", kEdit | ES_READONLY, 0, 180, 2, 20, 12},
        {D::IDC_PERIOD_DROP, u"BUTTON", u"", kButton, 0, 200, 2, 8, 12},
        {D::IDC_FROM, u"SysDateTimePick32", u"DateTimePicker1", kHidden | WS_TABSTOP, 0, 210, 2, 40, 12},
        {D::IDC_TO_LABEL, u"STATIC", u"至", kHidden, 0, 250, 4, 6, 10},
        {D::IDC_TO, u"SysDateTimePick32", u"DateTimePicker2", kHidden | WS_TABSTOP, 0, 256, 2, 40, 12},
        {D::IDC_RUN, u"BUTTON", u"统计(&S)", kButton | BS_DEFPUSHBUTTON, 0, 300, 2, 30, 12},
        {D::IDC_EXPORT, u"BUTTON", u"导出(&E)", kButton, 0, 5, 18, 30, 12},
        {D::IDC_PRINT, u"BUTTON", u"打印(&P)", kButton, 0, 40, 18, 30, 12},
        {D::IDC_PREVIEW, u"BUTTON", u"预览", kButton, 0, 70, 18, 20, 12},
        {D::IDC_ZERO_STOCK, u"BUTTON", u"隐藏零库存", kShown | BS_OWNERDRAW | WS_TABSTOP, 0, 95, 18, 45, 12},
        {D::IDC_ZERO_MOVEMENT, u"BUTTON", u"隐藏零发生额", kShown | BS_OWNERDRAW | WS_TABSTOP, 0, 145, 18, 45, 12},
        {D::IDC_MODE_LABEL, u"STATIC", u"列表模式", kShown, 0, 300, 20, 30, 10},
        {D::IDC_LIST_MODE, u"BUTTON", u"", kShown | BS_OWNERDRAW | WS_TABSTOP, 0, 370, 18, 12, 12},
        {D::IDC_CHART_MODE, u"BUTTON", u"", kButton, 0, 355, 18, 12, 12},
        {D::IDC_LEDGER, u"BUTTON", u"明细账(&V)", kButton, 0, 200, 18, 30, 12},
        {D::IDC_BAR, u"BUTTON", u"柱状图", kButton, 0, 200, 36, 30, 12},
        {D::IDC_PIE, u"BUTTON", u"饼图", kButton, 0, 235, 36, 20, 12},
        {D::IDC_TOP_LABEL, u"STATIC", u"金额前", kHidden, 0, 260, 38, 20, 10},
        {D::IDC_TOP, u"EDIT", u"", kEdit | ES_READONLY, 0, 280, 36, 12, 12},
        {D::IDC_TOP_DROP, u"BUTTON", u"", kButton, 0, 292, 36, 8, 12},
        {D::IDC_TOP_UNIT, u"STATIC", u"名货品", kHidden, 0, 302, 38, 20, 10},
        {D::IDC_BAR_UP, u"BUTTON", u"", kHidden | BS_OWNERDRAW, 0, 378, 34, 8, 8},
        {D::IDC_BAR_MID, u"BUTTON", u"", kHidden | BS_OWNERDRAW, 0, 378, 42, 8, 60},
        {D::IDC_BAR_DOWN, u"BUTTON", u"", kHidden | BS_OWNERDRAW, 0, 378, 102, 8, 8},
        {D::IDC_CHART, CHART_CLASSNAME, u"", kHidden, 0, 0, 50, 386, 240},
        {D::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP, 0, 0, 34, 386, 250},
    };
    return dialog;
}

// A namespace-scope object: the template is built once, while statics are initialised, and is
// registered under the same IDD that the constructor passes to CDialog.
const platform::DialogTemplateRegistrar g_costListTemplate(CCostListDlg::IDD, CostListTemplate());

// Accepts a null pointer and an object whose window is not created or already gone, so callers can
// pass the lazily made popups directly. A window inside a hidden parent also counts as not shown.
bool IsShown(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pWnd->IsWindowVisible();
}

} // namespace

// The read-only category, period and top-count edits open their dropdown on focus, through the
// same handler as the arrow button beside them. The product edit is different: it opens its picker
// on a text change, and gaining focus merely hides the category tree.
BEGIN_MESSAGE_MAP(CCostListDlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_LBUTTONUP()
ON_BN_CLICKED(CCostListDlg::IDC_RUN, &CCostListDlg::RunStatistics)
ON_BN_CLICKED(CCostListDlg::IDC_EXPORT, &CCostListDlg::OnExport)
ON_BN_CLICKED(CCostListDlg::IDC_PRINT, &CCostListDlg::OnPrint)
ON_BN_CLICKED(CCostListDlg::IDC_PREVIEW, &CCostListDlg::OnPreview)
ON_BN_CLICKED(CCostListDlg::IDC_ZERO_STOCK, &CCostListDlg::OnToggleZeroStock)
ON_BN_CLICKED(CCostListDlg::IDC_ZERO_MOVEMENT, &CCostListDlg::OnToggleZeroMovement)
ON_BN_CLICKED(CCostListDlg::IDC_LEDGER, &CCostListDlg::OpenLedger)
ON_BN_CLICKED(CCostListDlg::IDC_CHART_MODE, &CCostListDlg::OnChartModeButton)
ON_BN_CLICKED(CCostListDlg::IDC_LIST_MODE, &CCostListDlg::OnListModeButton)
ON_BN_CLICKED(CCostListDlg::IDC_BAR, &CCostListDlg::OnBarChart)
ON_BN_CLICKED(CCostListDlg::IDC_PIE, &CCostListDlg::OnPieChart)
ON_BN_CLICKED(CCostListDlg::IDC_TOP_DROP, &CCostListDlg::OnTopCountDropDown)
ON_EN_SETFOCUS(CCostListDlg::IDC_TOP, &CCostListDlg::OnTopCountDropDown)
ON_BN_CLICKED(CCostListDlg::IDC_CATEGORY_DROP, &CCostListDlg::OnCategoryDropDown)
ON_EN_SETFOCUS(CCostListDlg::IDC_CATEGORY, &CCostListDlg::OnCategoryDropDown)
ON_EN_KILLFOCUS(CCostListDlg::IDC_CATEGORY, &CCostListDlg::OnCategoryEditKillFocus)
ON_BN_CLICKED(CCostListDlg::IDC_PRODUCT_DROP, &CCostListDlg::OnProductDropDown)
ON_EN_CHANGE(CCostListDlg::IDC_PRODUCT, &CCostListDlg::OnProductEditChange)
ON_EN_KILLFOCUS(CCostListDlg::IDC_PRODUCT, &CCostListDlg::OnProductEditKillFocus)
ON_EN_SETFOCUS(CCostListDlg::IDC_PRODUCT, &CCostListDlg::OnProductEditSetFocus)
ON_BN_CLICKED(CCostListDlg::IDC_PERIOD_DROP, &CCostListDlg::OnPeriodDropDown)
ON_EN_SETFOCUS(CCostListDlg::IDC_PERIOD, &CCostListDlg::OnPeriodDropDown)
ON_NOTIFY(DTN_DATETIMECHANGE, CCostListDlg::IDC_FROM, &CCostListDlg::OnFromDateChange)
ON_NOTIFY(DTN_DATETIMECHANGE, CCostListDlg::IDC_TO, &CCostListDlg::OnToDateChange)
ON_NOTIFY(NM_SETFOCUS, CCostListDlg::IDC_FROM, &CCostListDlg::OnDateSetFocus)
ON_NOTIFY(NM_SETFOCUS, CCostListDlg::IDC_TO, &CCostListDlg::OnDateSetFocus)
ON_CONTROL(SSN_BUTTONCLICKED, CCostListDlg::IDC_GRID, &CCostListDlg::OnGridClick)
ON_CONTROL(SSN_KILLFOCUS, CCostListDlg::IDC_GRID, &CCostListDlg::OnGridKillFocus)
ON_MESSAGE(CCostListDlg::WM_GRID_DBLCLK, &CCostListDlg::OnGridDblClick)
ON_MESSAGE(CCostListDlg::WM_GRID_SELECT, &CCostListDlg::OnGridSelect)
ON_MESSAGE(CCostListDlg::WM_GRID_HEADERS, &CCostListDlg::OnGridHeaders)
ON_MESSAGE(CCostListDlg::WM_LIST_CHOICE, &CCostListDlg::OnListChoice)
ON_MESSAGE(CSelectDlg::WM_PRODUCTS_PICKED, &CCostListDlg::OnProductPicked)
END_MESSAGE_MAP()

CCostListDlg::CCostListDlg(CWnd* pParent, CCostItemListDlg* pLedgerPage)
    : CDialog(IDD, pParent), m_ledgerPage(pLedgerPage)
{
}

// Defined here because the header only forward-declares the popup classes, and delete needs the
// complete types. After OnDestroy the three pointers are null and these deletes do nothing; they
// matter for a dialog that never went through WM_DESTROY.
CCostListDlg::~CCostListDlg()
{
    delete m_listPopup;
    delete m_categoryPopup;
    delete m_productPopup;
}

// The grid has no member control in DoDataExchange, so its handle is looked up by id on each call.
// It is null when the dialog has no such child.
HWND CCostListDlg::Grid() const
{
    return ::GetDlgItem(m_hWnd, IDC_GRID);
}

void CCostListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TITLE, m_btnTitle);
    DDX_Control(pDX, IDC_CATEGORY, m_editCategory);
    DDX_Control(pDX, IDC_CATEGORY_DROP, m_btnCategoryDrop);
    DDX_Control(pDX, IDC_PRODUCT, m_editProduct);
    DDX_Control(pDX, IDC_PRODUCT_DROP, m_btnProductDrop);
    DDX_Control(pDX, IDC_PERIOD, m_editPeriod);
    DDX_Control(pDX, IDC_PERIOD_DROP, m_btnPeriodDrop);
    DDX_Control(pDX, IDC_FROM, m_dtFrom);
    DDX_Control(pDX, IDC_TO_LABEL, m_lblTo);
    DDX_Control(pDX, IDC_TO, m_dtTo);
    DDX_Control(pDX, IDC_RUN, m_btnRun);
    DDX_Control(pDX, IDC_EXPORT, m_btnExport);
    DDX_Control(pDX, IDC_PRINT, m_btnPrint);
    DDX_Control(pDX, IDC_PREVIEW, m_btnPreview);
    DDX_Control(pDX, IDC_ZERO_STOCK, m_btnZeroStock);
    DDX_Control(pDX, IDC_ZERO_MOVEMENT, m_btnZeroMovement);
    DDX_Control(pDX, IDC_MODE_LABEL, m_lblMode);
    DDX_Control(pDX, IDC_LIST_MODE, m_btnListMode);
    DDX_Control(pDX, IDC_CHART_MODE, m_btnChartMode);
    DDX_Control(pDX, IDC_BAR_UP, m_btnBarUp);
    DDX_Control(pDX, IDC_BAR_MID, m_btnBarMid);
    DDX_Control(pDX, IDC_BAR_DOWN, m_btnBarDown);
    DDX_Control(pDX, IDC_LEDGER, m_btnLedger);
    DDX_Control(pDX, IDC_CHART, m_chart);
    DDX_Control(pDX, IDC_BAR, m_barRadio);
    DDX_Control(pDX, IDC_PIE, m_pieRadio);
    DDX_Control(pDX, IDC_TOP_LABEL, m_lblTop);
    DDX_Control(pDX, IDC_TOP, m_editTop);
    DDX_Control(pDX, IDC_TOP_DROP, m_btnTopDrop);
    DDX_Control(pDX, IDC_TOP_UNIT, m_lblTopUnit);
    // From here on values are exchanged instead of controls attached. All six move together:
    // UpdateData(TRUE) overwrites every one of these members from its window, so a member changed
    // in code has to be pushed out before the next read or the change is lost.
    DDX_DateTimeCtrl(pDX, IDC_FROM, m_fromDate);
    DDX_DateTimeCtrl(pDX, IDC_TO, m_toDate);
    DDX_Text(pDX, IDC_PRODUCT, m_productText);
    DDX_Text(pDX, IDC_PERIOD, m_periodName);
    DDX_Text(pDX, IDC_CATEGORY, m_categoryText);
    DDX_Text(pDX, IDC_TOP, m_topCountText);
}

BOOL CCostListDlg::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches the member controls to their
    // windows. Everything below that touches a control depends on it having run.
    CDialog::OnInitDialog();
    m_editProduct.SetTips(m_allProductsText);
    m_editCategory.SetTips(m_allCategoriesText);
    m_workPath = m_wts.GetWorkPath(0);
    // The handle comes from the shared image manager. This dialog only passes it on to the
    // painting code and does not free it in OnDestroy.
    m_hTitleBitmap = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\childtitle.bmp");

    m_btnTitle.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnTitle.SetFontType(800, 0);
    m_btnTitle.SetColor(kTitleText, kTitleText);
    m_btnTitle.SetAlignLeft(TRUE);
    for (CSkinBtn* pDrop : {&m_btnCategoryDrop, &m_btnProductDrop, &m_btnPeriodDrop, &m_btnTopDrop}) {
        pDrop->SetWindowText(u"");
        pDrop->SetImage(m_workPath + u"\\Skin2\\droparrow_normal.bmp", m_workPath + u"\\Skin2\\droparrow_on.bmp",
                        m_workPath + u"\\Skin2\\droparrow_press.bmp", m_workPath + u"\\Skin2\\droparrow_disable.bmp",
                        0);
    }
    const struct {
        CSkinBtn* button;
        const char16_t* name;
    } modes[] = {{&m_btnChartMode, u"chartmode"}, {&m_btnListMode, u"gridmode"}};
    for (const auto& mode : modes) {
        // The name serves as the file stem: "chartmode" gives
        // \Skin2\chartmode\chartmode_normal.bmp, "gridmode" gives
        // \Skin2\chartmode\gridmode_normal.bmp, and likewise for the other three states.
        const CString base = m_workPath + u"\\Skin2\\chartmode\\" + mode.name;
        mode.button->SetImage(base + u"_normal.bmp", base + u"_on.bmp", base + u"_press.bmp", base + u"_disable.bmp",
                              0);
    }
    SkinDecorativeBar(m_btnBarUp, m_btnBarMid, m_btnBarDown);
    m_btnPrint.SetPrintButtonMode(0);
    m_btnPreview.SetPrintButtonMode(1);
    const CString skin = m_workPath + u"\\Skin2\\";
    for (CGrapRadioBox* pRadio : {&m_barRadio, &m_pieRadio}) {
        pRadio->SetCtrlBkColor(RGB(255, 255, 255));
        pRadio->SetRadioBtnImage(skin + u"radio_png\\unckeck_normal.png", skin + u"radio_png\\unckeck_over.png",
                                 skin + u"radio_png\\unckeck_down.png", skin + u"radio_png\\ckecked_normal.png",
                                 skin + u"radio_png\\ckecked_over.png", skin + u"radio_png\\ckecked_down.png");
    }
    m_lblTo.SetAlignRight(1);
    // Without a host window the controls keep the template's font. With one, they refer to the
    // host's own font object, which therefore has to outlive them.
    if (g_pMainDlg != nullptr) {
        for (CWnd* pWnd :
             {static_cast<CWnd*>(&m_editCategory), static_cast<CWnd*>(&m_editProduct),
              static_cast<CWnd*>(&m_editPeriod), static_cast<CWnd*>(&m_dtFrom), static_cast<CWnd*>(&m_dtTo),
              static_cast<CWnd*>(&m_lblTo), static_cast<CWnd*>(&m_barRadio), static_cast<CWnd*>(&m_pieRadio),
              static_cast<CWnd*>(&m_lblTop), static_cast<CWnd*>(&m_editTop), static_cast<CWnd*>(&m_lblTopUnit)})
            pWnd->SetFont(&g_pMainDlg->m_font, TRUE);
    }

    // The radios have to agree with m_pieChart, which starts false: bar on, pie off.
    m_barRadio.SetRadio(1);
    m_pieRadio.SetRadio(0);
    // Replaces the member's initial 自定义 (custom) with 本月 (this month), to match the dates set
    // next: from the first of the month to now. CorrectDate puts 自定义 back as soon as a date is
    // changed by hand.
    m_periodName = u"本月";
    m_fromDate = m_sysBll.CString2CTime(costlist::FirstOfMonth(m_sysBll.GetTimeNowShort()));
    m_toDate = CTime::GetCurrentTime();
    m_visibleRows = 15;
    // The count is held twice, as a number and as the text bound to the edit. Both have to be
    // changed together, as here with 5 and "5".
    m_topCount = 5;
    m_topCountText = u"5";
    m_categoryText = m_allCategoriesText;
    SetUpGrid();
    PushControls();
    // No statistics have been run yet, so there is nothing to print, preview or export.
    EnableOutput(false);

    m_hintTip.Create(this, TRUE);
    m_messageTip.Create(this, TRUE);
    m_linkTip.SetDelayTime(2, 3000);
    m_linkTip.SetBehaviour(12);
    m_linkTip.SetDirection(34);
    m_linkTip.Create(this, TRUE);
    return TRUE;
}

// Read from the host on every call, so changed decimals or rights take effect the next time
// numbers are formatted. Without a host, the defaults of NumberFormat apply.
costlist::NumberFormat CCostListDlg::Formats() const
{
    costlist::NumberFormat format;
    if (g_pMainDlg != nullptr) {
        format.countDecimals = g_pMainDlg->m_nCountDecimals;
        format.moneyDecimals = g_pMainDlg->m_nMoneyDecimals;
        format.mayShowAmounts = g_pMainDlg->HasRight(stock::kRightAmounts) != FALSE;
    }
    return format;
}

void CCostListDlg::EnableOutput(bool bEnable)
{
    for (CWnd* pButton :
         {static_cast<CWnd*>(&m_btnPrint), static_cast<CWnd*>(&m_btnPreview), static_cast<CWnd*>(&m_btnExport)})
        pButton->EnableWindow(bEnable ? TRUE : FALSE);
}

// ---- offered to the host ----

void CCostListDlg::Refresh()
{
    const excelsheet::WaitCursor wait;
    // Only rewrites the filter controls from the members and offers the hint again; the rows stay
    // as they are. Requery is the call that fetches them anew.
    PushControls();
    ShowSearchHint();
}

void CCostListDlg::Requery()
{
    // The outputs are locked before the query starts, so the rows about to be replaced cannot be
    // printed or exported in the meantime.
    EnableOutput(false);
    QueryStockStat();
}

// ---- the filters ----

void CCostListDlg::ReadFilterTexts(CString& strProduct, CString& strCategory)
{
    // Works on the members alone, so the windows have to be read with UpdateData(TRUE) beforehand.
    // The product text is cleaned in place and its cue 全部货品 emptied in the member itself, whereas
    // m_categoryText keeps its cue 全部类别 and only the output string becomes empty.
    CMVGetJsonData::CleanInputText(m_productText);
    if (m_productText == m_allProductsText)
        m_productText.Empty();
    strProduct = m_productText;
    strCategory = m_categoryText == m_allCategoriesText ? CString() : m_categoryText;
}

void CCostListDlg::HideCategoryTree()
{
    // The tree is hidden and kept for the next opening, unlike the product picker, which is
    // destroyed when the edit loses the focus.
    if (IsShown(m_categoryPopup))
        m_categoryPopup->ShowWindow(SW_HIDE);
}

void CCostListDlg::ShowProductPicker(const CString& strKeyword)
{
    // Made on first use. If the window cannot be created, the object is deleted and the pointer
    // reset, so the next call tries again instead of working with a picker that has no window.
    if (m_productPopup == nullptr) {
        m_productPopup = new CSelectDlg(nullptr);
        if (!m_productPopup->Create(CSelectDlg::IDD, this)) {
            delete m_productPopup;
            m_productPopup = nullptr;
            return;
        }
    }
    HideCategoryTree();
    const CString strCategory = m_categoryText == m_allCategoriesText ? CString() : m_categoryText;
    m_productPopup->ShowForEdit(strKeyword, m_editProduct.GetSafeHwnd(), g_pMainDlg, strCategory, false);
    // The focus returns to the edit so that typing can go on while the picker is open. This cannot
    // loop, because the edit's focus handler hides the category tree and does not open the picker.
    m_editProduct.SetFocus();
}

void CCostListDlg::PushControls()
{
    // Setting an edit's text sends EN_CHANGE before the call returns. Without this flag,
    // OnProductEditChange would take the program's own text for typing, drop the picked product id
    // and pop up the picker.
    m_bPushing = true;
    UpdateData(FALSE);
    // A cue goes only into an edit without the focus; otherwise it would appear under the caret of
    // a user who has just emptied the field.
    const HWND hFocus = ::GetFocus();
    if (m_productText.IsEmpty() && hFocus != m_editProduct.GetSafeHwnd())
        m_editProduct.SetTips(m_allProductsText);
    if ((m_categoryText.IsEmpty() || m_categoryText == m_allCategoriesText) && hFocus != m_editCategory.GetSafeHwnd())
        m_editCategory.SetTips(m_allCategoriesText);
    m_bPushing = false;
}

void CCostListDlg::OnProductEditChange()
{
    // The change can arrive before the control is attached to its member, or from PushControls;
    // neither is user input.
    if (m_editProduct.GetSafeHwnd() == nullptr || m_bPushing)
        return;
    CString strText;
    m_editProduct.GetWindowText(strText);
    // The cue coming back when the edit loses the focus is no typing.
    if (strText == m_allProductsText && ::GetFocus() != m_editProduct.GetSafeHwnd())
        return;
    m_productText = strText;
    // Only leading blanks go, since a trailing one may be followed by more typing: "  ab " becomes
    // "ab ".
    m_productText.TrimLeft();
    if (m_productText == m_allProductsText)
        m_productText.Empty();
    // The id belongs to the text that was picked, so any edit invalidates it. An id stored before
    // the text changes is lost here; OnProductPicked has to come after the change.
    m_pickedProductId.Empty();
    ShowProductPicker(m_productText);
}

void CCostListDlg::OnProductDropDown()
{
    // Brings m_categoryText up to date, because the picker is given the category as well. The
    // keyword is left empty, so the arrow button opens the picker regardless of what the edit
    // holds.
    UpdateData(TRUE);
    ShowProductPicker(CString());
}

void CCostListDlg::OnProductEditSetFocus()
{
    HideCategoryTree();
}

void CCostListDlg::OnProductEditKillFocus()
{
    if (!IsShown(m_productPopup))
        return;
    // Leaving the edit for the picker, for instance by clicking a row in its list, must not close
    // it. Any other destination destroys the picker, and the next ShowProductPicker builds a new
    // one. A picker already hidden was passed over above and is kept.
    const HWND hFocus = ::GetFocus();
    if (::GetActiveWindow() == m_productPopup->GetSafeHwnd() || hFocus == m_editProduct.GetSafeHwnd() ||
        (hFocus != nullptr && ::IsChild(m_productPopup->GetSafeHwnd(), hFocus)))
        return;
    m_productPopup->DestroyWindow();
    delete m_productPopup;
    m_productPopup = nullptr;
}

LRESULT CCostListDlg::OnProductPicked(WPARAM, LPARAM lParam)
{
    // The sender passes the address of a CString, which is read only during this call. A null
    // lParam clears the picked id.
    const auto* pRecords = reinterpret_cast<const CString*>(lParam);
    m_pickedProductId = pRecords != nullptr ? costlist::PickedProductId(*pRecords) : CString();
    return 1;
}

void CCostListDlg::OnCategoryDropDown()
{
    UpdateData(TRUE);
    if (m_categoryPopup == nullptr) {
        m_categoryPopup = new CProdTypeSelDlg(nullptr);
        if (!m_categoryPopup->Create(CProdTypeSelDlg::IDD, this)) {
            delete m_categoryPopup;
            m_categoryPopup = nullptr;
            return;
        }
    }
    // The category edit opens this popup on gaining focus, so the focus is moved off it; otherwise
    // a second click on the edit would raise no new focus event. Moving it before the tree loads
    // also keeps the button from taking the focus afterwards.
    m_btnCategoryDrop.SetFocus();
    m_categoryPopup->LoadTypeTree(&m_editCategory);
}

void CCostListDlg::OnCategoryEditKillFocus()
{
    UpdateData(TRUE);
}

void CCostListDlg::OnPeriodDropDown()
{
    if (!CDateListDlg::MakeOnce(m_listPopup, this))
        return;
    HideCategoryTree();
    // As with the category, the focus leaves the read-only edit so that the next click on it opens
    // the list again.
    m_btnPeriodDrop.SetFocus();
    m_listPopup->ShowDropDown(m_editPeriod.GetSafeHwnd(), m_dtFrom.GetSafeHwnd(), m_dtTo.GetSafeHwnd(), g_pMainDlg, 0);
}

void CCostListDlg::CorrectDate(bool bFrom)
{
    // Reads both dates, then adjusts only the one the user changed, measured against the other and
    // the current time. The corrected value goes back to the control through PushControls. No
    // query is run, so the rows still belong to the earlier period.
    UpdateData(TRUE);
    const CTime now = CTime::GetCurrentTime();
    if (bFrom)
        m_fromDate = costlist::CorrectStartDate(m_fromDate, m_toDate, now);
    else
        m_toDate = costlist::CorrectEndDate(m_toDate, m_fromDate, now);
    m_periodName = u"自定义";
    PushControls();
    RedrawWindow();
}

void CCostListDlg::OnFromDateChange(NMHDR*, LRESULT* pResult)
{
    CorrectDate(true);
    *pResult = 0;
}

void CCostListDlg::OnToDateChange(NMHDR*, LRESULT* pResult)
{
    CorrectDate(false);
    *pResult = 0;
}

void CCostListDlg::OnDateSetFocus(NMHDR*, LRESULT* pResult)
{
    HideCategoryTree();
    *pResult = 0;
}

// ---- balloons ----

void CCostListDlg::ShowSearchHint()
{
    // The host may call Refresh before the balloons exist, as they are created last in
    // OnInitDialog.
    if (m_hintTip.GetSafeHwnd() == nullptr)
        return;
    m_hintTip.SetDirection(0);
    // The hint asks the user to run the statistics, so it is pointless once there is data, and out
    // of place while the page itself is hidden.
    if (m_hasData || (GetStyle() & WS_VISIBLE) == 0)
        return;
    CRect run;
    m_btnRun.GetWindowRect(&run);
    CPoint point(run.left + 10, run.top + 10);
    m_hintTip.SetDelayTime(2, 5000);
    m_hintTip.ShowHelpTooltip(&point, u"请点击统计货品库存！");
}

void CCostListDlg::ShowBalloon(const CString& strText, long nCol, long nRow)
{
    if (m_messageTip.GetSafeHwnd() == nullptr)
        return;
    RECT cell{};
    // The code column is hidden without the product-code option: the name's cell then.
    if (!SSGetCellRect(Grid(), nCol, nRow, &cell) && !SSGetCellRect(Grid(), costlist::kColName, nRow, &cell))
        return;
    CRect grid;
    ::GetWindowRect(Grid(), &grid);
    // The cell rectangle is relative to the grid, so the grid's screen position is added. With the
    // grid at (100, 200) and a cell with left 60 and bottom 75, the balloon points to (180, 265).
    // If neither cell yields a rectangle, no balloon appears.
    CPoint point(grid.left + cell.left + 20, grid.top + cell.bottom - 10);
    m_messageTip.SetDelayTime(2, 3000);
    m_messageTip.SetCallbackHyperlink(nullptr, 0);
    m_messageTip.ShowHelpTooltip(&point, strText);
}

void CCostListDlg::HideBalloons()
{
    for (CPPToolTip* pTip : {&m_hintTip, &m_messageTip, &m_linkTip}) {
        if (pTip->GetSafeHwnd() != nullptr)
            pTip->HideTooltip();
    }
}

void CCostListDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Reached by clicks on the dialog's own surface, since a click on a control goes to that
    // control. The popups are hidden but not destroyed, so their pointers stay valid for the next
    // opening.
    for (CWnd* pPopup :
         {static_cast<CWnd*>(m_listPopup), static_cast<CWnd*>(m_categoryPopup), static_cast<CWnd*>(m_productPopup)}) {
        if (IsShown(pPopup))
            pPopup->ShowWindow(SW_HIDE);
    }
    // Unlike HideBalloons, this leaves the search hint standing.
    for (CPPToolTip* pTip : {&m_messageTip, &m_linkTip}) {
        if (pTip->GetSafeHwnd() != nullptr)
            pTip->HideTooltip();
    }
    CDialog::OnLButtonUp(nFlags, point);
}

// ---- keys ----

BOOL CCostListDlg::PreTranslateMessage(MSG* pMsg)
{
    for (CPPToolTip* pTip : {&m_hintTip, &m_linkTip}) {
        if (pTip->GetSafeHwnd() != nullptr)
            pTip->RelayEvent(pMsg);
    }
    // Swallows maximising. The system uses the low four bits of wParam itself, so they are masked
    // off before comparing: 0xF032 and 0xF030 both count as SC_MAXIMIZE.
    if (pMsg->message == WM_SYSCOMMAND && (pMsg->wParam & 0xFFF0) == SC_MAXIMIZE)
        return TRUE;
    const bool bPicker = IsShown(m_productPopup);
    // Moves the focus to the product list so that the wheel scrolls it and not the edit. The
    // message itself still goes on to the base class.
    if (pMsg->message == WM_MOUSEWHEEL && bPicker) {
        if (CWnd* pList = m_productPopup->GetDlgItem(CSelectDlg::IDC_PRODUCT_LIST))
            pList->SetFocus();
    }
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    const HWND hFocus = ::GetFocus();
    const bool bInProduct = hFocus == m_editProduct.GetSafeHwnd();
    switch (pMsg->wParam) {
    case VK_ESCAPE:
        // Passed on, Escape would reach the dialog as a cancel command and close this child page.
        return TRUE;
    case VK_RETURN:
        // In the product edit, Enter takes the picker's current row; a negative m_nCurRow means
        // there is none, and then nothing happens. Elsewhere the focused button's handler is
        // called directly.
        if (bInProduct) {
            if (bPicker && m_productPopup->m_nCurRow >= 0)
                m_productPopup->ReturnSelection();
        } else if (hFocus == m_btnRun.GetSafeHwnd()) {
            RunStatistics();
        } else if (hFocus == m_btnLedger.GetSafeHwnd()) {
            OpenLedger();
        } else if (hFocus == m_btnPrint.GetSafeHwnd()) {
            OnPrint();
        } else if (hFocus == m_btnExport.GetSafeHwnd()) {
            OnExport();
        } else if (hFocus == m_btnChartMode.GetSafeHwnd()) {
            OnChartModeButton();
        } else if (hFocus == m_btnListMode.GetSafeHwnd()) {
            OnListModeButton();
        } else if (hFocus == m_btnCategoryDrop.GetSafeHwnd()) {
            OnCategoryDropDown();
        } else if (hFocus == m_btnProductDrop.GetSafeHwnd()) {
            OnProductDropDown();
        } else if (hFocus == m_btnPeriodDrop.GetSafeHwnd()) {
            OnPeriodDropDown();
        } else if (hFocus == m_btnTopDrop.GetSafeHwnd()) {
            OnTopCountDropDown();
        }
        // Returned for every Enter, handled or not; otherwise the dialog would press its default
        // button, 统计, and start a run from whichever control has the focus.
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        if (bInProduct && bPicker) {
            // The two targets encode direction differently: the picker takes 0 for up and 1 for
            // down, MoveRow takes a step of -1 or 1.
            m_productPopup->MoveSelection(pMsg->wParam == VK_UP ? 0 : 1);
            return TRUE;
        }
        // The child test covers a window the grid opens inside itself, such as a cell editor.
        // Returning TRUE keeps the grid from also handling the key.
        if (hFocus == Grid() || (hFocus != nullptr && ::IsChild(Grid(), hFocus))) {
            MoveRow(pMsg->wParam == VK_UP ? -1 : 1);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// ---- painting and the end ----

BOOL CCostListDlg::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased without drawing anything, which avoids flicker; OnPaint
    // therefore has to supply the background too.
    return TRUE;
}

void CCostListDlg::OnPaint()
{
    OffscreenPaint::PaintListPage(this, m_wts, m_hTitleBitmap, kGridTop);
}

void CCostListDlg::OnDestroy()
{
    // The windows are destroyed while their objects still exist, and only then are the objects
    // deleted. The handle test covers a popup whose window is already gone.
    for (CWnd* pPopup :
         {static_cast<CWnd*>(m_listPopup), static_cast<CWnd*>(m_categoryPopup), static_cast<CWnd*>(m_productPopup)}) {
        if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
            pPopup->DestroyWindow();
    }
    delete m_listPopup;
    // The pointers are cleared because the destructor deletes them again, and because the focus
    // and click handlers test them for null.
    m_listPopup = nullptr;
    delete m_categoryPopup;
    m_categoryPopup = nullptr;
    delete m_productPopup;
    m_productPopup = nullptr;
    CDialog::OnDestroy();
}
