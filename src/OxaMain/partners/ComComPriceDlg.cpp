// CComComPriceDlg: the template of dialog 300, set-up, layout, painting, the
// partner box with its list, and opening the page for an entry.
#include "partners/ComComPriceDlg.h"

#include "partners/CustPriceRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/CompSelectDlg.h"
#include "framework/PopupSupport.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "products/PriceEntryGrid.h"
#include "products/ProdUnitDlg.h"

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

#include <algorithm>

namespace {

using D = CComComPriceDlg;

using priceentry::kButtonItem;
using priceentry::kShownItem;

// Sets the page up once, lays it out again on each resize, and fills row 1 for a stored price that
// a caller asks to change. OnInitDialog readies the controls and then the grid; OnSize derives the
// visible rows from the client height. The partner box works with two shared fields: m_companyId,
// set by a pick or by OpenForEntry and needed for looking up prices, and m_bWriting, which is up
// during the page's own writes so that they don't open the partner list. OpenForEntry needs the
// window and its grid to exist, as it works on the cells directly.
const platform::DialogTemplateRegistrar
    g_comComPriceTemplate(CComComPriceDlg::IDD,
                          priceentry::PageTemplate({
                              {D::IDC_PARTNER_LABEL, u"STATIC", u"客户：", kShownItem | SS_RIGHT | SS_CENTERIMAGE},
                              {D::IDC_PARTNER, u"EDIT", u"", kShownItem | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
                              {D::IDC_PARTNER_DROP, u"BUTTON", u"", kButtonItem},
                              {D::IDC_GRID, SS_CLASSNAME, u"", kShownItem | WS_TABSTOP},
                              {D::IDC_SAVE, u"BUTTON", u"保存(&S)", kButtonItem},
                              {D::IDC_CANCEL_BTN, u"BUTTON", u"取消(&C)", kButtonItem},
                          }));

// Without a main window two decimals are used, so 3.5 becomes "3.50". The main window's
// m_strPriceFormat is used as the format itself, so it must hold exactly one conversion for a
// double.
CString PriceText(double value)
{
    CString text;
    text.Format(g_pMainDlg != nullptr ? g_pMainDlg->m_strPriceFormat.GetString() : u"%.02f", value);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CComComPriceDlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_BN_CLICKED(CComComPriceDlg::IDC_PARTNER_DROP, &CComComPriceDlg::OnPartnerDropDown)
ON_BN_CLICKED(CComComPriceDlg::IDC_SAVE, &CComComPriceDlg::OnSave)
ON_BN_CLICKED(CComComPriceDlg::IDC_CANCEL_BTN, &CComComPriceDlg::OnCancelButton)
ON_EN_CHANGE(CComComPriceDlg::IDC_PARTNER, &CComComPriceDlg::OnPartnerEditChange)
ON_EN_KILLFOCUS(CComComPriceDlg::IDC_PARTNER, &CComComPriceDlg::OnPartnerEditKillFocus)
ON_CONTROL(SSN_KILLFOCUS, CComComPriceDlg::IDC_GRID, &CComComPriceDlg::OnGridKillFocus)
ON_MESSAGE(CCompSelectDlg::WM_PARTNER_PICKED, &CComComPriceDlg::OnPartnerPicked)
ON_MESSAGE(CSelectDlg::WM_PRODUCTS_PICKED, &CComComPriceDlg::OnProductPicked)
ON_MESSAGE(CProdUnitDlg::WM_UNIT_PICKED, &CComComPriceDlg::OnUnitPicked)
ON_MESSAGE(SSM_CLICK, &CComComPriceDlg::OnGridClick)
ON_MESSAGE(SSM_DBLCLK, &CComComPriceDlg::OnGridDblClick)
ON_MESSAGE(SSM_LEAVECELL, &CComComPriceDlg::OnLeaveCell)
ON_MESSAGE(SSM_KEYUP, &CComComPriceDlg::OnGridKeyUp)
END_MESSAGE_MAP()

CComComPriceDlg::CComComPriceDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// WM_DESTROY reaches only a page that had a window, so the drops of OnDestroy are made here too
// for a page that never got one.
CComComPriceDlg::~CComComPriceDlg()
{
    priceentry::DropPopup(m_partnerPopup);
    priceentry::DropPopup(m_productPopup);
    priceentry::DropPopup(m_unitPopup);
}

void CComComPriceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PARTNER_LABEL, m_partnerLabel);
    DDX_Control(pDX, IDC_PARTNER, m_partnerEdit);
    DDX_Control(pDX, IDC_PARTNER_DROP, m_dropButton);
    DDX_Control(pDX, IDC_SAVE, m_saveButton);
    DDX_Control(pDX, IDC_CANCEL_BTN, m_cancelButton);
}

HWND CComComPriceDlg::Grid() const
{
    return ::GetDlgItem(m_hWnd, IDC_GRID);
}

BOOL CComComPriceDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the control members; the calls on them
    // below need that done first.
    CDialog::OnInitDialog();
    m_partnerLabel.SetWindowText(u"往来单位");
    m_partnerLabel.SetAlignRight(1);
    m_workPath = m_utils.GetWorkPath(0);
    popups::SetDropArrow(m_dropButton, m_workPath);
    // OnPartnerEditChange ignores a change while this flag is up, so setting the tip can't open
    // the partner list.
    m_bWriting = true;
    m_partnerEdit.SetTips(m_tipText);
    m_bWriting = false;
    if (g_pMainDlg != nullptr)
        m_partnerEdit.SetFont(&g_pMainDlg->m_font);
    priceentry::CreateBalloon(m_tooltip, this);
    InitGrid();
    return TRUE;
}

