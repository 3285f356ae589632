// CProfitListDlg: the template and the message map, the opening (and the
// start-up probe), the view, category and name boxes with their pickers, the
// frame's selectors, message 2326, keys and painting.
#include "receivables/ProfitListDlg.h"

#include "framework/CompSelectDlg.h"
#include "framework/DateListDlg.h"
#include "framework/PageSteps.h"
#include "framework/PageTemplate.h"
#include "framework/PopupSupport.h"
#include "framework/SelectDlg.h"
#include "host/MainHost.h"
#include "products/ProdTypeSelDlg.h"

#include <MVBLL/SysBLL.h>

#include <platform/kits/Grid.h>
#include <platform/mfc/DialogTemplate.h>

using D = CProfitListDlg;
using namespace profit;

// EN_CHANGE comes for texts set by code as well as for typing, so OnNameChange has to tell the two
// apart before it opens a picker.
BEGIN_MESSAGE_MAP(CProfitListDlg, CDialog)
// the page (this file)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_LBUTTONUP()
ON_BN_CLICKED(IDC_VIEW_DROP, &CProfitListDlg::OnViewDrop)
ON_EN_SETFOCUS(IDC_VIEW, &CProfitListDlg::OnViewFocus)
ON_BN_CLICKED(IDC_CATEGORY_DROP, &CProfitListDlg::OnCategoryDrop)
ON_EN_SETFOCUS(IDC_CATEGORY, &CProfitListDlg::OnCategoryFocus)
ON_EN_CHANGE(IDC_NAME, &CProfitListDlg::OnNameChange)
ON_BN_CLICKED(IDC_NAME_DROP, &CProfitListDlg::OnNameDrop)
ON_EN_KILLFOCUS(IDC_NAME, &CProfitListDlg::OnNameKillFocus)
ON_MESSAGE(CCompSelectDlg::WM_PARTNER_PICKED, &CProfitListDlg::OnPartnerPicked)
ON_MESSAGE(CSelectDlg::WM_PRODUCTS_PICKED, &CProfitListDlg::OnProductsPicked)
ON_MESSAGE(CProfitListDlg::WM_LIST_CHOICE, &CProfitListDlg::OnListChoice)
ON_MESSAGE(CProfitListDlg::WM_OPEN_PERIOD, &CProfitListDlg::OnOpenPeriod)
ON_BN_CLICKED(IDC_PERIOD_DROP, &CProfitListDlg::OnPeriodDrop)
ON_EN_SETFOCUS(IDC_PERIOD, &CProfitListDlg::OnPeriodFocus)
ON_BN_CLICKED(IDC_TOP_DROP, &CProfitListDlg::OnTopDrop)
ON_EN_SETFOCUS(IDC_TOP, &CProfitListDlg::OnTopFocus)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_START_DATE, &CProfitListDlg::OnStartChange)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_END_DATE, &CProfitListDlg::OnEndChange)
// the report run (ProfitListDlgQuery.cpp)
ON_BN_CLICKED(IDC_QUERY, &CProfitListDlg::OnQuery)
// the detail (ProfitListDlgDetail.cpp)
ON_BN_CLICKED(IDC_LEVEL, &CProfitListDlg::OnLevel)
ON_BN_CLICKED(IDC_BACK, &CProfitListDlg::OnBack)
ON_MESSAGE(SSM_DBLCLK, &CProfitListDlg::OnGridDblClick)
ON_MESSAGE(SSM_CLICK, &CProfitListDlg::OnGridSelect)
// the chart (ProfitListDlgChart.cpp)
ON_BN_CLICKED(IDC_CHART_MODE, &CProfitListDlg::OnChartMode)
ON_BN_CLICKED(IDC_LIST_MODE, &CProfitListDlg::OnListMode)
ON_BN_CLICKED(IDC_BAR, &CProfitListDlg::OnBarChart)
ON_BN_CLICKED(IDC_PIE, &CProfitListDlg::OnPieChart)
// printing and export (ProfitListDlgPrint.cpp)
ON_BN_CLICKED(IDC_PRINT, &CProfitListDlg::OnPrint)
ON_BN_CLICKED(IDC_PREVIEW, &CProfitListDlg::OnPreview)
ON_BN_CLICKED(IDC_EXPORT, &CProfitListDlg::OnExport)
END_MESSAGE_MAP()

