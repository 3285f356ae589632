/*
 * Fills the store with products and sales by raw requests through the harness and reads the result
 * sets that the client returns. The two adding functions give the id from the service's reply, or
 * 0 when it did not answer 1. The readers work on a reply with column names and rows: FindRow
 * looks for a row by comparing what Cell gives, and Cell answers a shared null value when the
 * position doesn't exist. ShownTexts empties the list of boxes as it reads it, so a second call
 * right after gives an empty text.
 */
#include "ReportsOpsSupport.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

#include <platform/CodePage.h>

#include <ctime>

namespace oxa::test {

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(std::u16string_view(text.GetString(), text.GetLength()));
}

std::string ShownTexts()
{
    std::string texts;
    for (const ShownBox& box : ClientHarness::TakeBoxes())
        texts += "[" + Utf8(box.text) + "]";
    return texts;
}

CString Today()
{
    // Uses local time, so the day changes at local midnight. The ten characters of the date and
    // the closing zero fit into the 16 bytes.
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return CString(text);
}

int AddProductRaw(const ClientHarness& harness, const std::string& name, double salePrice, double purchasePrice,
                  double openingStock)
{
    Json::Value request;
    request["cmd"] = "product.i";
    request["name"] = name;
    request["unit"] = "个";
    request["sale_prc"] = salePrice;
    request["pur_prc"] = purchasePrice;
    request["cur_stock"] = openingStock;
    const Json::Value reply = harness.Raw(request);
    return reply["rst"].asInt() == 1 ? reply["id"].asInt() : 0;
}

int SaveSaleRaw(const ClientHarness& harness, int productId, double qty, double price, double payAmount,
                const CString& date)
{
    Json::Value bill;
    bill["opt_on"] = Utf8(date);
    bill["tye"] = 1;
    // The amounts are worked out here and no discount is given. With 3 pieces at 10 the bill comes
    // to 30; payAmount is independent of that, so a payment of 12 leaves 18 open.
    bill["bill_amt"] = qty * price;
    bill["disc_amt"] = qty * price;
    bill["disc"] = 1.0;
    bill["pay_amt"] = payAmount;
    bill["company_id"] = 1;
    bill["acct_id"] = 1;
    bill["user_id"] = 1;
    Json::Value line;
    line["product_id"] = productId;
    line["utye"] = 1;
    line["ratio"] = 1.0;
    line["oprc"] = price;
    line["disc"] = 1.0;
    line["prc"] = price;
    line["qty"] = qty;
    line["amt"] = qty * price;
    Json::Value request;
    request["cmd"] = "sale.i";
    request["bill"] = bill;
    request["items"].append(line);
    const Json::Value reply = harness.Raw(request);
    return reply["rst"].asInt() == 1 ? reply["id"].asInt() : 0;
}

Json::Value RawScalar(const ClientHarness& harness, const std::string& sql)
{
    Json::Value request;
    request["cmd"] = "sele_sql";
    request["sql"] = sql;
    const Json::Value reply = harness.Raw(request);
    const Json::Value& rows = reply["rows"];
    // Each level is checked before it is indexed, so a refused statement or an empty result gives
    // null.
    if (!rows.isArray() || rows.empty() || !rows[0].isArray() || rows[0].empty())
        return Json::Value();
    return rows[0][0];
}

int RowCount(const Json::Value& reply)
{
    const Json::Value& rows = JsonMember(reply, "rows");
    return rows.isArray() ? static_cast<int>(rows.size()) : 0;
}

// The result refers into reply or to the static null, so reply has to stay alive while it is used.
const Json::Value& Cell(const Json::Value& reply, int row, const CString& column)
{
    static const Json::Value none;
    const int index = CMVGetJsonData::GetFieldIndex(CMVGetJsonData::JoinFieldNames(reply, u"flds"), column);
    const Json::Value& rows = JsonMember(reply, "rows");
    if (index < 0 || row < 0 || !rows.isArray() || row >= static_cast<int>(rows.size()))
        return none;
    const Json::Value& cells = rows[row];
    return cells.isArray() && index < static_cast<int>(cells.size()) ? cells[index] : none;
}

// Compares cells as text, which lets a numeric id column be searched with "1".
int FindRow(const Json::Value& reply, const CString& column, const CString& value)
{
    for (int row = 0; row < RowCount(reply); ++row)
        if (JsonText(Cell(reply, row, column)) == value)
            return row;
    return -1;
}

} // namespace oxa::test
