// CPriceSearchDlg: the search — the text handed over by the main window, the
// query "query.product.prc" and the records of the current page, re-reading one
// product after its save, and opening the in-place editor over the hot row.
#include "products/PriceSearchDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/ExcelSheetSave.h"
#include "framework/ShowPicture.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "products/PriceSearchEditDlg.h"

#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>

#include <algorithm>

namespace {

// RefreshProductRecord asks for these columns and RowFromRecord works from that reply, so a column
// removed here no longer reaches the rebuilt record.
constexpr const char16_t* kRecordFields =
    u"id,name,code,unit,unit2,ratio,pur_prc,sale_prc,trade_prc,cur_stock,min_stock,max_stock,remark";

// Without a main window two decimals are used, here and for prices.
int CountDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nCountDecimals : 2;
}

int PriceDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nPriceDecimals : 2;
}

} // namespace

void CPriceSearchDlg::SearchText()
{
    if (m_strSearch == kSearchHint)
        m_strSearch.Empty();
    // The text goes through the edit because OnSearch and RunQuery read m_strSearch back from
    // there; setting the member alone would be lost.
    m_edtSearchText.SetWindowText(m_strSearch);
    m_bResultsMode = TRUE;
    for (int id : {IDC_LOGO, IDC_SEARCH_BOX, IDC_SEARCH_BOX_BUTTON})
        if (CWnd* pItem = GetDlgItem(id))
            pItem->ShowWindow(SW_HIDE);
    if (m_edtSearchBox.GetSafeHwnd() != nullptr)
        m_edtSearchBox.RemoveSearchAll();
    OnSearch();
    if (g_pMainDlg != nullptr)
        g_pMainDlg->ClearProductSearch();
    Invalidate(FALSE);
    // Placed last because LayoutControls needs m_bResultsMode and chooses its arrangement by the
    // number of records found.
    LayoutControls();
}

void CPriceSearchDlg::OnSearch()
{
    m_bHoverTracking = TRUE;
    m_edtSearchText.GetWindowText(m_strSearch);
    // Paging is reset before the query because RunQuery derives its offset from m_paging.current;
    // a new search would otherwise open on the old page.
    pricesearch::ResetPaging(m_paging);
    m_btnEditRow.ShowWindow(SW_HIDE);
    RunQuery();
    if (m_arrRecords.GetSize() > 0) {
        for (int id : {IDC_NONE_TITLE, IDC_NONE_LINE1, IDC_NONE_LINE2, IDC_NONE_EXTRA, IDC_NONE_PICTURE})
            if (CWnd* pItem = GetDlgItem(id))
                pItem->ShowWindow(SW_HIDE);
    } else {
        ShowNoResult(TRUE);
    }
    UpdatePageBar();
    HighlightPageButton(1);
    Invalidate(FALSE);
    SetTimer(TIMER_TIP, 100, nullptr);
}

// Only the current page's rows travel, with the number of matches: the order across pages is
// the service's, so the page and its counts are those of the whole list.
void CPriceSearchDlg::RunQuery()
{
    m_edtSearchText.GetWindowText(m_strSearch);
    excelsheet::WaitCursor wait;
    // The typed text is kept apart because m_strSearch is cleaned at the end, while the service
    // and BuildRecord get it as typed.
    const CString strTyped = m_strSearch;
    const int nRows = std::max(1, m_nRowsPerPage);
    // Page 3 with 20 rows starts at offset 40. A current page below 1 counts as page 1, so the
    // offset never turns negative that way.
    int nOffset = (std::max(1, m_paging.current) - 1) * nRows;
    CMVGetJsonData client;
    Json::Value reply;
    if (!client.QueryProductPricesPage(strTyped, nOffset, nRows, reply))
        return; // the main window has shown why; the previous records stay
    if (!reply.isNull()) {
        const int nTotal = JsonInt(JsonMember(reply, "cnt"));
        // The total is applied to a copy, so if the second query fails, m_paging, m_nTotal and the
        // records still belong together.
        pricesearch::PageWindow paging = m_paging;
        const pricesearch::RowSpan span = pricesearch::ApplyQueryTotal(paging, nTotal, nRows);
        // A page past the new last one is lowered to it: that page is asked for.
        if (span.first != nOffset && span.first < span.end) {
            // Example: page 5 of 20 rows asks for offset 80, but only 45 matches are left. The
            // last page starts at 40, so the query is repeated from there.
            nOffset = span.first;
            if (!client.QueryProductPricesPage(strTyped, nOffset, nRows, reply))
                return;
        }
        if (!reply.isNull()) {
            m_paging = paging;
            m_nTotal = nTotal;
            m_arrRecords.RemoveAll();
            const Json::Value& rows = JsonMember(reply, "rows");
            const CString strFields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
            // A reply without a row array counts as no rows, and rows beyond the span are dropped.
            // A span from 40 to 45 takes at most five.
            const int nShown = rows.isArray() ? std::min(static_cast<int>(rows.size()), span.end - span.first) : 0;
            for (int r = 0; r < nShown; ++r) {
                const pricesearch::PriceRow row =
                    pricesearch::RowFromResult(rows[static_cast<Json::ArrayIndex>(r)], strFields);
                m_arrRecords.Add(pricesearch::BuildRecord(row, strTyped, CountDecimals(), PriceDecimals()));
            }
        }
    }
    CMVGetJsonData::CleanInputText(m_strSearch);
    // This reorders the current page only. With an empty search the service's order stands.
    if (!m_strSearch.IsEmpty())
        CUtils::SortRecordsByFields(m_arrRecords, 16, 17, 18);
}

