/*
 * Turns a save snapshot into JSON shaped like the save's request and tells whether a stored bill
 * differs from it; also reads the first delivery out of a reply. BillStateOf produces the state
 * that CompareBillStates sets against the stored reply, first the header and then the lines by
 * position. The functions work on their arguments alone and touch neither window nor network.
 */
#include "billentry/BillChangeRules.h"

#include "billentry/BillSaveRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"

#include <platform/CRuntime.h>

namespace billchange {
namespace {

// Text without a leading number gives 0, so an empty id becomes 0; "12a" gives 12.
int IntOf(const CString& text)
{
    return _wtoi(text.GetString());
}
double RealOf(const CString& text)
{
    return wcstod(text.GetString(), nullptr);
}

// How a number of the bill or a line is written into the request.
struct NumberKey {
    const char* key;
    int nDecimals;
};

// Both sides are rounded first: at two decimals 12.3 and 12.3000001 are equal, while 12.30 and
// 12.31 differ.
bool SameNumbers(const Json::Value& a, const Json::Value& b, const NumberKey& k)
{
    return billlines::Round(JsonReal(JsonMember(a, k.key)), k.nDecimals) ==
           billlines::Round(JsonReal(JsonMember(b, k.key)), k.nDecimals);
}
bool SameInts(const Json::Value& a, const Json::Value& b, const char* key)
{
    return JsonInt(JsonMember(a, key)) == JsonInt(JsonMember(b, key));
}
bool SameTexts(const Json::Value& a, const Json::Value& b, const char* key)
{
    return JsonText(JsonMember(a, key)) == JsonText(JsonMember(b, key));
}

bool IsEmptyState(const Json::Value& value)
{
    return !value.isObject() || value.empty();
}

const Json::Value& ItemsOf(const Json::Value& state)
{
    // Static, because a reference to it is returned. Missing items, or items that are no array,
    // count as a bill without lines.
    static const Json::Value none(Json::arrayValue);
    const Json::Value& items = JsonMember(state, "items");
    return items.isArray() ? items : none;
}

bool SameItem(const Json::Value& a, const Json::Value& b, const billlines::Decimals& dec)
{
    if (!SameInts(a, b, "product_id") || !SameInts(a, b, "utye"))
        return false;
    // The list price, discount and price are compared at six decimals whatever the settings; the
    // other three follow the configured decimals.
    const NumberKey numbers[] = {{"ratio", dec.nCount}, {"oprc", 6},        {"disc", 6}, {"prc", 6},
                                 {"qty", dec.nCount},   {"amt", dec.nPrice}};
    for (const NumberKey& k : numbers) {
        if (!SameNumbers(a, b, k))
            return false;
    }
    return SameTexts(a, b, "remark");
}

} // namespace

Json::Value BillStateOf(const BillSaveSnapshot& snap, bool withId)
{
    // The numbers come from the same function the save uses, so the state cannot drift from the
    // request.
    const billsave::BillRequestArgs v = billsave::RequestArgs(snap);
    Json::Value state(Json::objectValue);
    if (withId)
        state["id"] = IntOf(snap.strBillId);
    Json::Value& bill = state["bill"];
    bill["code"] = CMVGetJsonData::ToJsonString(snap.strBillCode);
    bill["opt_on"] = CMVGetJsonData::ToJsonString(snap.strDate);
    bill["tye"] = v.nKind;
    bill["bill_amt"] = v.dBillAmt;
    bill["disc_amt"] = v.dDiscAmt;
    bill["disc"] = v.dDisc;
    bill["pay_amt"] = v.dPayAmt;
    bill["remark"] = CMVGetJsonData::ToJsonString(snap.strRemark);
    bill["company_id"] = v.nCompanyId;
    bill["acct_id"] = v.nAcctId;
    // Purchases get neither key, and CompareBillStates looks at them only when bSale is set; its
    // flag must therefore match the snapshot's.
    if (snap.bSale) {
        bill["user_id"] = v.nUserId;
        bill["sorder_id"] = v.nSorderId;
    }
    Json::Value& items = state["items"] = Json::Value(Json::arrayValue);
    // Each record becomes one item, in the snapshot's order and without a filter; the comparison
    // relies on that order.
    for (const BillLineRecord& r : snap.records) {
        Json::Value item(Json::objectValue);
        item["product_id"] = IntOf(r[BillLineRecord::kProductId]);
        item["utye"] = IntOf(r[BillLineRecord::kUnitKind]);
        item["ratio"] = RealOf(r[BillLineRecord::kRatio]);
        item["oprc"] = RealOf(r[BillLineRecord::kListPrice]);
        item["disc"] = RealOf(r[BillLineRecord::kDiscount]);
        item["prc"] = RealOf(r[BillLineRecord::kPrice]);
        item["qty"] = RealOf(r[BillLineRecord::kQty]);
        item["amt"] = RealOf(r[BillLineRecord::kAmount]);
        item["remark"] = CMVGetJsonData::ToJsonString(r[BillLineRecord::kRemark]);
        items.append(std::move(item));
    }
    return state;
}

int CompareBillStates(const Json::Value& stored, const Json::Value& now, bool bSale, const billlines::Decimals& dec)
{
    // -1 keeps "nothing to compare with" apart from 0, "changed"; a caller that tests for non-zero
    // would mix up -1 and equal.
    if (IsEmptyState(stored) || IsEmptyState(now))
        return -1;
    const Json::Value& a = JsonMember(stored, "bill");
    const Json::Value& b = JsonMember(now, "bill");
    if (!SameTexts(a, b, "opt_on") || !SameInts(a, b, "tye"))
        return 0;
    const NumberKey amounts[] = {
        {"bill_amt", dec.nMoney}, {"disc_amt", dec.nMoney}, {"disc", 6}, {"pay_amt", dec.nMoney}};
    for (const NumberKey& k : amounts) {
        if (!SameNumbers(a, b, k))
            return 0;
    }
    if (!SameTexts(a, b, "remark") || !SameInts(a, b, "company_id") || !SameInts(a, b, "acct_id"))
        return 0;
    if (bSale && (!SameInts(a, b, "user_id") || !SameInts(a, b, "sorder_id")))
        return 0;
    const Json::Value& itemsA = ItemsOf(stored);
    const Json::Value& itemsB = ItemsOf(now);
    // Checked before the loop, so that the index is valid in both arrays.
    if (itemsA.size() != itemsB.size())
        return 0;
    // Lines are paired by position: two different lines that changed places count as a change.
    for (Json::ArrayIndex i = 0; i < itemsA.size(); ++i) {
        if (!SameItem(itemsA[i], itemsB[i], dec))
            return 0;
    }
    return 1;
}

StoredDelivery FirstDeliveryOf(const Json::Value& reply)
{
    StoredDelivery found;
    const Json::Value& rows = ReplyRows(reply);
    // Without a row the result keeps its defaults: bFound false, nId 0 and empty texts.
    if (!rows.isArray() || rows.empty())
        return found;
    // The reply names its columns apart from the rows, so each cell is found through its column's
    // name and the order of the columns does not matter.
    const CString fields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    const Json::Value& row = rows[0];
    found.bFound = true;
    found.nId = JsonInt(RowCell(row, CMVGetJsonData::GetFieldIndex(fields, u"id")));
    found.strNumber = JsonText(RowCell(row, CMVGetJsonData::GetFieldIndex(fields, u"express_num")));
    found.strCompany = JsonText(RowCell(row, CMVGetJsonData::GetFieldIndex(fields, u"express_cmp")));
    return found;
}

} // namespace billchange