namespace {

using pagetemplate::Hidden;
using pagetemplate::Item;
using pagetemplate::kButton;
using pagetemplate::kEdit;
using pagetemplate::kLabel;
using pagetemplate::kShown;
// Read-only boxes still take the focus, and that focus is what opens their list or picker through
// the EN_SETFOCUS handlers.
constexpr DWORD kSelector = kEdit | ES_READONLY;

// The number by which OnViewDrop tells the frame which list to drop.
constexpr int kViewList = 2;

// Every control is placed by the page's layout; the template makes them. The
// chart's pieces, 返回 and the spare controls start hidden.
platform::DialogTemplate ProfitListTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page();
    dialog.items = {
        Item(D::IDC_TITLE, u"Button", u"利润统计报告", kButton),
        Item(D::IDC_VIEW, u"Edit", u"", kSelector),
        Item(D::IDC_VIEW_DROP, u"Button", u"", kButton),
        Item(D::IDC_VIEW_COMBO, u"ComboBox", u"", Hidden(kShown | CBS_DROPDOWNLIST)),
        Item(D::IDC_CATEGORY, u"Edit", u"", kSelector),
        Item(D::IDC_CATEGORY_DROP, u"Button", u"", kButton),
        Item(D::IDC_SPARE_CATEGORY, u"Edit", u"", Hidden(kSelector)),
        Item(D::IDC_SPARE_CATEGORY_DROP, u"Button", u"", Hidden(kButton)),
        Item(D::IDC_NAME, u"Edit", u"", kEdit),
        Item(D::IDC_NAME_DROP, u"Button", u"", kButton),
        Item(D::IDC_PERIOD, u"Edit", u"", kSelector),
        Item(D::IDC_PERIOD_DROP, u"Button", u"", kButton),
        Item(D::IDC_START_DATE, u"SysDateTimePick32", u"", kShown | WS_TABSTOP),
        Item(D::IDC_TO_LABEL, u"Static", u"至", kLabel | SS_CENTER),
        Item(D::IDC_END_DATE, u"SysDateTimePick32", u"", kShown | WS_TABSTOP),
        Item(D::IDC_QUERY, u"Button", u"统计(&S)", kButton),
        Item(D::IDC_LEVEL, u"Button", u"明细账(&V)", kButton),
        Item(D::IDC_BACK, u"Button", u"返回(&R)", Hidden(kButton)),
        Item(D::IDC_EXPORT, u"Button", u"导出(&E)", kButton),
        Item(D::IDC_PRINT, u"Button", u"打印(&P)", kButton),
        Item(D::IDC_PREVIEW, u"Button", u"预览", kButton),
        Item(D::IDC_CHART_MODE, u"Button", u"", kButton),
        Item(D::IDC_LIST_MODE, u"Button", u"", kButton),
        Item(D::IDC_MODE_LABEL, u"Static", u"列表模式", kLabel),
        Item(D::IDC_BAR, u"Button", u"柱状图", Hidden(kButton)),
        Item(D::IDC_PIE, u"Button", u"饼图", Hidden(kButton)),
        Item(D::IDC_TOP_LABEL, u"Static", u"利润前", Hidden(kLabel | SS_RIGHT)),
        Item(D::IDC_TOP, u"Edit", u"", Hidden(kSelector)),
        Item(D::IDC_TOP_DROP, u"Button", u"", Hidden(kButton)),
        Item(D::IDC_TOP_UNIT, u"Static", u"名客户", Hidden(kLabel)),
        Item(D::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP),
        Item(D::IDC_SPARE_GRID, SS_CLASSNAME, u"", Hidden(kShown)),
        Item(D::IDC_CHART, CHART_CLASSNAME, u"", Hidden(kShown)),
        Item(D::IDC_BAR_UP, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(D::IDC_BAR_MID, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(D::IDC_BAR_DOWN, u"Button", u"", kShown | BS_OWNERDRAW),
    };
    return dialog;
}

// Made at program start, so the template is already registered under IDD when a page is created or
// DoModal looks it up.
const platform::DialogTemplateRegistrar g_profitListTemplate(CProfitListDlg::IDD, ProfitListTemplate());

// The chart, the start alone corrected, no row highlight, the copies kept for the next print.
ReportFrameVariation FrameVariation()
{
    ReportFrameVariation variation;
    variation.title = u"利润统计报告";
    variation.titleRight = 120;
    variation.gridTop = CProfitListDlg::kGridTop;
    variation.hasChart = true;
    variation.highlightRows = false;
    variation.keepCopies = true;
    variation.exportRight = u"0902";
    variation.printRight = u"0903";
    return variation;
}

// Accepts a picker that was never made or has no window and answers false, so callers need no null
// test of their own.
bool IsShown(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindowVisible(pWnd->GetSafeHwnd());
}

// The handle is tested first because GetFocus can return null; without the test a control not yet
// created would then count as focused.
bool FocusOn(const CWnd& wnd)
{
    return wnd.GetSafeHwnd() != nullptr && ::GetFocus() == wnd.GetSafeHwnd();
}

} // namespace

CProfitListDlg::CProfitListDlg(CWnd* pParent)
    : CDialog(IDD, pParent),
      m_frame(*this, ChartPageIds<CProfitListDlg>(), FrameVariation(), [this] { RunStatistics(); })
{
    // Enter runs the level button, the drop buttons of the view, name, period and top-N boxes, 统计,
    // 打印, 预览 and the chart-mode button; not 导出, 返回, the list-mode or the category button.
    std::erase_if(m_frame.m_enterButtons, [](int id) { return id == IDC_EXPORT || id == IDC_LIST_MODE; });
    for (int id : {IDC_LEVEL, IDC_VIEW_DROP, IDC_NAME_DROP})
        m_frame.m_enterButtons.push_back(id);
}

// The pickers go with the window (OnDestroy); this only catches a page never shown.
CProfitListDlg::~CProfitListDlg()
{
    // Deleting null does nothing, but a pointer freed in OnDestroy has to be null by now or it
    // would be deleted twice.
    delete m_pPartnerPicker;
    delete m_pProductPicker;
    delete m_pCategoryPicker;
}

HWND CProfitListDlg::Grid() const
{
    return m_frame.Grid();
}

INT_PTR CProfitListDlg::DoModal()
{
    // Works on a copy of the template, so the registered one keeps its child style for normal use.
    // A child window cannot run as a modal dialog, hence the change to a captioned popup. A
    // missing template or a failed setup returns -1, as a failed DoModal does.
    std::optional<platform::DialogTemplate> dialog = platform::FindDialogTemplate(static_cast<UINT>(IDD));
    if (!dialog)
        return -1;
    dialog->style = (dialog->style & ~WS_CHILD) | WS_POPUP | WS_CAPTION;
    dialog->caption = u"利润统计报告";
    if (!InitModalIndirect(*dialog, m_pParentWnd))
        return -1;
    return CDialog::DoModal();
}

void CProfitListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The frame binds its controls first, then the page binds its own. Until the first exchange,
    // run by CDialog::OnInitDialog, these members have no window; that is why many methods test
    // GetSafeHwnd before using one.
    m_frame.Exchange(pDX);
    DDX_Control(pDX, IDC_VIEW, m_edView);
    DDX_Control(pDX, IDC_VIEW_DROP, m_btnViewDrop);
    DDX_Control(pDX, IDC_CATEGORY, m_edCategory);
    DDX_Control(pDX, IDC_CATEGORY_DROP, m_btnCategoryDrop);
    DDX_Control(pDX, IDC_NAME, m_edName);
    DDX_Control(pDX, IDC_NAME_DROP, m_btnNameDrop);
    DDX_Control(pDX, IDC_LEVEL, m_btnLevel);
    DDX_Control(pDX, IDC_MODE_LABEL, m_lblMode);
}

