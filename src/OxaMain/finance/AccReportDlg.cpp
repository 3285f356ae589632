// CAccReportDlg: the template and the message map, the opening, the kind and
// item filters, the period and top-N selectors, keys and painting.
#include "finance/AccReportDlg.h"

#include "finance/AccReportRules.h"
#include "framework/PageTemplate.h"
#include "framework/PopupSupport.h"
#include "framework/ProjectTypeSelDlg.h"
#include "host/MainHost.h"

#include <platform/Profile.h>
#include <platform/kits/Grid.h>
#include <platform/mfc/DialogTemplate.h>

using D = CAccReportDlg;

// A handler runs only if it has an entry here, whichever source file holds its body. Commands and
// notifications are matched by control id, so the ids must agree with those in the template below.
BEGIN_MESSAGE_MAP(CAccReportDlg, CDialog)
// the page (this file)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_KIND_DROP, &CAccReportDlg::OnKindDrop)
ON_EN_SETFOCUS(IDC_KIND, &CAccReportDlg::OnKindFocus)
ON_EN_CHANGE(IDC_KIND, &CAccReportDlg::OnKindChange)
ON_BN_CLICKED(IDC_ITEM_DROP, &CAccReportDlg::OnItemDrop)
ON_EN_SETFOCUS(IDC_ITEM, &CAccReportDlg::OnItemFocus)
ON_MESSAGE(CProjectTypeSelDlg::WM_ITEM_PICKED, &CAccReportDlg::OnItemPicked)
ON_MESSAGE(CAccReportDlg::WM_LIST_CHOICE, &CAccReportDlg::OnListChoice)
ON_BN_CLICKED(IDC_PERIOD_DROP, &CAccReportDlg::OnPeriodDrop)
ON_EN_SETFOCUS(IDC_PERIOD, &CAccReportDlg::OnPeriodFocus)
ON_BN_CLICKED(IDC_TOP_DROP, &CAccReportDlg::OnTopDrop)
ON_EN_SETFOCUS(IDC_TOP, &CAccReportDlg::OnTopFocus)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_START_DATE, &CAccReportDlg::OnStartChange)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_END_DATE, &CAccReportDlg::OnEndChange)
ON_NOTIFY(NM_SETFOCUS, IDC_START_DATE, &CAccReportDlg::OnDateSetFocus)
ON_NOTIFY(NM_SETFOCUS, IDC_END_DATE, &CAccReportDlg::OnDateSetFocus)
// the query and the rows (AccReportDlgQuery.cpp)
ON_BN_CLICKED(IDC_QUERY, &CAccReportDlg::OnQuery)
ON_BN_CLICKED(IDC_BACK, &CAccReportDlg::OnBack)
ON_MESSAGE(SSM_DBLCLK, &CAccReportDlg::OnGridDblClick)
ON_MESSAGE(SSM_CLICK, &CAccReportDlg::OnGridSelect)
ON_CONTROL(SSN_BUTTONCLICKED, IDC_GRID, &CAccReportDlg::OnGridButton)
// the chart (AccReportDlgChart.cpp)
ON_BN_CLICKED(IDC_CHART_MODE, &CAccReportDlg::OnChartMode)
ON_BN_CLICKED(IDC_LIST_MODE, &CAccReportDlg::OnListMode)
ON_BN_CLICKED(IDC_BAR, &CAccReportDlg::OnBarChart)
ON_BN_CLICKED(IDC_PIE, &CAccReportDlg::OnPieChart)
// printing and export (AccReportDlgOutput.cpp)
ON_BN_CLICKED(IDC_PRINT, &CAccReportDlg::OnPrint)
ON_BN_CLICKED(IDC_PREVIEW, &CAccReportDlg::OnPreview)
ON_BN_CLICKED(IDC_EXPORT, &CAccReportDlg::OnExport)
END_MESSAGE_MAP()

