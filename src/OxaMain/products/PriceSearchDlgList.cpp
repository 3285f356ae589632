// CPriceSearchDlg: the painted result list — the page drawn off screen with its
// title strip, column header and row slots; the hot row under the pointer with
// its "修改" button and the product's picture; clicks and double clicks.
#include "products/PriceSearchDlg.h"

#include "framework/OffscreenPaint.h"
#include "framework/ShowPicture.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "products/PriceSearchEditDlg.h"

namespace {

constexpr COLORREF kHeaderFill = RGB(243, 243, 243);
constexpr COLORREF kRule = RGB(220, 220, 220);
constexpr COLORREF kHotFill = RGB(176, 206, 235);
constexpr COLORREF kOddFill = RGB(250, 253, 255);
// DT_NOPREFIX keeps an "&" in a product name as a character instead of an underline mark; text too
// long for its column ends in an ellipsis.
constexpr UINT kCellFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

// DrawHeader and DrawRow both choose their columns by this answer, so headings and cells stay
// lined up.
bool ProductCodesOn()
{
    return g_pMainDlg != nullptr && g_pMainDlg->m_nIsProdCode == 1;
}

// Without a main window the answer is no, and DrawRow then masks the field.
bool SeesPurchasePrices()
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(u"0100");
}

} // namespace

void CPriceSearchDlg::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    PaintPage(paint.Memory(), paint.Width(), paint.Height());
    paint.Show();
}

// Does more than draw: it also shows or hides the no-result controls, updates the page bar and
// stores m_nRowsPerPage, which hit testing and RowsArea use until the next paint. Outside results
// mode no header or rows are drawn.
void CPriceSearchDlg::PaintPage(CDC& dc, int nWidth, int nHeight)
{
    dc.FillSolidRect(CRect(0, 0, nWidth, nHeight), ::GetSysColor(COLOR_WINDOW));
    CGdiObject* pOldFont = dc.SelectStockObject(DEFAULT_GUI_FONT);
    dc.SetBkMode(TRANSPARENT);
    if (m_hTitleStrip != nullptr) {
        CSize strip;
        m_wts.GetBitmapSize(m_hTitleStrip, strip);
        m_wts.StretchBitmapH(&dc, m_hTitleStrip, CRect(0, 0, nWidth, strip.cy), RGB(255, 0, 255), 255, 4);
    }
    CWnd* pResultLine = GetDlgItem(IDC_RESULT_LINE);
    if (m_bResultsMode && m_arrRecords.GetSize() == 0) {
        ShowNoResult(TRUE);
        UpdatePageBar();
    } else if (m_bResultsMode) {
        for (int id : {IDC_NONE_TITLE, IDC_NONE_LINE1, IDC_NONE_LINE2, IDC_NONE_EXTRA, IDC_NONE_PICTURE})
            ShowControl(GetDlgItem(id), false);
        const CString strLine = pricesearch::ResultLine(m_strSearch, m_nTotal, m_paging.current, m_paging.count);
        if (pResultLine != nullptr) {
            CString strShown;
            pResultLine->GetWindowText(strShown);
            // The text is written just when it differs, so a repaint doesn't set off needless
            // window updates.
            if (strShown != strLine)
                pResultLine->SetWindowText(strLine);
        }
        // Taken from the current height before the rows are drawn, so the loop below and later
        // mouse hits agree on the number of slots.
        m_nRowsPerPage = pricesearch::RowsPerPage(nHeight);
        DrawHeader(&dc, nWidth);
        for (int slot = 0; slot < m_nRowsPerPage; ++slot)
            DrawRow(&dc, slot, nWidth);
        UpdatePageBar();
    }
    if (g_pMainDlg != nullptr && pResultLine != nullptr)
        g_pMainDlg->DrawControlText(&dc, this, pResultLine, nullptr);
    // The old font goes back in before the memory DC is given up.
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);
}

