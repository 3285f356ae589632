/*
 * Turns shop items into rows, builds the SQL for the local copy of the items and for their links
 * to products, and keeps the rows of the link table consistent while they are edited.
 * BuildProdRows makes the rows that MirrorStatements stores, and ListSql joins them with the links
 * written by LinkStatements. The SQL is only returned as text; running it, in the order given, is
 * up to the caller. The functions on LinkRow vectors leave row 0 alone.
 */
#include "onlineshop/ItemRules.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"

#include <MVBLL/SysBLL.h>

#include <functional>

namespace tbitem {
namespace {

// Column i receives texts[i] of a ProdRow, so the order here must follow the row's indexes.
const char* const kMirrorColumns[] = {"num_iid",      "title",      "remark",         "price",       "cid",
                                      "seller_cids",  "props",      "outer_id",       "list_time",   "delist_time",
                                      "approve_status", "post_fee", "express_fee",    "ems_fee",     "has_invoice",
                                      "has_warranty", "sku_id",     "sku_outer_id",   "sku_val",     "last_update"};

CString Member(const Json::Value& object, const char* name)
{
    return JsonText(JsonMember(object, name));
}

void Clean(ProdRow& row)
{
    for (CString& text : row.texts)
        CSysBLL::GetSafeString(text);
}

// With an empty variant id the filter names the item alone and so matches its rows for every
// variant. The prefix lets a query with a table alias use the same filter.
CString LinkFilter(const CString& strNumIid, const CString& strSkuId, const char16_t* prefix)
{
    CString where = CString(prefix) + u"num_iid=" + SqlQuoted(strNumIid);
    if (!strSkuId.IsEmpty())
        where += CString(u" AND ") + prefix + u"sku_id=" + SqlQuoted(strSkuId);
    return where;
}

// The first other row (ascending, r left out) that matches.
int FindOther(const std::vector<LinkRow>& rows, int r, const std::function<bool(const LinkRow&)>& match)
{
    // A row without an item id finds no partner, so its code and name are never compared with
    // those of other rows.
    if (rows[r].itemId.IsEmpty())
        return -1;
    for (int i = 1; i < static_cast<int>(rows.size()); ++i)
        if (i != r && match(rows[i]))
            return i;
    return -1;
}

// The item id, the title and the seller code stay, so the row can be filled again.
void EmptyAll(LinkRow& row)
{
    row.code.Empty();
    row.name.Empty();
    row.picker.Empty();
    row.state.Empty();
    row.productId.Empty();
    row.value.Empty();
}

} // namespace

// The size grows with the total so that 100 pages are enough: 499 gives 5, 500 gives 5, 501 gives
// 6 and 1234 gives 13.
int PageSizeFor(int nTotal)
{
    const int nHundredth = nTotal / 100;
    if (nHundredth < 5)
        return 5;
    return nHundredth + (nTotal % 100 > 0 ? 1 : 0);
}

std::vector<ProdRow> BuildProdRows(const Json::Value& item)
{
    std::vector<ProdRow> rows;
    const CString strNumIid = Member(item, "num_iid");
    const CString strTitle = Member(item, "title");
    const CString strOuterId = Member(item, "outer_id");
    const Json::Value& skus = JsonMember(item, "skus");
    // An item without variants becomes a single row with an empty SKU_ID, which the SQL below
    // takes as the whole item.
    if (!skus.isArray() || skus.empty()) {
        ProdRow row;
        row.texts[ProdRow::NUM_IID] = strNumIid;
        row.texts[ProdRow::TITLE] = strTitle;
        row.texts[ProdRow::OUTER_ID] = strOuterId;
        row.texts[ProdRow::SKU_OUTER_ID] = strOuterId;
        Clean(row);
        rows.push_back(row);
        return rows;
    }
    const Json::Value& price = JsonMember(item, "price");
    for (Json::ArrayIndex i = 0; i < skus.size(); ++i) {
        const Json::Value& sku = skus[i];
        // Deleted variants are skipped but still counted by i. With the item code "A" and the
        // second of three variants deleted, the made-up codes are "A-1" and "A-3". If all are
        // deleted, the result is empty.
        if (Member(sku, "status") == u"delete")
            continue;
        ProdRow row;
        row.texts[ProdRow::NUM_IID] = strNumIid;
        row.texts[ProdRow::TITLE] = strTitle + u" " + Member(sku, "properties");
        row.texts[ProdRow::PRICE] = price.isNull() ? CString(u"0") : JsonText(price);
        CString strSkuCode = Member(sku, "outer_id");
        if (strSkuCode.IsEmpty() && !strOuterId.IsEmpty())
            strSkuCode.Format(u"%s-%d", strOuterId.GetString(), static_cast<int>(i) + 1);
        // In variant rows OUTER_ID holds the variant's code, its own or the made-up one, and
        // SKU_OUTER_ID holds the item's.
        row.texts[ProdRow::OUTER_ID] = strSkuCode;
        row.texts[ProdRow::SKU_ID] = Member(sku, "sku_id");
        row.texts[ProdRow::SKU_OUTER_ID] = strOuterId;
        Clean(row);
        rows.push_back(row);
    }
    return rows;
}

// The delete has to run before the insert, so that storing a row again replaces it. Without a
// variant id it removes all stored rows of the item.
CStringArray MirrorStatements(const ProdRow& row, const CString& strNow)
{
    CStringArray sqls;
    const CString& strSkuId = row.texts[ProdRow::SKU_ID];
    CString strDelete = u"DELETE FROM net_tbprod WHERE num_iid=" + SqlQuoted(row.texts[ProdRow::NUM_IID]);
    if (!strSkuId.IsEmpty())
        strDelete += u" AND sku_id=" + SqlQuoted(strSkuId);
    sqls.Add(strDelete);
    CString strColumns;
    CString strValues;
    // The bound is the length of kMirrorColumns and must change with it. Positions from
    // ProdRow::kTexts on take strNow.
    for (int i = 0; i < 20; ++i) {
        strColumns += (i > 0 ? u"," : u"") + CString(kMirrorColumns[i]);
        strValues += (i > 0 ? u"," : u"") + SqlQuoted(i < ProdRow::kTexts ? row.texts[i] : strNow);
    }
    sqls.Add(u"INSERT INTO net_tbprod (" + strColumns + u") VALUES (" + strValues + u")");
    return sqls;
}

// The outer LEFT JOIN keeps items without a link, with 0 and empty texts in the product columns.
// The inner JOIN drops links whose product no longer exists, so such items list as unlinked.
// Status is the link's id and not a flag, so the newest links come first and unlinked items last.
CString ListSql(const CString& strFilter)
{
    CString sql = u"SELECT p.num_iid, p.outer_id, p.title, p.price AS tbprice, p.sku_id, ifnull(k.id, 0) AS Status, "
                  u"ifnull(k.ProductID, 0) AS ProductID, ifnull(k.ProductCode, '') AS ProductCode, "
                  u"ifnull(k.ProductName, '') AS ProductName FROM net_tbprod AS p LEFT JOIN (SELECT l.id, l.num_iid, "
                  u"l.sku_id, g.id AS ProductID, g.code AS ProductCode, g.name AS ProductName FROM net_tbprodtlx AS l "
                  u"JOIN products AS g ON g.id = l.product_id) AS k ON k.num_iid = p.num_iid AND k.sku_id = p.sku_id";
    if (!strFilter.IsEmpty())
        sql += u" WHERE " + SqlContains(u"p.title", strFilter);
    sql += u" ORDER BY Status DESC, p.rowid";
    return sql;
}

CString LinkCountSql(const CString& strNumIid, const CString& strSkuId)
{
    return u"SELECT count(*) FROM net_tbprodtlx WHERE " + LinkFilter(strNumIid, strSkuId, u"");
}

// The columns have the same names and order as in ProductByLinkSql, so one reader can serve both.
// Status tells them apart: 0 here, 1 for a product found by its link.
CString ProductByCodeSql(const CString& strCode)
{
    return u"SELECT id AS ID, name AS Name, code AS Code, pinyin, '' AS SkuID, 0 AS Status, 0 AS PicDownload "
           u"FROM products WHERE is_del = 0 AND code=" +
           SqlQuoted(strCode);
}

// The newest link comes first, so a caller that wants one product takes the first row.
CString ProductByLinkSql(const CString& strNumIid, const CString& strSkuId)
{
    return u"SELECT g.id AS ID, g.name AS Name, g.code AS Code, g.pinyin, l.sku_id AS SkuID, 1 AS Status, "
           u"l.pictureIsdownload AS PicDownload FROM products AS g JOIN net_tbprodtlx AS l ON g.id = l.product_id "
           u"WHERE " +
           LinkFilter(strNumIid, strSkuId, u"l.") + u" ORDER BY l.id DESC";
}

// Deleting first keeps one link for an item and variant. With an empty variant id, all links of
// the item go before the new one is added.
CStringArray LinkStatements(const CString& strNumIid, const CString& strSkuId, const CString& strProductId)
{
    CStringArray sqls;
    sqls.Add(u"DELETE FROM net_tbprodtlx WHERE " + LinkFilter(strNumIid, strSkuId, u""));
    sqls.Add(u"INSERT INTO net_tbprodtlx (num_iid, product_id, sku_id) VALUES (" + SqlQuoted(strNumIid) + u"," +
             SqlQuoted(strProductId) + u"," + SqlQuoted(strSkuId) + u")");
    return sqls;
}

// Settles a row after its code cell (column 5) or name cell (column 6) is left, so that rows
// sharing a code or a name agree. The cell just left wins over the other one, except where the
// whole row is emptied.
void ApplyLeaveRules(std::vector<LinkRow>& rows, int r, int nActiveCol)
{
    if (r <= 0 || r >= static_cast<int>(rows.size()) || (nActiveCol != 5 && nActiveCol != 6))
        return;
    LinkRow& row = rows[r];
    // The value holds code and name as last settled, for instance "A1Cup". When they still match,
    // nothing was edited and the row is left alone.
    if (row.code + row.name == row.value)
        return;
    row.value = row.code + row.name;
    // Copies are needed because the branches below overwrite the row's fields while still
    // comparing with the old texts.
    const CString code = row.code;
    const CString name = row.name;
    if (nActiveCol == 5) {
        if (code.IsEmpty())
            return;
        // A new code on a row that has a product empties the row, the typed code included.
        if (!row.productId.IsEmpty()) {
            EmptyAll(row);
            return;
        }
        // Another row already holds this name with a code, so the name is dropped and the typed
        // code stays. This goes before the search by code, which would otherwise fill in a name.
        if (!name.IsEmpty() &&
            FindOther(rows, r, [&](const LinkRow& o) { return o.name == name && !o.code.IsEmpty(); }) >= 0) {
            row.name.Empty();
            row.picker.Empty();
            row.state.Empty();
            row.productId.Empty();
            return;
        }
        // If another row has "A1" with "Cup", typing "A1" here brings in "Cup", its picker text
        // and its product, and the value becomes "A1Cup".
        if (const int other = FindOther(rows, r, [&](const LinkRow& o) { return o.code == code; }); other >= 0) {
            row.name = rows[other].name;
            row.picker = rows[other].picker;
            row.productId = rows[other].productId;
            row.state = kUnlinked;
            row.value = code + row.name;
            return;
        }
        // The earlier test has dealt with namesakes that have a code, so only those with an empty
        // code can match here.
        if (!name.IsEmpty() &&
            FindOther(rows, r, [&](const LinkRow& o) { return o.name == name && o.code != code; }) >= 0) {
            row.name.Empty();
            row.picker.Empty();
            row.state.Empty();
            row.productId.Empty();
            row.value = code;
        }
        return;
    }
    if (name.IsEmpty()) {
        // Clearing the name empties the whole row if it had a product or if another named row uses
        // its code. Otherwise the code may stand alone.
        if (!row.productId.IsEmpty() ||
            (!code.IsEmpty() &&
             FindOther(rows, r, [&](const LinkRow& o) { return o.code == code && !o.name.IsEmpty(); }) >= 0))
            EmptyAll(row);
        else
            row.state = kUnlinked;
        return;
    }
    // The other row's code replaces the one in this row, even when the other's is empty.
    if (const int other = FindOther(rows, r, [&](const LinkRow& o) { return o.name == name; }); other >= 0) {
        row.code = rows[other].code;
        row.picker = rows[other].picker;
        row.productId = rows[other].productId;
        row.state = kUnlinked;
        row.value = row.code + name;
        return;
    }
    // The name is new but the code belongs to another row, so the code is given up and the typed
    // name stays.
    if (!code.IsEmpty() && FindOther(rows, r, [&](const LinkRow& o) { return o.code == code; }) >= 0) {
        row.code.Empty();
        row.picker.Empty();
        row.state.Empty();
        row.productId.Empty();
        row.value = name;
        return;
    }
    row.state = kUnlinked;
}

// Only rows with a title and no name yet are filled. Setting the value as well keeps
// ApplyLeaveRules from taking the copied texts for an edit.
void CopyTitles(std::vector<LinkRow>& rows)
{
    for (std::size_t i = 1; i < rows.size(); ++i) {
        LinkRow& row = rows[i];
        if (row.title.IsEmpty() || !row.name.IsEmpty())
            continue;
        row.code = row.sellerCode;
        row.name = row.title;
        row.state = kUnlinked;
        row.value = row.sellerCode + row.title;
    }
}

// Only rows below r are changed. If row 2 has "Cup" with "A1", a "Cup" with "B7" in row 4 gets
// "A1", while one in row 1 keeps its code.
void SpreadCode(std::vector<LinkRow>& rows, int r)
{
    if (r <= 0 || r >= static_cast<int>(rows.size()) || rows[r].code.IsEmpty())
        return;
    for (std::size_t i = static_cast<std::size_t>(r) + 1; i < rows.size(); ++i)
        if (rows[i].name == rows[r].name && rows[i].code != rows[r].code)
            rows[i].code = rows[r].code;
}

} // namespace tbitem