namespace {

using pagetemplate::Hidden;
using pagetemplate::Item;
using pagetemplate::kButton;
using pagetemplate::kLabel;
using pagetemplate::kShown;
// Read-only, so the operator cannot type into a selector; its text changes only when code sets it,
// for example after a choice from a list.
constexpr DWORD kSelector = pagetemplate::kEdit | ES_READONLY;

// Every control is placed by the frame's layout; the template makes them. The
// chart's pieces and the mode buttons start hidden (the opening kind is 全部).
platform::DialogTemplate AccReportTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page();
    dialog.items = {
        Item(D::IDC_TITLE, u"Button", u"资金统计报告", kButton),
        Item(D::IDC_KIND, u"Edit", u"", kSelector),
        Item(D::IDC_KIND_DROP, u"Button", u"", kButton),
        Item(D::IDC_ITEM, u"Edit", u"", kSelector),
        Item(D::IDC_ITEM_DROP, u"Button", u"", kButton),
        Item(D::IDC_PERIOD, u"Edit", u"", kSelector),
        Item(D::IDC_PERIOD_DROP, u"Button", u"", kButton),
        Item(D::IDC_START_DATE, u"SysDateTimePick32", u"", kShown | WS_TABSTOP),
        Item(D::IDC_TO_LABEL, u"Static", u"至", kLabel | SS_CENTER),
        Item(D::IDC_END_DATE, u"SysDateTimePick32", u"", kShown | WS_TABSTOP),
        Item(D::IDC_QUERY, u"Button", u"统计(&S)", kButton),
        Item(D::IDC_BACK, u"Button", u"返回(&R)", Hidden(kButton)),
        Item(D::IDC_EXPORT, u"Button", u"导出(&E)", kButton),
        Item(D::IDC_PRINT, u"Button", u"打印(&P)", kButton),
        Item(D::IDC_PREVIEW, u"Button", u"预览", kButton),
        Item(D::IDC_CHART_MODE, u"Button", u"", Hidden(kButton)),
        Item(D::IDC_LIST_MODE, u"Button", u"", Hidden(kButton)),
        Item(D::IDC_BAR, u"Button", u"柱状图", Hidden(kButton)),
        Item(D::IDC_PIE, u"Button", u"饼图", Hidden(kButton)),
        Item(D::IDC_TOP_LABEL, u"Static", u"金额前", Hidden(kLabel | SS_RIGHT)),
        Item(D::IDC_TOP, u"Edit", u"", Hidden(kSelector)),
        Item(D::IDC_TOP_DROP, u"Button", u"", Hidden(kButton)),
        Item(D::IDC_TOP_UNIT, u"Static", u"名项目", Hidden(kLabel)),
        Item(D::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP),
        Item(D::IDC_CHART, CHART_CLASSNAME, u"", Hidden(kShown)),
        Item(D::IDC_BAR_UP, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(D::IDC_BAR_MID, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(D::IDC_BAR_DOWN, u"Button", u"", kShown | BS_OWNERDRAW),
    };
    return dialog;
}

// Built during static initialisation, so the template is registered under the dialog's id before a
// page is created at run time.
const platform::DialogTemplateRegistrar g_accReportTemplate(CAccReportDlg::IDD, AccReportTemplate());

// Called from the constructor's initialiser list while the dialog is still incomplete, which is
// why it is a free function that uses nothing of the page.
ReportFrameVariation FrameVariation()
{
    ReportFrameVariation variation;
    variation.title = u"资金统计报告";
    variation.hasChart = true;
    variation.periodStartName = u"AccountSdt";
    variation.periodEndName = u"AccountEdt";
    variation.keepCopies = true;
    variation.exportRight = u"1602";
    variation.printRight = u"1601";
    return variation;
}

// Accepts a null pointer, since the item picker does not exist until it is first opened.
// IsWindowVisible also answers false when a parent window is hidden.
bool IsShown(const CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindowVisible(pWnd->GetSafeHwnd());
}

} // namespace

// m_frame is the first data member, so the members behind it, such as m_nMode and the filter
// texts, are not yet initialised while it is built. The query callback may therefore be stored at
// this point but must not be run before the constructor has finished.
CAccReportDlg::CAccReportDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_frame(*this, ChartPageIds<CAccReportDlg>(), FrameVariation(), [this] { QueryReport(); })
{
}

// The picker goes with the window (OnDestroy); this only catches a page never shown.
CAccReportDlg::~CAccReportDlg()
{
    delete m_pItemPicker;
}

HWND CAccReportDlg::Grid() const
{
    return m_frame.Grid();
}

void CAccReportDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The frame binds the controls it owns; the four below are this page's own filters, which the
    // frame learns of through SetFilters.
    m_frame.Exchange(pDX);
    DDX_Control(pDX, IDC_KIND, m_edKind);
    DDX_Control(pDX, IDC_KIND_DROP, m_btnKindDrop);
    DDX_Control(pDX, IDC_ITEM, m_edItem);
    DDX_Control(pDX, IDC_ITEM_DROP, m_btnItemDrop);
}

