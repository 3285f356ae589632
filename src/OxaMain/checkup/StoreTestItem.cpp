// CStoreTestItem: the row window, its controls and its drawing.
#include "checkup/StoreTestItem.h"

#include "checkup/CheckupLook.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageTemplate.h"
#include "host/MainHost.h"

namespace {

using D = CStoreTestItem;

// The items carry no positions: OnSize places both controls once the row has a size. The label
// starts hidden and Refresh keeps it so.
platform::DialogTemplate ItemTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page();
    dialog.cx = 400;
    dialog.cy = 14;
    dialog.items = {
        pagetemplate::Item(D::IDC_FIX, u"BUTTON", u"查看", pagetemplate::kButton),
        pagetemplate::Item(D::IDC_FIX_LABEL, u"STATIC", u"查看", pagetemplate::Hidden(pagetemplate::kLabel)),
    };
    return dialog;
}

// Built during static initialisation, before any row is created by IDD, so ItemTemplate must not
// depend on globals constructed in another source file.
const platform::DialogTemplateRegistrar g_itemTemplate(CStoreTestItem::IDD, ItemTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CStoreTestItem, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_BN_CLICKED(CStoreTestItem::IDC_FIX, &CStoreTestItem::OnFix)
ON_WM_DESTROY()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

CStoreTestItem::CStoreTestItem(CWnd* pParent) : CDialog(IDD, pParent)
{
    checkuplook::MakeFont(m_fontBold, 14, FW_BOLD, u"宋体");
    checkuplook::MakeFont(m_fontNormal, 12, FW_NORMAL, u"宋体");
}

CStoreTestItem::~CStoreTestItem() = default;

// The first pass attaches both members to their windows. Until then m_btnFix has no handle, which
// is what OnSize and Refresh test.
void CStoreTestItem::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FIX, m_btnFix);
    DDX_Control(pDX, IDC_FIX_LABEL, m_lblFix);
}

BOOL CStoreTestItem::OnInitDialog()
{
    // Must come first: the base call runs DoDataExchange, and the lines below need the attached
    // controls.
    CDialog::OnInitDialog();
    m_lblFix.ShowWindow(SW_HIDE);
    m_btnFix.ShowWindow(SW_SHOW);
    // The right is read once per row window, so a later change of rights shows only in rows
    // created afterwards. Without a main window the fix is not allowed.
    m_bFixAllowed = g_pMainDlg != nullptr && g_pMainDlg->HasRight(u"2001") ? TRUE : FALSE;
    const CString base = checkuplook::SkinPath(u"\\Skin2\\StoreTest\\btn_");
    m_btnFix.SetImage(base + u"Normal.bmp", base + u"Press.bmp", base + u"Over.bmp", base + u"Normal.bmp", 0);
    checkuplook::LoadPicture(m_imgWarning, u"\\Skin2\\StoreTest\\StoreTestTipWarnning.png");
    checkuplook::LoadPicture(m_imgPassed, u"\\Skin2\\StoreTest\\StoreTestTipOK.bmp");
    m_tooltip.Create(this);
    m_tooltip.SetDelayTime(2, 1500);
    m_tooltip.SetDirection(16);
    return TRUE;
}

void CStoreTestItem::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the dialog is still being created, before the button is attached. A
    // minimised window reports no useful size.
    if (m_btnFix.GetSafeHwnd() == nullptr || nType == SIZE_MINIMIZED)
        return;
    // Both controls hang from the bottom right corner. In a row of 600 by 30 the button covers 498
    // to 550 across and 10 to 30 down, and the label 500 to 545.
    m_btnFix.MoveWindow(cx - 102, cy - 20, 52, 20);
    m_lblFix.MoveWindow(cx - 100, cy - 20, 45, 20);
}

