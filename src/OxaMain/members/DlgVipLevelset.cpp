// CDlgVipLevelset: the template and the message map, the window's set-up, the
// grid and its clicks, the layout at each paint, the separators and the badge.
#include "members/DlgVipLevelset.h"

#include "framework/DialogKeys.h"
#include "framework/PageSteps.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "members/LevelSetRules.h"
#include "members/MemberDialogLook.h"

#include <Widgetry/VantorWTS.h>

#include <platform/kits/Grid.h>
#include <platform/mfc/DialogTemplate.h>

#include <algorithm>

namespace {

using D = CDlgVipLevelset;
namespace rules = levelset;
using memberlook::TextFont;
using memberlook::TitleFont;

// Window size in pixels, applied by OnInitDialog; the template's 307 by 162 are dialog units and
// give just the first size.
constexpr int kWidth = 460;
constexpr int kHeight = 243;
constexpr COLORREF kRuleText = RGB(45, 75, 225);
constexpr COLORREF kBadgeText = RGB(45, 135, 255);
constexpr COLORREF kRowBack = RGB(240, 240, 240);
constexpr COLORREF kTintBack = RGB(230, 239, 248);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kHintText = RGB(128, 128, 128);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr int kRuleRowBottom = 62; // the points-rule row ends here; its separator below
// OnPaint draws its two separators from these values: at 62 + 4 = 66 under the rule row and at 70
// - 1 = 69 on the edge of the grid.
constexpr int kGridTop = 70;

// Builds the dialog in memory instead of taking it from a resource. The ids are those
// DoDataExchange attaches to, and an entry missing here would leave its member without a window.
platform::DialogTemplate LevelsetTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 307;
    dialog.cy = 162;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kOwner = BS_OWNERDRAW | WS_TABSTOP | kShown;
    // Besides these, the box for the points rule also lacks WS_VISIBLE, as its label shows the
    // number at first.
    constexpr DWORD kForm = WS_CHILD; // the level form starts hidden
    // The layout places every control at each paint; these are its first places.
    dialog.items = {
        {D::IDC_CLOSE_BOX, u"BUTTON", u"", kOwner, 0, 279, 1, 27, 13},
        {D::IDC_RULE_LABEL, u"STATIC", u"1", SS_RIGHT | kShown, 0, 10, 24, 53, 16},
        {D::IDC_RULE, u"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP | WS_CHILD, 0, 10, 24, 53, 16},
        {D::IDC_RULE_UNIT, u"STATIC", u"元兑换 1 积分", kShown, 0, 67, 24, 60, 16},
        {D::IDC_RULE_EDIT, u"BUTTON", u"修改", kOwner, 0, 130, 24, 40, 16},
        {D::IDC_NEW_LEVEL, u"BUTTON", u"", kOwner, 0, 237, 23, 60, 16},
        {D::IDC_GRID, SS_CLASSNAME, u"", WS_TABSTOP | kShown, 0, 1, 47, 305, 87},
        {D::IDC_NAME_LABEL, u"STATIC", u"会员类型", SS_RIGHT | kForm, 0, 13, 54, 50, 16},
        {D::IDC_NAME, u"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP | kForm, 0, 67, 54, 107, 16},
        {D::IDC_NAME_HINT, u"STATIC", u"例如：金卡，银卡", kForm, 0, 67, 71, 200, 11},
        {D::IDC_DISC_LABEL, u"STATIC", u"购买折扣率", SS_RIGHT | kForm, 0, 13, 85, 50, 16},
        {D::IDC_DISC, u"EDIT", u"", ES_AUTOHSCROLL | WS_TABSTOP | kForm, 0, 67, 85, 107, 16},
        {D::IDC_DISC_HINT, u"STATIC", u"例如，1表示没有折扣，0.85表示八五折", kForm, 0, 67, 103, 200, 11},
        {D::IDC_SAVE, u"BUTTON", u"保存", BS_OWNERDRAW | WS_TABSTOP | kForm, 0, 67, 119, 43, 17},
        {D::IDC_CANCEL, u"BUTTON", u"取消", BS_OWNERDRAW | WS_TABSTOP | kForm, 0, 117, 119, 43, 17},
        {D::IDC_OK, u"BUTTON", u"", kOwner, 0, 250, 140, 48, 17},
    };
    return dialog;
}

// A namespace-scope object, so the template is registered under IDD during static initialisation,
// before the constructor can hand that id to CBaseDlg.
const platform::DialogTemplateRegistrar g_levelsetTemplate(CDlgVipLevelset::IDD, LevelsetTemplate());

} // namespace

// IDC_OK and IDC_CLOSE_BOX share one handler, so both ways out behave alike. The grid reports its
// clicks as messages to this window, hence the ON_MESSAGE entries.
BEGIN_MESSAGE_MAP(CDlgVipLevelset, CBaseDlg)
// the loads, the form, the rows and the rule (DlgVipLevelsetEdit.cpp)
ON_BN_CLICKED(CDlgVipLevelset::IDC_RULE_EDIT, &CDlgVipLevelset::OnEditPointsRule)
ON_BN_CLICKED(CDlgVipLevelset::IDC_NEW_LEVEL, &CDlgVipLevelset::OnNewLevel)
ON_BN_CLICKED(CDlgVipLevelset::IDC_SAVE, &CDlgVipLevelset::OnSave)
ON_BN_CLICKED(CDlgVipLevelset::IDC_CANCEL, &CDlgVipLevelset::OnCancelForm)
// the window (this file)
ON_BN_CLICKED(CDlgVipLevelset::IDC_OK, &CDlgVipLevelset::OnCloseDialog)
ON_BN_CLICKED(CDlgVipLevelset::IDC_CLOSE_BOX, &CDlgVipLevelset::OnCloseDialog)
ON_MESSAGE(SSM_CLICK, &CDlgVipLevelset::OnGridClick)
ON_MESSAGE(SSM_DBLCLK, &CDlgVipLevelset::OnGridDoubleClick)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgVipLevelset::CDlgVipLevelset(CWnd* pParent) : CBaseDlg(IDD, pParent) {}

// Attaches the members to the template's controls. The grid is not among them: it has no wrapper
// member and is reached as a plain window handle through Grid().
void CDlgVipLevelset::DoDataExchange(CDataExchange* pDX)
{
    CBaseDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RULE_LABEL, m_lblRule);
    DDX_Control(pDX, IDC_RULE, m_editRule);
    DDX_Control(pDX, IDC_RULE_UNIT, m_lblRuleUnit);
    DDX_Control(pDX, IDC_RULE_EDIT, m_btnRuleEdit);
    DDX_Control(pDX, IDC_NEW_LEVEL, m_btnNewLevel);
    DDX_Control(pDX, IDC_NAME_LABEL, m_lblName);
    DDX_Control(pDX, IDC_NAME, m_editName);
    DDX_Control(pDX, IDC_NAME_HINT, m_lblNameHint);
    DDX_Control(pDX, IDC_DISC_LABEL, m_lblDisc);
    DDX_Control(pDX, IDC_DISC, m_editDisc);
    DDX_Control(pDX, IDC_DISC_HINT, m_lblDiscHint);
    DDX_Control(pDX, IDC_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_CANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_OK, m_btnOk);
    DDX_Control(pDX, IDC_CLOSE_BOX, m_btnClose);
}

