// CProdComPriceDlg: the template of dialog 299, set-up, layout, painting and
// the product box with its picker.
#include "products/ProdComPriceDlg.h"

#include "products/PriceEntryGrid.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/CompSelectDlg.h"
#include "framework/PopupSupport.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <Widgetry/VantorWTS.h>

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

namespace {

using D = CProdComPriceDlg;

using priceentry::kButtonItem;
using priceentry::kShownItem;

// Built during static initialisation, so the template is registered before a dialog with this IDD
// can be created. The ids must agree with those in DoDataExchange and the message map.
const platform::DialogTemplateRegistrar
    g_prodComPriceTemplate(CProdComPriceDlg::IDD,
                           priceentry::PageTemplate({
                               {D::IDC_PRODUCT_LABEL, u"STATIC", u"货品：", kShownItem | SS_RIGHT | SS_CENTERIMAGE},
                               {D::IDC_PRODUCT, u"EDIT", u"", kShownItem | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
                               {D::IDC_PRODUCT_DROP, u"BUTTON", u"", kButtonItem},
                               {D::IDC_INFO, u"BUTTON", u"", kShownItem | BS_OWNERDRAW},
                               {D::IDC_GRID, SS_CLASSNAME, u"", kShownItem | WS_TABSTOP},
                               {D::IDC_SAVE, u"BUTTON", u"保存(&S)", kButtonItem},
                               {D::IDC_CANCEL_BTN, u"BUTTON", u"取消(&C)", kButtonItem},
                           }));

} // namespace

BEGIN_MESSAGE_MAP(CProdComPriceDlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_EN_CHANGE(CProdComPriceDlg::IDC_PRODUCT, &CProdComPriceDlg::OnChangeProduct)
ON_EN_KILLFOCUS(CProdComPriceDlg::IDC_PRODUCT, &CProdComPriceDlg::OnKillfocusProduct)
ON_BN_CLICKED(CProdComPriceDlg::IDC_PRODUCT_DROP, &CProdComPriceDlg::OnProductArrow)
ON_BN_CLICKED(CProdComPriceDlg::IDC_SAVE, &CProdComPriceDlg::OnSaveButton)
ON_BN_CLICKED(CProdComPriceDlg::IDC_CANCEL_BTN, &CProdComPriceDlg::OnCancelButton)
ON_CONTROL(SSN_KILLFOCUS, CProdComPriceDlg::IDC_GRID, &CProdComPriceDlg::OnGridKillFocus)
ON_MESSAGE(CSelectDlg::WM_PRODUCTS_PICKED, &CProdComPriceDlg::OnProductPicked)
ON_MESSAGE(CCompSelectDlg::WM_PARTNER_PICKED, &CProdComPriceDlg::OnPartnerPicked)
ON_MESSAGE(SSM_CLICK, &CProdComPriceDlg::OnActiveCellChanged)
ON_MESSAGE(SSM_KEYUP, &CProdComPriceDlg::OnGridKeyDown)
ON_MESSAGE(SSM_LEAVECELL, &CProdComPriceDlg::OnLeaveCell)
END_MESSAGE_MAP()

CProdComPriceDlg::CProdComPriceDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// Repeats the clean-up of OnDestroy for a dialog whose window was never created or got no
// WM_DESTROY. DropPopup therefore has to cope with pickers already dropped or never made.
CProdComPriceDlg::~CProdComPriceDlg()
{
    priceentry::DropPopup(m_pProductPicker);
    priceentry::DropPopup(m_pPartnerPicker);
}

void CProdComPriceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PRODUCT_LABEL, m_lblProduct);
    DDX_Control(pDX, IDC_PRODUCT, m_edProduct);
    DDX_Control(pDX, IDC_PRODUCT_DROP, m_btnDrop);
    DDX_Control(pDX, IDC_INFO, m_btnInfo);
    DDX_Control(pDX, IDC_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_CANCEL_BTN, m_btnCancel);
}

// The grid has no bound member; its handle is looked up at each use and is null while the control
// does not exist.
HWND CProdComPriceDlg::Grid() const
{
    return ::GetDlgItem(m_hWnd, IDC_GRID);
}

BOOL CProdComPriceDlg::OnInitDialog()
{
    // The base call comes first because it runs DoDataExchange, which binds the members to their
    // windows; the calls on the edit and the buttons below need that.
    CDialog::OnInitDialog();
    CVantorWTS wts;
    m_strWorkPath = wts.GetWorkPath(0);
    popups::SetDropArrow(m_btnDrop, m_strWorkPath);
    priceentry::CreateBalloon(m_tooltip, this);
    InitGrid();
    // EN_CHANGE is sent during the write itself, so the flag has to surround it. Left set
    // afterwards, it would make OnChangeProduct ignore real typing.
    m_bWriting = true;
    m_edProduct.SetTips(m_strHint);
    m_bWriting = false;
    if (g_pMainDlg != nullptr)
        m_edProduct.SetFont(&g_pMainDlg->m_font);
    m_lblProduct.SetAlignRight(1);
    m_btnInfo.SetAlignLeft(1);
    m_btnInfo.SetColor(0, 0);
    m_btnInfo.SetHoverCursor(static_cast<HICON>(nullptr));
    m_btnInfo.SetWindowText(u"");
    return TRUE;
}