BOOL CProfitListDlg::OnInitDialog()
{
    // A page whose chart was not made does not come up: the probe reads that as the chart missing.
    if (GetDlgItem(IDC_CHART) == nullptr) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Set after the chart was found and before the probe leaves. Both early exits end with
    // IDCANCEL, so this field, not the result of DoModal, tells a successful probe from a missing
    // chart.
    m_initialised = 1;
    if (m_probeOnly == 1) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Binds the control members, so everything below that uses them has to stay after it. The two
    // early exits above leave with nothing bound and the frame not opened.
    CDialog::OnInitDialog();
    m_frame.Open();
    CReportFrame::UseStandardFont({&m_edView, &m_edCategory, &m_edName, &m_lblMode});
    for (CSkinBtn* pDrop : {&m_btnViewDrop, &m_btnCategoryDrop, &m_btnNameDrop}) {
        pDrop->SetWindowText(u"");
        popups::SetDropArrow(*pDrop, m_frame.m_strWorkPath);
    }
    m_edView.SetWindowText(kByPartner);
    m_edCategory.SetTips(kAllCategories);
    m_edName.SetTips(kAllPartners);
    m_btnLevel.SetWindowText(u"明细账(&V)");
    m_lblMode.SetWindowText(u"列表模式");
    // Until the first grid-or-chart step sets them.
    m_frame.m_btnChartMode.EnableWindow(FALSE);
    m_frame.m_btnListMode.EnableWindow(TRUE);
    // No query: the grid stays empty until 统计, a view choice or 2326.
    ApplyView();
    return TRUE;
}

