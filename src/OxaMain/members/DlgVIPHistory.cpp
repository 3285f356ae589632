// CDlgVIPHistory: the template and the message map, the window's set-up, the
// grid, the exchange area, the layout at each paint, the info line and the toast.
#include "members/DlgVIPHistory.h"

#include "framework/DialogKeys.h"
#include "framework/PageSteps.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "members/MemberDialogLook.h"
#include "members/PointsHistoryRules.h"

#include <Widgetry/VantorWTS.h>

#include <platform/kits/Grid.h>
#include <platform/mfc/DialogTemplate.h>

#include <algorithm>

namespace {

using D = CDlgVIPHistory;
namespace rules = pointshistory;
using memberlook::TextFont;
using memberlook::TitleFont;

// The window's size in pixels, applied in OnInitDialog over the template's size, which is in
// dialog units.
constexpr int kWidth = 530;
constexpr int kHeight = 351;
constexpr COLORREF kToastBack = RGB(235, 235, 135);
constexpr COLORREF kBlack = RGB(0, 0, 0);

platform::DialogTemplate HistoryTemplate()
{
    platform::DialogTemplate dialog;
    // There is no caption, so IDC_CLOSE_BOX serves to close the window. WS_CLIPCHILDREN keeps what
    // OnPaint draws on the client area off the controls.
    dialog.style = WS_POPUP | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 353;
    dialog.cy = 234;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kOwner = BS_OWNERDRAW | WS_TABSTOP | kShown;
    // The layout places every control at each paint; these are its first places.
    dialog.items = {
        {D::IDC_CLOSE_BOX, u"BUTTON", u"", kOwner, 0, 325, 1, 27, 13},
        {D::IDC_TOGGLE, u"BUTTON", u"", kOwner, 0, 292, 19, 51, 17},
        {D::IDC_POINTS_LABEL, u"STATIC", u"所需积分", kShown, 0, 13, 48, 40, 16},
        {D::IDC_POINTS, u"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP | kShown, 0, 55, 48, 285, 16},
        {D::IDC_REMARK_LABEL, u"STATIC", u"兑换备注", kShown, 0, 13, 67, 40, 16},
        {D::IDC_REMARK, u"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP | kShown, 0, 55, 67, 285, 16},
        {D::IDC_CANCEL, u"BUTTON", u"取消", kOwner, 0, 303, 86, 43, 17},
        {D::IDC_SAVE, u"BUTTON", u"保存", kOwner, 0, 256, 86, 43, 17},
        {D::IDC_GRID, SS_CLASSNAME, u"", WS_TABSTOP | kShown, 0, 1, 109, 351, 118},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_historyTemplate(CDlgVIPHistory::IDD, HistoryTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CDlgVIPHistory, CBaseDlg)
ON_BN_CLICKED(CDlgVIPHistory::IDC_SAVE, &CDlgVIPHistory::OnExchange)
ON_BN_CLICKED(CDlgVIPHistory::IDC_CANCEL, &CDlgVIPHistory::OnCancelExchange)
ON_BN_CLICKED(CDlgVIPHistory::IDC_TOGGLE, &CDlgVIPHistory::OnToggleExchange)
ON_BN_CLICKED(CDlgVIPHistory::IDC_CLOSE_BOX, &CDlgVIPHistory::OnCloseBox)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgVIPHistory::CDlgVIPHistory(const CString& strName, const CString& strCardNo, const CString& strPoints,
                               CWnd* pParent)
    : CBaseDlg(IDD, pParent), m_strName(strName), m_strCardNo(strCardNo), m_strPoints(strPoints)
{
    m_strInfo = rules::InfoLine(m_strName, m_strPoints);
}

void CDlgVIPHistory::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_POINTS_LABEL, m_lblPoints);
    DDX_Control(pDX, IDC_POINTS, m_editPoints);
    DDX_Control(pDX, IDC_REMARK_LABEL, m_lblRemark);
    DDX_Control(pDX, IDC_REMARK, m_editRemark);
    DDX_Control(pDX, IDC_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_CANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_TOGGLE, m_btnToggle);
    DDX_Control(pDX, IDC_CLOSE_BOX, m_btnClose);
}

BOOL CDlgVIPHistory::OnInitDialog()
{
    // The base call runs DoDataExchange, which binds the control members; the skinning, showing
    // and layout below all need them bound.
    CBaseDlg::OnInitDialog();
    SetWindowText(u"会员积分历史记录");
    // Sized before CenterWindow, so the window is centred at its final size; SWP_NOMOVE makes the
    // two zeros count for nothing.
    SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER | SWP_NOMOVE);
    CenterWindow();
    SkinControls();
    InitGrid();
    ShowExchangeArea(true);
    m_strInfo = rules::InfoLine(m_strName, m_strPoints);
    LoadHistory();
    // The figure the page handed in may be behind the store's.
    ReadStoredPoints();
    LayoutControls();
    return TRUE;
}

void CDlgVIPHistory::SkinControls()
{
    CVantorWTS wts;
    const CString work = wts.GetWorkPath(0);
    memberlook::SkinBlueButton(m_btnSave, work);
    memberlook::SkinCommonButton(m_btnCancel, work);
    memberlook::SkinPictureButton(m_btnToggle, work, u"Btn_Change");
    memberlook::SkinCloseBox(m_btnClose, work);
    m_editPoints.SetIntegerDigits(rules::kPointsDigits);
    m_editPoints.SetDecimalDigits(0);
    m_editPoints.SetPositiveNumber(TRUE);
    // Without a text font the controls keep the one they have.
    if (CFont* pFont = TextFont()) {
        m_editPoints.SetFont(pFont);
        m_editRemark.SetFont(pFont);
        m_lblPoints.SetFont(pFont);
        m_lblRemark.SetFont(pFont);
    }
}

void CDlgVIPHistory::InitGrid()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    static const char16_t* const kHeaders[] = {u"行号", u"消费额", u"积分", u"类型", u"时间", u"备注"};
    memberlook::PrepareListGrid(hGrid, COL_LAST, m_nRowCapacity, kHeaders);
    // The row-number column is not in the list and keeps what PrepareListGrid gave it.
    struct Alignment {
        long col;
        long align;
    };
    // Column-wide, so the rows the grid gains later take it too.
    for (const Alignment& column : {Alignment{COL_AMOUNT, SSS_ALIGN_RIGHT}, Alignment{COL_POINTS, SSS_ALIGN_CENTER},
                                    Alignment{COL_KIND, SSS_ALIGN_CENTER}, Alignment{COL_TIME, SSS_ALIGN_CENTER},
                                    Alignment{COL_REMARK, SSS_ALIGN_LEFT}}) {
        SS_CELLTYPE type;
        SSSetTypeStaticText(hGrid, &type, column.align | SSS_ALIGN_VCENTER | SSS_WORDWRAP);
        SSSetCellTypeRange(hGrid, column.col, SS_ALL, column.col, SS_ALL, &type);
    }
    ::ShowWindow(hGrid, SW_SHOW);
}

void CDlgVIPHistory::ShowExchangeArea(bool bShow)
{
    // LayoutControls reads this flag to find the grid's top. Showing or hiding alone does not move
    // the grid, so callers follow up with a layout or an Invalidate.
    m_bExchangeArea = bShow;
    for (CWnd* pWnd :
         {static_cast<CWnd*>(&m_lblPoints), static_cast<CWnd*>(&m_editPoints), static_cast<CWnd*>(&m_lblRemark),
          static_cast<CWnd*>(&m_editRemark), static_cast<CWnd*>(&m_btnSave), static_cast<CWnd*>(&m_btnCancel)})
        pagesteps::Show(*pWnd, bShow);
}

void CDlgVIPHistory::OnToggleExchange()
{
    ShowExchangeArea(!m_bExchangeArea);
    // The repaint runs LayoutControls, which moves the grid up into the freed space or down below
    // the exchange area.
    Invalidate();
}

void CDlgVIPHistory::OnCancelExchange()
{
    ShowExchangeArea(false);
    RefreshMemberPoints(0);
    Invalidate();
}

void CDlgVIPHistory::OnCloseBox()
{
    EndDialog(IDCANCEL);
}

void CDlgVIPHistory::OnDestroy()
{
    // Done while the window handle still exists, since the timer belongs to it.
    KillTimer(kToastTimer);
    DeleteBackgroundHandle();
    CBaseDlg::OnDestroy();
}

BOOL CDlgVIPHistory::PreTranslateMessage(MSG* pMsg)
{
    // Both keys are swallowed here, so Enter does not press a default button and Escape does not
    // cancel the dialog while something is being typed.
    if (dialogkeys::IsEnterOrEscape(pMsg))
        return TRUE;
    return CBaseDlg::PreTranslateMessage(pMsg);
}

// ---- layout and painting ----

void CDlgVIPHistory::LayoutControls()
{
    // Until DoDataExchange has bound the controls there is nothing to place, so an early call does
    // nothing.
    if (m_btnClose.GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    using pagesteps::PlaceIfMoved;
    // This runs at each paint, hence PlaceIfMoved: moving controls unconditionally could bring on
    // the next paint.
    PlaceIfMoved(m_btnClose, CRect(rc.right - 42, rc.top + 2, rc.right - 2, rc.top + 22));
    PlaceIfMoved(m_btnToggle, CRect(rc.right - 91, rc.top + 29, rc.right - 15, rc.top + 55));
    int nLastRow = 64;
    if (m_bExchangeArea) {
        PlaceIfMoved(m_lblPoints, CRect(rc.left + 20, 72, rc.left + 80, 96));
        PlaceIfMoved(m_editPoints, CRect(rc.left + 82, 72, rc.right - 20, 96));
        PlaceIfMoved(m_lblRemark, CRect(rc.left + 20, 101, rc.left + 80, 125));
        PlaceIfMoved(m_editRemark, CRect(rc.left + 82, 101, rc.right - 20, 125));
        PlaceIfMoved(m_btnCancel, CRect(rc.right - 75, 129, rc.right - 10, 154));
        PlaceIfMoved(m_btnSave, CRect(rc.right - 145, 129, rc.right - 80, 155));
        nLastRow = 154;
    }
    // The grid starts 9 pixels below the last row: at 73 with the exchange area hidden (64 + 9),
    // at 163 with it shown (154 + 9). OnPaint draws its lowest rule one pixel above this.
    m_nGridTop = nLastRow + 9;
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    // The grid ends 10 pixels above the client's bottom; the max keeps the rectangle from turning
    // upside down when the client area is too short for that.
    const CRect gridRect(rc.left + 1, m_nGridTop, rc.right - 1, std::max<long>(m_nGridTop, rc.bottom - 10));
    static const double kShares[] = {0.08, 0.18, 0.18, 0.10, 0.25, -1};
    memberlook::PlaceListGrid(hGrid, gridRect, m_nGridWidth, kShares, COL_LAST, 0);
}

CRect CDlgVIPHistory::InfoArea() const
{
    CRect rc;
    GetClientRect(&rc);
    // Stays between the rules at 26 and 64 and stops at the divider at right - 101, which a
    // rectangle's right edge leaves out, so the toast's fill does not cover these lines.
    return CRect(rc.left + 2, 27, rc.right - 101, 63);
}

BOOL CDlgVIPHistory::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, so Windows does not fill it before OnPaint and the window
    // does not flicker.
    return TRUE;
}

void CDlgVIPHistory::OnPaint()
{
    // Placed first, because the rule above the grid is drawn from the m_nGridTop this call sets.
    LayoutControls();
    CBaseDlg::OnPaint();
    CRect rc;
    GetClientRect(&rc);
    // Taken after the base class has painted, or its painting would cover these lines. A client DC
    // is not clipped to the invalid part, so rules and info row are drawn whole even when only the
    // info area was invalidated.
    CClientDC dc(this);
    memberlook::DrawRules(dc, rc, {26, 64, m_nGridTop - 1});
    // The info row's end, 10 pixels left of the exchange button.
    CPen pen(PS_SOLID, 1, RGB(178, 178, 178));
    CPen* pOldPen = dc.SelectObject(&pen);
    dc.MoveTo(rc.right - 101, 26);
    // LineTo leaves out its end point, so the divider covers 26 to 63 and meets the rule at 64.
    dc.LineTo(rc.right - 101, 64);
    // The pen must be out of the DC before its destructor deletes it, which happens ahead of the
    // DC's own.
    dc.SelectObject(pOldPen);
    DrawInfoArea(dc, rc);
}

void CDlgVIPHistory::DrawInfoArea(CDC& dc, const CRect& rc)
{
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kBlack);
    // While a toast is up it takes the place of the name and points, which are not drawn at all.
    if (m_bToast) {
        const CRect area = InfoArea();
        dc.FillSolidRect(&area, kToastBack);
        CFont* pOld = TitleFont() != nullptr ? dc.SelectObject(TitleFont()) : nullptr;
        CRect text(area.left, area.top + 10, area.right, area.bottom);
        dc.DrawText(m_strToast, &text, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS);
        if (pOld != nullptr)
            dc.SelectObject(pOld);
        return;
    }
    const CString strShown = rules::ShortName(m_strName);
    CFont* pOld = TextFont() != nullptr ? dc.SelectObject(TextFont()) : nullptr;
    dc.TextOut(rc.left + 10, 40, u"会员名称:");
    if (TitleFont() != nullptr)
        dc.SelectObject(TitleFont());
    // Measured in the title font, because the name is drawn in it; the points label and figure
    // shift right by this width. With a width of 40 the name starts at 67, the label at 130 and
    // the figure at 190.
    const int w = dc.GetTextExtent(strShown).cx;
    if (TextFont() != nullptr)
        dc.SelectObject(TextFont());
    dc.TextOut(rc.left + w + 90, 40, u"可用积分:");
    if (TitleFont() != nullptr)
        dc.SelectObject(TitleFont());
    dc.TextOut(rc.left + 67, 38, strShown);
    dc.TextOut(rc.left + w + 150, 38, m_strPoints);
    if (pOld != nullptr)
        dc.SelectObject(pOld);
}

// ---- the toast ----

void CDlgVIPHistory::ShowToast(const CString& strText)
{
    m_bToast = true;
    m_strToast = strText;
    const CRect area = InfoArea();
    InvalidateRect(&area, FALSE);
    // Setting a timer with the same id restarts it, so a second toast replaces the first and gets
    // its full time.
    SetTimer(kToastTimer, kToastMs, nullptr);
}

void CDlgVIPHistory::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kToastTimer) {
        CBaseDlg::OnTimer(nIDEvent);
        return;
    }
    // A window timer repeats until killed; this makes it fire once per toast.
    KillTimer(kToastTimer);
    m_bToast = false;
    m_strToast.Empty();
    const CRect area = InfoArea();
    // With m_bToast off, this repaint brings the name and points back.
    InvalidateRect(&area, FALSE);
}