void CProdComPriceDlg::InitGrid()
{
    const HWND hGrid = Grid();
    if (hGrid == nullptr)
        return;
    CUtils::SetGridStandardLook(hGrid, 1, 0);
    // Two grid-wide settings and column 2's cell kind of the original control:
    // kept as calls that change nothing here.
    SSCallOrdinal(hGrid, 3897, -1, 2);
    SSCallOrdinal(hGrid, 3899, -1, 2);
    SSCallOrdinal(hGrid, 3203, 76, 0);
    SSSetMaxCols(hGrid, COL_COUNT);
    SSSetMaxRows(hGrid, m_nRowCount);
    SSSetColHeaderRows(hGrid, 1);
    SSSetRowHeightInPixels(hGrid, 0, priceentry::kHeaderHeight);
    SSSetRowHeightInPixels(hGrid, -1, priceentry::kRowHeight);
    const char16_t* const headers[] = {u"行号", u"往来单位名称", u"客户名称", u"大客户批发价", u"ID"};
    // Column 0 is the row header, so the loop reads COL_COUNT + 1 captions. The array holds five;
    // a further column needs a caption here and a share in OnSize.
    for (int c = 0; c <= COL_COUNT; ++c)
        SSSetData(hGrid, c, 0, headers[c]);
    // The partner heading in row 0 spans its own column and the one to its right.
    SSAddCellSpan(hGrid, COL_PARTNER, 0, 2, 1);
    priceentry::SetRowPairs(hGrid, 0, {COL_PARTNER});
    priceentry::SetMarkerFont(hGrid, COL_MARK, -1);
    InitPriceColumn();
}

void CProdComPriceDlg::InitPriceColumn()
{
    const HWND hGrid = Grid();
    SS_CELLTYPE type{};
    SSSetCellType(hGrid, COL_PARTNER, -1, SSSetTypeEdit(hGrid, &type, 0, 50));
    SSSetCellType(hGrid, COL_MARK, -1, SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_CENTER | SSS_ALIGN_VCENTER));
    // The decimals are read when this runs, so a changed setting reaches the price column only
    // through another call. The accepted range is 0 to 999999.999999.
    SSSetCellType(
        hGrid, COL_PRICE, -1,
        SSSetTypeCurrencyEx(hGrid, &type, 0, priceentry::PriceDecimals(), 0, 999999.999999, u'.', u',', FALSE, TRUE));
    SSSetCellType(hGrid, COL_ID, -1, SSSetTypeStaticText(hGrid, &type, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER));
}

void CProdComPriceDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before the child controls exist; the absence of the save button stands
    // for that state. A minimised window has no useful client area to lay out.
    if (nType == SIZE_MINIMIZED || ::GetDlgItem(m_hWnd, IDC_SAVE) == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    m_lblProduct.MoveWindow(10, 0, 40, 24);
    m_edProduct.MoveWindow(50, 0, 200, 24);
    m_btnDrop.MoveWindow(250, 0, 25, 24);
    m_btnInfo.MoveWindow(285, 0, 300, 24);
    const HWND hGrid = Grid();
    const long visible = priceentry::VisibleRows(client.Height());
    m_nRowCount = visible;
    // The grid's maximum takes account of the last row with a partner as well as the visible rows,
    // while m_nRowCount keeps the visible number alone.
    SSSetMaxRows(hGrid, priceentry::RowsAfterResize(visible, priceentry::LastFilledRow(hGrid, COL_PARTNER)));
    priceentry::SetRowPairs(hGrid, m_nActiveRow, {COL_PARTNER});
    // The grid's height is built from whole rows and not from the client height, so no row is cut
    // at the bottom, and the buttons follow 5 pixels below.
    const int bottom = priceentry::kGridTop + priceentry::kHeaderHeight + visible * priceentry::kRowHeight;
    ::MoveWindow(hGrid, 0, priceentry::kGridTop, W, bottom - priceentry::kGridTop, TRUE);
    // One share for each column from 0 to COL_COUNT, in the order of the captions in InitGrid; the
    // last one, 0, belongs to the ID column.
    const double shares[] = {0.06, -1, 0.06, 0.3, 0};
    CUtils::SetColumnWidthsByShare(hGrid, W, COL_COUNT + 1, shares);
    // At a width of 800 the cancel button takes 730 to 790 and the save button 660 to 720.
    m_btnCancel.MoveWindow(W - 70, bottom + 5, 60, 25);
    m_btnSave.MoveWindow(W - 140, bottom + 5, 60, 25);
}

void CProdComPriceDlg::OnPaint()
{
    priceentry::PaintPage(*this);
}

BOOL CProdComPriceDlg::OnEraseBkgnd(CDC*)
{
    // Claims the erase as done, so Windows does not fill the background before OnPaint draws the
    // page, which would flicker.
    return TRUE;
}

