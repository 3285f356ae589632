// CTBDeliverDlg: the shipped order booked as a sales bill of 淘宝网客户 ("sale.i"),
// its lines matched to local products (or products made for them, remembered in
// net_tbprodtlx).
#include "onlineshop/TBDeliverDlg.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>
#include <platform/CRuntime.h>
#include <platform/SuperLog.h>

namespace {


// The short code given to AddProduct and AddCompany along with the name. GetFirstPY hands its
// result back through strCode, which stays empty if nothing is written to it.
CString Pinyin(CString strName)
{
    CSysBLL sys;
    CString strCode;
    sys.GetFirstPY(strName, strCode);
    return strCode;
}

} // namespace

// Two queries share one condition: the first fills nCount, the second the rows. The result is 1
// when both ran and -1 when either failed, so 1 with nCount 0 is possible and the caller has to
// test both.
int CTBDeliverDlg::ReadOrderLines(CString strTid, int& nCount, Json::Value& reply)
{
    // Only lines the mirror still holds as waiting for shipment count. Changing their status
    // before the bill is made would make the order look empty to MakeSalesBill, also on a later
    // retry.
    const CString strWhere = u" where tid = " + SqlQuoted(strTid) + u" and status = 'WAIT_SELLER_SEND_GOODS';";
    Json::Value count;
    if (!m_data.SelectSql(u"Select count(*)from net_tbbillitem" + strWhere, count))
        return -1;
    nCount = ReplyRows(count).empty() ? 0 : JsonInt(RowCell(ReplyRows(count)[0], 0));
    return m_data.SelectSql(u"Select * from net_tbbillitem" + strWhere, reply) ? 1 : -1;
}

// 1 means only that the query ran; an unknown tid also gives 1, with no rows, so the caller checks
// the rows itself.
int CTBDeliverDlg::ReadOrderHeader(CString strTid, Json::Value& reply)
{
    return m_data.SelectSql(u"Select *from net_tbbillmain where tid = " + SqlQuoted(strTid), reply) ? 1 : -1;
}

// Returns the local product id as decimal text, or "0" both when no mapping exists and when the
// query fails. The caller treats the two alike and goes on searching.
CString CTBDeliverDlg::LookupProductMapping(CString strNumIid, CString strSkuId)
{
    CSysBLL::GetSafeString(strNumIid);
    CSysBLL::GetSafeString(strSkuId);
    CString strSql = u" SELECT *  FROM  net_tbprodtlx WHERE num_iid=" + SqlQuoted(strNumIid) + u" ";
    // Without a SKU, num_iid alone decides: rows with any sku_id match and the first one returned
    // is taken.
    if (!strSkuId.IsEmpty())
        strSql += u" AND sku_id=" + SqlQuoted(strSkuId) + u" ";
    Json::Value reply;
    if (!m_data.SelectSql(strSql, reply) || ReplyRows(reply).empty())
        return u"0";
    const ReplyColumns col(reply);
    // Passing the id through an int gives plain decimal text that the caller can compare with "0";
    // a stored 0 therefore counts as no mapping.
    const int nId = JsonInt(RowCell(ReplyRows(reply)[0], col(u"product_id")));
    CString strId;
    strId.Format(u"%d", nId);
    return strId;
}

// Inserts without looking for an existing row, so call it only after LookupProductMapping gave
// "0". The outcome is not reported: if the insert fails, the next order with this item goes
// through the product search again.
void CTBDeliverDlg::AddProductMapping(CString strNumIid, CString strProductId, CString strSkuId)
{
    Json::Value reply;
    m_data.ExecSql(u" INSERT INTO net_tbprodtlx (num_iid,product_id,sku_id) VALUES(" + SqlQuoted(strNumIid) + u"," +
                       SqlQuoted(strProductId) + u"," + SqlQuoted(strSkuId) + u");",
                   reply);
}

