// CReportFrame: the frame's controls and the opening, the period with its
// corrections, the shared drop list, the keys and painting.
#include "framework/ReportFrame.h"

#include "framework/DateListDlg.h"
#include "framework/DecorativeBar.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageSteps.h"
#include "framework/PopupSupport.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/SkinImage.h>

#include <platform/kits/Grid.h>

#include <algorithm>

namespace {

constexpr COLORREF kTitleText = RGB(60, 60, 60);
// These kinds go to the drop list's ShowDropDown; the period kind also gets the two date pickers,
// the top kind gets null for both.
constexpr int kPeriodKind = 0;
constexpr int kTopKind = 1;

bool Made(const CWnd& wnd)
{
    return wnd.GetSafeHwnd() != nullptr;
}

} // namespace

CReportFrame::CReportFrame(CDialog& page, const ReportFrameIds& ids, ReportFrameVariation variation,
                           std::function<void()> requery)
    : m_ids(ids), m_variation(std::move(variation)), m_page(page), m_requery(std::move(requery))
{
    // Collects the buttons that HandleKey lets Enter press. An id of 0 means the page has no such
    // control and is left out; the back button is not in the list either.
    for (int id : {ids.periodDrop, ids.topDrop, ids.query, ids.exportButton, ids.print, ids.preview, ids.chartMode,
                   ids.listMode}) {
        if (id != 0)
            m_enterButtons.push_back(id);
    }
}

// The list goes with the window (Destroy); this only catches a page never shown.
CReportFrame::~CReportFrame()
{
    // FreeMade sets the pointer to null, so after Destroy this delete does nothing.
    delete m_pList;
}

CWnd* CReportFrame::Control(int nId) const
{
    return nId != 0 && m_page.GetSafeHwnd() != nullptr ? m_page.GetDlgItem(nId) : nullptr;
}

void CReportFrame::Exchange(CDataExchange* pDX)
{
    // Pairs each control id with its member. A member whose id is 0 never gets a window, which is
    // why the rest of the class asks Made before touching a control.
    const struct {
        int id;
        CWnd* wnd;
    } controls[] = {
        {m_ids.title, &m_btnTitle},         {m_ids.periodEdit, &m_edPeriod},     {m_ids.periodDrop, &m_btnPeriodDrop},
        {m_ids.startDate, &m_dtStart},      {m_ids.toLabel, &m_lblTo},           {m_ids.endDate, &m_dtEnd},
        {m_ids.query, &m_btnQuery},         {m_ids.back, &m_btnBack},            {m_ids.exportButton, &m_btnExport},
        {m_ids.print, &m_btnPrint},         {m_ids.preview, &m_btnPreview},      {m_ids.chartMode, &m_btnChartMode},
        {m_ids.listMode, &m_btnListMode},   {m_ids.barRadio, &m_rdBar},          {m_ids.pieRadio, &m_rdPie},
        {m_ids.topLabel, &m_lblTop},        {m_ids.topEdit, &m_edTop},           {m_ids.topDrop, &m_btnTopDrop},
        {m_ids.topUnit, &m_lblTopUnit},     {m_ids.chart, &m_chart},             {m_ids.barUp, &m_btnBarUp},
        {m_ids.barMid, &m_btnBarMid},       {m_ids.barDown, &m_btnBarDown},
    };
    for (const auto& control : controls) {
        if (control.id != 0)
            DDX_Control(pDX, control.id, *control.wnd);
    }
    // The values follow the controls and travel both ways: UpdateData(TRUE) reads them from the
    // page, UpdateData(FALSE) writes them to it. A value without a control keeps what the code
    // last gave it.
    if (m_ids.startDate != 0)
        DDX_DateTimeCtrl(pDX, m_ids.startDate, m_tmStart);
    if (m_ids.endDate != 0)
        DDX_DateTimeCtrl(pDX, m_ids.endDate, m_tmEnd);
    if (m_ids.periodEdit != 0)
        DDX_Text(pDX, m_ids.periodEdit, m_strPeriod);
    if (m_ids.topEdit != 0)
        DDX_Text(pDX, m_ids.topEdit, m_strTopCount);
}

