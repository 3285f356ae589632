// CProdListDlg: loading a page of products into the grid, paging, the search
// box with its product picker, and the zero-stock switch.
#include "products/ProdListDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/BitmapDC.h"
#include "framework/PopupSupport.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "products/ProdUnitDlg.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>
#include <platform/CRuntime.h>
#include <platform/LastError.h>
#include <platform/kits/Grid.h>
#include <platform/kits/XImage.h>

#include <array>

namespace {

// The page count, the query offset and the running row numbers all use this value and must agree
// on it.
constexpr int kPageSize = 1000;
constexpr int kThumbSize = 24;
constexpr const char16_t* kRootCategory = u"全部类别";
constexpr const char16_t* kAllProducts = u"全部货品";
// Each caption names what the next click will do: while everything is shown, the button offers to
// hide zero stock, and the reverse.
constexpr const char16_t* kShowAllCaption = u"隐藏零库存(&S)";
constexpr const char16_t* kHideZeroCaption = u"显示全部(&S)";
// PageRows looks fields up by name, so their order here is free. A field added to its enum must be
// requested here too, or its cells stay empty.
constexpr const char16_t* kPageFields =
    u"id,name,code,unit,unit2,ratio,pur_prc,sale_prc,trade_prc,ptype_name,cur_stock,"
    u"is_stop,has_pic,remark,local_path,folder_id,file_id,file_path";

// The reply's rows did not have the shape asked for.
struct BadReply {};

// A missing control reads as empty text, which OnPageNumberEnter then treats as no number.
CString ItemText(HWND hDlg, int nId)
{
    CString text;
    if (const HWND hItem = ::GetDlgItem(hDlg, nId))
        CWnd::FromHandle(hItem)->GetWindowText(text);
    return text;
}

void SetItemText(HWND hDlg, int nId, const CString& text)
{
    if (const HWND hItem = ::GetDlgItem(hDlg, nId))
        CWnd::FromHandle(hItem)->SetWindowText(text);
}

CString IntText(long nValue)
{
    CString text;
    text.Format(u"%ld", nValue);
    return text;
}

// Uses the main dialog's price format, or two decimals without one: 3.5 then becomes 3.50.
CString PriceText(double dValue)
{
    CString text;
    text.Format(g_pMainDlg != nullptr ? g_pMainDlg->m_strPriceFormat : CString(u"%.02f"), dValue);
    return text;
}

// The rows of a list reply with the positions of the fields asked for.
class PageRows {
  public:
    // The values index both kNames and m_index, so a new entry needs its name at the same position
    // in kNames, and FieldCount has to stay last.
    enum Field {
        Id,
        Name,
        Code,
        Unit,
        Unit2,
        Ratio,
        PurPrc,
        SalePrc,
        TradePrc,
        TypeName,
        Stock,
        IsStop,
        Remark,
        LocalPath,
        FolderId,
        FileId,
        FilePath,
        FieldCount
    };

    // Field names are turned into column positions once, so that reading a cell later needs no
    // search by name.
    explicit PageRows(const Json::Value& reply) : m_rows(JsonMember(reply, "rows"))
    {
        static constexpr std::array<const char16_t*, FieldCount> kNames = {
            u"id",      u"name",       u"code",      u"unit",       u"unit2",     u"ratio",
            u"pur_prc", u"sale_prc",   u"trade_prc", u"ptype_name", u"cur_stock", u"is_stop",
            u"remark",  u"local_path", u"folder_id", u"file_id",    u"file_path"};
        const CString strFields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
        for (int i = 0; i < FieldCount; ++i)
            m_index[i] = CMVGetJsonData::GetFieldIndex(strFields, kNames[i]);
        // A reply without rows counts as an empty page; rows of another type cannot be read and
        // end the load.
        if (!m_rows.isNull() && !m_rows.isArray())
            throw BadReply{};
    }

    Json::ArrayIndex Size() const { return m_rows.isArray() ? m_rows.size() : 0; }

    // Throws for a row that is not an array; LoadProductPage catches it and shows the message.
    const Json::Value& Row(Json::ArrayIndex n) const
    {
        const Json::Value& row = m_rows[n];
        if (!row.isArray())
            throw BadReply{};
        return row;
    }