void CPriceSearchDlg::DrawHeader(CDC* pDC, int nWidth)
{
    pDC->FillSolidRect(CRect(0, pricesearch::kHeaderTop, nWidth, pricesearch::kListTop), kHeaderFill);
    pDC->SetTextColor(RGB(0, 0, 0));
    for (const pricesearch::Column& column : pricesearch::HeaderColumns(ProductCodesOn())) {
        // A column without a heading leaves its part of the header band blank.
        if (column.heading == nullptr)
            continue;
        CRect rc(column.left, pricesearch::kHeaderTop, column.right, pricesearch::kListTop);
        pDC->DrawText(column.heading, &rc, kCellFormat | (column.rightAligned ? DT_RIGHT : DT_LEFT));
    }
    // This rule lies on the first pixel line of slot 0, which is why DrawRow starts its fills one
    // pixel lower.
    pDC->FillSolidRect(CRect(0, pricesearch::kListTop, nWidth, pricesearch::kListTop + 1), kRule);
}

void CPriceSearchDlg::DrawRow(CDC* pDC, int nSlot, int nWidth)
{
    CRect rc = SlotRect(nSlot);
    rc.right = nWidth;
    // The fills start a pixel down, so the rule above the slot stays.
    const CRect fill(0, rc.top + 1, nWidth, rc.bottom);
    // The hot colour wins over the stripe. Slots 1, 3, 5 and so on get the stripe even without a
    // record, so a short page keeps its pattern to the end.
    if (nSlot == m_nHotRow)
        pDC->FillSolidRect(fill, kHotFill);
    else if (nSlot % 2 == 1)
        pDC->FillSolidRect(fill, kOddFill);
    if (nSlot >= 0 && nSlot < m_arrRecords.GetSize()) {
        CStringArray fields;
        // A record that splits into fewer than nine fields leaves its slot without text, which
        // keeps the field indexes below in range.
        if (CUtils::SplitString(m_arrRecords[nSlot], u'~', fields) >= 9) {
            pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
            const bool bPurchase = SeesPurchasePrices();
            for (const pricesearch::Column& column : pricesearch::RowColumns(ProductCodesOn())) {
                CString text = fields[column.field];
                // Field 3 is replaced at drawing time for a user without right 0100; the record in
                // m_arrRecords keeps its value.
                if (column.field == 3 && !bPurchase)
                    text = u"***";
                CRect cell(column.left, rc.top, column.right, rc.bottom);
                pDC->DrawText(text, &cell, kCellFormat | (column.rightAligned ? DT_RIGHT : DT_LEFT));
            }
        }
    }
    // Drawn at rc.bottom, the first pixel line of the next slot, so the last rule falls one pixel
    // below the last slot.
    pDC->FillSolidRect(CRect(0, rc.bottom, nWidth, rc.bottom + 1), kRule);
}

CRect CPriceSearchDlg::SlotRect(int nSlot) const
{
    CRect client;
    GetClientRect(&client);
    // Slot 0 starts at kListTop and slot 2 two row heights lower. The number isn't checked, so
    // SlotHoldsRecord has to be asked before a record is read.
    const int top = pricesearch::kListTop + pricesearch::kRowHeight * nSlot;
    return CRect(0, top, client.Width(), top + pricesearch::kRowHeight);
}

CRect CPriceSearchDlg::RowsArea() const
{
    CRect client;
    GetClientRect(&client);
    // The extra pixel takes in the rule under the last slot.
    return CRect(0, pricesearch::kListTop, client.Width(),
                 pricesearch::kListTop + pricesearch::kRowHeight * m_nRowsPerPage + 1);
}

// False for the -1 of a missed hit test and for the empty slots of a short page: with 9 slots and
// 4 records, slots 4 to 8 hold none.
bool CPriceSearchDlg::SlotHoldsRecord(int nSlot) const
{
    return nSlot >= 0 && nSlot < m_arrRecords.GetSize();
}

// Changes state as well: a hit makes the slot hot even when it holds no record, while a miss
// leaves m_nHotRow as it was. PtInRect leaves out the bottom edge, so a point on a border belongs
// to the lower slot alone.
int CPriceSearchDlg::HitTestRow(CPoint point)
{
    for (int slot = 0; slot < m_nRowsPerPage; ++slot) {
        if (SlotRect(slot).PtInRect(point)) {
            m_nHotRow = slot;
            return slot;
        }
    }
    return -1;
}

