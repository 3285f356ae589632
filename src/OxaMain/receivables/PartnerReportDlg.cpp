// CPartnerReportDlg: the templates of both twins, the commands by the twin's
// ids, the opening, the partner box with its drop-down, the period, keys and
// painting.
#include "receivables/PartnerReportDlg.h"

#include "framework/CompSelectDlg.h"
#include "framework/PageSteps.h"
#include "framework/PageTemplate.h"
#include "framework/PopupSupport.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>
#include <platform/mfc/DialogTemplate.h>

using namespace partnerreport;

// Only messages that are the same for both twins stand in this map. Clicks, edit notices and date
// changes depend on ids known at run time, and go through OnCommand and OnNotify.
BEGIN_MESSAGE_MAP(CPartnerReportDlg, CDialog)
ON_WM_LBUTTONUP()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_MESSAGE(CCompSelectDlg::WM_PARTNER_PICKED, &CPartnerReportDlg::OnPartnerPicked)
ON_MESSAGE(popups::kMsgChoiceWritten, &CPartnerReportDlg::OnListChoice)
// the grid's events (PartnerReportDlgLedger.cpp)
ON_MESSAGE(SSM_DBLCLK, &CPartnerReportDlg::OnGridDblClick)
ON_MESSAGE(SSM_CLICK, &CPartnerReportDlg::OnGridSelect)
ON_MESSAGE(SSM_COLHEADERS, &CPartnerReportDlg::OnGridColHeaders)
END_MESSAGE_MAP()