    // A field the reply lacks, or a row too short to hold it, gives a shared null value. It is
    // static because the function returns a reference.
    const Json::Value& Cell(const Json::Value& row, Field field) const
    {
        static const Json::Value none;
        const int index = m_index[field];
        if (index < 0 || static_cast<Json::ArrayIndex>(index) >= row.size())
            return none;
        return row[static_cast<Json::ArrayIndex>(index)];
    }

  private:
    // Refers into the reply instead of copying it, so the reply must outlive this object.
    const Json::Value& m_rows;
    std::array<int, FieldCount> m_index{};
};

// The 24 x 24 thumbnail of a local JPEG file; null without one.
HBITMAP MakeThumbnail(const CString& strFile)
{
    CxImage image;
    if (!image.Load(strFile, CXIMAGE_FORMAT_JPG))
        return nullptr;
    // The bitmap is made against the screen to get its colour format; a fresh memory DC would give
    // a monochrome one.
    const HDC hScreen = ::GetDC(nullptr);
    const HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, kThumbSize, kThumbSize);
    ::ReleaseDC(nullptr, hScreen);
    if (hBitmap == nullptr)
        return nullptr;
    {
        // The block ends the drawing context before the bitmap handle is returned.
        BitmapDC dc(nullptr, hBitmap);
        const RECT rc{0, 0, kThumbSize, kThumbSize};
        image.Draw(dc, rc);
    }
    return hBitmap;
}

// The cell types one load gives its rows.
struct RowCellTypes {
    // Built once per load and shared by the rows; only a row with a thumbnail needs a picture type
    // of its own.
    explicit RowCellTypes(HWND hGrid)
    {
        // Link-like buttons: everything white but the caption.
        constexpr COLORREF kWhite = RGB(255, 255, 255);
        auto button = [hGrid, kWhite](SS_CELLTYPE& type, const char16_t* caption, COLORREF text) {
            SSSetTypeButton(hGrid, &type, SSB_PUSH, caption, kWhite, kWhite, kWhite, kWhite, text);
        };
        button(deleteButton, u"删除", RGB(51, 80, 111));
        button(editButton, u"修改", RGB(51, 80, 111));
        button(stopButton, u"停用", RGB(51, 80, 111));
        button(enableButton, u"启用", RGB(255, 0, 0));
        SSSetTypeCheckBox(hGrid, &checkBox);
        SSSetTypeStaticText(hGrid, &plain, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER);
        SSSetTypePicture(hGrid, &noPicture, nullptr);
    }
    SS_CELLTYPE deleteButton, editButton, stopButton, enableButton, checkBox, plain, noPicture;
};

} // namespace

// The hint and the text for all products mean that nothing is searched for, so both become empty.
// The cleaning works on a copy and leaves m_strSearch as it was.
CString CProdListDlg::SearchTextOrEmpty() const
{
    CString text = m_strSearch;
    CMVGetJsonData::CleanInputText(text);
    if (text == m_strSearchHint || text == kAllProducts)
        text.Empty();
    return text;
}

