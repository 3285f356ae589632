// CTBRefundDlg: a refund turned into a local return bill ("sale.i" of kind 2,
// marked with the refund so that the service stores the bill only with the refund
// marked converted), one at a time or all listed at once.
#include "onlineshop/TBRefundDlg.h"

#include "onlineshop/DeliverRules.h"
#include "onlineshop/TBMenuWnd.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "client/TextRowTable.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

namespace {

// CreateRefundBill hands these two reasons back, and MarkFailed puts them after its error prefix
// in the row's action cell.
constexpr char16_t kNoBill[] = u"退货单不存在";
constexpr char16_t kNoProduct[] = u"未找到本地货品";

// Code that CSysBLL derives from a name, stored with a product or customer that CreateRefundBill
// has to add.
CString Pinyin(CString strName)
{
    CSysBLL sys;
    CString strCode;
    sys.GetFirstPY(strName, strCode);
    return strCode;
}

} // namespace

// nRow is the block's item row, which holds the quantity and the refund id, not the row with the
// button. Price, quantity and refunded amount come from the grid, while ids, title, buyer and date
// come from the mirror row. True also covers a refund converted earlier. False with an empty
// strFailure means that the quantity was refused here or that AddSaleBill did not store the bill.
bool CTBRefundDlg::CreateRefundBill(long nRow, CString& strFailure)
{
    using tbdeliver::kCustomer;
    strFailure.Empty();
    const CString strRefundId = CellText(COL_REFUND_ID, nRow);
    // OnBatchReturn does no quantity check of its own, so this one has to stay. The tip on the
    // cell already tells the user, which is why strFailure remains empty.
    if (CellNumber(COL_QUANTITY, nRow) < 0.1) {
        SSSetActiveCell(m_hGrid, COL_QUANTITY, nRow);
        ShowCellTip(COL_QUANTITY, nRow, CPoint(5, -5), u"请输入大于1的数值！");
        return false;
    }
    Json::Value mirror;
    if (!m_data.SelectSql(u" SELECT * FROM net_tbrefund WHERE refund_id=" + SqlQuoted(strRefundId) + u";", mirror)) {
        strFailure = kNoProduct;
        return false;
    }
    const Json::Value& rows = ReplyRows(mirror);
    if (rows.empty()) {
        strFailure = kNoBill;
        return false;
    }
    // With several rows the last one's values count.
    const ReplyColumns col(mirror);
    // The empty case has returned above, so size() - 1 cannot wrap around.
    const Json::Value& row = rows[rows.size() - 1];
    auto text = [&](const char16_t* name) { return JsonText(RowCell(row, col(name))); };
    if (text(u"local_status") == u"1")
        return true; // converted before: nothing is sent
    const CString strNumIid = text(u"num_iid");
    const CString strSkuId = text(u"sku_id");
    const CString strOuterId = text(u"outer_id");

    // "0" means not found yet. Three lookups follow, by stored link, by outer id and by name, and
    // a later one runs only while the id is still "0".
    CString strProductId = u"0";
    Json::Value link;
    CString strLink = u" SELECT *  FROM  net_tbprodtlx WHERE num_iid=" + SqlQuoted(strNumIid) + u" ";
    // With a sku the link has to match both item and sku. Without one, the first link found for
    // the item is used.
    if (!strSkuId.IsEmpty())
        strLink += u" AND sku_id=" + SqlQuoted(strSkuId) + u" ";
    if (m_data.SelectSql(strLink, link) && !ReplyRows(link).empty())
        strProductId.Format(u"%d", JsonInt(RowCell(ReplyRows(link)[0], ReplyColumns(link)(u"product_id"))));
    if (strProductId == u"0" && !strOuterId.IsEmpty()) {
        Json::Value product;
        if (m_data.ReadProduct(0, strOuterId, CString(), u"id", product) && JsonInt(JsonMember(product, "id")) > 0)
            strProductId.Format(u"%d", JsonInt(JsonMember(product, "id")));
    }
    // Last resort, by name. The product is added only when the name is unknown, then read back by
    // name, so an existing and a new product take the same way to the id. The link row stored
    // afterwards lets the next refund of the same item and sku succeed at the first lookup.
    if (strProductId == u"0") {
        const CString strName = tbdeliver::ProductNameFor(text(u"title"), text(u"sku_val"), strNumIid);
        if (m_data.GetProductIdByName(strName) == 0) {
            int nNewId = 0;
            Json::Value added;
            m_data.AddProduct(strName, strOuterId, Pinyin(strName), CString(), CString(), u"0", 2, u"0", u"0", u"0",
                              u"0", u"0", u"0", CString(), u"0", 0, &nNewId, 1, added);
        }
        Json::Value product;
        if (m_data.ReadProduct(0, CString(), strName, u"id", product) && JsonInt(JsonMember(product, "id")) > 0) {
            strProductId.Format(u"%d", JsonInt(JsonMember(product, "id")));
            Json::Value done;
            m_data.ExecSql(u" INSERT INTO net_tbprodtlx (num_iid,product_id,sku_id)VALUES(" + SqlQuoted(strNumIid) +
                               u"," + SqlQuoted(strProductId) + u"," + SqlQuoted(strSkuId) + u");",
                           done);
        }
    }
    if (strProductId.IsEmpty() || strProductId == u"0") {
        strFailure = kNoProduct;
        return false;
    }
    Json::Value product;
    CString strProductName;
    // The name is read to prove that the product record exists; it does not go into the bill line,
    // which carries the id. Stopping here comes before a customer or bill is written.
    if (m_data.ReadRecord(u"Products", _wtoi(strProductId), CString(), u"code, name", product))
        strProductName = JsonText(JsonMember(product, "name"));
    CSysBLL::GetSafeString(strProductName);
    if (strProductName.IsEmpty()) {
        strFailure = kNoProduct;
        return false;
    }

    const int nPriceDecimals = g_pMainDlg != nullptr ? g_pMainDlg->m_nPriceDecimals : 2;
    const int nCountDecimals = g_pMainDlg != nullptr ? g_pMainDlg->m_nCountDecimals : 2;
    const tbrefund::ReturnFigures f = tbrefund::ReturnFiguresOf(
        CellNumber(COL_PRICE, nRow), CellNumber(COL_QUANTITY, nRow), CellNumber(COL_REFUNDED, nRow), nPriceDecimals,
        nCountDecimals);

    // The shared customer is created on first need. Its id is then read back by name for both
    // cases and stays 0 if that read fails.
    if (m_data.FindCompanyByName(1, kCustomer, 1) == 0) {
        Json::Value added;
        m_data.AddCompany(1, kCustomer, Pinyin(kCustomer), CString(), CString(), CString(), CString(), CString(),
                          CString(), CString(), CString(), CString(), CString(), added);
    }
    int nCompanyId = 0;
    Json::Value customer;
    if (m_data.ReadRecord(u"companies", -1, kCustomer, u"id", customer))
        nCompanyId = JsonInt(JsonMember(customer, "id"));

    CSysBLL sys;
    // The bill carries the refund's own modification time, not the time of conversion.
    const CString strDate = sys.CTime2CString(sys.CString2CTime(text(u"modified")));
    TextRowTable lines;
    // One refund makes one bill line; quantity and amount are the rounded texts in f, the same
    // source as the bill totals below.
    lines.AddRow({strProductId, u"1", u"1", f.price, u"1", f.price, f.quantity, f.amount, u"淘宝退货"});
    const int nUserId = g_pMainDlg != nullptr ? _wtoi(g_pMainDlg->m_strUserId) : 0;
    CString strNewId;
    Json::Value reply;
    // The service marks the refund in the bill's own transaction, or refuses a refund marked before.
    return m_data.AddSaleBill(strDate, CString(), 2, _wtof(f.amount), _wtof(f.refund), _wtof(f.disc),
                              _wtof(f.refund), tbrefund::ReturnRemark(text(u"buyer_nick"), text(u"tid")), nCompanyId,
                              1, nUserId, 0, lines, 1, u"net_tbrefund", strRefundId, strNewId, reply) != FALSE;
}