void CComComPriceDlg::InitGrid()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    // From here on a row of -1 addresses the whole column, so the looks and cell types also hold
    // without a loop over the rows.
    CUtils::SetGridStandardLook(hGrid, 1, 0);
    priceentry::SetMarkerFont(hGrid, COL_NAME_MARK, -1);
    SSSetMaxCols(hGrid, m_colCount);
    SSSetMaxRows(hGrid, m_rowCount);
    SSSetColHeaderRows(hGrid, 1);
    const char16_t* const headers[] = {u"行号", u"货品代码", u"品名规格", u"品名规格",     u"单位",
                                       u"单位", u"零售价",   u"批发价",   u"大客户批发价", u"ID"};
    // Column 0 is the row header, so the loop runs from 0 up to and including COL_COUNT: ten texts
    // for columns 0 to 9.
    for (int c = 0; c <= COL_COUNT; ++c)
        SSSetData(hGrid, c, 0, headers[c]);
    // The name and the unit each share one header cell with the narrow marker column to their
    // right, which is why their texts stand twice in the list.
    SSAddCellSpan(hGrid, COL_NAME, 0, 2, 1);
    SSAddCellSpan(hGrid, COL_UNIT, 0, 2, 1);
    priceentry::SetRowPairs(hGrid, 0, {COL_NAME, COL_UNIT});
    SSSetRowHeightInPixels(hGrid, 0, priceentry::kHeaderHeight);
    SSSetRowHeightInPixels(hGrid, -1, priceentry::kRowHeight);
    SS_CELLTYPE type{};
    SSSetCellType(hGrid, COL_CODE, -1, SSSetTypeEdit(hGrid, &type, 0, 50));
    SSSetCellType(hGrid, COL_NAME, -1, SSSetTypeEdit(hGrid, &type, 0, 100));
    for (int c : {COL_NAME_MARK, COL_UNIT, COL_UNIT_MARK, COL_ID})
        SSSetCellType(hGrid, c, -1, SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_CENTER | SSS_ALIGN_VCENTER));
    // Must follow the loop, as it replaces the centred type that COL_ID was given there.
    SSSetCellType(hGrid, COL_ID, -1, SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER));
    for (int c : {COL_RETAIL, COL_TRADE, COL_PRICE}) {
        SSSetCellType(hGrid, c, -1,
                      SSSetTypeCurrencyEx(hGrid, &type, 0, priceentry::PriceDecimals(), 0, 999999.999999, u'.', u',',
                                          FALSE, TRUE));
    }
    // The retail and wholesale prices are shown, not entered.
    SSSetLock(hGrid, COL_RETAIL, -1, TRUE);
    SSSetLock(hGrid, COL_TRADE, -1, TRUE);
}