BOOL CDlgVipLevelset::OnInitDialog()
{
    // Has to come first: it is what runs DoDataExchange, and the skins, limits and texts set below
    // need attached controls.
    CBaseDlg::OnInitDialog();
    SetWindowText(u"门市版会员级别设置");
    // The final size is set before CenterWindow, which would otherwise centre the size from the
    // template.
    SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER | SWP_NOMOVE);
    CenterWindow();
    m_tip.Create(this);
    // The grid gets its columns and cell types before LoadLevels is called to load the rows.
    InitGrid();
    SkinControls();
    m_editRule.ShowWindow(SW_HIDE);
    ShowLevelForm(false);
    LoadLevels();
    // The loaded rule is kept in m_strRule and copied to both the box and the label, so the two
    // agree when one takes the other's place.
    m_strRule = LoadPointsRule();
    m_editRule.SetWindowTextW(m_strRule);
    m_lblRule.SetWindowText(m_strRule);
    LayoutControls();
    return TRUE;
}

void CDlgVipLevelset::SkinControls()
{
    CVantorWTS wts;
    const CString work = wts.GetWorkPath(0);
    memberlook::SkinCommonButton(m_btnRuleEdit, work);
    memberlook::SkinCommonButton(m_btnCancel, work);
    memberlook::SkinPictureButton(m_btnNewLevel, work, u"Btn_level");
    memberlook::SkinBlueButton(m_btnSave, work);
    memberlook::SkinPictureButton(m_btnOk, work, u"Btn_OK");
    memberlook::SkinCloseBox(m_btnClose, work);
    // The dialog owns this bitmap and OnDestroy deletes it. It may be null, which OnPaint checks
    // before drawing.
    m_hBadge = wts.LoadImageFile(work + u"\\skin2\\save_ok.bmp");

    m_lblRule.SetAlignRight(TRUE);
    m_lblRule.SetTextColor(kRuleText);
    if (TitleFont() != nullptr)
        m_lblRule.SetTextFont(TitleFont());
    m_lblNameHint.SetTextColor(kHintText);
    m_lblDiscHint.SetTextColor(kHintText);
    if (CFont* pFont = TextFont()) {
        for (CWnd* pWnd :
             {static_cast<CWnd*>(&m_lblRuleUnit), static_cast<CWnd*>(&m_lblName), static_cast<CWnd*>(&m_lblDisc),
              static_cast<CWnd*>(&m_lblNameHint), static_cast<CWnd*>(&m_lblDiscHint), static_cast<CWnd*>(&m_editName),
              static_cast<CWnd*>(&m_editDisc), static_cast<CWnd*>(&m_editRule)})
            pWnd->SetFont(pFont);
    }
    // The points rule takes whole positive numbers, while the discount below has one digit before
    // the point and two after it, enough for 1 or 0.85.
    m_editRule.SetIntegerDigits(rules::kRuleDigits);
    m_editRule.SetDecimalDigits(0);
    m_editRule.SetPositiveNumber(TRUE);
    m_editDisc.SetIntegerDigits(1);
    m_editDisc.SetDecimalDigits(2);
    m_editDisc.SetPositiveNumber(TRUE);
    m_editName.SetTextLengLimit(rules::kNameLimit);
    m_editName.LimitText(rules::kNameLimit);
}