void CReportFrame::UseStandardFont(std::initializer_list<CWnd*> windows)
{
    // Without a main window there is no font to lend, and the controls keep the one they have.
    if (g_pMainDlg == nullptr)
        return;
    for (CWnd* pWnd : windows) {
        if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
            pWnd->SetFont(&g_pMainDlg->m_font, TRUE);
    }
}

void CReportFrame::Open()
{
    // The layer draws the date pickers in the program's look itself.
    UseStandardFont({&m_edPeriod, &m_dtStart, &m_dtEnd, &m_lblTo, &m_edTop, &m_lblTop, &m_lblTopUnit});
    // Needed before the pictures below, because the paths of the drop arrows, mode buttons and
    // radio buttons all start with it.
    m_strWorkPath = m_wts.GetWorkPath(0);
    m_hTitleStrip = CSkinImageMgr::GetInstance()->GetItemHandle(u"\\Skin2\\childtitle.bmp");

    for (CSkinBtn* pDrop : {&m_btnPeriodDrop, &m_btnTopDrop}) {
        if (Made(*pDrop)) {
            pDrop->SetWindowText(u"");
            popups::SetDropArrow(*pDrop, m_strWorkPath);
        }
    }
    const struct {
        CSkinBtn* button;
        const char16_t* name;
    } modes[] = {{&m_btnChartMode, u"chartmode"}, {&m_btnListMode, u"gridmode"}};
    for (const auto& mode : modes) {
        if (!Made(*mode.button))
            continue;
        // For "chartmode" this gives \Skin2\chartmode\chartmode under the work path, and the
        // endings make it chartmode_normal.bmp, chartmode_on.bmp and so on.
        const CString base = m_strWorkPath + u"\\Skin2\\chartmode\\" + mode.name;
        mode.button->SetWindowText(u"");
        mode.button->SetImage(base + u"_normal.bmp", base + u"_on.bmp", base + u"_press.bmp", base + u"_disable.bmp",
                              0);
    }
    // The three buttons are dressed as one bar, so a page lacking one of them gets none.
    if (Made(m_btnBarUp) && Made(m_btnBarMid) && Made(m_btnBarDown))
        SkinDecorativeBar(m_btnBarUp, m_btnBarMid, m_btnBarDown);
    const CString skin = m_strWorkPath + u"\\Skin2\\";
    for (CGrapRadioBox* pRadio : {&m_rdBar, &m_rdPie}) {
        if (!Made(*pRadio))
            continue;
        pRadio->SetCtrlBkColor(RGB(255, 255, 255));
        // The odd spellings are part of the file names, so they can change only together with the
        // picture files.
        pRadio->SetRadioBtnImage(skin + u"radio_png\\unckeck_normal.png", skin + u"radio_png\\unckeck_over.png",
                                 skin + u"radio_png\\unckeck_down.png", skin + u"radio_png\\ckecked_normal.png",
                                 skin + u"radio_png\\ckecked_over.png", skin + u"radio_png\\ckecked_down.png");
    }
    if (Made(m_btnBack)) {
        m_btnBack.SetWindowText(u"返回(&R)");
        m_btnBack.ShowWindow(SW_HIDE);
    }
    if (Made(m_btnTitle)) {
        m_btnTitle.SetHoverCursor(static_cast<HICON>(nullptr));
        m_btnTitle.SetFontType(800, 0);
        m_btnTitle.SetColor(kTitleText, kTitleText);
        m_btnTitle.SetAlignLeft(TRUE);
        m_btnTitle.SetWindowText(m_variation.title);
    }
    if (Made(m_btnPrint))
        m_btnPrint.SetPrintButtonMode(0);
    if (Made(m_btnPreview)) {
        m_btnPreview.SetPrintButtonMode(1);
        m_btnPreview.SetWindowText(u"预览");
    }
    if (Made(m_lblTo))
        m_lblTo.SetAlignRight(1);

    CSysBLL sys;
    // From here the starting values are put into the members first; UpdateData(FALSE) below then
    // carries them to the controls in one go. The top count is held as a number and as text, and
    // the two must agree.
    m_strPeriod = u"本月";
    m_tmStart = sys.CString2CTime(reportframe::MonthStartText(sys.GetTimeNowShort()));
    m_tmEnd = CTime::GetCurrentTime();
    m_nTopCount = 5;
    m_strTopCount = u"5";
    m_nChartType = 0;
    if (Made(m_rdBar))
        m_rdBar.SetRadio(1);
    if (Made(m_rdPie))
        m_rdPie.SetRadio(0);
    m_page.UpdateData(FALSE);

    m_hint.Create(&m_page, TRUE);
    m_hint.SetBehaviour(12);
    m_hint.SetDelayTime(2, 3000);
    EnableOutput(false);
    // Set last, because OnSize ignores size changes until the controls are ready to be laid out.
    m_bOpened = true;
}