void CComComPriceDlg::ApplyColumnWidths(int nWidth)
{
    const bool bCode = g_pMainDlg != nullptr && g_pMainDlg->m_nIsProdCode != 0;
    // One share for each column from 0 to COL_ID, so the array needs COL_COUNT + 1 entries. The
    // code column gets no width unless product codes are switched on, and the id column never gets
    // one. The positive shares add up to 0.61 with the code column and 0.51 without it, which
    // leaves 0.39 or 0.49 of the width beside them for the name column, marked -1.
    const double shares[] = {0.06, bCode ? 0.1 : 0, -1, 0.06, 0.06, 0.03, 0.1, 0.1, 0.1, 0};
    CUtils::SetColumnWidthsByShare(Grid(), nWidth, COL_COUNT + 1, shares);
}

void CComComPriceDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the dialog is still being created; the save button stands in for
    // all controls in this test.
    if (nType == SIZE_MINIMIZED || ::GetDlgItem(m_hWnd, IDC_SAVE) == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    m_partnerLabel.MoveWindow(10, 0, 60, 24);
    m_partnerEdit.MoveWindow(70, 0, 200, 24);
    m_dropButton.MoveWindow(270, 0, 25, 24);
    const HWND hGrid = Grid();
    const long visible = priceentry::VisibleRows(client.Height());
    // Holds the rows that fit the window, which may be fewer than the grid's maximum set below
    // when filled rows reach further down.
    m_rowCount = visible;
    // The rows that fit, but never fewer than the last filled row.
    long last = 0;
    for (int c : {COL_CODE, COL_NAME, COL_PRICE})
        last = std::max(last, priceentry::LastFilledRow(hGrid, c));
    SSSetMaxRows(hGrid, priceentry::RowsAfterResize(visible, last));
    // Before a row has been highlighted m_markRow is 0, and the pairs then go to the header row as
    // in InitGrid.
    priceentry::SetRowPairs(hGrid, m_markRow, {COL_NAME, COL_UNIT});
    // The grid ends after a whole number of rows, and the two buttons follow 5 pixels under that
    // edge instead of sticking to the bottom of the window.
    const int bottom = priceentry::kGridTop + priceentry::kHeaderHeight + visible * priceentry::kRowHeight;
    ::MoveWindow(hGrid, 0, priceentry::kGridTop, W, bottom - priceentry::kGridTop, TRUE);
    ApplyColumnWidths(W);
    m_saveButton.MoveWindow(W - 140, bottom + 5, 60, 25);
    m_cancelButton.MoveWindow(W - 70, bottom + 5, 60, 25);
}

void CComComPriceDlg::OnPaint()
{
    priceentry::PaintPage(*this);
}

// Reports the background as done, so that Windows doesn't erase it before OnPaint draws and the
// page doesn't flicker.
BOOL CComComPriceDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CComComPriceDlg::OnDestroy()
{
    priceentry::DropPopup(m_partnerPopup);
    priceentry::DropPopup(m_productPopup);
    priceentry::DropPopup(m_unitPopup);
    CDialog::OnDestroy();
}

// Comes only for clicks on the bare page, since the controls receive their own.
void CComComPriceDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    priceentry::HideOnClick(m_tooltip, m_partnerPopup);
    CDialog::OnLButtonDown(nFlags, point);
}

CString CComComPriceDlg::PartnerText()
{
    return priceentry::BoxText(m_partnerEdit, m_tipText);
}

void CComComPriceDlg::ShowPartnerList(const CString& strText)
{
    if (!popups::MakeOnce(m_partnerPopup, this))
        return;
    m_partnerPopup->ShowForPartner(strText, 5, m_partnerEdit.m_hWnd, g_pMainDlg, 1, 0, 0);
    // The list must not keep the focus, or the user could not go on typing in the box.
    m_partnerEdit.SetFocus();
}

void CComComPriceDlg::OnPartnerDropDown()
{
    // An empty text is passed, not the box's content, so what stands in the box doesn't narrow the
    // list.
    ShowPartnerList(CString());
}

void CComComPriceDlg::OnPartnerEditChange()
{
    // The tip coming and going and the page's own writes are no typing.
    if (m_bWriting || !popups::TypedInto(m_partnerEdit))
        return;
    ShowPartnerList(PartnerText());
}