void CDlgVipLevelset::InitGrid()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    // Indexed by column, from the row header at 0 to COL_LAST at 7, so the order must match the
    // COL_ constants.
    static const char16_t* const kHeaders[] = {u"行号",   u"会员级别", u"会员类型", u"积分兑换额",
                                               u"折扣率", u"操作",     u"",         u"ID"};
    memberlook::PrepareListGrid(hGrid, COL_LAST, m_nRowCapacity, kHeaders);
    // In header row 0 the cell of COL_EDIT spans two columns, so its title stands over COL_DELETE
    // too; that is why the entry for column 6 is empty.
    SSAddCellSpan(hGrid, COL_EDIT, 0, 2, 1);
    SS_CELLTYPE type;
    SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_CENTER | SSS_ALIGN_VCENTER | SSS_WORDWRAP);
    // Makes the cells from COL_LEVEL to COL_DISC static text in every row, centred both ways and
    // wrapped, so they cannot be typed into.
    SSSetCellTypeRange(hGrid, COL_LEVEL, SS_ALL, COL_DISC, SS_ALL, &type);
}

// The form's controls and the grid with the close button take turns.
void CDlgVipLevelset::ShowLevelForm(bool bShow)
{
    // Hides or shows only; m_nFormShown is not changed here. The eight form controls get bShow,
    // the grid and the close button its opposite, since both groups use the same area.
    for (CWnd* pWnd :
         {static_cast<CWnd*>(&m_lblName), static_cast<CWnd*>(&m_editName), static_cast<CWnd*>(&m_lblNameHint),
          static_cast<CWnd*>(&m_lblDisc), static_cast<CWnd*>(&m_editDisc), static_cast<CWnd*>(&m_lblDiscHint),
          static_cast<CWnd*>(&m_btnSave), static_cast<CWnd*>(&m_btnCancel)})
        pagesteps::Show(*pWnd, bShow);
    if (CWnd* pGrid = GetDlgItem(IDC_GRID))
        pagesteps::Show(*pGrid, !bShow);
    pagesteps::Show(m_btnOk, !bShow);
    // The controls that went away leave their area to the dialog, so the whole window is painted
    // again.
    Invalidate();
}

void CDlgVipLevelset::OnCloseDialog()
{
    // Both buttons end the dialog with IDCANCEL, so the caller cannot tell them apart by the
    // result. OnOK and OnCancel are empty, which leaves this as the way out.
    EndDialog(IDCANCEL);
}

