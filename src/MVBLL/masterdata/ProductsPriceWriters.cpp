// Customer prices (CompPrice): one price at a time (what the bill writers call
// for every line), one price for every customer, the two import batches and the
// removal. Every writer is one savepoint, so it also runs inside a caller's
// transaction and a batch is stored whole or not at all.
#include <MVBLL/CustomerBLL.h>
#include <MVBLL/LockMgr.h>
#include <MVBLL/ProductsBLL.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/Statements.h>
#include <MVBLL/SysBLL.h>

#include "ProductSteps.h"

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

#include <vector>

using mvbll::Statements;

namespace {

constexpr const char16_t* kTable = u"CompPrice";
constexpr const char16_t* kKey = u"CompPriceID";
// Below this a price is taken as none: not written unless forced.
constexpr double kNoPrice = 0.00000001;

// What a price row copies of its product; unitId already follows the unit rule.
struct PricedProduct {
    int id = 0;
    CString code;
    CString searchCode;
    int typeId = 0;
    CString typeName;
    int unitId = 0;
};

// The unit rule: the main unit's id for exactly the main unit's name, else the second unit's.
PricedProduct ProductOf(const CppSQLite3Query& row, const CString& unit)
{
    PricedProduct p;
    p.id = row.getIntField(u"ProductID");
    p.code = row.getStringField(u"ProductCode");
    p.searchCode = row.getStringField(u"SearchCode");
    p.typeId = row.getIntField(u"TypeID");
    p.typeName = row.getStringField(u"TypeName");
    p.unitId = CString(row.getStringField(u"UnitName")) == unit ? row.getIntField(u"UnitID")
                                                                  : row.getIntField(u"SecUnitID");
    return p;
}

struct PriceCustomer {
    int id = 0;
    CString code;
    CString searchCode;
};

// One customer price as the writers store it.
struct PriceRow {
    PricedProduct product;
    CString productName;
    CString unitName;
    PriceCustomer customer;
    CString customerName;
    CString price;
};

// The first partner of that name, of any kind.
bool FindCustomer(Statements& st, const CString& name, PriceCustomer& out)
{
    CppSQLite3Query q = st.Query(
        u"SELECT CompanyID, CompanyCode, SearchCode FROM Companies WHERE CompanyName = ? ORDER BY CompanyID LIMIT 1",
        name);
    if (q.eof())
        return false;
    out = {q.getIntField(0), CString(q.getStringField(1)), CString(q.getStringField(2))};
    return true;
}

int InsertRow(Statements& st, const PriceRow& r)
{
    return st.Dml(u"INSERT INTO CompPrice (ProductID, ProductName, ProductCode, CompanyID, CompanyCode, CompanyName, "
                  u"TypeID, TypeName, UnitID, UnitName, Price, LastUpdateDate, CompSearchCode, ProdSearchCode) "
                  u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  r.product.id, r.productName, r.product.code, r.customer.id, r.customer.code, r.customerName,
                  r.product.typeId, r.product.typeName, r.product.unitId, r.unitName, r.price,
                  CSysBLL().GetTimeNowLong(), r.customer.searchCode, r.product.searchCode);
}

void RecordChange(CppSQLite3DB& db, long long id, const char16_t* kind)
{
    CString key;
    key.Format(u"%lld", id);
    CSysBLL().AddOperateData(db, kTable, kKey, key, kind);
}

// A batch row: the price of the customer, product and unit set, or a row added
// for them. The import batches keep LastUpdateDate on an update.
int StoreBatchRow(Statements& st, const PriceRow& r)
{
    const bool exists = st.Scalar(0,
                                  u"SELECT COUNT(*) FROM CompPrice WHERE CompanyName = ? AND ProductName = ? AND "
                                  u"UnitName = ?",
                                  r.customerName, r.productName, r.unitName) > 0;
    const int changed = exists ? st.Dml(u"UPDATE CompPrice SET Price = ? WHERE CompanyName = ? AND ProductName = ? "
                                        u"AND UnitName = ?",
                                        r.price, r.customerName, r.productName, r.unitName)
                               : InsertRow(st, r);
    // The change goes with the row of this unit, not with another unit's row of the pair.
    const long long id = st.Scalar(0,
                                   u"SELECT CompPriceID FROM CompPrice WHERE CompanyName = ? AND ProductName = ? AND "
                                   u"UnitName = ? ORDER BY CompPriceID LIMIT 1",
                                   r.customerName, r.productName, r.unitName);
    if (id > 0)
        RecordChange(st.db(), id, exists ? u"U" : u"A");
    return changed;
}

CString Missing(const char16_t* what, const CString& name)
{
    CString text;
    text.Format(what, name);
    return text;
}

constexpr const char16_t* kNoCustomer = u"[%s]客户不存在！";
constexpr const char16_t* kNoProduct = u"[%s]货品不存在！";

// The rows of an import batch in one savepoint. fill(i, row) completes row i,
// or sets the message and answers false, which undoes the batch with that row's
// index. Answers the rows changed by the last row's statement.
template <typename Fill>
int StoreBatch(CppSQLite3DB& db, const char16_t* method, int count, CString& msg, int& failedRow, Fill&& fill)
{
    Statements st(db);
    try {
        mvbll::CSavepoint unit(db, method);
        int changed = 0;
        for (int i = 0; i < count; ++i) {
            PriceRow row;
            if (!fill(i, row)) {
                failedRow = i;
                return -1;
            }
            changed = StoreBatchRow(st, row);
        }
        unit.Commit();
        return changed;
    } catch (const CppSQLite3Exception& e) {
        msg.Format(u"新增客户价失败，%s", e.errorMessage());
        CSuperLog::WriteLog(msg + method, enLogError, true);
        return -1;
    }
}

} // namespace