BOOL CAccReportDlg::OnInitDialog()
{
    // Runs the data exchange that attaches the control members to their windows, so it must
    // precede every call that touches a control.
    CDialog::OnInitDialog();
    m_frame.Open();
    CReportFrame::UseStandardFont({&m_edKind, &m_edItem});
    for (CSkinBtn* pDrop : {&m_btnKindDrop, &m_btnItemDrop}) {
        pDrop->SetWindowText(u"");
        popups::SetDropArrow(*pDrop, m_frame.m_strWorkPath);
    }
    m_edKind.SetTips(accreport::kAllKinds);
    m_edItem.SetTips(accreport::kAllItems);
    m_frame.SetFilters({{&m_btnItemDrop, 25, 10}, {&m_edItem, 200, 0}, {&m_btnKindDrop, 25, 10}, {&m_edKind, 35, 0}});
    // Appended to the list, so that entries already in it are kept.
    m_frame.m_enterButtons.push_back(IDC_KIND_DROP);
    m_frame.m_enterButtons.push_back(IDC_ITEM_DROP);
    ShowModeButtonsForKind();
    SetUpView();
    m_frame.LayOut();
    // Comes last because it runs the first query, which needs the filters, the view and the layout
    // in place.
    ApplyGroupDataSwitch();
    return TRUE;
}

// The members are not written into the controls first: a period chosen in the list and not yet queried
// would go back to the last query's. The query reads the controls itself.
void CAccReportDlg::ApplyGroupDataSwitch()
{
    char16_t szValue[256] = {};
    // Read again at each call, so a changed setting takes effect at the next kind choice without
    // reopening the page. A missing file or key gives "0".
    GetPrivateProfileString(u"QUERYALLACC", u"SHOWACCGROUPDATA", u"0", szValue, 256,
                            m_frame.m_strWorkPath + u"\\UserCfg\\SysSetting.ini");
    if (accreport::GroupDataSwitchOn(szValue))
        m_bGroupData = TRUE;
    QueryReport();
}

CString CAccReportDlg::KindText() const
{
    CString strText;
    // Before the control is attached there is no window to read, and the empty text goes through
    // the same filter rule.
    if (m_edKind.GetSafeHwnd() != nullptr)
        m_edKind.GetWindowText(strText);
    return accreport::FilterText(strText, accreport::kAllKinds);
}

CString CAccReportDlg::ItemText() const
{
    CString strText;
    if (m_edItem.GetSafeHwnd() != nullptr)
        m_edItem.GetWindowText(strText);
    return accreport::FilterText(strText, accreport::kAllItems);
}

// The chart needs one kind: the mode buttons show for 收入 and 支出 in the totals view.
void CAccReportDlg::ShowModeButtonsForKind()
{
    // With 全部 the kind text counts as none, so its code is not above 0 and the buttons are hidden.
    // The view mode is not checked here: OnKindChange and OnListChoice call this only when m_nMode
    // is 1, and the opening runs in that mode.
    m_frame.ShowModeButtons(accreport::KindCode(KindText()) > 0);
}

// ---- the kind and item filters ----

void CAccReportDlg::OpenKindList()
{
    // Only one popup should be open at a time. The picker belongs to this page, so the page hides
    // it itself; OpenItemPicker does the reverse with the frame's list.
    if (IsShown(m_pItemPicker))
        m_pItemPicker->ShowWindow(SW_HIDE);
    m_edItem.SetWindowText(u"");
    // Takes the focus off the edit. EN_SETFOCUS comes only when an edit gains the focus, so a
    // later click on it can open the list again.
    m_btnKindDrop.SetFocus();
    m_frame.DropList(m_edKind, m_nMode == 1 && !m_frame.m_bChartMode ? 3 : 4);
}

void CAccReportDlg::OpenItemPicker()
{
    m_frame.HideList();
    // The picker is made on first use and then kept, hidden between uses, until the page is
    // destroyed.
    if (m_pItemPicker == nullptr) {
        auto* pMade = new CProjectTypeSelDlg(nullptr, g_pMainDlg, 1);
        // On failure the object is deleted and m_pItemPicker stays null, so the next attempt
        // starts afresh and no other code meets a picker without a window.
        if (!pMade->Create(CProjectTypeSelDlg::IDD, this)) {
            delete pMade;
            return;
        }
        m_pItemPicker = pMade;
    }
    m_btnItemDrop.SetFocus();
    // The kind is read at each opening, so a picker kept from earlier follows the kind now in the
    // edit.
    m_pItemPicker->ShowBelow(m_edItem.GetSafeHwnd(), CString(), KindText());
}