CString CProfitListDlg::BoxText(const CWnd& box) const
{
    // A box without a window reads as empty, so the text can be asked for before the controls are
    // bound.
    CString strText;
    if (box.GetSafeHwnd() != nullptr)
        box.GetWindowText(strText);
    return strText;
}

void CProfitListDlg::ReadNameBox()
{
    m_strName = NameFilter(BoxText(m_edName));
}

void CProfitListDlg::WriteName(const CString& strText)
{
    // OnNameChange returns while m_bOwnWrite is set, so a name written this way neither opens a
    // picker nor clears the key of the picked partner or product.
    if (m_edName.GetSafeHwnd() != nullptr)
        pagesteps::WriteOwnText(m_edName, strText, m_bOwnWrite);
}

GridFormats CProfitListDlg::Formats() const
{
    // Without a main window the defaults of GridFormats stand. The cost setting follows the
    // operator's right "0100", read anew on each call, so a caller that keeps the result also
    // keeps the old right.
    GridFormats formats;
    if (g_pMainDlg != nullptr) {
        formats.priceDecimals = g_pMainDlg->m_nPriceDecimals;
        formats.countDecimals = g_pMainDlg->m_nCountDecimals;
        formats.showCost = g_pMainDlg->HasRight(u"0100") != FALSE;
        formats.prodCode = g_pMainDlg->m_nIsProdCode != 0;
    }
    return formats;
}

void CProfitListDlg::EnableOutput(bool bEnable)
{
    m_frame.EnableOutput(bEnable);
}

void CProfitListDlg::ShowModeButtons(bool bShow)
{
    m_frame.ShowModeButtons(bShow);
}

void CProfitListDlg::SetModeLabel(const CString& strText)
{
    if (m_lblMode.GetSafeHwnd() == nullptr)
        return;
    m_lblMode.SetWindowText(strText);
    if (g_pMainDlg != nullptr)
        g_pMainDlg->PostRedrawControl(this, &m_lblMode);
}

// ---- the view ----

