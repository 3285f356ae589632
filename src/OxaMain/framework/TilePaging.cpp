// The tile panel's pages and page buttons.
#include "framework/TilePaging.h"

#include <Widgetry/CoreListPanel.h>
#include <Widgetry/GrapChexBox.h>

#include <platform/SuperLog.h>

int CTilePaging::PageCount(int nCount, int nPageSize)
{
    // Also keeps a zero page size from reaching the division below.
    if (nPageSize < 1)
        return 0;
    // 23 entries at 10 a page make 2 full pages and 1 for the remaining 3, so 3; 20 entries make
    // 2, and an empty list makes 0.
    return nCount / nPageSize + (nCount % nPageSize != 0 ? 1 : 0);
}

int CTilePaging::PageSize(int nColumns, int nRows)
{
    const int nFit = nColumns * nRows;
    // A panel reporting no columns or no rows gives the product 0 and so falls back to 10, which
    // keeps the page size at 1 or more for the divisions made with it.
    return nFit < 1 ? 10 : nFit;
}

int CTilePaging::PageAfterShrink(int nCount, int nPageNo, int nPageSize)
{
    // With 20 entries at 10 a page, page 3 would start after entry 20: 20 <= 20 steps back to page
    // 2, where 20 <= 10 fails and the loop stops. The page never goes below 1.
    while (nCount > 0 && nPageNo > 1 && nCount <= (nPageNo - 1) * nPageSize)
        --nPageNo;
    return nPageNo;
}

int CTilePaging::CorrectedFirstIndex(int nFirstIndex, int nPageNo, int nPageSize, int nPageCount)
{
    // Index 30 on page 2 at 10 a page is not below 20, so it goes back to 10. An index before the
    // page's start is not moved here.
    if (nFirstIndex >= nPageNo * nPageSize)
        nFirstIndex = (nPageNo - 1) * nPageSize;
    if (nFirstIndex < 0 || (nPageCount == 1 && nPageNo == 1 && nFirstIndex > 0))
        nFirstIndex = 0;
    return nFirstIndex;
}

bool CTilePaging::HoldsItem(CCoreListPanel& panel, const tagCORELISTITEM* pItem)
{
    // Panel items are numbered from 1. Only addresses are compared and pItem is never
    // dereferenced, so the question may be asked about a tile that is already deleted.
    for (int i = 1; pItem != nullptr && i <= panel.GetItemCount(); ++i)
        if (panel.GetItem(i) == pItem)
            return true;
    return false;
}

CTilePaging::~CTilePaging()
{
    // The array holds untyped pointers; the cast gives delete the type whose destructor must run.
    for (INT_PTR i = 0; i < m_arrPageButtons.GetSize(); ++i)
        delete static_cast<CGrapRadioBox*>(m_arrPageButtons[i]);
    m_arrPageButtons.RemoveAll();
}

void CTilePaging::CreatePageButtons(CWnd* pParent, UINT nFirstId, const CString& strWorkPath)
{
    const CString strFolder = strWorkPath + u"\\skin2\\radio_png\\";
    for (int i = 0; i < m_nPageButtonCount; ++i) {
        auto* button = new CGrapRadioBox;
        // The empty rectangle is only a placeholder: LayoutPagingButtons gives the button its
        // place once the page count is known. Ids run on from nFirstId, in step with the array
        // index.
        button->Create(u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), pParent, nFirstId + i);
        button->SetRadioBtnImage(strFolder + u"unckeck_normal.png", strFolder + u"unckeck_over.png",
                                 strFolder + u"unckeck_down.png", strFolder + u"ckecked_normal.png",
                                 strFolder + u"ckecked_over.png", strFolder + u"ckecked_down.png");
        m_arrPageButtons.Add(button);
    }
}

void CTilePaging::RecountPaging(int nCount, int nColumns, int nRows)
{
    m_nEntryCount = nCount;
    // The order matters: the page size feeds both the page count and the step back of the current
    // page. The first index is not touched here; CorrectFirstIndex brings it into line afterwards.
    m_nPageSize = PageSize(nColumns, nRows);
    m_nPageCount = PageCount(m_nEntryCount, m_nPageSize);
    m_nPageNo = PageAfterShrink(m_nEntryCount, m_nPageNo, m_nPageSize);
}

CGrapRadioBox* CTilePaging::PageButton(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arrPageButtons.GetSize())
        return nullptr;
    return static_cast<CGrapRadioBox*>(m_arrPageButtons[nIndex]);
}

void CTilePaging::LayoutPagingButtons(const CRect& client)
{
    try {
        const int nRowWidth = m_nPageCount * 50 - 30;
        const int nLeft = client.Width() / 2 - nRowWidth / 2;
        CRect rect(nLeft, client.Height() - 30, nLeft + 20, client.Height() - 2);
        for (int i = 0; i < m_nPageButtonCount; ++i) {
            CGrapRadioBox* button = PageButton(i);
            // A skipped button takes no place in the row, because the rectangle moves on only
            // after a button has been placed.
            if (button == nullptr || button->GetSafeHwnd() == nullptr)
                continue;
            if (i < m_nPageCount) {
                button->ShowWindow(SW_SHOW);
                button->MoveWindow(rect, TRUE);
                rect.OffsetRect(30, 0);
                // Pages count from 1 and buttons from 0, so page 3 checks button 2.
                button->SetCheck(i == m_nPageNo - 1 ? 1 : 0);
            } else {
                button->ShowWindow(SW_HIDE);
            }
        }
    } catch (...) {
        CSuperLog::WriteLog(u"ResetRadioButton():Error01", 1, true);
    }
}

void CTilePaging::CorrectFirstIndex()
{
    // Relies on the page number, size and count being current, so it belongs after RecountPaging.
    m_nFirstIndex = CorrectedFirstIndex(m_nFirstIndex, m_nPageNo, m_nPageSize, m_nPageCount);
}

bool CTilePaging::SelectPagingButton(int n)
{
    if (n + 1 == m_nPageNo)
        return false;
    bool bSelected = false;
    try {
        for (int i = 0; i < m_nPageButtonCount && i <= m_nPageCount; ++i) {
            CGrapRadioBox* button = PageButton(i);
            if (button == nullptr)
                continue;
            if (i == n) {
                button->SetCheck(1);
                m_nPageNo = n + 1;
                // With 10 entries a page, button 2 makes page 3 current and entry 20 the first
                // shown.
                m_nFirstIndex = n * m_nPageSize;
                bSelected = true;
            } else {
                button->SetCheck(0);
            }
        }
    } catch (...) {
        CSuperLog::WriteLog(u"OnPageBtnClick():Error02", 1, true);
        return false;
    }
    // Still false when the loop met no button n; the page and the first index are then unchanged.
    return bSelected;
}
