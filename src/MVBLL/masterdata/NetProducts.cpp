// CNetDataBLL: the links between online and local products, the products made
// for online ones, and the mirrored online products.
#include <MVBLL/BaseBLL.h>
#include <MVBLL/NetDataBLL.h>
#include <MVBLL/ProductsBLL.h>
#include <MVBLL/Savepoint.h>

#include "NetDataSteps.h"
#include "ProductSteps.h"

#include <platform/CRuntime.h>

using namespace mvbll::netdata;
using mvbll::Statements;

namespace {

// Each name's position is the index of its text in the caller's record: 19 columns take 0 to 18,
// and the picture follows at 19.
const std::vector<CString> kProductColumns = {
    u"num_iid",  u"title",          u"desc",     u"price",       u"cid",          u"seller_cids", u"props",
    u"outer_id", u"list_time",      u"delist_time", u"approve_status", u"post_fee", u"express_fee", u"ems_fee",
    u"has_invoice", u"has_warranty", u"sku_id", u"sku_outer_id", u"sku_val"};
// The index of sku_id in the list above; it decides which rows UpdateTBProdData replaces.
constexpr int kProductSku = 16;
constexpr int kProductPicture = 19;

CString IdText(long long id)
{
    CString text;
    text.Format(u"%lld", id);
    return text;
}

// The links of the product, of its one SKU when one is given.
CppSQLite3Query Links(Statements& st, const CString& numIid, const CString& skuId)
{
    // An empty SKU does not mean "links without a SKU": it takes the links of all SKUs of the
    // product.
    if (skuId.IsEmpty())
        return st.Query(u"SELECT * FROM net_tbprodtlx WHERE num_iid = ? ORDER BY rowid", numIid);
    return st.Query(u"SELECT * FROM net_tbprodtlx WHERE num_iid = ? AND sku_id = ? ORDER BY rowid", numIid, skuId);
}

// Follows the same rule for an empty SKU as Links; change both together.
long long LinkCount(Statements& st, const CString& numIid, const CString& skuId)
{
    if (skuId.IsEmpty())
        return st.Scalar(0, u"SELECT COUNT(*) FROM net_tbprodtlx WHERE num_iid = ?", numIid);
    return st.Scalar(0, u"SELECT COUNT(*) FROM net_tbprodtlx WHERE num_iid = ? AND sku_id = ?", numIid, skuId);
}

CString Formatted(const char16_t* pattern, const CString& first, const CString& second)
{
    CString text;
    text.Format(pattern, first.GetString(), second.GetString());
    return text;
}

} // namespace

// Gives the products of this name, or makes one when there is none. On a database error the error
// is logged and the answer is a null query, so callers test isNull before eof.
CppSQLite3Query CNetDataBLL::AddNetProd(CppSQLite3DB& db, CString code, CString name)
{
    Statements st(db);
    return NetCall(
        kLog, nullptr, ErrorAndStatementText(u"err:%s;%s", st),
        CppSQLite3Query(), [&] {
            // The name alone decides. When it exists, the code passed in is neither compared nor
            // stored.
            if (st.Scalar(0, u"SELECT COUNT(*) FROM Products WHERE ProductName = ?", name) > 0) {
                // Of several products with this name only the one with the lowest ProductID is
                // looked at and enabled again; the query returned below still lists them all, that
                // one first.
                CppSQLite3Query first =
                    st.Query(u"SELECT ProductID, IFNULL(IsDisable, 0) FROM Products WHERE ProductName = ? "
                             u"ORDER BY ProductID LIMIT 1",
                             name);
                const long long id = first.getInt64Field(0);
                const int disabled = first.getIntField(1);
                // The read is closed before the same table is updated.
                first.finalize();
                // A disabled product is put back into use rather than made a second time under the
                // same name.
                if (disabled == 1)
                    st.Dml(u"UPDATE Products SET IsSend = 0, IsDisable = 0 WHERE ProductID = ?", id);
                return st.Query(u"SELECT * FROM Products WHERE ProductName = ? ORDER BY ProductID", name);
            }
            // The product and its opening row land together or not at all.
            mvbll::CSavepoint unit(db, u"AddNetProd");
            const CString typeName = CBaseBLL().GetDefaultTypeName(db);
            const CString now = CSysBLL().GetTimeNowLong();
            st.Dml(u"INSERT INTO Products (ServerID, ProductName, ProductCode, SearchCode, TypeID, TypeName, IsLocal, "
                   u"IsSend, CreateDate, LastUpdateDate) VALUES (0, ?, ?, ?, 2, ?, 1, 0, ?, ?)",
                   name, code, mvbll::products::SearchCodeOf(name), typeName, now, now);
            // Read right after the insert into Products: a later insert, such as one for the
            // opening row, would change the last row id.
            const long long id = db.lastRowId();
            st.Calling(u"CStocksBLL::AddStockVirtual");
            mvbll::products::AddOpeningRow(db, static_cast<int>(id), name, code, typeName, CString(), u"0", u"0");
            unit.Commit();
            return st.Query(u"SELECT * FROM Products WHERE ProductID = ?", id);
        });
}