// SetProject and SetProblemCount only store their values, so this must follow them for the button
// and the drawing to change. It does nothing before the window exists.
void CStoreTestItem::Refresh()
{
    if (m_pProject == nullptr || m_btnFix.GetSafeHwnd() == nullptr)
        return;
    m_lblFix.SetWindowText(CString());
    m_lblFix.ShowWindow(SW_HIDE);
    if (m_pProject->IsHeading() || m_pProject->FixCaption.IsEmpty()) {
        if (m_pProject->IsHeading())
            m_btnFix.SetWindowText(CString());
        m_btnFix.ShowWindow(SW_HIDE);
    } else {
        m_btnFix.SetWindowText(m_pProject->FixCaption);
        m_btnFix.ShowWindow(SW_SHOW);
        // Without the right the button stays visible but disabled, so the user still sees that a
        // fix exists.
        m_btnFix.EnableWindow(m_bFixAllowed);
    }
    Invalidate(FALSE);
}

void CStoreTestItem::OnPaint()
{
    OffscreenPaint paint(this);
    if (paint.Ready())
        DrawRow(&paint.Memory(), CRect(0, 0, paint.Width(), paint.Height()));
}

// TRUE tells Windows the background is dealt with, which avoids a flash before OnPaint draws the
// row.
BOOL CStoreTestItem::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// Besides drawing, this records the texts in m_strDrawn and m_strDrawnHint and writes TextRect, in
// the row's own coordinates, back into the project record.
void CStoreTestItem::DrawRow(CDC* pDC, const CRect&)
{
    if (m_pProject == nullptr || pDC == nullptr)
        return;
    CDC& dc = *pDC;
    // The matching RestoreDC takes the member fonts, the text colour and the background mode out
    // of the DC again.
    const int saved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    constexpr int kTop = 6;
    constexpr int kBottom = 30;
    // Cleared on each drawing, so a heading whose problems are gone doesn't keep the old hint.
    m_strDrawnHint.Empty();
    if (m_pProject->IsHeading()) {
        dc.SelectObject(&m_fontBold);
        if (m_nProblemCount > 0)
            m_strDrawn.Format(u"%s（%d）项", m_pProject->Name.GetString(), m_nProblemCount);
        else
            m_strDrawn = m_pProject->Name;
        // The returned right edge closes TextRect and starts the hint: if the heading ends at 120,
        // the hint gets 120 to 200.
        const int right = checkuplook::DrawTextRun(dc, 28, kTop, kBottom, m_strDrawn, kHeadingColour);
        m_pProject->TextRect = CRect(28, kTop, right, kBottom);
        if (m_nProblemCount > 0) {
            dc.SelectObject(&m_fontNormal);
            CRect hint(right, kTop, right + 80, kBottom);
            dc.SetTextColor(kHintColour);
            dc.DrawText(kHint, &hint, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
            m_strDrawnHint = kHint;
        }
    } else {
        CSkinImage& icon = m_pProject->Passed ? m_imgPassed : m_imgWarning;
        // A picture that failed to load has no width and is skipped. The icon spans 38 to 50,
        // leaving four pixels before the text at 54.
        if (icon.GetWidth() > 0)
            icon.TransparentBlt(dc.GetSafeHdc(), 38, 11, 12, 13, 0, 0);
        dc.SelectObject(&m_fontNormal);
        m_strDrawn = m_pProject->Result;
        const int right = checkuplook::DrawTextRun(dc, 54, kTop, kBottom, m_strDrawn, RGB(0, 0, 0));
        m_pProject->TextRect = CRect(54, kTop, right, kBottom);
    }
    dc.RestoreDC(saved);
}

void CStoreTestItem::OnDestroy()
{
    m_tooltip.HideTooltip();
    // The row doesn't own the record. With the pointer cleared, Refresh, DrawRow and OnFix return
    // at once if called after this.
    m_pProject = nullptr;
    CDialog::OnDestroy();
}

void CStoreTestItem::OnMouseMove(UINT nFlags, CPoint point)
{
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&track);
    CDialog::OnMouseMove(nFlags, point);
}

void CStoreTestItem::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A click on the row hands the keyboard focus to the parent instead of leaving it on a control
    // elsewhere.
    if (CWnd* pParent = GetParent())
        pParent->SetFocus();
    CDialog::OnLButtonDown(nFlags, point);
}

void CStoreTestItem::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (CWnd* pParent = GetParent())
        pParent->SetFocus();
    CDialog::OnRButtonUp(nFlags, point);
}