// Called from the editor's own SaveProduct, which is still running when CloseEditor is reached
// here.
void CPriceSearchDlg::OnProductSaved(int nId)
{
    CloseEditor();
    m_btnEditRow.ShowWindow(SW_HIDE);
    if (nId > 0) {
        RefreshProductRecord(nId);
        Invalidate(FALSE);
    }
}

// Swaps one record in place, so its position, the paging and the total stay as they are. If the
// product is not on the current page, nothing changes.
void CPriceSearchDlg::RefreshProductRecord(int nId)
{
    excelsheet::WaitCursor wait;
    Json::Value reply;
    if (!CMVGetJsonData().ReadRecord(u"products", nId, CString(), kRecordFields, reply) || reply.isNull())
        return;
    // A copy is cleaned so that the member keeps its value.
    CString strSearch = m_strSearch;
    CMVGetJsonData::CleanInputText(strSearch);
    const CString strRecord =
        pricesearch::BuildRecord(pricesearch::RowFromRecord(reply), strSearch, CountDecimals(), PriceDecimals());
    CString strId;
    strId.Format(u"%d", nId);
    for (INT_PTR i = 0; i < m_arrRecords.GetSize(); ++i) {
        if (pricesearch::RecordField(m_arrRecords[i], 6) == strId) {
            m_arrRecords[i] = strRecord;
            return;
        }
    }
}

void CPriceSearchDlg::OnEditProduct()
{
    if (!SlotHoldsRecord(m_nHotRow))
        return;
    if (g_pMainDlg == nullptr || !g_pMainDlg->HasRight(u"1002")) {
        ShowMessageTip(u"您没有货品资料的修改权限！");
        return;
    }
    const CString strRecord = m_arrRecords[m_nHotRow];
    CStringArray fields;
    CUtils::SplitString(strRecord, u'~', fields);
    // Field 6 holds the product id, the same field RefreshProductRecord matches on. A record with
    // fewer than seven fields gives 0 and is refused below.
    const int nId = fields.GetSize() > 6 ? _wtoi(fields[6]) : 0;
    if (nId < 1) {
        ShowMessageBox(u"提示", u"请选择要修改的货品", 96, 0, nullptr);
        return;
    }
    // The editor is created on first use and reused for later rows while m_pEditDlg is set. After
    // a failed Create the pointer is cleared, so the next click tries again.
    if (m_pEditDlg == nullptr) {
        m_pEditDlg = new CPriceSearchEditDlg();
        if (!m_pEditDlg->Create(CPriceSearchEditDlg::IDD, this)) {
            delete m_pEditDlg;
            m_pEditDlg = nullptr;
            return;
        }
    }
    // LoadRow gives 1 only when everything was loaded. On 0 or a negative result the editor is
    // closed instead of being shown half filled.
    if (m_pEditDlg->LoadRow(strRecord, TRUE) < 1) {
        ShowMessageTip(u"记录不存在，或已被删除！\n请重新搜索。");
        CloseEditor();
        return;
    }
    if (m_pPicture != nullptr && m_pPicture->GetSafeHwnd() != nullptr)
        m_pPicture->ShowWindow(SW_HIDE);
    CRect rcPage;
    GetWindowRect(&rcPage);
    CRect rcClient;
    GetClientRect(&rcClient);
    // The strip is a popup, so it is placed in screen coordinates. Hot row 2 puts it two row
    // heights below the top of the list.
    m_pEditDlg->MoveWindow(rcPage.left, rcPage.top + pricesearch::kListTop + pricesearch::kRowHeight * m_nHotRow,
                           rcClient.Width(), pricesearch::kRowHeight);
    // Shown first: the focus can only go into a visible editor.
    m_pEditDlg->ShowWindow(SW_SHOW);
    m_pEditDlg->m_editName.SetFocus();
    // The whole name is selected, so typing replaces it.
    m_pEditDlg->m_editName.SetSel(0, -1);
}