// Callers set m_strSearch, m_nCurPage and m_bShowAll first, since the load reads them. The steps
// build on each other: the category name gives an id, the id goes into the count and the page
// query, and the page fills the grid and the picture queue.
void CProdListDlg::LoadProductPage(CString strCategory)
{
    const HWND hGrid = ::GetDlgItem(GetSafeHwnd(), IDC_GRID);
    if (hGrid == nullptr)
        return;
    if (strCategory.IsEmpty())
        strCategory = kRootCategory;
    // Another category starts at its first page: its products may not reach the page shown.
    if (strCategory != m_strLoadedCategory) {
        // Remembered so that paging within one category keeps its page number, while a change of
        // category resets it.
        m_strLoadedCategory = strCategory;
        if (m_nCurPage != 1) {
            m_nCurPage = 1;
            SetItemText(m_hWnd, IDC_PAGE_NUMBER, u"1");
        }
    }

    // Buttons, check boxes and pictures of the rows before go back to plain cells.
    const long nOldRows = SSGetMaxRows(hGrid);
    // The old rows are cleared before the queries run, so a query that fails leaves an empty grid
    // and not the previous category's products.
    SSClearDataRange(hGrid, 1, 1, COL_COUNT, nOldRows);
    const RowCellTypes types(hGrid);
    SSSetCellTypeRange(hGrid, COL_CHECK, 1, COL_CHECK, nOldRows, &types.plain);
    SSSetCellTypeRange(hGrid, COL_PICTURE, 1, COL_PICTURE, nOldRows, &types.noPicture);
    // One range resets the button columns, which relies on them lying between COL_DELETE and
    // COL_STOP.
    SSSetCellTypeRange(hGrid, COL_DELETE, 1, COL_STOP, nOldRows, &types.plain);
    SSSetTextTip(hGrid, 1, 30, nullptr, RGB(250, 253, 255), RGB(0, 0, 165));
    const HCURSOR hOldCursor = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));

    const bool bHideZero = !m_bShowAll;
    const CString strSearch = SearchTextOrEmpty();
    CMVGetJsonData client;

    // The category's id by its name (the last match wins); a category that is its own parent moves under the root.
    Json::Value reply;
    if (!client.QueryProductTypes(u"id,pid,name", reply)) {
        ::SetCursor(hOldCursor);
        return;
    }
    // Stays 0 when no category bears the name, and that 0 is then passed to both product queries.
    int nTypeId = 0;
    {
        const CString strFields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
        const int nIdAt = CMVGetJsonData::GetFieldIndex(strFields, u"id");
        const int nPidAt = CMVGetJsonData::GetFieldIndex(strFields, u"pid");
        const int nNameAt = CMVGetJsonData::GetFieldIndex(strFields, u"name");
        const Json::Value& rows = JsonMember(reply, "rows");
        if (rows.isArray()) {
            for (const Json::Value& row : rows) {
                if (!row.isArray() || nIdAt < 0)
                    continue;
                const int nId = JsonInt(row.get(nIdAt, Json::Value()));
                // The -1 for a missing parent field keeps ordinary ids from looking like their own
                // parent and setting off the update below.
                const int nPid = nPidAt >= 0 ? JsonInt(row.get(nPidAt, Json::Value())) : -1;
                if (nId == nPid) {
                    CString strSql;
                    strSql.Format(u"update ptypes set pid=1 where id=%d", nId);
                    Json::Value done;
                    if (!client.ExecSql(strSql, done)) {
                        ::SetCursor(hOldCursor);
                        return;
                    }
                }
                if (nNameAt >= 0 && JsonText(row.get(nNameAt, Json::Value())) == strCategory)
                    nTypeId = nId;
            }
        }
    }

    Json::Value count;
    if (!client.CountProducts(nTypeId, strSearch, count)) {
        ::SetCursor(hOldCursor);
        return;
    }
    if (const Json::Value& cnt = JsonMember(count, "cnt"); !cnt.isNull()) {
        const int nCount = JsonInt(cnt);
        // Rounds up: 1000 products make 1 page, 1001 make 2, and none make 0, which also stops
        // OnNextPage and OnLastPage.
        m_nPageCount = (nCount + kPageSize - 1) / kPageSize;
        CString strText;
        strText.Format(u"总%d条，共%d页", nCount, m_nPageCount);
        SetItemText(m_hWnd, IDC_PAGE_TEXT, strText);
    }

    Json::Value page;
    // The offset skips the pages before this one: page 3 starts after 2000 products.
    if (!client.QueryProductsPaged(nTypeId, strSearch, kPageSize, (m_nCurPage - 1) * kPageSize, kPageFields, page)) {
        ::SetCursor(hOldCursor);
        return;
    }

    // Formatted with the same decimals as the stock cells, so the comparison follows what the user
    // sees: at two decimals, a stock of 0.004 counts as zero.
    const CString strZero = CUtils::FormatNumber(0, CountDecimals());
    // Taken once before the loop, so the whole page follows one decision. Nothing is added to the
    // queue if the worker was running at this point.
    const bool bQueueFree = !PictureWorkerRunning();
    m_bLoading = TRUE;
    // This is the next row to write, while m_nWrittenRows counts the rows done: after three
    // products they stand at 4 and 3.
    m_nLoadedRows = 1;
    m_nWrittenRows = 0;
    try {
        const PageRows rows(page);
        const Json::ArrayIndex nCount = rows.Size();
        for (Json::ArrayIndex n = 0; n < nCount; ++n) {
            const Json::Value& row = rows.Row(n);
            // New rows take the grid's data row height.
            const long nNeeded = std::max<long>(m_nRowsPerPage, m_nLoadedRows);
            // The grid only ever grows inside the loop; surplus rows are cut once at the end.
            if (nNeeded > SSGetMaxRows(hGrid))
                SSSetMaxRows(hGrid, nNeeded);
            auto text = [&](PageRows::Field field) { return JsonText(rows.Cell(row, field)); };
            const int nId = JsonInt(rows.Cell(row, PageRows::Id));
            const CString strStock = CUtils::FormatNumber(JsonReal(rows.Cell(row, PageRows::Stock)), CountDecimals());
            const CString strLocalPath = text(PageRows::LocalPath);
            const bool bHasFile = !strLocalPath.IsEmpty() && CUtils::FileExists(strLocalPath);
            const CString strFilePath = text(PageRows::FilePath);
            // This comes before the zero-stock test, so missing pictures are queued for hidden
            // products as well.
            if (bQueueFree && !strFilePath.IsEmpty() && !bHasFile)
                m_pictureQueue.Add(nId, CPictureQueue::Record{text(PageRows::FolderId), text(PageRows::FileId),
                                                              strFilePath, strLocalPath});
            // Only the exact zero text is hidden: "-0.00" stays.
            if (bHideZero && strStock == strZero)
                continue;

            const long r = m_nLoadedRows;
            // Numbers run on across pages: row 5 of page 2 shows 1005. They count grid rows, so
            // hidden products use up no number on their page.
            SSSetData(hGrid, COL_ROW, r, IntText(static_cast<long>(m_nCurPage - 1) * kPageSize + r));
            SSSetData(hGrid, COL_STOCK, r, strStock);
            SSSetCellType(hGrid, COL_DELETE, r, &types.deleteButton);
            SSSetCellType(hGrid, COL_EDIT, r, &types.editButton);
            SSSetCellType(hGrid, COL_CHECK, r, &types.checkBox);
            SSSetData(hGrid, COL_CHECK, r, u"0");
            const bool bStopped = JsonInt(rows.Cell(row, PageRows::IsStop)) != 0;
            // The caption is the action on offer: a stopped product gets the button that enables
            // it again.
            SSSetCellType(hGrid, COL_STOP, r, bStopped ? &types.enableButton : &types.stopButton);
            if (bHasFile) {
                if (const HBITMAP hThumb = MakeThumbnail(strLocalPath)) {
                    SS_CELLTYPE picture;
                    SSSetTypePicture(hGrid, &picture, hThumb);
                    SSSetCellType(hGrid, COL_PICTURE, r, &picture);
                }
            }
            SSSetData(hGrid, COL_CODE, r, text(PageRows::Code));
            SSSetData(hGrid, COL_NAME, r, text(PageRows::Name));
            SSSetData(hGrid, COL_CATEGORY, r, text(PageRows::TypeName));
            SSSetData(hGrid, COL_UNIT, r, text(PageRows::Unit));
            SSSetData(hGrid, COL_UNIT2, r, text(PageRows::Unit2));
            SSSetData(hGrid, COL_RATIO, r, PriceText(JsonReal(rows.Cell(row, PageRows::Ratio))));
            SSSetData(hGrid, COL_PUR_PRICE, r, PriceText(JsonReal(rows.Cell(row, PageRows::PurPrc))));
            SSSetData(hGrid, COL_SALE_PRICE, r, PriceText(JsonReal(rows.Cell(row, PageRows::SalePrc))));
            SSSetData(hGrid, COL_TRADE_PRICE, r, PriceText(JsonReal(rows.Cell(row, PageRows::TradePrc))));
            SSSetData(hGrid, COL_ID, r, IntText(nId));
            SSSetData(hGrid, COL_REMARK, r, text(PageRows::Remark));
            ++m_nLoadedRows;
            ++m_nWrittenRows;
        }
        // Trailing products left out leave no empty row behind.
        if (nCount > 0)
            SSSetMaxRows(hGrid, std::max<long>(m_nRowsPerPage, m_nWrittenRows));
    } catch (const BadReply&) {
        CString strText;
        strText.Format(u"获取货品资料时，读取Json数据失败!%d", static_cast<int>(::GetLastError()));
        ShowMessageBox(u"货品库存", strText, 48, 0);
    }
    // Reached after a bad reply too; if the flag stayed set, OnGridButtonClick would ignore every
    // later click.
    m_bLoading = FALSE;

    SelectRow(m_nHighlightRow);
    // The three bar controls show only while the grid has no more than m_nRowsPerPage rows.
    const int nBarShow = SSGetMaxRows(hGrid) > m_nRowsPerPage ? SW_HIDE : SW_SHOW;
    for (int nId : {IDC_BAR_UP, IDC_BAR, IDC_BAR_DOWN})
        if (const HWND hBar = ::GetDlgItem(m_hWnd, nId))
            ::ShowWindow(hBar, nBarShow);
    ::SetCursor(hOldCursor);
    // Comes last, when the queue already holds the pictures this page is missing.
    StartPictureWorker();
}

