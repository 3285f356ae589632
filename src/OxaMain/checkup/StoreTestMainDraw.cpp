// CStoreTestMain: the drawing of the page on its white memory bitmap: the start
// page, the result header with the score, the animation, and the rule at the
// side panel's edge.
#include "checkup/StoreTestMain.h"

#include "checkup/CheckupLook.h"

using checkuplook::DrawPicture;
using checkuplook::DrawTextRun;

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
// The digit strip is a grid of 18 × 24 cells, one column per digit and one row per grade.
// DrawDigits uses this size for source and target alike, so a digit is copied unscaled.
constexpr int kCellWidth = 18;
constexpr int kCellHeight = 24;

} // namespace

void CStoreTestMain::DrawContent(CDC* pDC, const CRect& client)
{
    if (pDC == nullptr)
        return;
    CDC& dc = *pDC;
    // The page methods leave their last font selected in the DC; the RestoreDC at the end puts the
    // caller's font back, so no return may come between the two.
    const int saved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    if (m_state == NotRun)
        DrawStartPage(dc, client);
    else
        DrawResultHeader(dc, client);
    const int x = client.Width() - kSidePanelWidth;
    checkuplook::DrawLine(dc, x, 0, x, client.Height(), checkuplook::kRule);
    dc.RestoreDC(saved);
}

// Places everything by shares of the height and of the width left of the side panel. With H = 600
// the three lines start at 80 (600 * 2 / 15), 105 (20 + 5 further) and 140 (20 + 15 further).
void CStoreTestMain::DrawStartPage(CDC& dc, const CRect& client)
{
    const int W = client.Width();
    const int H = client.Height();
    const int left = static_cast<int>((W - kSidePanelWidth) * 0.06);
    DrawPicture(dc, m_imgStart, CRect(left, H / 10, left + 106, H / 10 + 109));
    const int x = static_cast<int>((W - kSidePanelWidth) * 0.29);
    const int top1 = H * 2 / 15;
    dc.SelectObject(&m_fontTitle);
    DrawTextRun(dc, x, top1, top1 + 20, u"适时体检，及时完成业务单据录入", kBlack);
    const int top2 = top1 + 20 + 5;
    DrawTextRun(dc, x, top2, top2 + 20, u"养成记账好习惯", kBlack);
    const int top3 = top2 + 20 + 15;
    dc.SelectObject(&m_fontText);
    // ReadLastCheck empties strNever only after it has read a whole stored result, so a text here
    // means the other parts are not filled.
    if (!m_lastCheck.strNever.IsEmpty()) {
        DrawTextRun(dc, x, top3, top3 + 12, m_lastCheck.strNever, kBlack);
        return;
    }
    // Each run starts where the one before it ended, which joins the differently coloured pieces,
    // such as "3", "天前，您还有" and "2", into one sentence.
    int at = DrawTextRun(dc, x, top3, top3 + 12, u"上次体检时间是", kBlack);
    at = DrawTextRun(dc, at, top3, top3 + 12, m_lastCheck.strAmount, checkuplook::kBlue);
    at = DrawTextRun(dc, at, top3, top3 + 12, m_lastCheck.strUnit, kBlack);
    at = DrawTextRun(dc, at, top3, top3 + 12, m_lastCheck.strProblems, kRed);
    DrawTextRun(dc, at, top3, top3 + 12, u"个问题待处理", kBlack);
}

// Measures in the score font and then selects the previous font again, so the DC is left as it
// came.
int CStoreTestMain::ScoreLabelWidth(CDC& dc)
{
    CFont* pOld = dc.SelectObject(&m_fontScore);
    const int width = dc.GetTextExtent(u"店铺体检分数：").cx;
    dc.SelectObject(pOld);
    return width;
}

void CStoreTestMain::DrawResultHeader(CDC& dc, const CRect&)
{
    const int X = static_cast<int>(m_dX);
    const bool scanning = m_bScanning.load();
    DrawPicture(dc, m_imgBackground, CRect(X - 130, 30, X + 414, 136));
    const int w = ScoreLabelWidth(dc);
    // Set on each paint, before DrawDigits reads it: three cells, 54 pixels wide, right after the
    // label's width.
    m_rcDigits = CRect(X + w, 40, X + w + 3 * kCellWidth, 40 + kCellHeight);
    dc.SelectObject(&m_fontText);
    // The state and the flag change at different steps of OnStartCheck and OnScanDone, so a paint
    // between those steps must test both.
    if (m_state == Finished && !scanning) {
        DrawPicture(dc, m_imgGrades[storetest::GradeOf(m_nScore.load())], CRect(X - 130, 30, X - 19, 135));
        int at = DrawTextRun(dc, X, 75, 95, u"本次共检查", checkuplook::kGreyText);
        at = DrawTextRun(dc, at, 75, 95, m_strExamined, checkuplook::kBlue);
        at = DrawTextRun(dc, at, 75, 95, u"项,其中", checkuplook::kGreyText);
        at = DrawTextRun(dc, at, 75, 95, m_strProblems, kRed);
        DrawTextRun(dc, at, 75, 95, u"项有问题", checkuplook::kGreyText);
    }
    if (m_state == Cancelled && !scanning) {
        DrawPicture(dc, m_imgCancelled, CRect(X - 130, 30, X - 19, 135));
        DrawTextRun(dc, X, 75, 95, u"建议您重新进行体检", checkuplook::kGreyText);
        storetest::ScoreCells blank;
        blank.cells[0] = blank.cells[1] = blank.cells[2] = -1;
        // A cancelled scan shows no score. DrawDigits reads m_cells, so blanks are lent to it for
        // one call and the real cells put back.
        const storetest::ScoreCells shown = m_cells;
        m_cells = blank;
        DrawDigits(dc);
        m_cells = shown;
    } else {
        DrawDigits(dc);
    }
    if (scanning && m_pAnimation != nullptr && m_pAnimation->GetWidth() > 0) {
        constexpr int kFrame = 150;
        // The frames lie side by side in the picture: frame 3 is copied from x = 450.
        m_pAnimation->StretchBlt(dc.GetSafeHdc(), m_rcAnimation.left, m_rcAnimation.top, kFrame, kFrame,
                                 kFrame * m_nFrame, 0, kFrame, kFrame);
    }
}

void CStoreTestMain::DrawDigits(CDC& dc)
{
    if (m_pDigits == nullptr || m_pDigits->GetWidth() <= 0)
        return;
    for (int i = 0; i < 3; ++i) {
        const int x = m_rcDigits.left + i * kCellWidth;
        const int digit = m_cells.cells[i];
        // A blank cell is the strip's top left pixel stretched over the cell, which also covers an
        // older digit. Score 85 (grade 1) copies from (144, 24) and (90, 24) and leaves the third
        // cell blank.
        if (digit < 0)
            m_pDigits->StretchBlt(dc.GetSafeHdc(), x, m_rcDigits.top, kCellWidth, kCellHeight, 0, 0, 1, 1);
        else
            m_pDigits->StretchBlt(dc.GetSafeHdc(), x, m_rcDigits.top, kCellWidth, kCellHeight, digit * kCellWidth,
                                  m_cells.grade * kCellHeight, kCellWidth, kCellHeight);
    }
}