void CDlgVipLevelset::OnDestroy()
{
    // The timer and the tip are dealt with while the window still exists; the base handler runs
    // last.
    KillTimer(kBadgeTimer);
    if (m_tip.GetSafeHwnd() != nullptr)
        m_tip.HideTooltip();
    if (m_hBadge != nullptr)
        ::DeleteObject(m_hBadge);
    // Set to null so that no later code draws or deletes a handle that is already gone.
    m_hBadge = nullptr;
    DeleteBackgroundHandle();
    CBaseDlg::OnDestroy();
}

BOOL CDlgVipLevelset::PreTranslateMessage(MSG* pMsg)
{
    // The tip sees each message before the key test, so it is also told of those swallowed below.
    if (m_tip.GetSafeHwnd() != nullptr)
        m_tip.RelayEvent(pMsg);
    // Enter and Escape are eaten here and reach neither the controls nor the dialog's default
    // handling, so they cannot close the window.
    if (dialogkeys::IsEnterOrEscape(pMsg))
        return TRUE;
    return CBaseDlg::PreTranslateMessage(pMsg);
}

// ---- the grid's clicks ----

void CDlgVipLevelset::TintRow(long nRow)
{
    const HWND hGrid = Grid();
    pagesteps::PaintHighlightRow(hGrid, nRow, kTintBack, kBlack, kRowBack, kBlack);
    m_nTintedRow = nRow;
    // Making the row active matters beyond the look: OnGridDoubleClick reads the row to edit from
    // the active cell.
    SSSetActiveCell(hGrid, 0, nRow);
}

LRESULT CDlgVipLevelset::OnGridClick(WPARAM wParam, LPARAM lParam)
{
    const auto* pAt = reinterpret_cast<const SS_CELLCOORD*>(lParam);
    // Row 0 and column 0 are the headers, so a click there neither tints nor starts anything.
    if (static_cast<int>(wParam) != IDC_GRID || pAt == nullptr || pAt->col <= 0 || pAt->row <= 0)
        return 0;
    const long nCol = pAt->col;
    const long nRow = pAt->row;
    // The row is tinted before the action starts, so the user sees which level is being edited or
    // deleted.
    TintRow(nRow);
    if (nCol == COL_EDIT)
        EditLevel(nRow);
    else if (nCol == COL_DELETE)
        DeleteLevel(nRow);
    return 0;
}

LRESULT CDlgVipLevelset::OnGridDoubleClick(WPARAM wParam, LPARAM lParam)
{
    const auto* pAt = reinterpret_cast<const SS_CELLCOORD*>(lParam);
    if (static_cast<int>(wParam) != IDC_GRID || pAt == nullptr)
        return 0;
    if (pAt->col > 0 && pAt->row > 0)
        TintRow(pAt->row);
    long nCol = 0;
    long nRow = 0;
    // The row is taken from the active cell, which TintRow has just set. On a header the tint is
    // skipped and the row that was already active is used; with none above 0, nothing opens.
    SSGetActiveCell(Grid(), &nCol, &nRow);
    if (nRow > 0)
        EditLevel(nRow);
    return 0;
}

// ---- layout and painting ----

