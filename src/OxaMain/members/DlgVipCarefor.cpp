// CDlgVipCarefor: the window, its grid, the ticks, the tint and the layout.
#include "members/DlgVipCarefor.h"

#include "members/CareRules.h"
#include "members/MemberDialogLook.h"
#include "members/VipCardRequests.h"

#include "client/MVGetJsonData.h"
#include "framework/DialogKeys.h"
#include "framework/PageSteps.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "sms/MsgDlg.h"

#include <Widgetry/VantorWTS.h>

#include <platform/kits/Grid.h>
#include <platform/mfc/DialogTemplate.h>

namespace {

using D = CDlgVipCarefor;

// Positions and sizes here are dialog units, not pixels. They are just a start: OnInitDialog sets
// the window to kWidth by kHeight, and LayoutControls then places the box, the close button and
// the grid.
platform::DialogTemplate CareTemplate()
{
    platform::DialogTemplate dialog;
    // The style has no title bar, so the dialog draws its own close button. The two hidden buttons
    // below lack WS_VISIBLE.
    dialog.style = WS_POPUP | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 480;
    dialog.cy = 306;
    dialog.caption = u"会员关怀";
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    dialog.items = {
        {D::IDC_SELECT_ALL, u"BUTTON", u"全选", BS_OWNERDRAW | WS_TABSTOP | kShown, 0, 7, 27, 40, 11},
        {D::IDC_CLOSE, u"BUTTON", u"", BS_OWNERDRAW | kShown, 0, 452, 1, 26, 13},
        {D::IDC_GRID, SS_CLASSNAME, u"", WS_TABSTOP | kShown, 0, 1, 45, 266, 250},
        {D::IDC_HIDDEN1, u"BUTTON", u"", BS_PUSHBUTTON | WS_CHILD, 0, 60, 27, 40, 11},
        {D::IDC_HIDDEN2, u"BUTTON", u"", BS_PUSHBUTTON | WS_CHILD, 0, 104, 27, 40, 11},
    };
    return dialog;
}

// Registered while the static objects are built, so the template is in place under IDD before a
// dialog is made from it.
const platform::DialogTemplateRegistrar g_careTemplate(CDlgVipCarefor::IDD, CareTemplate());

constexpr int kWidth = 720;
constexpr int kHeight = 460;
constexpr int kPanelBand = 320; // the panel's share of the width
constexpr COLORREF kRowBack = RGB(240, 240, 240);
constexpr COLORREF kTint = RGB(230, 239, 248);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRule = RGB(178, 178, 178);
constexpr long kStaticStyle = SSS_ALIGN_VCENTER | SSS_WORDWRAP;

} // namespace

// Double clicks share the click handler, since both just tint the row. The two workers are started
// with this window's handle and the DONE messages, so their results are taken up in handlers of
// this window.
BEGIN_MESSAGE_MAP(CDlgVipCarefor, CBaseDlg)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_MESSAGE(SSM_CLICK, &CDlgVipCarefor::OnGridClick)
ON_MESSAGE(SSM_DBLCLK, &CDlgVipCarefor::OnGridClick)
ON_MESSAGE(CDlgVipCarefor::WM_SEND_SMS, &CDlgVipCarefor::OnSendSms)
ON_MESSAGE(CDlgVipCarefor::WM_SWITCH_SCREEN, &CDlgVipCarefor::OnSwitchScreen)
ON_MESSAGE(CDlgVipCarefor::WM_SEND_DONE, &CDlgVipCarefor::OnSendDone)
ON_MESSAGE(CDlgVipCarefor::WM_REFRESH_DONE, &CDlgVipCarefor::OnRefreshDone)
END_MESSAGE_MAP()

CDlgVipCarefor::CDlgVipCarefor(int nMode, CWnd* pParent)
    : CBaseDlg(IDD, pParent), m_ops(smssend::RealChannelOps()), m_nMode(nMode)
{
}

CDlgVipCarefor::~CDlgVipCarefor()
{
    // OnDestroy already joins both workers. The repeat covers an object that goes away without its
    // window having passed through OnDestroy.
    m_sendWorker.Join();
    m_refreshWorker.Join();
}