// Looks for the local product in three steps: an existing link, then a product whose code is
// outerId, and last a new product with a new link. Errors of its own statements are not caught and
// reach the caller.
CString CNetDataBLL::GetLocalProdID(CppSQLite3DB& db, CString numIid, CString outerId, CString skuId, CString title,
                                    CString skuText)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    for (CString* text : {&numIid, &outerId, &skuId, &title})
        CSysBLL::GetSafeString(*text);
    Statements st(db);
    {
        // The inner block ends this read before anything is written below.
        CppSQLite3Query link = Links(st, numIid, skuId);
        if (!link.eof())
            return link.getStringField(u"prodid");
    }
    // An empty outerId is skipped, as it would match products stored with an empty code. A match
    // by code writes no link, so the next call searches again.
    if (!outerId.IsEmpty()) {
        CppSQLite3Query byCode =
            st.Query(u"SELECT ProductID FROM Products WHERE ProductCode = ? ORDER BY ProductID LIMIT 1", outerId);
        if (!byCode.eof())
            return IdText(byCode.getInt64Field(0));
    }
    // Encloses the savepoint that AddNetProd opens for itself: if the link cannot be written, the
    // new product goes as well. AddNetProd also takes the lock this method holds, so the lock has
    // to allow re-entry by its thread.
    mvbll::CSavepoint unit(db, u"GetLocalProdID");
    // numIid is part of the name because AddNetProd matches by name: "Cup", "Red" and 77 give "Cup
    // Red 77", which keeps apart online products with equal titles.
    CppSQLite3Query made = AddNetProd(db, outerId, title + u" " + skuText + u" " + numIid);
    // AddNetProd has caught and logged its own error by now; what is left is a null query,
    // answered as "0".
    if (made.isNull() || made.eof())
        return u"0";
    const CString id = IdText(made.getInt64Field(u"ProductID"));
    made.finalize();
    st.Dml(u"INSERT INTO net_tbprodtlx (num_iid, prodid, sku_id) VALUES (?, ?, ?)", numIid, id, skuId);
    unit.Commit();
    return id;
}

// Answers true only when a link exists and its product is found. Otherwise prodId is empty, while
// code and name keep what the caller had in them.
bool CNetDataBLL::GetLocalProdBySkuID(CppSQLite3DB& db, CString numIid, CString skuId, CString& prodId,
                                      CString& code, CString& name)
{
    Statements st(db);
    return NetCall(
        kLog, nullptr,
        ErrorAndStatementText(u"err:%s,sql:%s", st),
        false, [&] {
            prodId.Empty();
            CString linked;
            {
                // The block ends the read of the link before the product is fetched.
                CppSQLite3Query link = Links(st, numIid, skuId);
                if (link.eof())
                    return false;
                linked = link.getStringField(u"prodid");
            }
            // A link may hold an empty prodid, since UpdateTBProdTLX writes one when it has no
            // product row; it counts as not linked.
            if (linked.IsEmpty())
                return false;
            st.Calling(u"CProductsBLL::GetProductsByID");
            CppSQLite3Query product = CProductsBLL().GetProductsByID(db, _wtoi(linked));
            if (product.isNull() || product.eof())
                return false;
            // Set only now, so that a link to a product that no longer exists does not give its id
            // to the caller.
            prodId = linked;
            code = product.getStringField(u"ProductCode");
            name = product.getStringField(u"ProductName");
            return true;
        });
}

