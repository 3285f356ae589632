// The order save's plain rules: checks, item records, the update's form and the comparison.
#include "orders/OrderSaveRules.h"

#include "billentry/BillNameRules.h"
#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

#include <platform/CRuntime.h>

#include <cmath>

namespace ordersave {
namespace {

double Real(const CString& text)
{
    // Stops at the first character that is not part of a number; an empty text reads as 0, which
    // the deposit and quantity checks rely on.
    return wcstod(text.GetString(), nullptr);
}

SaveCheck Stop(SaveStop stop, const CString& text, long nRow = 0)
{
    SaveCheck check;
    check.stop = stop;
    check.text = text;
    check.nRow = nRow;
    return check;
}

CString SqlText(CString text)
{
    // The inner quotes are doubled before the outer ones are added, otherwise the delimiters would
    // be doubled too. O'Neil becomes 'O''Neil'.
    text.Replace(u"'", u"''");
    return u"'" + text + u"'";
}

// How a number of the order or of a line is written into the request.
struct NumberKey {
    const char* key;
    int nDecimals;
};

bool SameNumber(const Json::Value& a, const Json::Value& b, const NumberKey& k)
{
    // Both sides are rounded first, so a difference below the decimals sent, such as 1.001 against
    // 1.002 at 2 decimals, does not count as a change.
    return billlines::Round(JsonReal(JsonMember(a, k.key)), k.nDecimals) ==
           billlines::Round(JsonReal(JsonMember(b, k.key)), k.nDecimals);
}
bool SameInt(const Json::Value& a, const Json::Value& b, const char* key)
{
    return JsonInt(JsonMember(a, key)) == JsonInt(JsonMember(b, key));
}
bool SameText(const Json::Value& a, const Json::Value& b, const char* key)
{
    return JsonText(JsonMember(a, key)) == JsonText(JsonMember(b, key));
}

bool IsEmptyValue(const Json::Value& value)
{
    return !value.isObject() || value.empty();
}

const Json::Value& ItemsOf(const Json::Value& order)
{
    // Static because a reference to it is returned. An order whose "items" is missing or no array
    // compares as one without lines.
    static const Json::Value none(Json::arrayValue);
    const Json::Value& items = JsonMember(order, "items");
    return items.isArray() ? items : none;
}

bool SameItem(const Json::Value& a, const Json::Value& b, const billlines::Decimals& dec)
{
    if (!SameInt(a, b, "product_id") || !SameInt(a, b, "utye"))
        return false;
    const NumberKey before[] = {{"ratio", dec.nPrice}, {"prc", 6}, {"qty", dec.nCount}, {"amt", dec.nPrice}};
    for (const NumberKey& k : before)
        if (!SameNumber(a, b, k))
            return false;
    return SameText(a, b, "remark") && SameNumber(a, b, {"pay_qty", dec.nCount});
}

} // namespace

CString FilledName(const CString& strName)
{
    // Leading blanks stay, so " A" and "A" count as two different names in the duplicate check.
    CString name = strName;
    name.TrimRight();
    return name;
}

int CountFilledLines(const std::vector<LineCells>& lines)
{
    int n = 0;
    for (const LineCells& line : lines)
        if (!FilledName(line.strName).IsEmpty())
            ++n;
    return n;
}

SaveCheck FindDuplicateLines(const std::vector<LineCells>& lines)
{
    // The pair is found by its first line: with names A, B, B, A in rows 1 to 4 it reports rows 1
    // and 4, not 2 and 3. Lines without a name are passed over, so blank rows never duplicate each
    // other.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const CString a = FilledName(lines[i].strName);
        if (a.IsEmpty())
            continue;
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            if (FilledName(lines[j].strName) != a)
                continue;
            CString text;
            text.Format(u"第%d行与第%d行货品资料重复,请重新输入！", static_cast<int>(lines[i].nRow),
                        static_cast<int>(lines[j].nRow));
            // The stop points at the later line of the pair, and nFirstRow keeps the earlier one.
            // Both are the rows stored in the cells, not positions in the vector.
            SaveCheck check = Stop(SaveStop::DuplicateLines, text, lines[j].nRow);
            check.nFirstRow = lines[i].nRow;
            return check;
        }
    }
    return {};
}

CString CodeNameQuery(const CString& strName, const CString& strCode)
{
    const CString name = SqlText(strName);
    const CString code = SqlText(strCode);
    // A product that matches both name and code is not selected. An empty result therefore means
    // that no undeleted product shares just one of the two.
    return u"select id from products where is_del = 0 and ((name = " + name + u" and code <> " + code +
           u") or (name <> " + name + u" and code = " + code + u"))";
}

long OtherLineWithCode(const std::vector<LineCells>& lines, std::size_t r)
{
    if (r >= lines.size() || lines[r].strCode.IsEmpty())
        return 0;
    // Scans from the first line and not from r + 1, so a conflict with an earlier line is found as
    // well.
    for (std::size_t s = 0; s < lines.size(); ++s)
        if (s != r && lines[s].strCode == lines[r].strCode && lines[s].strName != lines[r].strName)
            return lines[s].nRow;
    return 0;
}

long FirstBelowCostRow(const std::vector<LineCells>& lines)
{
    for (const LineCells& line : lines)
        if (line.dPurchasePrice > line.dPrice)
            return line.nRow;
    return 0;
}

CString DepositText(const CString& strTyped)
{
    return strTyped.IsEmpty() ? CString(u"0") : strTyped;
}