// Emptying the refund id is what takes the row out of play: ReturnOne and OnBatchReturn both skip
// an item row without one. The static cell type removes the button.
void CTBRefundDlg::MarkDone(long nButtonRow, long nItemRow)
{
    SS_CELLTYPE text;
    SSSetTypeStaticText(m_hGrid, &text, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER);
    SSSetCellType(m_hGrid, COL_ACTION, nButtonRow, &text);
    SSSetData(m_hGrid, COL_ACTION, nButtonRow, u"OK");
    SSSetData(m_hGrid, COL_REFUND_ID, nItemRow, u"");
}

// The refund id stays in the item row, so a later batch run tries this refund again.
void CTBRefundDlg::MarkFailed(long nButtonRow, const CString& strFailure)
{
    SS_CELLTYPE text;
    SSSetTypeStaticText(m_hGrid, &text, SSS_ALIGN_LEFT | SSS_ALIGN_VCENTER);
    SSSetCellType(m_hGrid, COL_ACTION, nButtonRow, &text);
    SSSetData(m_hGrid, COL_ACTION, nButtonRow, u"错误:" + strFailure);
}

void CTBRefundDlg::ReturnOne(long nRow)
{
    // The button sits three rows above the item row of its block: a click in row 1 works on row 4.
    const long nItem = nRow + 3;
    if (nRow <= 0 || CellText(COL_REFUND_ID, nItem).IsEmpty())
        return;
    // Checked before CreateRefundBill so that a low quantity leaves the button in place; a false
    // from there would lead to MarkFailed, which replaces it.
    if (CellNumber(COL_QUANTITY, nItem) < 0.1) {
        SSSetActiveCell(m_hGrid, COL_QUANTITY, nItem);
        ShowCellTip(COL_QUANTITY, nItem, CPoint(5, -5), u"请输入大于1的数值！");
        return;
    }
    CString strFailure;
    if (CreateRefundBill(nItem, strFailure)) {
        MarkDone(nRow, nItem);
        ShowCellTip(COL_AMOUNT, nItem, CPoint(10, -30), u"操作成功，该单已经生成青禾簿的退货单！");
    } else {
        MarkFailed(nRow, strFailure);
    }
}