void CDlgVipLevelset::LayoutControls()
{
    // Guards against a call before the controls are attached; the close box stands for all of
    // them.
    if (m_btnClose.GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    using pagesteps::PlaceIfMoved;
    PlaceIfMoved(m_btnClose, CRect(rc.right - 42, rc.top + 2, rc.right - 2, rc.top + 22));
    // The points-rule row: N (or its box), the unit, the edit button; the new-level button at the right.
    const CRect number(rc.left + 15, 36, rc.left + 100, 58);
    PlaceIfMoved(m_lblRule, number);
    // The label and the box get the same rectangle, as only one is meant to be seen at a time;
    // changing one means changing both.
    PlaceIfMoved(m_editRule, number);
    PlaceIfMoved(m_lblRuleUnit, CRect(rc.left + 104, 36, rc.left + 200, 58));
    PlaceIfMoved(m_btnRuleEdit, CRect(rc.left + 204, 35, rc.left + 264, 59));
    PlaceIfMoved(m_btnNewLevel, CRect(rc.right - 105, 35, rc.right - 15, 59));
    // The form, one line under the other.
    PlaceIfMoved(m_lblName, CRect(rc.left + 20, 78, rc.left + 95, 102));
    PlaceIfMoved(m_editName, CRect(rc.left + 100, 78, rc.left + 260, 102));
    PlaceIfMoved(m_lblNameHint, CRect(rc.left + 100, 104, rc.right - 10, 120));
    PlaceIfMoved(m_lblDisc, CRect(rc.left + 20, 126, rc.left + 95, 150));
    PlaceIfMoved(m_editDisc, CRect(rc.left + 100, 126, rc.left + 260, 150));
    PlaceIfMoved(m_lblDiscHint, CRect(rc.left + 100, 152, rc.right - 10, 168));
    PlaceIfMoved(m_btnSave, CRect(rc.left + 100, 176, rc.left + 165, 201));
    PlaceIfMoved(m_btnCancel, CRect(rc.left + 175, 176, rc.left + 240, 201));
    // With a client area of 460 by 243 the button lies from (373, 208) to (445, 234), below the
    // grid, which ends at 243 - 42 = 201.
    PlaceIfMoved(m_btnOk, CRect(rc.right - 87, rc.bottom - 35, rc.right - 15, rc.bottom - 9));

    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    // The maximum keeps the bottom from rising above the top: a client height under 112 gives an
    // empty rectangle instead of an inverted one. The explicit long lets std::max take an int and
    // a LONG together.
    const CRect gridRect(rc.left + 1, kGridTop, rc.right - 1, std::max<long>(kGridTop, rc.bottom - 42));
    // One entry per column, 0 to COL_LAST. The fixed shares add up to 0.18 + 0.18 + 0.15 + 0.15 =
    // 0.66, and COL_NAME has the marker -1 instead of a share. A new column needs an entry here.
    static const double kShares[] = {0, 0, -1, 0.18, 0.18, 0.15, 0.15, 0};
    memberlook::PlaceListGrid(hGrid, gridRect, m_nGridWidth, kShares, COL_LAST, m_nRowCapacity);
}

BOOL CDlgVipLevelset::OnEraseBkgnd(CDC*)
{
    // Tells Windows the background is done, so nothing is wiped ahead of OnPaint and the window
    // does not flash.
    return TRUE;
}

// Has to enclose what OnPaint draws for the badge. At a client height of 243 it covers y 209 to
// 239, with the picture at (170, 216) and the text from (190, 217).
CRect CDlgVipLevelset::BadgeArea() const
{
    CRect rc;
    GetClientRect(&rc);
    return CRect(rc.left + 160, rc.bottom - 34, rc.left + 260, rc.bottom - 4);
}

void CDlgVipLevelset::OnPaint()
{
    // Runs on each paint, so the controls follow the client size without a size handler;
    // PlaceIfMoved is used so that controls already in place are left alone.
    LayoutControls();
    CBaseDlg::OnPaint();
    CRect rc;
    GetClientRect(&rc);
    // The separators and the badge go on top of what the base has painted, so this must stay after
    // CBaseDlg::OnPaint. A client DC is not clipped to the update region.
    CClientDC dc(this);
    // Under the points-rule row, and at the top of the grid (or of the form in its place).
    memberlook::DrawRules(dc, rc, {kRuleRowBottom + 4, kGridTop - 1});
    if (!m_bBadge)
        return;
    CVantorWTS wts;
    const int x = rc.left + 170;
    const int y = rc.bottom - 27;
    if (m_hBadge != nullptr)
        wts.DrawBitmap(&dc, m_hBadge, CRect(x, y, x + 17, y + 17), kMagenta, 255);
    // Without a title font the DC keeps its own and pOld stays null, so there is nothing to put
    // back at the end.
    CFont* pOld = TitleFont() != nullptr ? dc.SelectObject(TitleFont()) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kBadgeText);
    dc.TextOut(x + 17 + 3, y + 1, m_strBadge);
    if (pOld != nullptr)
        dc.SelectObject(pOld);
}

// ---- the save badge ----

void CDlgVipLevelset::ShowBadge(const CString& strText)
{
    // Flag and text are set before the repaint is asked for, as OnPaint draws from them. The timer
    // that ends the badge is not started here.
    m_bBadge = true;
    m_strBadge = strText;
    const CRect area = BadgeArea();
    InvalidateRect(&area, FALSE);
}

void CDlgVipLevelset::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kBadgeTimer) {
        CBaseDlg::OnTimer(nIDEvent);
        return;
    }
    // A Windows timer repeats until it is killed, so stopping it here makes the badge a one-time
    // event.
    KillTimer(kBadgeTimer);
    m_bBadge = false;
    const CRect area = BadgeArea();
    // With the flag down, repainting the same area lets the badge vanish; the rest of the window
    // is not redrawn.
    InvalidateRect(&area, FALSE);
}