void CProfitListDlg::ApplyView()
{
    // These resets come before the view text is checked, so they take effect even when the text
    // names no view.
    m_frame.m_nVisibleRows = 14;
    m_nUsedRows = 0;
    m_bExtraRowOnce = true;
    m_strViewText = BoxText(m_edView);
    const int nView = ViewOfText(m_strViewText);
    // 0 means the text names no known view. m_nView and the grid then stay as they were and only
    // three windows are redrawn.
    if (nView == 0) {
        for (CWnd* pWnd :
             {static_cast<CWnd*>(&m_frame.m_lblTopUnit), static_cast<CWnd*>(&m_edView), static_cast<CWnd*>(&m_edName)})
            if (pWnd->GetSafeHwnd() != nullptr)
                pWnd->Invalidate();
        return;
    }
    const bool bDetail = m_nLevel == kDetailLevel;
    if (bDetail)
        ShowModeButtons(false);
    // From here on the name box means products or partners: its picker, its key and its key
    // handling are chosen by m_nView, so it must change together with the tips and the category
    // box below.
    m_nView = nView;
    const bool bProduct = nView == kProductView;
    m_edCategory.EnableWindow(bProduct ? TRUE : FALSE);
    m_btnCategoryDrop.EnableWindow(bProduct ? TRUE : FALSE);
    m_edName.SetTips(AllNamesText(nView));
    m_frame.m_lblTopUnit.SetWindowText(bProduct ? u"名货品" : u"名往来单位");
    ClearGrid();
    SetupGrid();
    // On the detail level the grid is shown even while m_bChartMode is set. The flag itself is not
    // changed, so the chart choice outlives the detail.
    ShowGridOrChart(!bDetail && m_frame.m_bChartMode);
}

void CProfitListDlg::OnViewDrop()
{
    // Hiding comes before the focus change. If the name box still has the focus, SetFocus triggers
    // OnNameKillFocus, which finds no visible picker and returns; in the other order it would
    // destroy the pickers instead of keeping them for reuse.
    HideNamePicker();
    m_btnViewDrop.SetFocus();
    m_frame.DropList(m_edView, kViewList);
}

void CProfitListDlg::OnViewFocus()
{
    // Entering the view box puts the category back to all, even if the same view is then chosen.
    // m_strCategory is not touched here; the name box handlers read the box again.
    if (m_edCategory.GetSafeHwnd() != nullptr)
        m_edCategory.SetWindowText(kAllCategories);
    m_frame.OnSelectorFocus(IDC_VIEW, m_btnViewDrop, [this] { OnViewDrop(); });
}

// ---- the category box ----

void CProfitListDlg::ShowCategoryPicker()
{
    // Both the focus and the drop button lead here, so a second call while the picker is open must
    // not load the tree again.
    if (IsShown(m_pCategoryPicker))
        return;
    if (m_pCategoryPicker == nullptr) {
        // The member is set only after Create succeeded, so it never points to a picker without a
        // window. After a failure the object is deleted and the next call tries again.
        auto* pMade = new CProdTypeSelDlg(nullptr);
        if (!pMade->Create(CProdTypeSelDlg::IDD, this)) {
            delete pMade;
            return;
        }
        m_pCategoryPicker = pMade;
    }
    m_frame.HideList();
    // The tree takes the focus; the choice is written into the box and waits for the next run.
    m_pCategoryPicker->LoadTypeTree(&m_edCategory);
}

void CProfitListDlg::OnCategoryDrop()
{
    ShowCategoryPicker();
}

void CProfitListDlg::OnCategoryFocus()
{
    ShowCategoryPicker();
}

// ---- the name box ----

bool CProfitListDlg::NamePickerShown() const
{
    // Looks only at the picker of the current view. PreTranslateMessage relies on this: a true
    // answer means that the pointer chosen by m_nView can be used.
    return m_nView == kProductView ? IsShown(m_pProductPicker) : IsShown(m_pPartnerPicker);
}

void CProfitListDlg::HideNamePicker()
{
    // Handles both pickers, since the other view's one may still be open. Hiding keeps the objects
    // for the next opening, while FreeNamePickers gives them up.
    for (CWnd* pPicker : {static_cast<CWnd*>(m_pPartnerPicker), static_cast<CWnd*>(m_pProductPicker)})
        if (IsShown(pPicker))
            pPicker->ShowWindow(SW_HIDE);
}

