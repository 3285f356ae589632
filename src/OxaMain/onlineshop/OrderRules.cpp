/*
 * Carries a trade from the gateway's JSON into SQL for the local mirror, and builds the texts and
 * queries around it. ReadTrade and ReadWaitingLines fill Records whose keys are the mirror's
 * column names; SaveTradeStatements then picks from them by the column lists. Texts of the reply
 * are cleaned while reading and go through SqlQuoted when a statement is built. The functions
 * return statements and run none, so the caller must execute them in the order given. Region lines
 * take a separate path, from ParseRegionLine to RegionInsertSql.
 */
#include "onlineshop/OrderRules.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"

#include <MVBLL/SysBLL.h>
#include <platform/CRuntime.h>
#include <platform/CodePage.h>

#include <cerrno>

namespace tborder {
namespace {

struct TradeField {
    const char* name;
    const char16_t* missing; // the text of a missing member
    bool truth;              // read as a truth value
};

// The trade record of the mirror, in the order of its data model.
const TradeField kTradeFields[] = {
    {"buyer_memo", u"", false},       {"consign_time", u"", false},     {"receiver_zip", u"", false},
    {"buyer_message", u"0", false},   {"receiver_address", u"", false}, {"buyer_rate", u"FALSE", true},
    {"receiver_phone", u"", false},   {"title", u"", false},            {"alipay_no", u"", false},
    {"created", u"", false},          {"total_fee", u"", false},        {"tid", u"", false},
    {"receiver_state", u"", false},   {"seller_nick", u"", false},      {"payment", u"", false},
    {"status", u"false", false},      {"receiver_city", u"", false},    {"pay_time", u"", false},
    {"post_fee", u"", false},         {"receiver_mobile", u"", false},  {"receiver_name", u"", false},
    {"buyer_nick", u"", false},       {"receiver_district", u"", false}, {"seller_rate", u"FALSE", true},
    {"seller_memo", u"", false},
};

// The header's columns in the order of its insert (the last two are local).
const char* const kHeaderColumns[] = {
    "seller_nick",      "buyer_nick",     "title",          "created",        "tid",          "seller_rate",
    "buyer_rate",       "status",         "payment",        "total_fee",      "post_fee",     "pay_time",
    "consign_time",     "buyer_memo",     "receiver_name",  "receiver_state", "receiver_city", "receiver_district",
    "receiver_address", "receiver_zip",   "receiver_mobile", "receiver_phone", "alipay_no",   "buyer_message",
    "creatdatetime",    "local_status",   "seller_memo",
};

struct LineField {
    const char* name;
    const char16_t* missing;
};
const LineField kLineFields[] = {
    {"num", u""},     {"title", u""},    {"price", u""},   {"payment", u"0"},
    {"status", u""},  {"oid", u""},      {"total_fee", u""}, {"num_iid", u""},
    {"sku_properties_name", u""}, {"sku_id", u""}, {"cid", u""}, {"outer_id", u""},
};
const char* const kLineColumns[] = {"oid",    "num_iid", "title", "price", "num", "total_fee", "payment",
                                    "sku_id", "sku_properties_name", "status", "cid", "tid", "local_prodid",
                                    "outer_id"};

CString Cleaned(CString text)
{
    CSysBLL::GetSafeString(text);
    return text;
}

CString MemberText(const Json::Value& object, const char* name, const char16_t* missing)
{
    const Json::Value& value = JsonMember(object, name);
    return value.isNull() ? CString(missing) : JsonText(value);
}

CString TruthText(const Json::Value& object, const char* name)
{
    const Json::Value& value = JsonMember(object, name);
    if (value.isNull())
        return u"FALSE";
    if (value.isBool())
        return value.asBool() ? u"TRUE" : u"FALSE";
    // A value that is neither null nor a boolean, such as the string "true" or the number 1, ends
    // as empty text.
    return CString();
}

// Names and values grow in the same loop, so each value stands under its column. A column the
// record lacks is quoted as empty text. Table and column names go in unquoted and must therefore
// be constants of the code.
CString Insert(const char* table, const char* const* columns, std::size_t count, const Record& record)
{
    CString strColumns;
    CString strValues;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            strColumns += u",";
            strValues += u",";
        }
        strColumns += CString(columns[i]);
        strValues += SqlQuoted(record.Get(columns[i]));
    }
    return CString(u"INSERT INTO [") + CString(table) + u"] (" + strColumns + u") VALUES (" + strValues + u");";
}