void CDlgVipCarefor::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SELECT_ALL, m_chkSelectAll);
    DDX_Control(pDX, IDC_CLOSE, m_btnClose);
}

BOOL CDlgVipCarefor::OnInitDialog()
{
    // This goes first: MFC's dialog initialisation runs DoDataExchange, which binds the box and
    // the close button that are skinned below.
    CBaseDlg::OnInitDialog();
    CUtils::SetGridStandardLook(Grid(), TRUE, FALSE);
    SetWindowText(CString(CMainHost::kProductName) + u"会员关怀");
    SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER);
    CenterWindow();
    CVantorWTS wts;
    const CString work = wts.GetWorkPath(0);
    memberlook::SkinCloseBox(m_btnClose, work);
    m_chkSelectAll.SetCheckSkin(work + u"\\Skin2\\login\\ChexBox.bmp", 16, 17);

    m_pPanel = std::make_unique<CMsgDlg>();
    // The panel is a modeless child. If it cannot be created the pointer is reset, and each later
    // use tests it: the list still opens, but OnSendSms then does nothing.
    if (m_pPanel->Create(CMsgDlg::IDD, this)) {
        m_pPanel->ShowWindow(SW_SHOW);
        m_pPanel->m_nCallerMode = m_nMode;
    } else {
        m_pPanel.reset();
    }

    // The order matters: InitGrid sets up the columns, LoadCareList may raise the number of rows,
    // and LayoutControls then adds rows if the grid is taller than its list.
    InitGrid();
    LoadCareList();
    LayoutControls();
    // The template refresh waits half a second, so the window can appear first. OnTimer stops the
    // timer at its first tick.
    SetTimer(kRefreshTimer, 500, nullptr);
    return TRUE;
}

void CDlgVipCarefor::InitGrid()
{
    const HWND hGrid = Grid();
    SSSetMaxCols(hGrid, kColumns);
    SSSetMaxRows(hGrid, m_nRowCapacity);
    // The eight texts are indexed by the COL_ values, with the row header at 0. A new column needs
    // its place here, in aligns below and in the shares of LayoutControls.
    const char16_t* const headers[] = {u"行号", u"选择", u"ID", u"会员名称", u"会员类型", u"生日", u"手机", u"上次到店时间"};
    for (long col = 0; col <= kColumns; ++col)
        SSSetData(hGrid, col, 0, headers[col]);
    SSSetCursor(hGrid, 1, ::LoadCursorW(nullptr, IDC_ARROW));
    SSSetRowHeightInPixels(hGrid, SS_ALL, memberlook::kRowHeight);
    // The header's height is set after the one for all rows, so the general call cannot override
    // it.
    SSSetRowHeightInPixels(hGrid, 0, memberlook::kHeaderHeight);
    // The loop starts at COL_ID, so the first two entries just keep the index equal to the column
    // number. COL_CHOICE gets its type in LoadCareList, for the loaded rows.
    const long aligns[] = {SSS_ALIGN_CENTER, 0, 0, SSS_ALIGN_LEFT, SSS_ALIGN_CENTER, SSS_ALIGN_CENTER, SSS_ALIGN_LEFT,
                           SSS_ALIGN_CENTER};
    for (long col = COL_ID; col <= kColumns; ++col) {
        SS_CELLTYPE text;
        SSSetTypeStaticText(hGrid, &text, kStaticStyle | aligns[col]);
        SSSetCellType(hGrid, col, SS_ALL, &text);
    }
    SSSetColorRange(hGrid, 1, 1, kColumns, SS_ALL, kRowBack, kBlack);
}

// Both callers ask for more rows than m_nRowCapacity, so a call does not cut off loaded members.
// The colours go on over the whole grid, which also removes the tint of a selected row.
void CDlgVipCarefor::GrowRows(long nRows)
{
    // The rows the grid gains take the list's heights and its grey.
    m_nRowCapacity = nRows;
    const HWND hGrid = Grid();
    SSSetMaxRows(hGrid, m_nRowCapacity);
    SSSetRowHeightInPixels(hGrid, SS_ALL, memberlook::kRowHeight);
    SSSetRowHeightInPixels(hGrid, 0, memberlook::kHeaderHeight);
    SSSetColorRange(hGrid, 1, 1, kColumns, SS_ALL, kRowBack, kBlack);
}