// Points an online product, or one SKU of it, to the local product of the given name, making that
// product if needed. Answers 0 when linked, -1 for an empty numIid, a failed AddNetProd or a
// database error.
int CNetDataBLL::UpdateTBProdTLX(CppSQLite3DB& db, CString numIid, CString skuId, CString unused, CString code,
                                 CString name, CString& message)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    for (CString* text : {&numIid, &skuId, &unused, &code, &name})
        CSysBLL::GetSafeString(*text);
    if (numIid.IsEmpty())
        return -1;
    Statements st(db);
    return NetCall(
        kLog, nullptr,
        [&](const CppSQLite3Exception& e) {
            // NetCall is given no message pointer, so the maker stores the bare error here itself,
            // while the log gets the longer text with the statement.
            message = e.errorMessage();
            return Formatted(u"UpdateTBProdTLX() ERR:\r\n sql=%s\r\n%s", st.Last(), e.errorMessage());
        },
        -1, [&] {
            mvbll::CSavepoint unit(db, u"UpdateTBProdTLX");
            st.Calling(u"CNetDataBLL::AddNetProd");
            // Errors inside AddNetProd do not reach the maker above: they come back as a null
            // query, and message then stays unchanged.
            CppSQLite3Query product = AddNetProd(db, code, name);
            if (product.isNull())
                return -1;
            const CString id = product.eof() ? CString() : IdText(product.getInt64Field(u"ProductID"));
            product.finalize();
            // Without a SKU all links of the product go, those of single SKUs too, and the one
            // inserted below takes their place.
            if (skuId.IsEmpty())
                st.Dml(u"DELETE FROM net_tbprodtlx WHERE num_iid = ?", numIid);
            else
                st.Dml(u"DELETE FROM net_tbprodtlx WHERE num_iid = ? AND sku_id = ?", numIid, skuId);
            st.Dml(u"INSERT INTO net_tbprodtlx (num_iid, prodid, sku_id) VALUES (?, ?, ?)", numIid, id, skuId);
            unit.Commit();
            return 0;
        });
}

// Errors are dropped without a log line (report 0) and answered with 0. The 1 means that the
// statement ran, not that a link was found.
int CNetDataBLL::UpdateTBProdTLXField(CppSQLite3DB& db, CString numIid, int flag)
{
    Statements st(db);
    return NetCall(0, nullptr, [](const CppSQLite3Exception&) { return CString(); }, 0, [&] {
        st.Dml(u"UPDATE net_tbprodtlx SET pictureIsdownload = ? WHERE num_iid = ?", flag, numIid);
        return 1;
    });
}

CString CNetDataBLL::GetProdToTLX(CppSQLite3DB& db, CString numIid, CString skuId, CString column)
{
    CSysBLL::GetSafeString(numIid);
    if (numIid.IsEmpty())
        return CString();
    Statements st(db);
    return NetCall(
        kLog, nullptr, ErrorAndStatementText(u"%s,sql=%s", st),
        CString(), [&] {
            // EXISTS instead of a join, so that several links do not repeat the product. It
            // compares num_iid only: a link for any SKU of the product is enough.
            const char16_t* linked = u"SELECT p.prod_picture AS PicUrl FROM net_tbprod p WHERE p.num_iid = ? AND "
                                     u"EXISTS (SELECT 1 FROM net_tbprodtlx t WHERE t.num_iid = p.num_iid)";
            CppSQLite3Query row =
                skuId.IsEmpty()
                    ? st.Query((CString(linked) + u" ORDER BY p.rowid LIMIT 1").GetString(), numIid)
                    : st.Query((CString(linked) + u" AND p.sku_id = ? ORDER BY p.rowid LIMIT 1").GetString(), numIid,
                               skuId);
            // The result has one column, PicUrl; a column name that it does not have gives an
            // empty text, as a missing row does.
            if (row.eof() || row.fieldIndex(column.GetString()) < 0)
                return CString();
            return CString(row.getStringField(column.GetString()));
        });
}