void CProfitListDlg::FreeNamePickers()
{
    popups::FreeMade(m_pPartnerPicker);
    popups::FreeMade(m_pProductPicker);
}

void CProfitListDlg::ShowNamePicker(const CString& strKeyword)
{
    if (m_nView == kProductView) {
        if (!CSelectDlg::MakeOnce(m_pProductPicker, this))
            return;
        if (IsShown(m_pCategoryPicker))
            m_pCategoryPicker->ShowWindow(SW_HIDE);
        // The list is narrowed by m_strCategory, not by the box, so callers have to refresh that
        // field first, as OnNameChange and OnNameDrop do.
        m_pProductPicker->ShowForEdit(strKeyword, m_edName.GetSafeHwnd(), g_pMainDlg, m_strCategory, false);
    } else {
        if (!CCompSelectDlg::MakeOnce(m_pPartnerPicker, this, this, 0))
            return;
        // Customers first, then suppliers.
        m_pPartnerPicker->ShowForPartner(strKeyword, 5, m_edName.GetSafeHwnd(), g_pMainDlg, 0, 0, 0);
    }
    // The focus goes back to the name box so that typing goes on while the list is open. The Enter
    // and arrow handling in PreTranslateMessage for the picker also works only with the focus
    // there.
    m_edName.SetFocus();
}

void CProfitListDlg::OnNameChange()
{
    // Only the operator's typing: the page's and the pickers' own writes are none.
    if (m_bOwnWrite || !popups::TypedInto(m_edName))
        return;
    m_strName = NameFilter(BoxText(m_edName));
    if (m_nView == kProductView) {
        // Typed text no longer stands for the product picked before, so its key is dropped. The
        // partner key is left alone here, and the other branch does the reverse.
        m_strProductKey.Empty();
        m_strCategory = CategoryFilter(BoxText(m_edCategory));
    } else {
        m_strPartnerKey.Empty();
    }
    ShowNamePicker(m_strName);
}

void CProfitListDlg::OnNameDrop()
{
    ReadNameBox();
    m_strCategory = CategoryFilter(BoxText(m_edCategory));
    // An empty text lists everything; the kept keys stay.
    ShowNamePicker(CString());
}

void CProfitListDlg::OnNameKillFocus()
{
    CWnd* pPicker =
        m_nView == kProductView ? static_cast<CWnd*>(m_pProductPicker) : static_cast<CWnd*>(m_pPartnerPicker);
    if (!IsShown(pPicker))
        return;
    const HWND hPicker = pPicker->GetSafeHwnd();
    const HWND hFocus = ::GetFocus();
    // The picker survives when the focus went into it, came back to the name box, or the picker is
    // the active window. Without these tests a click on a row would destroy the list before the
    // choice could be returned.
    if (::GetActiveWindow() == hPicker || hFocus == m_edName.GetSafeHwnd() ||
        (hFocus != nullptr && (hFocus == hPicker || ::IsChild(hPicker, hFocus))))
        return;
    // Frees the pickers of both views, not just the visible one; ShowNamePicker makes the needed
    // one again.
    FreeNamePickers();
}

LRESULT CProfitListDlg::OnPartnerPicked(WPARAM, LPARAM lParam)
{
    // lParam points to the sender's text, which is copied here, so the message has to be sent and
    // not posted: the text must live until this returns. A null pointer clears the key.
    const auto* pszKey = reinterpret_cast<const char16_t*>(lParam);
    m_strPartnerKey = pszKey != nullptr ? CString(pszKey) : CString();
    // The picker wrote the partner's name first: the key belongs to that name.
    m_strPartnerKeyName = NameFilter(BoxText(m_edName));
    return 1;
}

LRESULT CProfitListDlg::OnProductsPicked(WPARAM, LPARAM lParam)
{
    const auto* pRecords = reinterpret_cast<const CString*>(lParam);
    const CString strKey = pRecords != nullptr ? PickedProductKey(*pRecords) : CString();
    // Unlike the partner case, an empty or missing pick leaves the earlier key and its name in
    // place. Key and name are set together so that they describe the same choice.
    if (!strKey.IsEmpty()) {
        m_strProductKey = strKey;
        m_strProductKeyName = NameFilter(BoxText(m_edName));
    }
    return 1;
}