void CProdComPriceDlg::OnDestroy()
{
    // The pickers go before the base handler runs, while this dialog, which was passed to MakeOnce
    // for the product picker, still has its window.
    priceentry::DropPopup(m_pProductPicker);
    priceentry::DropPopup(m_pPartnerPicker);
    CDialog::OnDestroy();
}

void CProdComPriceDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    priceentry::HideOnClick(m_tooltip, m_pProductPicker);
    CDialog::OnLButtonDown(nFlags, point);
}

void CProdComPriceDlg::ShowForProduct(const char16_t* /*pszProduct*/)
{
    // Clearing the box raises EN_CHANGE at once. Without the flag OnChangeProduct could take that
    // for typing and open the picker on a page that is not shown yet.
    m_bWriting = true;
    m_btnInfo.SetWindowText(u"");
    m_edProduct.SetWindowText(u"");
    m_edProduct.SetTips(m_strHint);
    m_bWriting = false;
    OnActiveCellChanged(0, 0);
    ShowWindow(SW_SHOW);
}

CString CProdComPriceDlg::ProductText()
{
    return priceentry::BoxText(m_edProduct, m_strHint);
}

void CProdComPriceDlg::OnChangeProduct()
{
    // The hint coming and going and the page's own writes are no typing.
    if (m_bWriting || !popups::TypedInto(m_edProduct))
        return;
    ShowProductPicker(IDC_PRODUCT, ProductText());
}

void CProdComPriceDlg::OnProductArrow()
{
    // The empty keyword means the arrow does not narrow the list by what the box holds, unlike
    // typing, which passes the box's text.
    ShowProductPicker(IDC_PRODUCT, CString());
}

void CProdComPriceDlg::ShowProductPicker(int nControl, const CString& strKeyword)
{
    // The picker is made on first use and then reused; without one there is nothing to show.
    if (!popups::MakeOnce(m_pProductPicker, this))
        return;
    CWnd* pControl = GetDlgItem(nControl);
    if (pControl == nullptr)
        return;
    m_pProductPicker->ReshowForEdit(strKeyword, pControl->m_hWnd, g_pMainDlg, u"", false);
    // The focus goes back to the box after the picker is shown, so the user can go on typing and
    // each change reshows the list with the new keyword.
    pControl->SetFocus();
}

void CProdComPriceDlg::OnKillfocusProduct()
{
    priceentry::LeaveBox(m_pProductPicker, m_edProduct.m_hWnd, m_tooltip);
}

// lParam is a CString borrowed from the sender for the length of the call; it is neither kept nor
// freed here. Records are separated by "~" and their fields by ",", and only the first record
// counts. From "a,b,个,c,17~..." the unit is 个 and the id 17.
LRESULT CProdComPriceDlg::OnProductPicked(WPARAM, LPARAM lParam)
{
    const auto* pRecords = reinterpret_cast<const CString*>(lParam);
    if (pRecords == nullptr)
        return 0;
    CStringArray records;
    CUtils::SplitString(*pRecords, u'~', records);
    CStringArray fields;
    if (records.GetSize() > 0)
        CUtils::SplitString(records.GetAt(0), u',', fields);
    if (fields.GetSize() < 1)
        return 0;
    if (fields.GetSize() > 2)
        m_strPickedUnit = fields.GetAt(2);
    // The id needs a fifth field; a shorter record asks for id 0.
    const int nId = fields.GetSize() > 4 ? _wtoi(fields.GetAt(4).GetString()) : 0;
    CMVGetJsonData data;
    Json::Value reply;
    // The prices come from a fresh read of the product, not from the picker's text. A failed read
    // or a reply without a positive id returns early and leaves m_strProductId and the info line
    // as they were.
    if (!data.ReadRecord(u"products", nId, u"", u"id,name,code,unit,sale_prc,trade_prc", reply))
        return 0;
    const int nRead = JsonInt(JsonMember(reply, "id"));
    if (nRead <= 0)
        return 0;
    m_strProductId.Format(u"%d", nRead);
    // Both prices use the same number of decimals as the grid's price column, so they can be
    // compared with what is entered there.
    const CString retail = CUtils::FormatNumber(JsonReal(JsonMember(reply, "sale_prc")), priceentry::PriceDecimals());
    const CString trade = CUtils::FormatNumber(JsonReal(JsonMember(reply, "trade_prc")), priceentry::PriceDecimals());
    CString info;
    if (m_strPickedUnit.IsEmpty())
        info.Format(u"零售价：%s，批发价：%s", retail.GetString(), trade.GetString());
    else
        info.Format(u"单位：%s，零售价：%s，批发价：%s", m_strPickedUnit.GetString(), retail.GetString(),
                    trade.GetString());
    m_btnInfo.SetWindowText(info);
    // The info button is owner-drawn, so its new text is seen only when it is painted again.
    m_btnInfo.Invalidate();
    return 0;
}

void CProdComPriceDlg::ShowHelpTip(POINT pt, const CString& strText)
{
    // The delay is set first so that it already holds for the tip shown next. pt is this call's
    // own copy, so its address is valid only until the return.
    m_tooltip.SetDelayTime(2, 3000);
    m_tooltip.ShowHelpTooltip(&pt, strText);
}
