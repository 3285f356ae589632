// CCustomerPriceDlg: the template of dialog 204, the price grid, loading,
// highlighting, deleting and handing a price over for change.
#include "partners/CustomerPriceDlg.h"

#include "partners/CustPriceRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/DecorativeBar.h"
#include "framework/ExcelSheetSave.h"
#include "framework/PageSteps.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

namespace {

using D = CCustomerPriceDlg;

// Shows the stored wholesale prices in a grid and lets a user with the matching rights delete one
// or hand it to the parent for change. LoadPrices remembers its filter, queries and fills the
// rows; deleting calls it again with that filter. The grid's active cell is the shared state:
// highlight, delete and hand-over read their row from it, so code that moves the cell must do so
// before calling HighlightActiveRow. LoadPrices and LayoutGrid share m_nPageRows and m_nDataRows
// to size the grid.
constexpr int kHeaderHeight = 26;
// LayoutListRows uses the same 23 and 26 as literals. A change to either height must be made there
// too, or the row count and the grid's window height no longer agree.
constexpr int kRowHeight = 23;
constexpr int kStripWidth = 15;
// A COLORREF holds blue in the high byte and red in the low one, so this is RGB(51, 80, 111).
constexpr COLORREF kLinkText = 0x6F5033;

platform::DialogTemplate CustomerPriceTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 600;
    dialog.cy = 400;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    constexpr DWORD kPiece = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW;
    // The 10 by 10 sizes only get the controls created; LayoutGrid gives them their real places.
    // The grid has no WS_VISIBLE because OnSize shows it after the first layout.
    dialog.items = {
        {D::IDC_GRID, SS_CLASSNAME, u"", WS_CHILD | WS_TABSTOP, 0, 0, 0, 10, 10},
        {D::IDC_BAR_UP, u"BUTTON", u"", kPiece, 0, 0, 0, 10, 10},
        {D::IDC_BAR, u"BUTTON", u"", kPiece, 0, 0, 0, 10, 10},
        {D::IDC_BAR_DOWN, u"BUTTON", u"", kPiece, 0, 0, 0, 10, 10},
    };
    return dialog;
}

// Constructed during static initialization, so the template is registered under IDD before a
// dialog of this class is created.
const platform::DialogTemplateRegistrar g_customerPriceTemplate(CCustomerPriceDlg::IDD, CustomerPriceTemplate());

// Without a main window every right counts as refused, so the links are left out and nothing can
// be handed over.
BOOL Right(const char16_t* code)
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(code);
}

} // namespace

BEGIN_MESSAGE_MAP(CCustomerPriceDlg, CDialog)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(SSM_CLICK, &CCustomerPriceDlg::OnGridClick)
ON_MESSAGE(SSM_DBLCLK, &CCustomerPriceDlg::OnGridDblClick)
ON_MESSAGE(SSM_SORTED, &CCustomerPriceDlg::OnGridResetCell)
ON_CONTROL(SSN_BUTTONCLICKED, CCustomerPriceDlg::IDC_GRID, &CCustomerPriceDlg::OnGridButton)
END_MESSAGE_MAP()

CCustomerPriceDlg::CCustomerPriceDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CCustomerPriceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BAR_UP, m_btnBarUp);
    DDX_Control(pDX, IDC_BAR, m_btnBar);
    DDX_Control(pDX, IDC_BAR_DOWN, m_btnBarDown);
}

HWND CCustomerPriceDlg::Grid() const
{
    // Looked up by id on each call, so the result is null until the dialog's controls exist;
    // callers that can run early check for that.
    return ::GetDlgItem(m_hWnd, IDC_GRID);
}