void CPriceSearchDlg::ShowRowButton(const CString& strRecord, int nSlot)
{
    // Field 7 is "1" for a product already among the user's own; otherwise the button offers to
    // add it.
    if (pricesearch::RecordField(strRecord, 7) == u"1") {
        m_btnEditRow.SetWindowText(u"修改");
        m_btnEditRow.SetButtonTip(u"修改我的货品资料");
    } else {
        m_btnEditRow.SetWindowText(u"添加");
        m_btnEditRow.SetButtonTip(u"可直接从行业产品库中添加到我的货品");
    }
    const CRect rc = SlotRect(nSlot);
    // In a client area 1000 wide the button runs from 945 to 995, 5 pixels short of the right
    // edge.
    m_btnEditRow.MoveWindow(rc.right - 55, rc.top, 50, 25);
    m_btnEditRow.ShowWindow(SW_SHOW);
}

void CPriceSearchDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bHoverTracking || m_arrRecords.GetSize() == 0) {
        CDialog::OnMouseMove(nFlags, point);
        return;
    }
    // While the editor is open the hot row must not move away from under it.
    if (m_pEditDlg != nullptr)
        return;
    const int slot = HitTestRow(point);
    // Moves within one slot stop here, so the button and picture don't flicker and the list isn't
    // repainted for every pixel.
    if (slot == m_nLastHoverRow)
        return;
    m_nLastHoverRow = slot;
    m_btnEditRow.ShowWindow(SW_HIDE);
    if (SlotHoldsRecord(slot)) {
        ShowRowButton(m_arrRecords[slot], slot);
        // Relies on HitTestRow above having set m_nHotRow to this slot, as the picture is looked
        // up by the hot row and not by the rectangle.
        ShowRowPicture(SlotRect(slot));
    }
    // Covers all slots, so the row that was hot loses its colour in the same paint that gives it
    // to the new one.
    InvalidateRect(RowsArea(), FALSE);
}

void CPriceSearchDlg::ShowRowPicture(CRect rcSlot)
{
    if (!SlotHoldsRecord(m_nHotRow))
        return;
    const CString strId = pricesearch::RecordField(m_arrRecords[m_nHotRow], 6);
    // The popup is placed on the screen, so the client rectangle is converted first; it is a copy,
    // and the caller's stays unchanged.
    ClientToScreen(&rcSlot);
    const CPoint at(rcSlot.left + 200, rcSlot.bottom);
    // Reached when creation failed in OnInitDialog or ReleasePopups has run since.
    if (m_pPicture == nullptr) {
        m_pPicture = new CShowPicture();
        if (!m_pPicture->Create(CShowPicture::IDD, this)) {
            delete m_pPicture;
            m_pPicture = nullptr;
            return;
        }
    }
    m_pPicture->ShowProductPicture(at, strId);
}

void CPriceSearchDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    CDialog::OnLButtonDown(nFlags, point);
    if (!m_bResultsMode)
        return;
    // Comes before the slot test, so a click beside the rows or on an empty slot closes the editor
    // too.
    CloseEditor();
    // Searches without HitTestRow, because that would make an empty slot hot; here m_nHotRow
    // changes only for a slot with a record.
    int slot = -1;
    for (int i = 0; i < m_nRowsPerPage; ++i)
        if (SlotRect(i).PtInRect(point))
            slot = i;
    if (!SlotHoldsRecord(slot))
        return;
    m_nHotRow = slot;
    ShowRowButton(m_arrRecords[slot], slot);
    InvalidateRect(RowsArea(), FALSE);
}

void CPriceSearchDlg::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Windows sends the first click as WM_LBUTTONDOWN, so OnLButtonDown has already closed an open
    // editor and made the clicked record's row hot.
    OnEditProduct();
    CDialog::OnLButtonDblClk(nFlags, point);
}