bool ParseInteger(const CString& text, long long& out)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return false;
    const std::string digits = platform::WideToUtf8(trimmed.str());
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an old error would otherwise reject
    // a good number.
    errno = 0;
    const long long value = std::strtoll(digits.c_str(), &end, 10);
    // The end pointer rejects text without digits and trailing characters: "12a" stops at the a
    // and fails. On failure out is left untouched.
    if (errno != 0 || end == digits.c_str() || *end != '\0')
        return false;
    out = value;
    return true;
}

} // namespace

// An absent field and an empty one look alike to the caller, and the lookup never adds an entry.
CString Record::Get(const char* name) const
{
    const auto found = m_fields.find(name);
    return found != m_fields.end() ? found->second : CString();
}

Record ReadTrade(const Json::Value& trade)
{
    Record record;
    for (const TradeField& field : kTradeFields)
        record.Set(field.name, Cleaned(field.truth ? TruthText(trade, field.name)
                                                   : MemberText(trade, field.name, field.missing)));
    return record;
}

std::vector<Record> ReadWaitingLines(const Json::Value& orders, const CString& strTid)
{
    std::vector<Record> lines;
    if (!orders.isArray())
        return lines;
    for (const Json::Value& order : orders) {
        if (!order.isObject() || JsonText(JsonMember(order, "status")) != kWaiting)
            continue;
        Record line;
        for (const LineField& field : kLineFields)
            line.Set(field.name, Cleaned(MemberText(order, field.name, field.missing)));
        // Both are needed by kLineColumns but not read from the line: the tid links it to its
        // header, and local_prodid starts empty. strTid is stored as given, without cleaning here.
        line.Set("tid", strTid);
        line.Set("local_prodid", CString());
        lines.push_back(std::move(line));
    }
    return lines;
}

// Deleting before inserting lets the same trade be saved again without doubling its rows. The
// lines are inserted with their own tid, which must equal the trade's, or the next save would not
// find them by tid to delete.
CStringArray SaveTradeStatements(const Record& trade, const std::vector<Record>& lines, const CString& strNow)
{
    const CString strTid = SqlQuoted(trade.Get("tid"));
    CStringArray sqls;
    sqls.Add(u" DELETE FROM [net_tbbillmain] WHERE tid = " + strTid + u";");
    sqls.Add(u" DELETE FROM [net_tbbillitem] WHERE tid = " + strTid + u";");
    sqls.Add(u" DELETE FROM [net_tbbillitem] WHERE oid = " + strTid + u";");
    // A copy takes the two columns that ReadTrade does not supply, so the caller's record stays
    // unchanged.
    Record header = trade;
    header.Set("creatdatetime", strNow);
    header.Set("local_status", u"0");
    sqls.Add(Insert("net_tbbillmain", kHeaderColumns, std::size(kHeaderColumns), header));
    for (const Record& line : lines)
        sqls.Add(Insert("net_tbbillitem", kLineColumns, std::size(kLineColumns), line));
    return sqls;
}