void CComComPriceDlg::OnPartnerEditKillFocus()
{
    priceentry::LeaveBox(m_partnerPopup, m_partnerEdit.m_hWnd, m_tooltip);
}

// The message carries the partner's id as text. It is copied into m_companyId because FillRow
// needs it long after the message is over; a null pointer keeps the former id.
LRESULT CComComPriceDlg::OnPartnerPicked(WPARAM, LPARAM lParam)
{
    if (const auto* pszId = reinterpret_cast<const char16_t*>(lParam))
        m_companyId = pszId;
    return 1;
}

void CComComPriceDlg::ClearGridCells()
{
    priceentry::ClearCells(Grid());
}

// A stored price is found by partner id, product id and unit kind, so the names passed in are
// first turned into records. If the partner or product can't be read, or the product has no
// positive id, the method returns early without showing the page.
void CComComPriceDlg::OpenForEntry(CString strPartner, CString strProduct, CString strUnit, CString /*strIgnored*/,
                                   CString strPartnerId)
{
    const HWND hGrid = Grid();
    ClearGridCells();
    if (strPartner.IsEmpty() || strProduct.IsEmpty()) {
        m_bWriting = true;
        m_partnerEdit.SetWindowText(u"");
        m_partnerEdit.SetTips(m_tipText);
        m_bWriting = false;
        // HighlightActiveRow reads the active cell, so it has to be set before. COL_UNIT suits
        // both cases: it opens no popup as the marker columns do, and it isn't locked like the
        // retail and wholesale columns.
        SSSetActiveCell(hGrid, COL_UNIT, 1);
        HighlightActiveRow(0);
        ShowWindow(SW_SHOW);
        return;
    }
    m_companyId = strPartnerId;
    CMVGetJsonData data;
    Json::Value partner;
    if (!data.ReadRecord(u"companies", custprice::LeadingInt(strPartnerId), strPartner, u"id", partner))
        return;
    const int nCompanyId = JsonInt(JsonMember(partner, "id"));
    Json::Value product;
    if (!data.ReadRecord(u"products", 0, strProduct, u"id,name,code,unit,unit2,sale_prc,trade_prc", product))
        return;
    const int nProductId = JsonInt(JsonMember(product, "id"));
    if (nProductId <= 0)
        return;
    // The unit arrives as text, while prices are stored under a unit number; comparing it with the
    // product's two units gives that number.
    const int nUnitKind =
        custprice::UnitKindFor(strUnit, JsonText(JsonMember(product, "unit")), JsonText(JsonMember(product, "unit2")));
    SSSetData(hGrid, COL_CODE, 1, JsonText(JsonMember(product, "code")));
    SSSetData(hGrid, COL_NAME, 1, strProduct);
    SSSetData(hGrid, COL_UNIT, 1, strUnit);
    SSSetData(hGrid, COL_RETAIL, 1, PriceText(JsonReal(JsonMember(product, "sale_prc"))));
    SSSetData(hGrid, COL_TRADE, 1, PriceText(JsonReal(JsonMember(product, "trade_prc"))));
    Json::Value stored;
    if (!data.QueryCustomerPriceExact(nCompanyId, nProductId, nUnitKind, stored)) {
        ShowWindow(SW_SHOW);
        return;
    }
    CString price;
    const CString flds = CMVGetJsonData::JoinFieldNames(stored, u"flds");
    const int iPrc = CMVGetJsonData::GetFieldIndex(flds, u"prc");
    // With several rows the last one stands; with none the price stays an empty text, not a zero.
    for (const Json::Value& row : ReplyRows(stored))
        price = PriceText(JsonReal(RowCell(row, iPrc)));
    SSSetData(hGrid, COL_PRICE, 1, price);
    CString id;
    id.Format(u"%d", nProductId);
    SSSetData(hGrid, COL_ID, 1, id);
    m_bWriting = true;
    m_partnerEdit.SetWindowText(strPartner);
    m_bWriting = false;
    SSSetActiveCell(hGrid, COL_UNIT, 1);
    HighlightActiveRow(0);
    ShowWindow(SW_SHOW);
}