// ---- paging ----

void CProdListDlg::OnFirstPage()
{
    if (m_nCurPage < 2)
        return;
    m_nCurPage = 1;
    SetItemText(m_hWnd, IDC_PAGE_NUMBER, IntText(m_nCurPage));
    // Handing over the unchanged filter matters: a different category name would make
    // LoadProductPage reset the page just set.
    LoadProductPage(m_strCategoryFilter);
}

void CProdListDlg::OnPrevPage()
{
    // The box may hold the hint at this point; SearchTextOrEmpty drops it when the page is loaded.
    m_strSearch = ItemText(m_hWnd, IDC_SEARCH);
    if (m_nCurPage < 2)
        return;
    --m_nCurPage;
    SetItemText(m_hWnd, IDC_PAGE_NUMBER, IntText(m_nCurPage));
    LoadProductPage(m_strCategoryFilter);
}

void CProdListDlg::OnNextPage()
{
    m_strSearch = ItemText(m_hWnd, IDC_SEARCH);
    // The limit comes from the last count LoadProductPage received, so it is as old as that load.
    if (m_nCurPage >= m_nPageCount)
        return;
    ++m_nCurPage;
    SetItemText(m_hWnd, IDC_PAGE_NUMBER, IntText(m_nCurPage));
    LoadProductPage(m_strCategoryFilter);
}