// An empty tid widens the delete to the whole waiting list, so a caller meaning one order must
// make sure it has a tid.
CStringArray DeleteOrderStatements(const CString& strTid)
{
    CStringArray sqls;
    if (strTid.IsEmpty()) {
        // Lines go first: their subquery finds the tids in the waiting headers, and would find
        // none once those were deleted.
        sqls.Add(u"DELETE FROM net_tbbillitem WHERE tid IN (SELECT tid FROM net_tbbillmain WHERE "
                 u"status='WAIT_SELLER_SEND_GOODS'); ");
        sqls.Add(u"DELETE FROM  net_tbbillmain WHERE status='WAIT_SELLER_SEND_GOODS'; ");
    } else {
        sqls.Add(u"DELETE FROM net_tbbillitem WHERE tid  = " + SqlQuoted(strTid) + u" ");
        sqls.Add(u"DELETE FROM  net_tbbillmain WHERE tid  = " + SqlQuoted(strTid) + u" ");
    }
    return sqls;
}

CString QueryOrdersSql(const CString& strSearch)
{
    if (strSearch.IsEmpty())
        return u"SELECT * FROM net_tbbillmain WHERE status='WAIT_SELLER_SEND_GOODS'";
    // The inner join gives a row per order line; the IN around it brings each order back once. An
    // order without lines cannot match here, though the unfiltered query lists it.
    return u"SELECT * FROM net_tbbillmain WHERE tid  IN( SELECT DISTINCT A.tid AS tid FROM net_tbbillmain AS  A,"
           u"net_tbbillitem AS B  WHERE A.status='WAIT_SELLER_SEND_GOODS' \t AND A.tid=B.tid  AND (" +
           SqlContains(u"A.tid", strSearch) + u" OR " + SqlContains(u"A.buyer_nick", strSearch) + u" OR " +
           SqlContains(u"B.title", strSearch) + u"))";
}

CString OrderLinesSql(const CString& strTid)
{
    return u"SELECT * FROM net_tbbillitem WHERE tid=" + SqlQuoted(strTid);
}

// A title Cup with quantity 2 becomes "Cup  * 2" and a line break, which also follows the last
// item.
CString GoodsText(const std::vector<std::pair<CString, CString>>& titlesAndNums)
{
    CString text;
    for (const auto& [title, num] : titlesAndNums)
        text += title + u"  * " + num + u"\r\n";
    return text;
}

CString RemarksText(CString strMessage, CString strBuyerMemo, CString strSellerMemo)
{
    strMessage.Trim();
    strBuyerMemo.Trim();
    strSellerMemo.Trim();
    CString text;
    // The length test also hides the "0" that ReadTrade sets for a missing buyer_message.
    if (strMessage.GetLength() > 1)
        text += u"买家留言:" + strMessage + u"\r\n";
    if (strBuyerMemo.GetLength() > 1)
        text += u"买家备注:" + strBuyerMemo + u"\r\n";
    if (strSellerMemo.GetLength() > 1)
        text += u"卖家备注:" + strSellerMemo;
    return text;
}

std::optional<Region> ParseRegionLine(const CString& strLine)
{
    CStringArray parts;
    CString rest = strLine;
    rest.Trim();
    // Cuts at each bar and leaves the last field in rest, which is added after the loop. Empty
    // fields count too: "7||1|2" has four parts and fails later on its empty name, while a
    // trailing bar makes a fifth part.
    for (int at = rest.Find(u'|'); at >= 0; at = rest.Find(u'|')) {
        parts.Add(rest.Left(at));
        rest = rest.Mid(at + 1);
    }
    parts.Add(rest);
    if (parts.GetSize() != 4)
        return std::nullopt;
    Region region;
    region.name = parts[1];
    region.name.Trim();
    if (!ParseInteger(parts[0], region.id) || !ParseInteger(parts[2], region.parentId) ||
        !ParseInteger(parts[3], region.type) || region.name.IsEmpty())
        return std::nullopt;
    return region;
}

CString RegionInsertSql(const Region& region)
{
    CString sql;
    sql.Format(u"insert into net_tbcity([id], [name], [parent_id], [type]) values(%lld, %s, %lld, %lld) ", region.id,
               SqlQuoted(region.name).GetString(), region.parentId, region.type);
    return sql;
}

} // namespace tborder