void CTBRefundDlg::OnBatchReturn()
{
    shoppage::Report(this, shopgw::kCodeStatus, u"正在读取退款单，请稍后...");
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    int nTried = 0;
    int nDone = 0;
    // Walks all rows from the bottom. Rows without a refund id, such as refunds already marked
    // done, are skipped and not counted as tried. An item row at 8 has its action cell at row 5.
    for (long nRow = SSGetMaxRows(m_hGrid); nRow >= 1; --nRow) {
        if (CellText(COL_REFUND_ID, nRow).IsEmpty())
            continue;
        ++nTried;
        CString strFailure;
        // A refund converted before also returns true and so counts as done.
        if (CreateRefundBill(nRow, strFailure)) {
            ++nDone;
            MarkDone(nRow - 3, nRow);
        } else {
            MarkFailed(nRow - 3, strFailure);
        }
    }
    const CString strResult = tbrefund::BatchResultText(nTried, nDone);
    shoppage::Report(this, shopgw::kCodeStatus, &strResult);
    CRect rc;
    m_btnBatch.GetWindowRect(&rc);
    CPoint at(rc.left, rc.top);
    if (::IsWindow(m_tooltip.GetSafeHwnd()))
        m_tooltip.ShowHelpTooltip(&at, strResult);
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}