void CReportFrame::SetFilters(std::vector<ReportFilterPiece> pieces)
{
    m_filters = std::move(pieces);
}

// ---- the period and the drop lists ----

bool CReportFrame::DropList(CWnd& anchor, int nKind)
{
    // A new opening forgets an earlier choice; a mark left over would swallow the next focus on
    // that edit.
    m_nHandBackId = 0;
    if (!CDateListDlg::MakeOnce(m_pList, &m_page))
        return false;
    const bool bPeriod = nKind == kPeriodKind;
    m_pList->ShowDropDown(anchor.GetSafeHwnd(), bPeriod ? m_dtStart.GetSafeHwnd() : nullptr,
                          bPeriod ? m_dtEnd.GetSafeHwnd() : nullptr, &m_page, nKind);
    return true;
}

bool CReportFrame::ListShown() const
{
    // The list is made on the first drop, so both the pointer and its window may still be missing
    // here.
    return m_pList != nullptr && m_pList->GetSafeHwnd() != nullptr && m_pList->IsWindowVisible();
}

void CReportFrame::HideList()
{
    if (ListShown())
        m_pList->ShowWindow(SW_HIDE);
}

void CReportFrame::OnPeriodDrop()
{
    if (!Made(m_edPeriod))
        return;
    // The focus goes to the button before the list drops, so the edit does not hold it while the
    // list is open.
    if (Made(m_btnPeriodDrop))
        m_btnPeriodDrop.SetFocus();
    DropList(m_edPeriod, kPeriodKind);
}

void CReportFrame::OnTopDrop()
{
    if (!Made(m_edTop))
        return;
    if (Made(m_btnTopDrop))
        m_btnTopDrop.SetFocus();
    DropList(m_edTop, kTopKind);
}

void CReportFrame::OnSelectorFocus(int nEditId, CWnd& dropButton, const std::function<void()>& open)
{
    if (dropButton.GetSafeHwnd() != nullptr)
        dropButton.SetFocus();
    // A list writing its choice hands the focus back to the edit: that opens nothing again.
    if (m_nHandBackId == nEditId) {
        // The mark works once. A choice for the top edit stores that edit's id in OnListChoice;
        // the returning focus matches it, clears it to 0 and stops here, and the next focus opens
        // the list again.
        m_nHandBackId = 0;
        return;
    }
    if (open)
        open();
}

void CReportFrame::OnPeriodFocus()
{
    OnSelectorFocus(m_ids.periodEdit, m_btnPeriodDrop, [this] { OnPeriodDrop(); });
}

void CReportFrame::OnTopFocus()
{
    OnSelectorFocus(m_ids.topEdit, m_btnTopDrop, [this] { OnTopDrop(); });
}