namespace {

using pagetemplate::Item;
using pagetemplate::kButton;
using pagetemplate::kEdit;
using pagetemplate::kLabel;
using pagetemplate::kShown;

// Every control is placed by the frame's layout; the template makes them.
platform::DialogTemplate ReportTemplate(const Kind& kind)
{
    const ControlIds& ids = kind.ids;
    platform::DialogTemplate dialog = pagetemplate::Page();
    // The partner box can be typed in, while the period box is read-only because its text comes
    // from the choice in the period list. The ids come from the twin's Kind, the same record
    // DoDataExchange and OnCommand use, so the three always agree.
    dialog.items = {
        Item(kTitleId, u"Button", kind.pszTitle, kButton),
        Item(ids.partnerLabel, u"Static", kind.pszPartnerLabel, kLabel | SS_RIGHT),
        Item(ids.partnerEdit, u"Edit", u"", kEdit),
        Item(ids.partnerDrop, u"Button", u"", kButton),
        Item(ids.periodEdit, u"Edit", u"", kEdit | ES_READONLY),
        Item(ids.periodDrop, u"Button", u"", kButton),
        Item(ids.startDate, u"SysDateTimePick32", u"", kShown | WS_TABSTOP),
        Item(ids.toLabel, u"Static", u"至", kLabel | SS_CENTER),
        Item(ids.endDate, u"SysDateTimePick32", u"", kShown | WS_TABSTOP),
        Item(ids.query, u"Button", u"统计(&S)", kButton),
        Item(ids.exportButton, u"Button", u"导出(&E)", kButton),
        Item(ids.print, u"Button", u"打印(&P)", kButton),
        Item(ids.preview, u"Button", u"预览", kButton),
        Item(ids.grid, SS_CLASSNAME, u"", kShown | WS_TABSTOP),
        Item(ids.barUp, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(ids.barMid, u"Button", u"", kShown | BS_OWNERDRAW),
        Item(ids.barDown, u"Button", u"", kShown | BS_OWNERDRAW),
    };
    return dialog;
}

// Each template is registered under the class's IDD, but the page is later opened with
// kind.nDialog. The two numbers must be equal for each twin, or the page would not find its
// template.
const platform::DialogTemplateRegistrar g_recTemplate(CRecListDlg::IDD, ReportTemplate(Receivables()));
const platform::DialogTemplateRegistrar g_payTemplate(CPayListDlg::IDD, ReportTemplate(Payables()));

ReportFrameIds FrameIds(const ControlIds& ids)
{
    // The frame gets every control except the partner's label, box and arrow, which the page binds
    // and handles itself. Designated initialisers must follow the order in which ReportFrameIds
    // declares its members.
    return ReportFrameIds{.title = kTitleId,
                          .periodEdit = ids.periodEdit,
                          .periodDrop = ids.periodDrop,
                          .startDate = ids.startDate,
                          .toLabel = ids.toLabel,
                          .endDate = ids.endDate,
                          .query = ids.query,
                          .exportButton = ids.exportButton,
                          .print = ids.print,
                          .preview = ids.preview,
                          .grid = ids.grid,
                          .barUp = ids.barUp,
                          .barMid = ids.barMid,
                          .barDown = ids.barDown};
}

// No chart; the start alone corrected; the page paints its own highlight; one copy a print; one right
// for print, preview and export.
ReportFrameVariation FrameVariation(const Kind& kind)
{
    return ReportFrameVariation{.title = kind.pszTitle,
                                .titleRight = 215,
                                .hasChart = false,
                                .correctEndYear = false,
                                .highlightRows = false,
                                .keepCopies = false,
                                .exportRight = kind.pszOutputRight,
                                .printRight = kind.pszOutputRight};
}

bool FocusOn(const CWnd& wnd)
{
    // The handle is tested first because GetFocus returns null when no window of this thread has
    // the focus. Without the test a control not yet created would compare equal to that null and
    // seem focused.
    return wnd.GetSafeHwnd() != nullptr && ::GetFocus() == wnd.GetSafeHwnd();
}

} // namespace

CPartnerReportDlg::CPartnerReportDlg(const partnerreport::Kind& kind, CWnd* pParent, CPartnerLedgerDlg* pLedger)
    : CDialog(kind.nDialog, pParent), m_kind(kind), m_frame(*this, FrameIds(kind.ids), FrameVariation(kind), nullptr),
      m_pLedger(pLedger)
{
    // Enter acts on 统计, 导出, 打印 and the period's arrow; not on 预览. The partner's arrow is the page's.
    std::erase(m_frame.m_enterButtons, kind.ids.preview);
}

// The drop-down goes with the window (OnDestroy); this only catches a page never shown.
CPartnerReportDlg::~CPartnerReportDlg()
{
    // Deleting null does nothing, so this is right as long as popups::FreeMade leaves the pointer
    // null after freeing the drop-down. Otherwise it would be deleted twice.
    delete m_pPartnerPicker;
}

// The twin is chosen by its Kind alone. The base keeps a reference to it, not a copy, so the Kind
// must outlive the page.
CRecListDlg::CRecListDlg(CWnd* pParent, CPartnerLedgerDlg* pLedger) : CPartnerReportDlg(Receivables(), pParent, pLedger)
{
}

CPayListDlg::CPayListDlg(CWnd* pParent, CPartnerLedgerDlg* pLedger) : CPartnerReportDlg(Payables(), pParent, pLedger) {}

HWND CPartnerReportDlg::Grid() const
{
    return m_frame.Grid();
}

void CPartnerReportDlg::DoDataExchange(CDataExchange* pDX)
{
    // CDialog::OnInitDialog runs this first and so attaches the controls; each later UpdateData
    // runs it again, when they are already attached. Until the first run the members have no
    // window, which is why OnSize and PartnerBoxText test the handle.
    CDialog::DoDataExchange(pDX);
    m_frame.Exchange(pDX);
    DDX_Control(pDX, m_kind.ids.partnerLabel, m_lblPartner);
    DDX_Control(pDX, m_kind.ids.partnerEdit, m_edPartner);
    DDX_Control(pDX, m_kind.ids.partnerDrop, m_btnPartnerDrop);
}

BOOL CPartnerReportDlg::OnInitDialog()
{
    // The base call comes first because it attaches the controls that every following step uses.
    // Query comes last: it reads the partner box and the dates and writes to the grid, so the
    // hint, the columns and the layout must be in place by then.
    CDialog::OnInitDialog();
    m_frame.Open();
    CReportFrame::UseStandardFont({&m_edPartner, &m_lblPartner});
    m_btnPartnerDrop.SetWindowText(u"");
    popups::SetDropArrow(m_btnPartnerDrop, m_frame.m_strWorkPath);
    m_lblPartner.SetWindowText(m_kind.pszPartnerLabel);
    m_edPartner.SetTips(m_kind.pszHint);
    // The partner's controls are handed to the frame before LayOut, which places them along with
    // its own.
    m_frame.SetFilters({{&m_btnPartnerDrop, 25, 10}, {&m_edPartner, 120, 0}, {&m_lblPartner, 50, 0}});
    SetUpGrid();
    m_frame.LayOut();
    Query();
    return TRUE;
}

void CPartnerReportDlg::TakeHostFocus()
{
    // A twin that wants the grid focused still falls back to the page itself when there is no grid
    // window.
    if (m_kind.bHostFocusesGrid && Grid() != nullptr)
        ::SetFocus(Grid());
    else
        SetFocus();
}

// ---- the twins' commands ----

BOOL CPartnerReportDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    using Handler = void (CPartnerReportDlg::*)();
    const ControlIds& ids = m_kind.ids;
    // The table is built on each call because the ids are values of m_kind, which a static message
    // map cannot hold. A new button of the twins needs a line here as well as in ReportTemplate.
    const struct {
        int id;
        UINT code;
        Handler handler;
    } commands[] = {
        {ids.query, BN_CLICKED, &CPartnerReportDlg::Query},
        {ids.print, BN_CLICKED, &CPartnerReportDlg::OnPrint},
        {ids.preview, BN_CLICKED, &CPartnerReportDlg::OnPreview},
        {ids.exportButton, BN_CLICKED, &CPartnerReportDlg::OnExport},
        {ids.partnerDrop, BN_CLICKED, &CPartnerReportDlg::OnPartnerDrop},
        {ids.periodDrop, BN_CLICKED, &CPartnerReportDlg::OnPeriodDrop},
        {ids.partnerEdit, EN_CHANGE, &CPartnerReportDlg::OnPartnerChange},
        {ids.partnerEdit, EN_KILLFOCUS, &CPartnerReportDlg::OnPartnerKillFocus},
        {ids.periodEdit, EN_SETFOCUS, &CPartnerReportDlg::OnPeriodFocus},
        {ids.grid, SSN_BUTTONCLICKED, &CPartnerReportDlg::OnGridButton},
        {ids.grid, SSN_KILLFOCUS, &CPartnerReportDlg::OnGridKillFocus},
    };
    // The low word of wParam is the control's id and the high word its notice code. BN_CLICKED is
    // 0, so a click on 统计 arrives as the bare id, while EN_CHANGE is 0x0300 and puts 0x0300 in the
    // high word.
    const int nId = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    for (const auto& command : commands) {
        // Both parts must match, since the partner box and the grid each stand in the table twice
        // with different codes. What matches nothing goes on to the base class.
        if (command.id == nId && command.code == nCode) {
            (this->*command.handler)();
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CPartnerReportDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader != nullptr && pHeader->code == DTN_DATETIMECHANGE) {
        const auto nId = static_cast<int>(pHeader->idFrom);
        // Only the two date boxes of this twin are taken; a date notice from another control goes
        // to the base class. TRUE marks the notice as handled, with 0 as its result.
        if (nId == m_kind.ids.startDate || nId == m_kind.ids.endDate) {
            if (nId == m_kind.ids.startDate)
                m_frame.OnStartChange();
            else
                m_frame.OnEndChange();
            if (pResult != nullptr)
                *pResult = 0;
            return TRUE;
        }
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

// ---- the partner box ----

CString CPartnerReportDlg::PartnerBoxText() const
{
    // Gives an empty text before the box is attached. The result may be the box's own hint, so the
    // callers that filter by it compare it with pszHint first.
    CString strText;
    if (m_edPartner.GetSafeHwnd() != nullptr)
        m_edPartner.GetWindowText(strText);
    return strText;
}

bool CPartnerReportDlg::PartnerPickerShown() const
{
    return CCompSelectDlg::IsShown(m_pPartnerPicker);
}

void CPartnerReportDlg::ShowPartnerPicker(const CString& strFilter)
{
    // The period list is closed first so that the two drop-downs are not open together;
    // OnPeriodDrop does the same the other way round.
    UpdateData(TRUE);
    m_frame.HideList();
    if (CCompSelectDlg::MakeOnce(m_pPartnerPicker, this, this, 0))
        m_pPartnerPicker->ShowForPartner(strFilter, m_kind.nPickerKind, m_edPartner.GetSafeHwnd(), g_pMainDlg, 0, 0, 0);
    // The focus returns to the box even when the drop-down could not be made, so typing goes on
    // there. Keys meant for the drop-down reach it through PreTranslateMessage.
    m_edPartner.SetFocus();
}

void CPartnerReportDlg::OnPartnerDrop()
{
    // The filter is empty whatever the box holds, and an earlier pick stays valid until another
    // pick or typing replaces it.
    ShowPartnerPicker(CString());
}

void CPartnerReportDlg::OnPartnerTyped()
{
    // The picked id belongs to the text that was there before. If it stayed, the next query would
    // pair the new text with the old partner's id.
    m_strPickedId.Empty();
    CString strText = PartnerBoxText();
    strText.TrimLeft();
    // The hint counts as no text. Only leading blanks are cut, so "  ab " filters by "ab " with
    // its trailing blank.
    if (strText == m_kind.pszHint)
        strText.Empty();
    ShowPartnerPicker(strText);
}

void CPartnerReportDlg::OnPartnerChange()
{
    // The box writing or clearing its own hint is nobody's typing.
    if (m_edPartner.IsWritingCue() || m_edPartner.IsShowingTips() || !popups::TypedInto(m_edPartner))
        return;
    OnPartnerTyped();
}

void CPartnerReportDlg::OnPartnerKillFocus()
{
    if (!PartnerPickerShown())
        return;
    const HWND hPicker = m_pPartnerPicker->GetSafeHwnd();
    const HWND hFocus = ::GetFocus();
    // The drop-down stays when it is the active window, when the focus is back in the box, or when
    // the focus is in the drop-down or one of its children. Without these cases a click on an
    // entry would hide the list before the pick is made.
    if (::GetActiveWindow() == hPicker || hFocus == m_edPartner.GetSafeHwnd() ||
        (hFocus != nullptr && (hFocus == hPicker || ::IsChild(hPicker, hFocus))))
        return;
    m_pPartnerPicker->ShowWindow(SW_HIDE);
}

LRESULT CPartnerReportDlg::OnPartnerPicked(WPARAM, LPARAM lParam)
{
    // lParam points to the partner's id as text and is copied at once, so the sender need not keep
    // it after the call. A null pointer clears the pick.
    const auto* pszId = reinterpret_cast<const char16_t*>(lParam);
    m_strPickedId = pszId != nullptr ? CString(pszId) : CString();
    return 1;
}

// ---- the period ----

void CPartnerReportDlg::OnPeriodDrop()
{
    // Hidden, not freed: the drop-down object lives on until a mouse release on the page or the
    // window's end.
    if (PartnerPickerShown())
        m_pPartnerPicker->ShowWindow(SW_HIDE);
    UpdateData(TRUE);
    m_frame.OnPeriodDrop();
}

void CPartnerReportDlg::OnPeriodFocus()
{
    UpdateData(TRUE);
    // The frame gets the page's own OnPeriodDrop as a callback, so a list opened this way also
    // hides the partner drop-down first.
    m_frame.OnSelectorFocus(m_kind.ids.periodEdit, m_frame.m_btnPeriodDrop, [this] { OnPeriodDrop(); });
}

// The list has written both dates and the period's name: the query waits for 统计.
LRESULT CPartnerReportDlg::OnListChoice(WPARAM, LPARAM lParam)
{
    m_frame.OnListChoice(static_cast<int>(lParam));
    return 0;
}

// ---- keys, the mouse, size, painting, the end ----

BOOL CPartnerReportDlg::PreTranslateMessage(MSG* pMsg)
{
    // The hint has to see the message before any of the branches below can swallow it.
    if (m_frame.m_hint.GetSafeHwnd() != nullptr)
        m_frame.m_hint.RelayEvent(pMsg);
    // The partner box first: its drop-down takes the wheel, Enter and the arrows while it shows.
    if (CCompSelectDlg::TakeBoxMessage(m_pPartnerPicker, *pMsg, FocusOn(m_edPartner)))
        return TRUE;
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);

    switch (pMsg->wParam) {
    case VK_RETURN:
        if (FocusOn(m_btnPartnerDrop)) {
            // The typed way drops the picked partner and filters by the box's text; the other way
            // lists without a filter and keeps the pick.
            if (m_kind.bDropEnterTypes)
                OnPartnerTyped();
            else
                OnPartnerDrop();
            return TRUE;
        }
        break;
    case VK_DOWN:
    case VK_UP:
        // The frame is set not to highlight rows, so after it has handled an arrow key the page
        // paints the highlight itself.
        if (m_frame.HandleKey(pMsg)) {
            HighlightRow();
            return TRUE;
        }
        break;
    case VK_TAB:
        // Where bTabMoves is set the page moves the focus and swallows the key; otherwise Tab goes
        // to the frame and then to the base class.
        if (m_kind.bTabMoves) {
            NextDlgCtrl();
            return TRUE;
        }
        break;
    default:
        break;
    }
    if (m_frame.HandleKey(pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CPartnerReportDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A click on a child control goes to that control, so this runs for releases on the bare page
    // and closes whatever floats above it.
    popups::FreeMade(m_pPartnerPicker);
    m_frame.HideHint();
    CDialog::OnLButtonUp(nFlags, point);
}

void CPartnerReportDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Windows sends WM_SIZE during creation too, before the controls are attached, and a minimised
    // window has no area to lay out.
    if (nType == SIZE_MINIMIZED || m_edPartner.GetSafeHwnd() == nullptr)
        return;
    m_frame.OnSize(nType);
    HighlightRow();
    Invalidate(FALSE);
}

BOOL CPartnerReportDlg::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows the background is done, which avoids a flash before painting. The frame's
    // Paint therefore has to cover all that the controls leave open.
    return TRUE;
}

void CPartnerReportDlg::OnPaint()
{
    m_frame.Paint();
}

void CPartnerReportDlg::OnDestroy()
{
    // The drop-down and the frame are released while the page's window still exists; the base
    // class comes last.
    popups::FreeMade(m_pPartnerPicker);
    m_frame.Destroy();
    CDialog::OnDestroy();
}