void CProdListDlg::OnLastPage()
{
    if (m_nCurPage >= m_nPageCount)
        return;
    m_nCurPage = m_nPageCount;
    SetItemText(m_hWnd, IDC_PAGE_NUMBER, IntText(m_nCurPage));
    LoadProductPage(m_strCategoryFilter);
}

void CProdListDlg::OnPageNumberEnter()
{
    const int nPage = _wtoi(ItemText(m_hWnd, IDC_PAGE_NUMBER).GetString());
    // 0, no number or a pasted "-3" loads nothing and keeps the page: paging goes on from where it was.
    if (nPage <= 0)
        return;
    m_nCurPage = nPage;
    LoadProductPage(m_strCategoryFilter.IsEmpty() ? CString(u"全部类别") : m_strCategoryFilter);
}

// ---- search ----

void CProdListDlg::OnFind()
{
    m_strSearch = ItemText(m_hWnd, IDC_SEARCH);
    // A new search may have fewer pages than the current one, so it starts at the first. The
    // number box is written here because LoadProductPage only does so when it resets the page
    // itself.
    m_nCurPage = 1;
    SetItemText(m_hWnd, IDC_PAGE_NUMBER, u"1");
    LoadProductPage(m_strCategoryFilter);
}

void CProdListDlg::OnSearchChange()
{
    // Keeps m_strSearch in step with the box but loads nothing; the grid follows when a load such
    // as OnFind runs.
    m_strSearch = ItemText(m_hWnd, IDC_SEARCH);
    if (m_strSearch == m_strSearchHint || m_strSearch == kAllProducts)
        m_strSearch.Empty();
    // Only a person typing drops the picker: the hint, a reload or the zero-stock switch
    // writing the box must not take the focus from wherever it is.
    if (!popups::TypedInto(m_editSearch))
        return;
    ShowSearchPicker(m_strSearch);
}

