// CAccProfitDlg: the template and the message map, the opening, the period and
// its dates, the layout, keys and painting.
#include "finance/AccProfitDlg.h"

#include "finance/AccProfitRules.h"
#include "framework/PageTemplate.h"

#include <platform/kits/Grid.h>
#include <platform/mfc/DialogTemplate.h>

using D = CAccProfitDlg;

// The grid reports in two ways: clicks and double clicks come as messages whose wParam is tested
// against the grid's id in the handler, while a button cell comes as a control notification
// already bound to IDC_GRID.
BEGIN_MESSAGE_MAP(CAccProfitDlg, CDialog)
// the page (this file)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_PERIOD_DROP, &CAccProfitDlg::OnPeriodDropDown)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_START_DATE, &CAccProfitDlg::OnStartDateChange)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_END_DATE, &CAccProfitDlg::OnEndDateChange)
// the query and the rows (AccProfitDlgQuery.cpp)
ON_BN_CLICKED(IDC_QUERY, &CAccProfitDlg::OnStatistics)
ON_BN_CLICKED(IDC_BACK, &CAccProfitDlg::OnBack)
ON_MESSAGE(SSM_DBLCLK, &CAccProfitDlg::OnGridDblClick)
ON_MESSAGE(SSM_CLICK, &CAccProfitDlg::OnGridClick)
ON_CONTROL(SSN_BUTTONCLICKED, IDC_GRID, &CAccProfitDlg::OnGridButton)
// printing and export (AccProfitDlgOutput.cpp)
ON_BN_CLICKED(IDC_PRINT, &CAccProfitDlg::OnPrint)
ON_BN_CLICKED(IDC_PREVIEW, &CAccProfitDlg::OnPreview)
ON_BN_CLICKED(IDC_EXPORT, &CAccProfitDlg::OnExport)
END_MESSAGE_MAP()

namespace {

using pagetemplate::Hidden;
using pagetemplate::Item;
using pagetemplate::kButton;
using pagetemplate::kLabel;
using pagetemplate::kShown;

// Every control is placed by the frame's layout; the template makes them.
platform::DialogTemplate AccProfitTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page();
    // 返回 is created hidden because the page opens on the summary; EnterDetailView shows it and
    // OnBack hides it again. The period edit is read-only, since its text comes from the period
    // list. The three bar buttons are owner-drawn.
    dialog.items = {
        Item(D::IDC_TITLE, u"Button", accprofit::kTitle, kButton),
        Item(D::IDC_PERIOD, u"Edit", u"", pagetemplate::kEdit | ES_READONLY),
        Item(D::IDC_PERIOD_DROP, u"Button", u"", kButton),
        Item(D::IDC_START_DATE, u"SysDateTimePick32", u"", kShown | WS_TABSTOP),
        Item(D::IDC_TO_LABEL, u"Static", u"至", kLabel | SS_CENTER),
        Item(D::IDC_END_DATE, u"SysDateTimePick32", u"", kShown | WS_TABSTOP),
        Item(D::IDC_QUERY, u"Button", u"统计(&S)", kButton),
        Item(D::IDC_BACK, u"Button", u"返回(&R)", Hidden(kButton)),
        Item(D::IDC_EXPORT, u"Button", u"导出(&E)", kButton),
        Item(D::IDC_PRINT, u"Button", u"打印(&P)", kButton),
        Item(D::IDC_PREVIEW, u"Button", u"预览", kButton),
        Item(D::IDC_GRID, SS_CLASSNAME, u"", kShown | WS_TABSTOP),
        Item(D::IDC_BAR_UP, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(D::IDC_BAR_MID, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(D::IDC_BAR_DOWN, u"Button", u"", kShown | BS_OWNERDRAW),
    };
    return dialog;
}

// Constructed during static initialisation, so the template is known under IDD before a dialog is
// created from it. The constructor passes the same IDD to CDialog.
const platform::DialogTemplateRegistrar g_accProfitTemplate(CAccProfitDlg::IDD, AccProfitTemplate());

// The frame handles this page's controls through these ids. A control that changes its id in the
// class follows here by itself, but a new role needs an entry both here and in the template.
ReportFrameIds FrameIds()
{
    ReportFrameIds ids;
    ids.title = D::IDC_TITLE;
    ids.periodEdit = D::IDC_PERIOD;
    ids.periodDrop = D::IDC_PERIOD_DROP;
    ids.startDate = D::IDC_START_DATE;
    ids.toLabel = D::IDC_TO_LABEL;
    ids.endDate = D::IDC_END_DATE;
    ids.query = D::IDC_QUERY;
    ids.back = D::IDC_BACK;
    ids.exportButton = D::IDC_EXPORT;
    ids.print = D::IDC_PRINT;
    ids.preview = D::IDC_PREVIEW;
    ids.grid = D::IDC_GRID;
    ids.barUp = D::IDC_BAR_UP;
    ids.barMid = D::IDC_BAR_MID;
    ids.barDown = D::IDC_BAR_DOWN;
    return ids;
}

// Carries what sets this report apart from others on the same frame: its title, the names under
// which the period's two dates go, and the separate rights for export and print.
ReportFrameVariation FrameVariation()
{
    ReportFrameVariation variation;
    variation.title = accprofit::kTitle;
    variation.periodStartName = u"AccountSdt";
    variation.periodEndName = u"AccountEdt";
    variation.keepCopies = true;
    variation.exportRight = u"2902";
    variation.printRight = u"2901";
    return variation;
}

} // namespace

// Nothing is asked of the service before 统计: the frame is given no requery.
CAccProfitDlg::CAccProfitDlg(CWnd* pParent) : CDialog(IDD, pParent), m_frame(*this, FrameIds(), FrameVariation(), {}) {}

HWND CAccProfitDlg::Grid() const
{
    return m_frame.Grid();
}

void CAccProfitDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // UpdateData passes through here, so the frame's dates are brought in line with the pickers
    // each time. OnStatistics and PrintReport call UpdateData(TRUE) before they read StartText and
    // EndText for this reason.
    m_frame.Exchange(pDX);
}