BOOL CCustomerPriceDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the three bar buttons, so it must come
    // before they are skinned.
    CDialog::OnInitDialog();
    SkinDecorativeBar(m_btnBarUp, m_btnBar, m_btnBarDown);
    m_nHighlightRow = 1;
    m_pGrid = GetDlgItem(IDC_GRID);
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return TRUE;
    CUtils::SetGridStandardLook(hGrid, TRUE, FALSE);
    SSSetMaxRows(hGrid, 16);
    SSSetMaxCols(hGrid, COL_COUNT);
    SSSetColHeaderRows(hGrid, 1);
    SSSetRowHeightInPixels(hGrid, 0, kHeaderHeight);
    SSSetRowHeightInPixels(hGrid, -1, kRowHeight);
    const char16_t* const headers[] = {u"行号",     u"往来单位名称", u"品名规格", u"单位", u"大客户批发价",
                                       u"更新日期", u"ID",           u"操作",     u"操作"};
    // Column 0 is the row-number column, so the loop needs COL_COUNT + 1 header texts, nine in
    // all. A new column needs a text here and a share in OnSize.
    for (int c = 0; c <= COL_COUNT; ++c)
        SSSetData(hGrid, c, 0, headers[c]);
    // Equal header texts read as one: "操作" over both link columns.
    SSSetRowMerge(hGrid, 0, SS_MERGE_ALWAYS);
    SSAddCellSpan(hGrid, COL_DELETE, 0, 2, 1);
    SS_CELLTYPE type{};
    // The left-aligned type goes to the whole grid first; the unit and price columns then replace
    // it for themselves. In the opposite order it would wipe theirs out.
    SSSetCellType(hGrid, -1, -1, SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER));
    SSSetCellType(hGrid, COL_UNIT, -1, SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_CENTER | SSS_ALIGN_VCENTER));
    const int decimals = g_pMainDlg != nullptr ? g_pMainDlg->m_nPriceDecimals : 2;
    SSSetCellType(hGrid, COL_PRICE, -1,
                  SSSetTypeCurrencyEx(hGrid, &type, SSS_RIGHT_NUMBER | SSS_VCENTER_NUMBER, decimals, -1e15, 1e15, u'.',
                                      u',', TRUE, TRUE));
    SSSetUserColAction(hGrid, 1);
    SSSetColUserSortIndicator(hGrid, COL_PARTNER, 1);
    // The link columns are no sort keys.
    SSSetColUserSortable(hGrid, COL_DELETE, FALSE);
    SSSetColUserSortable(hGrid, COL_EDIT, FALSE);
    SSSetActiveCell(hGrid, COL_PARTNER, 1);
    return TRUE;
}