int CProductsBLL::UpdateCompPrice(CppSQLite3DB& db, int compPriceId, CString customer, CString product, CString unit,
                                  CString price, CString& msg, bool force)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    if (mvbll::products::NumberOf(price) < kNoPrice && !force)
        return 0;

    Statements st(db);
    if (compPriceId < 1) {
        // An older writer may have left two rows of the names: the last one is set.
        const long long found = st.Scalar(0,
                                          u"SELECT CompPriceID FROM CompPrice WHERE CompanyName = ? AND "
                                          u"ProductName = ? AND UnitName = ? ORDER BY CompPriceID DESC LIMIT 1",
                                          customer, product, unit);
        if (found > 0)
            return UpdateCompPrice(db, static_cast<int>(found), customer, product, unit, price, msg, false);
    }

    const auto refused = [&msg](const char16_t* what, const CString& name) {
        msg.Format(u"操作客户价格失败，err:%s\r\n ", Missing(what, name));
        return -1;
    };

    // Added product, row and change record are one unit.
    mvbll::CSavepoint work(db, u"UpdateCompPrice");
    PriceRow row{{}, product, unit, {}, customer, price};
    if (compPriceId < 1) {
        // A price for nobody would be a row with CompanyID 0: refused before anything is written.
        if (!FindCustomer(st, customer, row.customer))
            return refused(kNoCustomer, customer);
        CppSQLite3Query named = st.Query(u"SELECT * FROM Products WHERE ProductName = ? ORDER BY ProductID DESC "
                                         u"LIMIT 1",
                                         product);
        if (named.eof()) {
            named.finalize();
            named = AddProducts(db, product, CString(), unit, price);
            if (named.eof())
                return refused(kNoProduct, product); // an empty name is not a product
        }
        row.product = ProductOf(named, unit);
    }

    int changed = -1;
    try {
        if (compPriceId < 1) {
            changed = InsertRow(st, row);
            const long long id = mvbll::BoundScalar(db, 0, u"SELECT MAX(CompPriceID) FROM CompPrice");
            if (id > 0)
                RecordChange(db, id, u"A");
        } else {
            changed = st.Dml(u"UPDATE CompPrice SET Price = ?, LastUpdateDate = ? WHERE CompPriceID = ? AND "
                             u"UnitName = ?",
                             price, CSysBLL().GetTimeNowLong(), compPriceId, unit);
            RecordChange(db, compPriceId, u"U");
        }
        work.Commit();
        return changed;
    } catch (const CppSQLite3Exception& e) {
        // Rolled back, the change record with the row: nothing was kept.
        msg.Format(u"操作客户价格失败，err:%s\r\n ", e.errorMessage());
        CString line;
        line.Format(u"操作客户价格失败，err:%s\r\n sql:%s", e.errorMessage(), st.Last());
        CSuperLog::WriteLog(line, enLogError, true);
    } catch (...) {
        msg.Format(u"操作客户价格失败，\r\n sql:%s", st.Last());
    }
    return -1;
}