SaveCheck CheckDeposit(const OrderHeader& header)
{
    const double dDeposit = Real(header.strDeposit);
    // An empty deposit or "0" needs no account. This test comes before the one against the total,
    // so a deposit that fails both asks for the account first.
    if (header.strAccount.IsEmpty() && dDeposit != 0)
        return Stop(SaveStop::AccountMissing, u"请输入结算账户");
    // Absolute values let an order with a negative total carry a negative deposit: -50 against
    // -100 passes, -120 stops.
    if (std::fabs(dDeposit) > std::fabs(Real(header.strTotal)))
        return Stop(SaveStop::DepositAboveTotal, u"定金不能超过单据金额！");
    return {};
}

SaveCheck CheckCustomer(const OrderHeader& header)
{
    if (header.strCustomer.IsEmpty())
        return Stop(SaveStop::NoCustomer, u"请输入客户！");
    return {};
}

CString DepositToSend(const OrderHeader& header)
{
    // Compares with a small tolerance because the total is parsed from text. For a total of "0.00"
    // the deposit goes out as "0", whatever way its own zero was typed.
    return std::fabs(Real(header.strTotal)) < 0.0000001 ? CString(u"0") : header.strDeposit;
}

CString QuantityText(double dQty, int nCountDecimals)
{
    const CString text = billlines::Fmt(dQty, nCountDecimals);
    // Fmt may answer with an empty text, and the record needs a number in its place.
    return text.IsEmpty() ? CString(u"0.00") : text;
}

bool IsZeroQuantity(const CString& strQty)
{
    // Takes the text and not the typed value, so a quantity that rounds to zero is caught: 0.004
    // at 2 decimals is a zero quantity.
    return std::fabs(Real(strQty)) < 0.000001;
}

CString AmountText(double dAmount, int nPriceDecimals)
{
    return billlines::Fmt(dAmount, nPriceDecimals);
}

CString PriceText(const CString& strAmount, const CString& strQty)
{
    const double dQty = Real(strQty);
    // The price is derived from the amount, so an amount of 100 for a quantity of 3 gives
    // 33.333333. A zero quantity gives a price of 0 instead of a division by zero.
    return billlines::Fmt(dQty == 0 ? 0 : Real(strAmount) / dQty, 6);
}

CString CleanText(CString strText)
{
    CMVGetJsonData::CleanInputText(strText);
    return strText;
}

CString CleanName(CString strName)
{
    strName = CleanText(strName);
    strName.Replace(u'\u00BA', u'o');
    return strName;
}

int UnitKindOf(const CString& strLineUnit, const CString& strUnit, const CString& strUnit2)
{
    return billrules::ResolvedUnitKind(strLineUnit, strUnit, strUnit2);
}

std::vector<CString> ItemRecord(const CString& strProductId, const CString& strUnitKind, const CString& strRatio,
                                const CString& strPrice, const CString& strQty, const CString& strAmount,
                                const CString& strRemark, const CString& strShipped)
{
    // The positions are those of ItemField, and UpdateForm lists its keys in the same order. Two
    // fields swapped in one place would send a value under the wrong key, and as all are texts the
    // compiler would not notice.
    return {strProductId, strUnitKind, strRatio, strPrice, strQty, strAmount, strRemark, strShipped};
}

Json::Value UpdateForm(const OrderForm& form)
{
    Json::Value request(Json::objectValue);
    request["cmd"] = "sorder.u";
    request["ver"] = 1;
    request["id"] = form.nOrderId;
    Json::Value& bill = request["bill"];
    bill["opt_on"] = CMVGetJsonData::ToJsonString(form.strDate);
    bill["bill_amt"] = form.dTotal;
    bill["pay_amt"] = form.dDeposit;
    bill["remark"] = CMVGetJsonData::ToJsonString(form.strRemark);
    bill["company_id"] = form.nPartnerId;
    bill["acct_id"] = form.nAccountId;
    PutTextRows(request, form.items, form.items.GetRowCount(),
                {{"product_id", TextCellKind::Int},
                 {"utye", TextCellKind::Int},
                 {"ratio", TextCellKind::Real},
                 {"prc", TextCellKind::Real},
                 {"qty", TextCellKind::Real},
                 {"amt", TextCellKind::Real},
                 {"remark", TextCellKind::Text},
                 {"pay_qty", TextCellKind::Real}});
    return request;
}

int CompareOrder(const Json::Value& form, const Json::Value& stored, const billlines::Decimals& dec)
{
    // Tested first, because two empty values would otherwise compare as equal orders. A value that
    // is no JSON object counts as empty too.
    if (IsEmptyValue(form) || IsEmptyValue(stored))
        return -1;
    const Json::Value& a = JsonMember(form, "bill");
    const Json::Value& b = JsonMember(stored, "bill");
    if (!SameText(a, b, "opt_on") || !SameNumber(a, b, {"bill_amt", dec.nPrice}) ||
        !SameNumber(a, b, {"pay_amt", dec.nMoney}) || !SameText(a, b, "remark") || !SameInt(a, b, "company_id") ||
        !SameInt(a, b, "acct_id"))
        return 0;
    const Json::Value& itemsA = ItemsOf(form);
    const Json::Value& itemsB = ItemsOf(stored);
    if (itemsA.size() != itemsB.size())
        return 0;
    // Lines are compared by position, so the same lines in another order count as a difference.
    for (Json::ArrayIndex i = 0; i < itemsA.size(); ++i)
        if (!SameItem(itemsA[i], itemsB[i], dec))
            return 0;
    return 1;
}

} // namespace ordersave