void CProdListDlg::OnSearchDropDown()
{
    // An empty keyword opens the picker unfiltered, whatever the box contains.
    ShowSearchPicker(CString());
}

void CProdListDlg::ShowSearchPicker()
{
    ShowSearchPicker(m_strSearch);
}

void CProdListDlg::ShowSearchPicker(const CString& strKeyword)
{
    const HWND hEdit = ::GetDlgItem(GetSafeHwnd(), IDC_SEARCH);
    if (hEdit == nullptr)
        return;
    // The picker is created on first use, and again after OnSearchKillFocus has destroyed it and
    // cleared the pointer.
    if (!CSelectDlg::MakeOnce(m_pProductPicker, this))
        return;
    // The focus goes back to the box right after this, so the user can keep typing while the
    // picker is open.
    m_pProductPicker->ShowForEdit(strKeyword, hEdit, g_pMainDlg, CString(), false);
    ::SetFocus(hEdit);
}

void CProdListDlg::OnSearchKillFocus()
{
    if (m_pProductPicker == nullptr || !m_pProductPicker->IsWindowVisible())
        return;
    const HWND hActive = ::GetActiveWindow();
    // Clicking into the picker also takes the focus from the box; destroying the picker then would
    // lose the click, so it stays while it is active or the box still has the focus.
    if (hActive == m_pProductPicker->GetSafeHwnd() || ::GetFocus() == ::GetDlgItem(m_hWnd, IDC_SEARCH))
        return;
    m_pProductPicker->DestroyWindow();
    delete m_pProductPicker;
    // The pointer must be null after the delete, because OnLButtonUp and ShowSearchPicker test it
    // before using the picker.
    m_pProductPicker = nullptr;
}

// ---- zero stock ----

void CProdListDlg::OnHideZeroStock()
{
    // Flipped first, as the caption, the stored setting and the reload all depend on the new
    // value. The setting has the opposite sense: showing everything stores 0.
    m_bShowAll = !m_bShowAll;
    SetItemText(m_hWnd, IDC_ZERO_STOCK, m_bShowAll ? kShowAllCaption : kHideZeroCaption);
    CMVGetJsonData().WriteSysSetting(u"HideZeroStock", m_bShowAll ? u"0" : u"1");
    // This can write the search box, which raises OnSearchChange; its test for typing keeps the
    // picker closed then.
    UpdateData(FALSE);
    LoadProductPage(m_strCategoryFilter);
}

// ---- small handlers ----

void CProdListDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bTooltipShown) {
        m_tooltip.HideTooltip();
        m_bTooltipShown = FALSE;
    }
    // The popups are only hidden here and remain available for the next use. Both the pointer and
    // the window handle are tested, since an object can exist without a window.
    if (m_pProductPicker != nullptr && m_pProductPicker->GetSafeHwnd() != nullptr)
        m_pProductPicker->ShowWindow(SW_HIDE);
    if (m_pUnitDropDown != nullptr && m_pUnitDropDown->GetSafeHwnd() != nullptr)
        m_pUnitDropDown->ShowWindow(SW_HIDE);
    CDialog::OnLButtonUp(nFlags, point);
}

void CProdListDlg::OnTreeKillFocus(NMHDR*, LRESULT* pResult)
{
    // The flag is cleared along with the tip, so a later click does not hide it a second time.
    if (m_bTooltipShown) {
        m_tooltip.HideTooltip();
        m_bTooltipShown = FALSE;
    }
    *pResult = 0;
}
