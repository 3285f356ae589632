// The items page's rules, window-free: the page size of a read, the mirror rows
// of an item and its SKUs, the statements of the mirror and of the links, the
// list and the automatic match, and the cross-row rules of the grid's link cells.
#pragma once

#include <platform/CString.h>
#include <platform/Collections.h>

#include <json/value.h>

#include <vector>

namespace tbitem {

inline constexpr char16_t kLinked[] = u"已关联";
inline constexpr char16_t kUnlinked[] = u"未关联";
inline constexpr char16_t kFailed[] = u"同步失败";
inline constexpr char16_t kOnSale[] = u"销售中";
inline constexpr char16_t kFilterCue[] = u"请输入宝贝标题";

// The read's page size for the shop's total of items on sale: one hundredth,
// rounded up, at least 5 (so never more than 100 pages).
int PageSizeFor(int nTotal);

// One mirror row of net_tbprod (the 19 texts before last_update), cleaned.
struct ProdRow {
    static constexpr int kTexts = 19;
    enum { NUM_IID = 0, TITLE = 1, PRICE = 3, OUTER_ID = 7, SKU_ID = 16, SKU_OUTER_ID = 17 };
    CString texts[kTexts];
};
// The rows of one element of "items": one for an item without SKUs, else one per
// SKU whose status is not "delete". skus must be an array.
std::vector<ProdRow> BuildProdRows(const Json::Value& item);

// The row's old copy deleted and the row inserted, for one "exec_sqls".
CStringArray MirrorStatements(const ProdRow& row, const CString& strNow);
// Every mirrored row with its link (filter: titles holding the cleaned text).
CString ListSql(const CString& strFilter);
// The automatic match: the links' count, then the product by seller's code or by link.
CString LinkCountSql(const CString& strNumIid, const CString& strSkuId);
CString ProductByCodeSql(const CString& strCode);
CString ProductByLinkSql(const CString& strNumIid, const CString& strSkuId);
// The row's links replaced by one to the product, for one "exec_sqls".
CStringArray LinkStatements(const CString& strNumIid, const CString& strSkuId, const CString& strProductId);

// The link cells of one grid row (columns 1 and 3 to 11).
struct LinkRow {
    CString itemId;     // 1
    CString sellerCode; // 3
    CString title;      // 4
    CString code;       // 5
    CString name;       // 6
    CString picker;     // 7
    CString state;      // 8
    CString productId;  // 9
    CString skuId;      // 10
    CString value;      // 11: code and name when last checked
};
// The rules when the active cell leaves a cell of row r (rows[0] is the header,
// unused): column 5 (code) and 6 (name) look at the other rows.
void ApplyLeaveRules(std::vector<LinkRow>& rows, int r, int nActiveCol);
// Rows without a local name take the seller's code and the title.
void CopyTitles(std::vector<LinkRow>& rows);
// Before a row is saved: the later rows of its name with another code take its code.
void SpreadCode(std::vector<LinkRow>& rows, int r);

} // namespace tbitem
