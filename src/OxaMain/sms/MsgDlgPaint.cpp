// CMsgDlg: the layout of the one column, the painting of the text area and
// the wrapped texts.
#include "sms/MsgDlg.h"

#include "sms/MsgPanelRules.h"

#include "framework/OffscreenPaint.h"
#include "host/MainHost.h"

#include <Widgetry/VantorWTS.h>

namespace {

constexpr int kLeft = 15;
constexpr COLORREF kText = RGB(67, 67, 67);
constexpr COLORREF kKey = RGB(255, 0, 255);

void Place(CWnd& control, int left, int top, int width, int height)
{
    if (control.GetSafeHwnd() != nullptr)
        control.MoveWindow(left, top, width, height, TRUE);
}

} // namespace

void CMsgDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Sizes can arrive before the controls are bound, so the first radio button stands for the
    // whole set. A minimized window reports a height of 0, which would put the bottom row at -35.
    if (nType == SIZE_MINIMIZED || m_rdoDedicated.GetSafeHwnd() == nullptr)
        return;
    LayoutControls(cx, cy);
}

void CMsgDlg::LayoutControls(int, int cy)
{
    Place(m_rdoDedicated, kLeft, 15, 115, 25);
    Place(m_rdoOrdinary, kLeft + 115 + 20, 15, 100, 25);
    Place(m_btnPrice, 18, 40, 298, 25);
    Place(m_btnBalanceLabel, kLeft, 75, 85, 25);
    Place(m_btnCount, kLeft + 85, 75, 50, 25);
    Place(m_btnTemplates, kLeft, 110, 256, 26);
    Place(m_btnCustomTemplate, 115, kTextTop + 148, 100, 17);
    Place(m_chkCopyToOwner, kLeft, kTextTop + 175, 110, 18);
    // The signature row hangs 35 pixels above the bottom edge, while the rows above keep fixed
    // places from the top: a height of 400 puts it at 365.
    const int top = cy - 35;
    Place(m_btnSignatureLabel, kLeft, top, 75, 25);
    Place(m_edtSignature, kLeft + 75, top, 120, 25);
    Place(m_btnSend, kLeft + 75 + 120 + 20, top, 80, 25);
}

BOOL CMsgDlg::OnEraseBkgnd(CDC*)
{
    // TRUE reports the background as done. OnPaint fills the whole area white itself, so erasing
    // first would only flicker.
    return TRUE;
}

void CMsgDlg::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CDC& memory = paint.Memory();
    memory.FillSolidRect(CRect(0, 0, paint.Width(), paint.Height()), RGB(255, 255, 255));
    if (m_hBackground != nullptr) {
        CVantorWTS wts;
        wts.DrawBitmap(&memory, m_hBackground, CRect(kLeft, kTextTop, kLeft + 241, kTextTop + 129), kKey, 255);
    }
    CFont* pOldFont = nullptr;
    // pOldFont stays null when no font was selected, and the restore below goes by that. The font
    // must be in place before the texts are drawn, because their wrapping measures it.
    if (g_pMainDlg != nullptr && g_pMainDlg->m_font.GetSafeHandle() != nullptr)
        pOldFont = memory.SelectObject(&g_pMainDlg->m_font);
    memory.SetBkMode(TRANSPARENT);
    memory.SetTextColor(kText);
    DrawWrappedText(&memory, m_strTemplate, CRect(20, kTextTop + 5, 256, kTextTop + 129));
    DrawWrappedText(&memory, msgpanel::CaptionsOf(m_nShownChannel).hint,
                    CRect(kLeft, kTextTop + 134, 256, kTextTop + 164));
    if (pOldFont != nullptr)
        memory.SelectObject(pOldFont);
    paint.Show();
}

void CMsgDlg::DrawWrappedText(CDC* pDC, const CString& strText, const CRect& rect)
{
    if (pDC == nullptr || strText.IsEmpty())
        return;
    msgpanel::WrapMetrics metrics;
    metrics.nWidth = rect.Width();
    metrics.nHeight = rect.Height();
    TEXTMETRIC tm{};
    // A failed query leaves both metrics at 0, for which WrapText uses its own defaults.
    if (pDC->GetTextMetrics(&tm)) {
        metrics.nWidestChar = tm.tmMaxCharWidth;
        metrics.nLineHeight = tm.tmHeight;
    }
    // The same fallback of 15 as in WrapText, so the band's height matches the spacing of the
    // lines' tops.
    const int lineHeight = metrics.nLineHeight > 0 ? metrics.nLineHeight : 15;
    for (const msgpanel::WrappedLine& line : msgpanel::WrapText(strText, metrics)) {
        CRect band(rect.left, rect.top + line.nTop, rect.right, rect.top + line.nTop + lineHeight);
        CString text = line.strText;
        // DT_NOPREFIX keeps an & in the text literal. Only the line holding the rest is cut with
        // an ellipsis.
        pDC->DrawText(text, &band, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | (line.bRest ? DT_END_ELLIPSIS : 0));
    }
}