BOOL CAccProfitDlg::OnInitDialog()
{
    // The base call comes first because it runs the first data exchange, which ties the controls
    // to the frame's members. The steps below work on those controls.
    CDialog::OnInitDialog();
    m_frame.Open();
    // The view mode is still 1 here, so the grid gets the summary's columns and cell types. It
    // stays without data rows until a query runs.
    SetupGridColumns();
    SetupCellTypes();
    m_strCategory.Empty();
    m_strItem.Empty();
    // Comes last, when the frame is open and the columns are set.
    LayoutGrid();
    return TRUE;
}

void CAccProfitDlg::LayoutGrid()
{
    m_frame.LayOut();
}

// ---- the period ----

// A period chosen in the list fills the dates and the period edit only; 统计 reads them.
void CAccProfitDlg::OnPeriodDropDown()
{
    m_frame.OnPeriodDrop();
}

void CAccProfitDlg::OnStartDateChange(NMHDR*, LRESULT* pResult)
{
    m_frame.OnStartChange();
    // Zero is the result expected for this notification. The null test lets the handler be called
    // without a result to fill.
    if (pResult != nullptr)
        *pResult = 0;
}

void CAccProfitDlg::OnEndDateChange(NMHDR*, LRESULT* pResult)
{
    m_frame.OnEndChange();
    if (pResult != nullptr)
        *pResult = 0;
}

// ---- keys, size, painting, the end ----

BOOL CAccProfitDlg::PreTranslateMessage(MSG* pMsg)
{
    // The frame sees each message before the dialog does. A key that it takes ends here and does
    // not reach the dialog's own keyboard handling, such as moving between controls.
    if (m_frame.HandleKey(pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CAccProfitDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // The frame is given only the kind of resize; the new width and height are not passed on.
    m_frame.OnSize(nType);
}

BOOL CAccProfitDlg::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows that the background is done, so it is not cleared before each paint,
    // which would flicker. The frame's Paint therefore has to cover the background itself.
    return TRUE;
}

void CAccProfitDlg::OnPaint()
{
    m_frame.Paint();
}

void CAccProfitDlg::OnDestroy()
{
    // The frame goes first, while the child windows still exist; they are destroyed only after the
    // parent has handled WM_DESTROY.
    m_frame.Destroy();
    CDialog::OnDestroy();
}