void CAccReportDlg::OnKindDrop()
{
    OpenKindList();
}

void CAccReportDlg::OnKindFocus()
{
    // The frame receives the opening step as a callback, together with the button that belongs to
    // the edit.
    m_frame.OnSelectorFocus(IDC_KIND, m_btnKindDrop, [this] { OpenKindList(); });
}

void CAccReportDlg::OnKindChange()
{
    // In the detail view the mode buttons are left as they are, because the chart is made from the
    // totals.
    if (m_nMode == 1)
        ShowModeButtonsForKind();
}

void CAccReportDlg::OnItemDrop()
{
    OpenItemPicker();
}

void CAccReportDlg::OnItemFocus()
{
    m_frame.OnSelectorFocus(IDC_ITEM, m_btnItemDrop, [this] { OpenItemPicker(); });
}

LRESULT CAccReportDlg::OnItemPicked(WPARAM wParam, LPARAM)
{
    const auto* pId = reinterpret_cast<const char16_t*>(wParam);
    // The message carries only a pointer, so the text is copied into the member at once and does
    // not depend on the sender's buffer afterwards. A null pointer clears the earlier choice.
    m_strPickedItemId = pId != nullptr ? CString(pId) : CString();
    return 0;
}

LRESULT CAccReportDlg::OnListChoice(WPARAM, LPARAM lParam)
{
    const int nId = static_cast<int>(lParam);
    // The frame is asked first and takes the choices for its own selectors; what it declines
    // belongs to this page's filters.
    if (m_frame.OnListChoice(nId))
        return 1;
    // A period or an item waits for 统计; a kind queries at once.
    if (nId == IDC_KIND) {
        if (m_nMode == 1)
            ShowModeButtonsForKind();
        // Ends in QueryReport, so this one call both rereads the setting and loads the rows for
        // the new kind.
        ApplyGroupDataSwitch();
    }
    return 1;
}

// ---- the frame's selectors ----

void CAccReportDlg::OnPeriodDrop()
{
    // The frame does not own the item picker, so it is hidden here before the period list opens.
    if (IsShown(m_pItemPicker))
        m_pItemPicker->ShowWindow(SW_HIDE);
    m_frame.OnPeriodDrop();
}

void CAccReportDlg::OnPeriodFocus()
{
    m_frame.OnPeriodFocus();
}

void CAccReportDlg::OnTopDrop()
{
    m_frame.OnTopDrop();
}

void CAccReportDlg::OnTopFocus()
{
    m_frame.OnTopFocus();
}

void CAccReportDlg::OnStartChange(NMHDR*, LRESULT* pResult)
{
    m_frame.OnStartChange();
    if (pResult != nullptr)
        *pResult = 0;
}

void CAccReportDlg::OnEndChange(NMHDR*, LRESULT* pResult)
{
    m_frame.OnEndChange();
    if (pResult != nullptr)
        *pResult = 0;
}

void CAccReportDlg::OnDateSetFocus(NMHDR*, LRESULT* pResult)
{
    // Nothing else is done when a date control gains the focus; zero is the plain answer to the
    // notification.
    if (pResult != nullptr)
        *pResult = 0;
}

// ---- keys, size, painting, the end ----

BOOL CAccReportDlg::PreTranslateMessage(MSG* pMsg)
{
    // The frame sees each key before CDialog does, because the standard dialog handling would
    // otherwise use up keys such as Enter, Escape and Tab.
    if (m_frame.HandleKey(pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CAccReportDlg::OnSize(UINT nType, int cx, int cy)
{
    // WM_SIZE can arrive while the window is still being created, before OnInitDialog has run, so
    // the frame's handler must cope with controls that are not attached yet.
    CDialog::OnSize(nType, cx, cy);
    m_frame.OnSize(nType);
}

BOOL CAccReportDlg::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased without drawing it, which avoids flicker. The painting in
    // OnPaint therefore has to cover every part that no control covers.
    return TRUE;
}

void CAccReportDlg::OnPaint()
{
    // The base class is not called, so the frame's painting must also validate the window;
    // otherwise Windows would keep sending WM_PAINT.
    m_frame.Paint();
}

void CAccReportDlg::OnDestroy()
{
    m_frame.Destroy();
    // The destructor deletes whatever m_pItemPicker still points to, so the pointer has to be null
    // after this step, or the picker would be freed twice.
    popups::FreeMade(m_pItemPicker);
    CDialog::OnDestroy();
}