// Runs after a successful shipping, and again from OnConfirm when an earlier try failed; nothing
// in here ships. Each failure shows a message and returns with the dialog still open. Products,
// mappings and the customer added before a failure are not rolled back; the next try looks them up
// before adding any.
void CTBDeliverDlg::MakeSalesBill()
{
    try {
        int nCount = 0;
        Json::Value lines;
        if (ReadOrderLines(m_strOrderNumber, nCount, lines) != 1 || nCount <= 0) {
            ShowMessageBox(CString(), u"订单无明细!", 96, 0, nullptr);
            return;
        }
        const ReplyColumns col(lines);
        std::vector<tbdeliver::OrderLine> orderLines;
        for (const Json::Value& row : ReplyRows(lines)) {
            auto text = [&](const char16_t* name) { return JsonText(RowCell(row, col(name))); };
            const CString strNumIid = text(u"num_iid");
            const CString strSkuId = text(u"sku_id");
            const CString strOuterId = text(u"outer_id");
            // The product is sought in three steps, each tried only while the id is still "0": the
            // saved mapping, the shop's outer_id, then the product name. For example, a line with
            // no mapping and an empty outer_id goes straight to the name.
            CString strProductId = LookupProductMapping(strNumIid, strSkuId);
            // A match by outer_id is not written to net_tbprodtlx, so the same search runs again
            // for the next order.
            if (strProductId == u"0" && !strOuterId.IsEmpty()) {
                Json::Value product;
                if (m_data.ReadProduct(0, strOuterId, CString(), u"id", product) && JsonInt(JsonMember(product, "id")) > 0)
                    strProductId.Format(u"%d", JsonInt(JsonMember(product, "id")));
            }
            if (strProductId == u"0") {
                const CString strName =
                    tbdeliver::ProductNameFor(text(u"title"), text(u"sku_properties_name"), strNumIid);
                // Looking for the name first keeps a second product of that name from being added,
                // for instance when two lines of one order yield the same name.
                if (m_data.GetProductIdByName(strName) == 0) {
                    int nNewId = 0;
                    Json::Value added;
                    m_data.AddProduct(strName, strOuterId, Pinyin(strName), CString(), CString(), u"0", 2, u"0", u"0",
                                      u"0", u"0", u"0", u"0", CString(), u"NULL", 0, &nNewId, 1, added);
                }
                // The id is read back by name, which serves both a product that already existed
                // and one just added. If the read fails, no mapping is saved and the line enters
                // the plan with "0".
                Json::Value product;
                if (m_data.ReadProduct(0, CString(), strName, u"id", product) &&
                    JsonInt(JsonMember(product, "id")) > 0) {
                    strProductId.Format(u"%d", JsonInt(JsonMember(product, "id")));
                    AddProductMapping(strNumIid, strProductId, strSkuId);
                }
            }
            // Filled by position, so this order has to follow the members of OrderLine. The
            // amounts stay text here; PlanSalesBill receives them as the mirror holds them.
            orderLines.push_back({strProductId, text(u"title"), text(u"price"), text(u"num"), text(u"total_fee"),
                                  text(u"payment")});
        }

        Json::Value header;
        if (ReadOrderHeader(m_strOrderNumber, header) != 1) {
            CString strText;
            strText.Format(u"已经成功发货，但生成销售单过程出错！ 淘宝订单号=%s", m_strOrderNumber.GetString());
            ShowMessageBox(u"淘宝数据同步", strText, 64, 0, nullptr);
            return;
        }
        CString strRemark;
        // A missing header row is no error: the bill is then made with an empty remark.
        if (!ReplyRows(header).empty()) {
            const ReplyColumns hcol(header);
            const Json::Value& row = ReplyRows(header)[0];
            auto text = [&](const char16_t* name) { return JsonText(RowCell(row, hcol(name))); };
            strRemark = tbdeliver::SalesBillRemark(m_strOrderNumber, text(u"buyer_nick"), text(u"buyer_message"),
                                                   text(u"buyer_memo"), text(u"seller_memo"));
        }
        const int nDecimals = g_pMainDlg != nullptr ? g_pMainDlg->m_nPriceDecimals : 2;
        tbdeliver::SalesBillPlan plan = tbdeliver::PlanSalesBill(orderLines, nDecimals);
        // A non-empty refusal is the text shown to the user, and no bill is written. This comes
        // before the customer is looked up, so a refused order adds no customer.
        if (!plan.refusal.IsEmpty()) {
            ShowMessageBox(CString(), plan.refusal, 64, 0, nullptr);
            return;
        }

        // The customer 淘宝网客户, made when it is missing.
        if (m_data.FindCompanyByName(1, tbdeliver::kCustomer, 1) == 0) {
            Json::Value added;
            m_data.AddCompany(1, tbdeliver::kCustomer, Pinyin(tbdeliver::kCustomer), CString(), CString(), CString(),
                              CString(), CString(), CString(), CString(), CString(), CString(), CString(), added);
        }
        // The id is read by name whether the customer was found or just added; it stays 0 when the
        // record cannot be read.
        int nCompanyId = 0;
        Json::Value customer;
        if (m_data.ReadRecord(u"companies", -1, tbdeliver::kCustomer, u"id", customer))
            nCompanyId = JsonInt(JsonMember(customer, "id"));

        CSysBLL sys;
        // Both totals are formatted with nDecimals and parsed back, so the bill gets the amounts
        // as the price setting writes them, not the raw sums.
        const double dList = _wtof(CUtils::FormatNumber(plan.listTotal, nDecimals));
        const double dPaid = _wtof(CUtils::FormatNumber(plan.paidTotal, nDecimals));
        const int nUserId = g_pMainDlg != nullptr ? _wtoi(g_pMainDlg->m_strUserId) : 0;
        CString strNewId;
        Json::Value reply;
        // The order number stays known: a failed bill can be tried again without shipping anew.
        if (!m_data.AddSaleBill(sys.CTime2CString(CTime::GetCurrentTime()), CString(), 1, dList, dPaid,
                                _wtof(plan.disc), dPaid, strRemark, nCompanyId, 1, nUserId, 0, plan.lines,
                                plan.lines.GetRowCount(), strNewId, reply)) {
            ShowMessageBox(CString(), u"订单生成销售单失败！", 64, 0, nullptr);
            return;
        }
        ShowMessageBox(CString(), u"订单生成销售单成功！", 96, 0, nullptr);
        EndDialog(IDOK);
    } catch (...) {
        // Any exception ends here instead of leaving the message handler. m_bShipped is untouched,
        // so pressing confirm again retries the bill alone.
        CSuperLog::WriteLog(u"订单生成销售单异常！", enLogError);
        ShowMessageBox(CString(), u"订单生成销售单异常！", 64, 0, nullptr);
    }
}