// ---- the frame's selectors ----

LRESULT CProfitListDlg::OnListChoice(WPARAM, LPARAM lParam)
{
    // lParam carries the id of the box the list was opened for. The frame is asked first and
    // handles its own boxes; the view is left to the page.
    const int nId = static_cast<int>(lParam);
    // A top N runs the report again through the frame; a period waits for 统计.
    if (m_frame.OnListChoice(nId))
        return 1;
    if (nId == IDC_VIEW) {
        // The view is applied before the run, so the run starts with the new m_nView and a cleared
        // grid.
        ApplyView();
        Statistics();
    }
    return 1;
}

void CProfitListDlg::OnPeriodDrop()
{
    // Hidden before the frame takes over, for the same reason as in OnViewDrop: a later loss of
    // focus then finds no open picker to free.
    HideNamePicker();
    m_frame.OnPeriodDrop();
}

void CProfitListDlg::OnPeriodFocus()
{
    m_frame.OnPeriodFocus();
}

void CProfitListDlg::OnTopDrop()
{
    m_frame.OnTopDrop();
}

void CProfitListDlg::OnTopFocus()
{
    m_frame.OnTopFocus();
}

void CProfitListDlg::OnStartChange(NMHDR*, LRESULT* pResult)
{
    m_frame.OnStartChange();
    if (pResult != nullptr)
        *pResult = 0;
}

void CProfitListDlg::OnEndChange(NMHDR*, LRESULT* pResult)
{
    m_frame.OnEndChange();
    if (pResult != nullptr)
        *pResult = 0;
}

// ---- opened with a period ----

LRESULT CProfitListDlg::OnOpenPeriod(WPARAM wParam, LPARAM)
{
    // Only a wParam of 1 is acted on. m_strOpenStart and m_strOpenEnd are read further down, so
    // the sender has to fill them before this message arrives.
    if (wParam != 1 || GetSafeHwnd() == nullptr)
        return 0;
    // What the boxes show now stays (the period box keeps its text), then the handed-over period.
    UpdateData(TRUE);
    // ApplyView takes the view from the box's text, so the text has to be written first.
    pagesteps::WriteOwnText(m_edView, kByPartner, m_bOwnWrite);
    ApplyView();
    CSysBLL sys;
    // The dates are set between the two UpdateData calls. The first loads the members from the
    // controls and would overwrite dates set earlier; the second writes the members into the
    // controls before the run.
    m_frame.m_tmEnd = sys.CString2LongCTime(m_strOpenEnd);
    m_frame.m_tmStart = sys.CString2LongCTime(m_strOpenStart);
    m_edCategory.SetWindowText(u"");
    UpdateData(FALSE);
    Statistics();
    return 0;
}

// ---- keys, the mouse ----