void CCustomerPriceDlg::ShowStrip(bool bShow)
{
    for (CSkinBtn* piece : {&m_btnBarUp, &m_btnBar, &m_btnBarDown})
        if (piece->GetSafeHwnd() != nullptr)
            piece->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// The texts go to the query, while the partner id is applied here, row by row, to the reply. The
// arguments are kept so that DeleteSelectedPrice can repeat the same search. When the query fails,
// the grid stays cleared.
void CCustomerPriceDlg::LoadPrices(CString strPartnerId, CString strPartnerText, CString strProductText)
{
    m_strPartnerId = strPartnerId;
    m_strPartnerText = strPartnerText;
    m_strProductText = strProductText;
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    // Cleared over the old row count, before SSSetMaxRows changes it, so no text of the last
    // search remains under a shorter result.
    SSClearDataRange(hGrid, 1, 1, SSGetMaxCols(hGrid), SSGetMaxRows(hGrid));
    const bool bDelete = Right(u"1203") != FALSE;
    const bool bEdit = Right(u"1202") != FALSE;
    SS_CELLTYPE deleteLink{};
    SS_CELLTYPE editLink{};
    SS_CELLTYPE plain{};
    SSSetTypeStaticText(hGrid, &plain, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER);
    if (bDelete)
        SSSetTypeButton(hGrid, &deleteLink, SSB_FLAT, u"删除", 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, kLinkText);
    if (bEdit)
        SSSetTypeButton(hGrid, &editLink, SSB_FLAT, u"修改", 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, kLinkText);
    // Rows written before keep no links of their own.
    SSSetCellTypeRange(hGrid, COL_DELETE, 1, COL_EDIT, SSGetMaxRows(hGrid), &plain);
    excelsheet::WaitCursor wait;
    CMVGetJsonData data;
    Json::Value reply;
    if (!data.QueryCustomerPricesFuzzy(strPartnerText, strProductText, reply))
        return;
    const Json::Value& rows = ReplyRows(reply);
    const long n = static_cast<long>(rows.size());
    // The grid has at least a page of rows: 12 results on a 16-row page give 16, 40 give 40. n
    // counts the reply before the id filter, so it is an upper limit for gridRow.
    SSSetMaxRows(hGrid, n >= m_nPageRows ? n : m_nPageRows);
    // Cells are found by field name through the reply's own field list, so the order of fields in
    // the reply does not matter.
    const CString flds = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    const int iCompany = CMVGetJsonData::GetFieldIndex(flds, u"company_id");
    const int iId = CMVGetJsonData::GetFieldIndex(flds, u"id");
    const int iUtye = CMVGetJsonData::GetFieldIndex(flds, u"utye");
    const int iUnit = CMVGetJsonData::GetFieldIndex(flds, u"unit");
    const int iUnit2 = CMVGetJsonData::GetFieldIndex(flds, u"unit2");
    const int iCompanyName = CMVGetJsonData::GetFieldIndex(flds, u"company_name");
    const int iProductName = CMVGetJsonData::GetFieldIndex(flds, u"product_name");
    const int iPrc = CMVGetJsonData::GetFieldIndex(flds, u"prc");
    const CString priceFormat = g_pMainDlg != nullptr ? g_pMainDlg->m_strPriceFormat : CString(u"%.02f");
    long gridRow = 1;
    for (const Json::Value& row : rows) {
        CString partnerId;
        // The id is turned into plain decimal text because m_strPartnerId is compared as text: "7"
        // matches, "07" would not.
        partnerId.Format(u"%d", JsonInt(RowCell(row, iCompany)));
        CString priceId;
        priceId.Format(u"%d", JsonInt(RowCell(row, iId)));
        // An empty partner id lets every row through. A skipped row does not advance gridRow, so
        // the shown rows stay without gaps.
        if (!m_strPartnerId.IsEmpty() && m_strPartnerId != partnerId)
            continue;
        // utye 2 takes the name from unit2, any other value from unit, the same split UnitKindFor
        // makes from the names.
        const int utye = JsonInt(RowCell(row, iUtye));
        const CString unit = utye == 2 ? JsonText(RowCell(row, iUnit2)) : JsonText(RowCell(row, iUnit));
        CString price;
        price.Format(priceFormat.GetString(), JsonReal(RowCell(row, iPrc)));
        SSSetData(hGrid, COL_PARTNER, gridRow, JsonText(RowCell(row, iCompanyName)));
        SSSetData(hGrid, COL_PRODUCT, gridRow, JsonText(RowCell(row, iProductName)));
        SSSetData(hGrid, COL_UNIT, gridRow, unit);
        SSSetData(hGrid, COL_PRICE, gridRow, price);
        SSSetData(hGrid, COL_PARTNER_ID, gridRow, partnerId);
        SSSetData(hGrid, COL_ID, gridRow, priceId);
        // Links are set only on rows that hold a price, so the filler rows below keep the plain
        // type set above.
        if (bDelete)
            SSSetCellType(hGrid, COL_DELETE, gridRow, &deleteLink);
        if (bEdit)
            SSSetCellType(hGrid, COL_EDIT, gridRow, &editLink);
        ++gridRow;
    }
    // gridRow already points past the last row written, hence the minus one; LayoutGrid sizes the
    // grid from this count at the next resize.
    m_nDataRows = gridRow - 1;
    m_nHighlightRow = 1;
    ShowStrip(!(SSGetMaxRows(hGrid) > m_nPageRows));
}

// Paints the row of the active cell in the highlight colors and records it in m_nHighlightRow.
// Callers move the active cell first; a grid without rows is left alone.
void CCustomerPriceDlg::HighlightActiveRow()
{
    const HWND hGrid = Grid();
    long col = 0;
    long row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    if (SSGetMaxRows(hGrid) < 1)
        return;
    pagesteps::PaintHighlightRow(hGrid, row, m_crHighlightBack, m_crHighlightText, m_crNormalBack, m_crNormalText);
    m_nHighlightRow = row;
}

// Gives 0 for the header row, and also for a filler row, whose empty id cell _wtoi reads as 0.
// Callers therefore treat 0 as nothing selected.
int CCustomerPriceDlg::GetSelectedPriceId()
{
    long col = 0;
    long row = 0;
    SSGetActiveCell(Grid(), &col, &row);
    if (row <= 0)
        return 0;
    return _wtoi(CUtils::GetCellText(Grid(), COL_ID, row).GetString());
}

void CCustomerPriceDlg::DeleteSelectedPrice()
{
    const int id = GetSelectedPriceId();
    // Filler rows and the header end here with a message, before the user is asked to confirm
    // anything.
    if (id <= 0) {
        ShowMessageBox(u"客户价格", u"请选择一条货品!", 96, 0, this);
        return;
    }
    if (ShowMessageBox(u"删除客户价格资料", u"您确认删除当前选中的客户价格资料吗？", 32, 1, this) != 1)
        return;
    CMVGetJsonData data;
    if (!data.DeleteCustomerPrice(id))
        return;
    long col = 0;
    long row = 0;
    // The row is read before LoadPrices refills the grid, because it decides where the highlight
    // goes afterwards.
    SSGetActiveCell(Grid(), &col, &row);
    LoadPrices(m_strPartnerId, m_strPartnerText, m_strProductText);
    // The highlight moves to the row above: after deleting row 5 it is on 4, and after deleting
    // row 1 it stays on 1.
    SSSetActiveCell(Grid(), 0, row > 1 ? row - 1 : row);
    HighlightActiveRow();
}

// Fits whole rows into the client height, then places the grid and lays the three bar pieces along
// its right edge. It needs the window's current size, so OnSize calls it.
void CCustomerPriceDlg::LayoutGrid()
{
    const HWND hGrid = Grid();
    CRect client;
    GetClientRect(&client);
    const custprice::ListRows rows =
        custprice::LayoutListRows(client.Height(), m_nDataRows, m_nMinPageRows, SSGetMaxRows(hGrid));
    m_nPageRows = rows.pageRows;
    SSSetMaxRows(hGrid, rows.gridRows);
    const int top = 1;
    // With 24 page rows the bottom is 1 + 24 * 23 + 26 = 579. The grid is then 578 high and the
    // middle bar piece 578 - 36 = 542, between two end pieces of 18.
    const int bottom = top + static_cast<int>(m_nPageRows) * kRowHeight + kHeaderHeight;
    ::MoveWindow(hGrid, 0, top, client.Width(), bottom - top, TRUE);
    const int x = client.Width() - kStripWidth;
    m_btnBarUp.MoveWindow(x, top, kStripWidth, 18);
    m_btnBar.MoveWindow(x, top + 18, kStripWidth, bottom - top - 36);
    m_btnBarDown.MoveWindow(x, bottom - 18, kStripWidth, 18);
    ShowStrip(rows.showStrip);
}

void CCustomerPriceDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before the controls are created, and a minimized window has no useful
    // size; both cases are left without a layout.
    if (nType == SIZE_MINIMIZED || ::GetDlgItem(m_hWnd, IDC_BAR_UP) == nullptr)
        return;
    const HWND hGrid = Grid();
    // One share for each column from 0 to COL_EDIT. The two id columns get 0 yet keep their data,
    // which delete and hand-over read. A link column gets width only with its right, matching the
    // links LoadPrices sets.
    const double shares[] = {0.05, -1, 0.35, 0.05, 0.15, 0, 0, Right(u"1203") ? 0.05 : 0, Right(u"1202") ? 0.05 : 0};
    CRect client;
    GetClientRect(&client);
    CUtils::SetColumnWidthsByShare(hGrid, client.Width(), COL_COUNT + 1, shares);
    LayoutGrid();
    ::ShowWindow(hGrid, SW_SHOW);
    ::InvalidateRect(hGrid, nullptr, TRUE);
}

void CCustomerPriceDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(client, RGB(255, 255, 255));
    CPen pen(PS_SOLID, 1, RGB(178, 178, 178));
    CPen* pOld = dc.SelectObject(&pen);
    dc.MoveTo(-1, 0);
    dc.LineTo(client.right, 0);
    // The old pen goes back before pen is destroyed, as a GDI object must not be deleted while
    // selected into a device context.
    dc.SelectObject(pOld);
}

BOOL CCustomerPriceDlg::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area itself, so erasing first would only add flicker.
    return TRUE;
}

LRESULT CCustomerPriceDlg::OnGridClick(WPARAM, LPARAM)
{
    const HWND hGrid = Grid();
    long col = 0;
    long row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    if (col >= 0 && row > 0)
        HighlightActiveRow();
    // The row stays active but the column goes to 0, so a click does not leave the price cell
    // active.
    SSSetActiveCell(hGrid, 0, row);
    return 0;
}

LRESULT CCustomerPriceDlg::OnGridResetCell(WPARAM, LPARAM)
{
    // After a sort the old row number may hold another price, so the active cell returns to the
    // first row.
    SSSetActiveCell(Grid(), COL_PARTNER, 1);
    return 0;
}

LRESULT CCustomerPriceDlg::OnGridDblClick(WPARAM, LPARAM)
{
    HandOverActiveRow(false);
    return 0;
}

