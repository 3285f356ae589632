// The orders page's rules, window-free: a paid trade and its lines read from the
// gateway's reply, the statements that mirror them, the search, the goods and
// remark texts of a grid row, and the region lines of "AreaInfo\AreaInfo.ini".
#pragma once

#include <platform/CString.h>
#include <platform/Collections.h>

#include <json/value.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tborder {

inline constexpr char16_t kWaiting[] = u"WAIT_SELLER_SEND_GOODS";
inline constexpr char16_t kSearchCue[] = u"输入买家旺号或商品名称";

// A record of named texts (a trade or one of its lines).
class Record {
  public:
    CString Get(const char* name) const;
    void Set(const char* name, const CString& value) { m_fields[name] = value; }

  private:
    std::map<std::string, CString> m_fields;
};

// The trade's 25 fields of one element of "trades" (defaults and truth values as
// the mirror keeps them), every text cleaned for SQL.
Record ReadTrade(const Json::Value& trade);
// The lines of the trade's "orders" that wait to be shipped, cleaned, each with the trade's tid.
std::vector<Record> ReadWaitingLines(const Json::Value& orders, const CString& strTid);

// The statements of one saved trade: the deletes of its old rows, its header and
// its lines, in order, for one "exec_sqls" (all or nothing). strNow is the row's
// "creatdatetime" ("%Y-%m-%d %H:%M").
CStringArray SaveTradeStatements(const Record& trade, const std::vector<Record>& lines, const CString& strNow);
// The deletes of one order (a tid) or of every waiting order (empty).
CStringArray DeleteOrderStatements(const CString& strTid);

// The waiting orders, or those whose tid, buyer nick or a line's title holds the
// (cleaned) search text, taken literally.
CString QueryOrdersSql(const CString& strSearch);
CString OrderLinesSql(const CString& strTid);

// The grid's goods text from the lines' titles and quantities; the remarks text
// from the buyer message, buyer memo and seller memo (each used when longer than
// one character after trimming).
CString GoodsText(const std::vector<std::pair<CString, CString>>& titlesAndNums);
CString RemarksText(CString strMessage, CString strBuyerMemo, CString strSellerMemo);

// One region line "id|name|parent_id|type": ids and type as integers, the name
// non-empty; nullopt for a malformed line.
struct Region {
    long long id = 0;
    CString name;
    long long parentId = 0;
    long long type = 0;
};
std::optional<Region> ParseRegionLine(const CString& strLine);
CString RegionInsertSql(const Region& region);

} // namespace tborder