BOOL CProfitListDlg::PreTranslateMessage(MSG* pMsg)
{
    // The hint window must see messages before they are handled, so this stands ahead of every
    // return below.
    if (m_frame.m_hint.GetSafeHwnd() != nullptr)
        m_frame.m_hint.RelayEvent(pMsg);
    // The system uses the low four bits of wParam itself, so they are masked off: 0xF032, from a
    // double click on the caption, becomes 0xF030, which is SC_MAXIMIZE. Swallowing it keeps the
    // page from being maximised.
    if (pMsg->message == WM_SYSCOMMAND && (pMsg->wParam & 0xFFF0) == SC_MAXIMIZE)
        return TRUE;
    // Wheel messages go to the window with the focus, so the open picker's list gets it and later
    // turns scroll the list. OnNameKillFocus keeps the picker, because the focus is then inside
    // it. This message still goes on to the base class.
    if (pMsg->message == WM_MOUSEWHEEL && NamePickerShown()) {
        if (m_nView == kProductView) {
            if (CWnd* pList = m_pProductPicker->GetDlgItem(CSelectDlg::IDC_PRODUCT_LIST))
                pList->SetFocus();
        } else {
            m_pPartnerPicker->m_list.SetFocus();
        }
    }
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);

    const bool bInName = FocusOn(m_edName);
    // -1 means that no picker is open. NamePickerShown is tested first because the picker pointers
    // may be null; an open picker without a current row is expected to give a negative number too.
    const int nPickerRow = !NamePickerShown()        ? -1
                           : m_nView == kProductView ? m_pProductPicker->m_nCurRow
                                                     : m_pPartnerPicker->m_nCurRow;
    switch (pMsg->wParam) {
    case VK_RETURN:
        if (bInName) {
            if (nPickerRow >= 0) {
                if (m_nView == kProductView)
                    m_pProductPicker->ReturnSelection();
                else
                    m_pPartnerPicker->ReturnSelection(1);
            }
            // Enter in the name box ends here even when no row was chosen; passed on, it could
            // reach the dialog's default button.
            return TRUE;
        }
        break;
    case VK_DOWN:
    case VK_UP: {
        const bool bDown = pMsg->wParam == VK_DOWN;
        // With no current row the arrows are not used here and fall through to the tests below,
        // then to the frame.
        if (bInName && nPickerRow >= 0) {
            if (m_nView == kProductView)
                m_pProductPicker->MoveSelection(bDown ? 1 : 0);
            else
                m_pPartnerPicker->MoveSelection(bDown ? 1 : 0);
            return TRUE;
        }
        // The view, period and top-N boxes: the shared list's own highlighted item moves and applies.
        const bool bInSelector = FocusOn(m_edView) || FocusOn(m_btnViewDrop) || FocusOn(m_frame.m_edPeriod) ||
                                 FocusOn(m_frame.m_btnPeriodDrop) || FocusOn(m_frame.m_edTop) ||
                                 FocusOn(m_frame.m_btnTopDrop);
        if (bInSelector) {
            if (m_frame.ListShown() && m_frame.m_pList->m_nCurRow >= 0)
                m_frame.m_pList->MoveSelectionAndApply(bDown ? TRUE : FALSE);
            // The arrow is swallowed even with the list closed, since the dialog's own handling
            // could otherwise move the focus to a neighbouring control.
            return TRUE;
        }
        if (pagesteps::FocusInGrid(Grid())) {
            // The frame moves the row first, then OnRowChange lets the page follow it.
            m_frame.MoveRow(bDown);
            OnRowChange();
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    // Keys not used above, Enter outside the name box among them, go to the frame before the base
    // class, whose dialog handling would otherwise take them.
    if (m_frame.HandleKey(pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CProfitListDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A click on the bare page does not take the focus from an edit, so OnNameKillFocus does not
    // run and the open lists have to be closed here.
    m_frame.HideList();
    HideNamePicker();
    if (IsShown(m_pCategoryPicker))
        m_pCategoryPicker->ShowWindow(SW_HIDE);
    m_frame.HideHint();
    CDialog::OnLButtonUp(nFlags, point);
}

// ---- size, painting, the end ----

void CProfitListDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    const HWND hGrid = Grid();
    // WM_SIZE also arrives while the window is being created. A name box with a window shows that
    // the controls are bound, so the layout can place them.
    if (nType == SIZE_MINIMIZED || hGrid == nullptr || m_edName.GetSafeHwnd() == nullptr)
        return;
    ::ShowWindow(hGrid, SW_HIDE);
    LayoutPage();
}

BOOL CProfitListDlg::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows that the background is done, so nothing fills it and the frame's painting
    // has to cover whatever the controls leave open.
    return TRUE;
}

void CProfitListDlg::OnPaint()
{
    m_frame.Paint();
}

void CProfitListDlg::OnDestroy()
{
    // The pickers were created with this page as parent, so they are freed while its window still
    // exists, before the base class handles the message.
    m_frame.Destroy();
    FreeNamePickers();
    popups::FreeMade(m_pCategoryPicker);
    CDialog::OnDestroy();
}