void CDlgVipCarefor::LoadCareList()
{
    // Zeroed before anything can fail: the tick loops run to this count, so after an early return
    // they find no rows.
    m_nMemberCount = 0;
    if (g_pMainDlg == nullptr)
        return;
    // The request thread's road: a list of many members is longer than a text
    // request's reply may be. A failed read shows nothing and leaves the grid empty.
    Json::Value request(Json::objectValue);
    request["cmd"] = "sele_sql";
    request["ver"] = 1;
    request["sid"] = CMVGetJsonData::ToJsonString(g_pMainDlg->GetSid());
    request["sql"] = CMVGetJsonData::ToJsonString(membercare::CareStatement(m_nMode, m_tmNow));
    request["$flag"] = 1;
    Json::Value reply;
    if (!g_pMainDlg->ExecJsonRequest(request, reply))
        return;
    const std::vector<membercare::CareRow> rows = membercare::CareRows(reply);
    const HWND hGrid = Grid();
    // The grid is enlarged before any cell is written, so each member has a row to go into.
    if (static_cast<long>(rows.size()) > m_nRowCapacity)
        GrowRows(static_cast<long>(rows.size()));
    // One call types every loaded row's tick; the rows below stay plain.
    SS_CELLTYPE check;
    SSSetTypeCheckBox(hGrid, &check);
    // With no members the range would end at row 0, the header.
    if (!rows.empty())
        SSSetCellTypeRange(hGrid, COL_CHOICE, 1, COL_CHOICE, static_cast<long>(rows.size()), &check);
    long row = 0;
    for (const membercare::CareRow& member : rows) {
        ++row;
        CString id;
        id.Format(u"%d", member.nId);
        SSSetData(hGrid, COL_ID, row, id);
        SSSetData(hGrid, COL_NAME, row, member.strName);
        SSSetData(hGrid, COL_MOBILE, row, member.strMobile);
        SSSetData(hGrid, COL_BIRTHDAY, row, member.strBirthday);
        SSSetData(hGrid, COL_LAST_VISIT, row, member.strReviseAt);
        // Ticks are kept as the texts "0" and "1"; CollectCheckedMobiles compares with "1".
        SSSetData(hGrid, COL_CHOICE, row, u"0");
    }
    m_nMemberCount = static_cast<int>(row);
}

void CDlgVipCarefor::OnSelectAll()
{
    // The handler flips the box itself and then copies the new state to the loaded rows. A clear
    // box becomes 1 and rows 1 to m_nMemberCount get "1"; the next press writes "0" to all of
    // them.
    const int checked = m_chkSelectAll.GetCheck() ? 0 : 1;
    m_chkSelectAll.SetCheck(checked);
    const HWND hGrid = Grid();
    for (long row = 1; row <= m_nMemberCount; ++row)
        SSSetData(hGrid, COL_CHOICE, row, checked ? u"1" : u"0");
}

std::vector<CString> CDlgVipCarefor::CollectCheckedMobiles() const
{
    std::vector<CString> mobiles;
    const HWND hGrid = Grid();
    for (long row = 1; row <= m_nMemberCount; ++row) {
        if (CUtils::GetCellText(hGrid, COL_CHOICE, row) != u"1")
            continue;
        const CString mobile = CUtils::GetCellText(hGrid, COL_MOBILE, row);
        // A ticked row with an unusable mobile is left out without a message, so the result can be
        // shorter than the number of ticks. Two members who share a mobile give it twice.
        if (membercare::IsUsableMobile(mobile))
            mobiles.push_back(mobile);
    }
    return mobiles;
}