void CCustomerPriceDlg::OnGridButton()
{
    long col = 0;
    long row = 0;
    SSGetActiveCell(Grid(), &col, &row);
    if (col == COL_DELETE)
        DeleteSelectedPrice();
    else if (col == COL_EDIT)
        HandOverActiveRow(true);
}

void CCustomerPriceDlg::HandOverActiveRow(bool bFromLink)
{
    const HWND hGrid = Grid();
    long col = 0;
    long row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    // Checked here as well as for the link, because a double-click gets here without one.
    if (!Right(u"1202"))
        return;
    CString record;
    if (bFromLink) {
        // Five fields, each closed by "~", in the order SplitPriceRecord reads them: partner,
        // product, unit, price id, partner id. A row could give "A~B~kg~12~7~".
        record.Format(u"%s~%s~%s~%s~%s~", CUtils::GetCellText(hGrid, COL_PARTNER, row).GetString(),
                      CUtils::GetCellText(hGrid, COL_PRODUCT, row).GetString(),
                      CUtils::GetCellText(hGrid, COL_UNIT, row).GetString(),
                      CUtils::GetCellText(hGrid, COL_ID, row).GetString(),
                      CUtils::GetCellText(hGrid, COL_PARTNER_ID, row).GetString());
    } else {
        // A double-click with the active cell in column 0 or the header row hands over id 0.
        const int id = (col > 0 && row > 0) ? GetSelectedPriceId() : 0;
        if (col == COL_PRICE)
            SSSetActiveCell(hGrid, 0, row);
        m_nEditId = id;
        record.Format(u"%s~%s~%s~%d~%s~", CUtils::GetCellText(hGrid, COL_PARTNER, row).GetString(),
                      CUtils::GetCellText(hGrid, COL_PRODUCT, row).GetString(),
                      CUtils::GetCellText(hGrid, COL_UNIT, row).GetString(), m_nEditId,
                      CUtils::GetCellText(hGrid, COL_PARTNER_ID, row).GetString());
    }
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_SHOW_PAGE, reinterpret_cast<WPARAM>(record.GetString()), 2);
    SSSetActiveCell(hGrid, 0, row);
}

void CCustomerPriceDlg::MoveHighlight(int nStep)
{
    const HWND hGrid = Grid();
    long col = 0;
    long row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    const long rows = SSGetMaxRows(hGrid);
    long next = row + nStep;
    // The highlight wraps at both ends: with 16 rows, down from 16 gives 17 and so row 1, and up
    // from row 1 gives 0 and so row 16. Filler rows are stepped on too.
    if (next < 1)
        next = rows;
    else if (next > rows)
        next = 1;
    SSSetActiveCell(hGrid, col, next);
    HighlightActiveRow();
}

BOOL CCustomerPriceDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        const HWND hGrid = Grid();
        const HWND hFocus = ::GetFocus();
        const bool bGrid = hFocus != nullptr && hFocus == hGrid;
        switch (pMsg->wParam) {
        // Both keys are swallowed wherever the focus is on this page, so neither one reaches the
        // dialog's default OK and Cancel handling.
        case VK_RETURN:
        case VK_ESCAPE:
            return TRUE;
        case VK_UP:
        case VK_DOWN:
            // The page moves the row itself so that the highlight follows; with the focus
            // elsewhere the arrow goes on to the base class.
            if (bGrid) {
                MoveHighlight(pMsg->wParam == VK_DOWN ? 1 : -1);
                return TRUE;
            }
            break;
        default:
            // No price is typed into the list.
            if (pagesteps::ParkOffColumn(hGrid, COL_PRICE))
                return TRUE;
            break;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}