CppSQLite3Query CNetDataBLL::GetTPProdToTLX(CppSQLite3DB& db, CString numIid, CString skuId, CString code)
{
    CSysBLL::GetSafeString(numIid);
    CSysBLL::GetSafeString(code);
    if (numIid.IsEmpty())
        return CppSQLite3Query();
    Statements st(db);
    return NetCall(
        kLog, nullptr, ErrorAndStatementText(u"%s,sql=%s", st),
        CppSQLite3Query(), [&] {
            // Only a product without a link is looked up by its code, and such rows carry Status
            // 0, linked ones Status 1. With neither link nor code the join below runs and finds
            // nothing.
            if (LinkCount(st, numIid, skuId) == 0 && !code.IsEmpty())
                return st.Query(u"SELECT ProductID, ProductName, ProductCode, SearchCode, '' AS SkuID, 0 AS Status, "
                                u"0 AS PicDownload FROM Products WHERE ProductCode = ? ORDER BY ProductID",
                                code);
            const CString linked = u"SELECT p.ProductID, p.ProductName, p.ProductCode, p.SearchCode, t.sku_id AS "
                                   u"SkuID, 1 AS Status, t.pictureIsdownload AS PicDownload FROM Products p JOIN "
                                   u"net_tbprodtlx t ON p.ProductID = t.prodid WHERE t.num_iid = ?";
            // Without a SKU each link of the product gives a row, so a local product linked for
            // two SKUs appears twice.
            if (skuId.IsEmpty())
                return st.Query((linked + u" ORDER BY t.rowid").GetString(), numIid);
            return st.Query((linked + u" AND t.sku_id = ? ORDER BY t.rowid").GetString(), numIid, skuId);
        });
}

// Stores one online product, or one SKU of it, in place of the earlier row. Answers 1 when stored,
// 0 for an empty record, -1 for an empty num_iid or a database error.
int CNetDataBLL::UpdateTBProdData(CppSQLite3DB& db, CStringArray& product, CString)
{
    if (product.GetSize() == 0)
        return 0;
    const CString numIid = At(product, 0);
    if (numIid.IsEmpty())
        return -1;
    Statements st(db);
    return NetCall(
        kLog, nullptr,
        ErrorAndStatementText(u"Err: UpdateTBProdData()\r\n%s\r\n%s", st),
        -1, [&] {
            mvbll::CSavepoint unit(db, u"UpdateTBProdData");
            // Decides what is replaced: with a SKU only its own row, without one every row of the
            // product, SKU rows included.
            const CString sku = At(product, kProductSku);
            if (sku.IsEmpty())
                st.Dml(u"DELETE FROM net_tbprod WHERE num_iid = ?", numIid);
            else
                st.Dml(u"DELETE FROM net_tbprod WHERE num_iid = ? AND sku_id = ?", numIid, sku);
            std::vector<CString> columns = kProductColumns;
            std::vector<CString> values;
            for (std::size_t i = 0; i < kProductColumns.size(); ++i)
                values.push_back(At(product, static_cast<int>(i)));
            // Appended in the same order to both lists: the present time as last_update, then the
            // record's text 19 as the picture.
            columns.insert(columns.end(), {u"last_update", u"prod_picture"});
            values.insert(values.end(), {CSysBLL().GetTimeNowLong(), At(product, kProductPicture)});
            InsertTexts(st, u"net_tbprod", columns, values);
            unit.Commit();
            return 1;
        });
}

// True when every item of the order has a link to a local product. An order without items, or an
// unknown tid, is also answered with true.
bool CNetDataBLL::IsCanDeliver(CppSQLite3DB& db, CString tid)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    // The ids are gathered first, so that the read of the items is finished before the links are
    // counted.
    std::vector<CString> products;
    {
        CppSQLite3Query items = st.Query(u"SELECT num_iid FROM net_tbbillitem WHERE tid = ? ORDER BY rowid", tid);
        for (; !items.eof(); items.nextRow())
            products.push_back(items.getStringField(0));
    }
    // The empty SKU makes LinkCount accept a link for any SKU of the product; the first item
    // without one ends the search.
    for (const CString& numIid : products)
        if (LinkCount(st, numIid, CString()) == 0)
            return false;
    return true;
}