void CReportFrame::Correct(bool bStart)
{
    // Reads the date just changed; without this the correction would work on the old members and
    // the write below would undo the person's entry.
    m_page.UpdateData(TRUE);
    const CTime now = CTime::GetCurrentTime();
    // Only the date that was changed is corrected, with the other one as its measure, so the first
    // two arguments swap places between the calls.
    if (bStart)
        m_tmStart = reportframe::CorrectedStart(m_tmStart, m_tmEnd, now);
    else
        m_tmEnd = reportframe::CorrectedEnd(m_tmEnd, m_tmStart, now, m_variation.correctEndYear);
    // A date set by hand no longer belongs to a named period, so the text changes to 自定义 (custom).
    m_strPeriod = u"自定义";
    m_page.UpdateData(FALSE);
    m_page.RedrawWindow();
}

void CReportFrame::OnStartChange()
{
    Correct(true);
}

void CReportFrame::OnEndChange()
{
    Correct(false);
}

bool CReportFrame::OnListChoice(int nCtrlId)
{
    // Stored for each choice, also those not handled here, because OnSelectorFocus needs it when
    // the focus comes back to the edit.
    m_nHandBackId = nCtrlId;
    // The test for 0 matters on a page without a top edit: its id is 0 there, and a choice with id
    // 0 would otherwise match it. False tells the caller that the choice was not dealt with here.
    if (nCtrlId == 0 || nCtrlId != m_ids.topEdit)
        return false;
    m_edTop.GetWindowText(m_strTopCount);
    // A text that TopCountOf refuses starts no new query, yet the choice still counts as handled.
    if (reportframe::TopCountOf(m_strTopCount, m_nTopCount)) {
        Requery();
        ShowDrawnBar(false);
    }
    return true;
}

CString CReportFrame::StartText() const
{
    // Taken from the member, not from the picker, so it shows the date as of the last UpdateData
    // or correction.
    return CSysBLL().CTime2CString(m_tmStart);
}

CString CReportFrame::EndText() const
{
    return CSysBLL().CTime2CString(m_tmEnd);
}

void CReportFrame::Requery()
{
    // Calling an empty std::function throws, so a frame built without a requery function does
    // nothing here.
    if (m_requery)
        m_requery();
}

// ---- keys ----

bool CReportFrame::HandleKey(const MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return false;
    const HWND hFocus = ::GetFocus();
    switch (pMsg->wParam) {
    case VK_ESCAPE:
        // Escape is used up here; passed on, it would reach the dialog as Cancel.
        return true;
    case VK_RETURN:
        for (int id : m_enterButtons) {
            CWnd* pButton = Control(id);
            if (pButton != nullptr && pButton->GetSafeHwnd() == hFocus && hFocus != nullptr) {
                // Sends the page the same WM_COMMAND a mouse click on the focused button would.
                m_page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(hFocus));
                break;
            }
        }
        // Enter is used up even when none of the listed buttons has the focus, so it cannot set
        // off the dialog's default button.
        return true;
    case VK_DOWN:
    case VK_UP:
        // Outside the grid the arrow keys are passed on, so edits and date pickers keep their own
        // use of them.
        if (!pagesteps::FocusInGrid(Grid()))
            return false;
        MoveRow(pMsg->wParam == VK_DOWN);
        return true;
    default:
        return false;
    }
}

// ---- size, painting, the end ----

void CReportFrame::OnSize(UINT nType)
{
    const HWND hGrid = Grid();
    if (nType == SIZE_MINIMIZED || hGrid == nullptr || !m_bOpened)
        return;
    ::ShowWindow(hGrid, SW_HIDE);
    // The grid is hidden while the controls move, and comes back only in list mode; in chart mode
    // it has to stay hidden.
    LayOut();
    if (!m_bChartMode)
        ::ShowWindow(hGrid, SW_SHOW);
}

void CReportFrame::Paint()
{
    OffscreenPaint::PaintListPage(&m_page, m_wts, m_hTitleStrip, m_variation.gridTop);
}

void CReportFrame::Destroy()
{
    // Destroys the window before freeing the object. A second call, or one for a list never
    // dropped, finds null and does nothing.
    popups::FreeMade(m_pList);
}