void CDlgVipCarefor::TintRow(long nRow)
{
    const HWND hGrid = Grid();
    pagesteps::PaintHighlightRow(hGrid, nRow, kTint, kBlack, kRowBack, kBlack);
    m_nTintedRow = nRow;
    SSSetActiveCell(hGrid, 0, nRow);
}

LRESULT CDlgVipCarefor::OnGridClick(WPARAM wParam, LPARAM lParam)
{
    const auto* pCell = reinterpret_cast<const SS_CELLCOORD*>(lParam);
    if (static_cast<int>(wParam) != IDC_GRID || pCell == nullptr)
        return 0;
    if (pCell->col > 0 && pCell->row > 0)
        TintRow(pCell->row);
    return 0;
}

BOOL CDlgVipCarefor::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nId = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (nId == IDC_SELECT_ALL) {
            OnSelectAll();
            return TRUE;
        }
        if (nId == IDC_CLOSE) {
            // OnOK and OnCancel are empty and Enter and Escape are swallowed, so the dialog ends
            // here or through the close timer.
            EndDialog(IDCANCEL);
            return TRUE;
        }
    }
    return CBaseDlg::OnCommand(wParam, lParam);
}

void CDlgVipCarefor::LayoutControls()
{
    // A minimised window has no useful client area, and the sizes worked out below would turn
    // negative.
    if (IsIconic())
        return;
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    m_btnClose.MoveWindow(CRect(client.right - 42, client.top + 2, client.right - 2, client.top + 22));
    m_chkSelectAll.MoveWindow(CRect(client.left + 10, client.top + 41, client.left + 70, client.top + 57));
    m_nSeparatorY = client.top + 67;
    // A client width of 720 leaves the grid 400 pixels; the panel starts at the grid's right edge.
    // OnPaint draws its rule just above m_nSeparatorY.
    m_nGridWidth = W - kPanelBand;
    const CRect grid(client.left + 1, m_nSeparatorY, client.left + 1 + m_nGridWidth, client.bottom - 15);
    ::MoveWindow(Grid(), grid.left, grid.top, grid.Width(), grid.Height(), TRUE);
    // The extra row covers the remainder of the division. A client height of 460 gives a grid 378
    // high; if header and rows were 30 each, 348 / 30 is 11, and the twelfth row fills the last 18
    // pixels.
    const long fit = (grid.Height() - memberlook::kHeaderHeight) / memberlook::kRowHeight + 1;
    if (fit > m_nRowCapacity)
        GrowRows(fit);
    // Indexed by column with the row header first. At a grid width of 400, the 0.1 of COL_CHOICE
    // comes to 40 pixels and the 0.2 of COL_BIRTHDAY and COL_MOBILE to 80 each.
    static const double shares[kColumns + 1] = {0, 0.1, 0, -1, 0, 0.2, 0.2, 0};
    CUtils::SetColumnWidthsByShare(Grid(), m_nGridWidth, kColumns + 1, shares);
    if (m_pPanel && m_pPanel->GetSafeHwnd() != nullptr)
        m_pPanel->MoveWindow(CRect(grid.right, m_nSeparatorY, client.right - 5, client.bottom - 15));
}

BOOL CDlgVipCarefor::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows the background is dealt with, so it is not erased before OnPaint, which
    // avoids flicker.
    return TRUE;
}

void CDlgVipCarefor::OnPaint()
{
    // The base paints first; the one-pixel rule is drawn afterwards so that the base's painting
    // does not cover it.
    CBaseDlg::OnPaint();
    CRect client;
    GetClientRect(&client);
    CClientDC dc(this);
    dc.FillSolidRect(CRect(client.left, m_nSeparatorY - 1, client.right, m_nSeparatorY), kRule);
}

void CDlgVipCarefor::Tell(const CString& strText)
{
    vipcard::Tell(this, strText);
}

BOOL CDlgVipCarefor::PreTranslateMessage(MSG* pMsg)
{
    // The keys are stopped before the dialog handles them, so Enter presses no button.
    if (dialogkeys::IsEnterOrEscape(pMsg))
        return TRUE;
    return CBaseDlg::PreTranslateMessage(pMsg);
}