int CProductsBLL::UpdateAllCompPrice(CppSQLite3DB& db, CString product, CString unit, CString price, CString& msg)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    mvbll::CSavepoint all(db, u"UpdateAllCompPrice");
    msg.Empty();
    try {
        CCustomerBLL partners;
        CppSQLite3Query q = partners.QueryCompForSelect(db, CString(), false, 1, msg);
        if (q.isNull())
            return -1; // the listing reported and logged its own failure
        std::vector<CString> customers;
        for (; !q.eof(); q.nextRow())
            customers.emplace_back(q.getStringField(u"CompanyName"));
        q.finalize();
        // A customer whose write fails keeps no row and does not stop the others.
        for (const CString& customer : customers)
            UpdateCompPrice(db, 0, customer, product, unit, price, msg, true);
        all.Commit();
        return 0;
    } catch (const CppSQLite3Exception& e) {
        msg.Format(u"更新客户全部客户价失败UpdateAllCompPric() %s", e.errorMessage());
        CSuperLog::WriteLog(msg, enLogError, true);
        return -1;
    }
}

int CProductsBLL::InsertCustPriceByProd(CppSQLite3DB& db, CString (*rows)[4], int count, CString product,
                                        CString unit, CString& msg, int& failedRow)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CppSQLite3Query found = GetProductByNameOrCode(db, product, CString());
    if (found.isNull() || found.eof()) {
        msg = Missing(kNoProduct, product);
        return -1;
    }
    const PricedProduct priced = ProductOf(found, unit);
    found.finalize();
    if (!rows)
        count = 0;

    CCustomerBLL partners;
    return StoreBatch(db, u"InsertCustPriceByProd", count, msg, failedRow, [&](int i, PriceRow& row) {
        const CString& name = rows[i][1];
        CppSQLite3Query c = partners.QueryCompanyByName(db, name, msg);
        if (c.isNull() || c.eof()) {
            msg = Missing(kNoCustomer, name);
            return false;
        }
        row = {priced, product, unit, {c.getIntField(u"CompanyID"), rows[i][0], CString(c.getStringField(u"SearchCode"))},
               name, rows[i][2]};
        return true;
    });
}

int CProductsBLL::InsertCustPriceByCust(CppSQLite3DB& db, CString (*rows)[7], int count, CString customer,
                                        CString& msg, int& failedRow)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    PriceCustomer known;
    if (!FindCustomer(st, customer, known)) {
        msg = Missing(kNoCustomer, customer);
        return -1;
    }
    if (!rows)
        count = 0;

    return StoreBatch(db, u"InsertCustPriceByCust", count, msg, failedRow, [&](int i, PriceRow& row) {
        const CString& code = rows[i][0];
        const CString& name = rows[i][1];
        const CString& unit = rows[i][2];
        CppSQLite3Query p = GetProductByNameOrCode(db, name, code);
        if (p.isNull() || p.eof()) {
            msg = Missing(kNoProduct, name);
            return false;
        }
        row = {ProductOf(p, unit), name, unit, known, customer, rows[i][5]};
        // The row's own code is the one stored.
        row.product.code = code;
        return true;
    });
}

int CProductsBLL::DeleteCompPriceByID(CppSQLite3DB& db, int id)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    mvbll::CSavepoint unit(db, u"DeleteCompPriceByID");
    mvbll::BoundDML(db, u"DELETE FROM CompPrice WHERE CompPriceID = ?", id);
    RecordChange(db, id, u"D");
    unit.Commit();
    return 0;
}
