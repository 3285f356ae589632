// Whether a product may go, its deletion with everything that hangs on it, and
// disabling and enabling it. None has a handler: a database error rolls the
// member's unit back and reaches the caller.
#include <MVBLL/BoundText.h>
#include <MVBLL/ChangeTracking.h>
#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/ProductsBLL.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/SysBLL.h>

#include "ProductSteps.h"

#include <platform/CppSQLite3.h>

#include <optional>

using namespace mvbll::products;
using mvbll::Statements;

namespace {

// What the list change of a removed or disabled product needs of its row.
struct ListedProduct {
    CString name;
    CString entry;
    bool shop = false;
    bool disabled = false;
};

std::optional<ListedProduct> ReadListed(Statements& st, int id)
{
    CppSQLite3Query row = st.Query(
        u"SELECT ProductName, SearchCode, TypeName, IsLocal, IsDisable FROM Products WHERE ProductID = ?", id);
    if (row.eof())
        return std::nullopt;
    ListedProduct product;
    product.name = row.getStringField(u"ProductName");
    product.entry = ListEntry(row.getStringField(u"SearchCode"), row.getStringField(u"ProductName"),
                              row.getStringField(u"TypeName"));
    product.shop = row.getIntField(u"IsLocal", 0) == 1;
    product.disabled = row.getIntField(u"IsDisable", 0) != 0;
    return product;
}

// A shop product leaves the shop list, any other the library list.
ListChange Leaving(const ListedProduct& product) { return product.shop ? kListDeleted : kListLeftLibrary; }

// The product's IsDisable with IsSend 0, and the lists' change when there is one, as one unit.
void WriteDisabled(Statements& st, int id, int disabled, std::optional<ListChange> change, const CString& entry)
{
    mvbll::CSavepoint unit(st.db(), u"ProductStatus");
    st.Dml(u"UPDATE Products SET IsDisable = ?, IsSend = 0 WHERE ProductID = ?", disabled, id);
    if (change)
        LogListChange(st, *change, entry);
    unit.Commit();
}

} // namespace

bool CProductsBLL::IsDeletable(CppSQLite3DB& db, int id)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CString err;
    // A count that could not be read (-1) counts as a line: the product stays.
    if (CSaleBLL().QueryBillByProductID(db, id, err) != 0)
        return false;
    if (CPurBLL().QueryBillByProductID(db, id, err) != 0)
        return false;
    return COrderSaleBLL().QueryBillByProductID(db, id, err) == 0;
}

int CProductsBLL::DeleteProducts(CppSQLite3DB& db, int id)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    const std::optional<ListedProduct> product = ReadListed(st, id);
    // Nothing to delete, or bill lines would lose their product.
    if (!product || !IsDeletable(db, id))
        return 0;
    const CString idText = mvbll::ValueText(id);

    mvbll::CSavepoint unit(db, u"DeleteProducts");
    LogListChange(st, Leaving(*product), product->entry);
    st.Dml(u"DELETE FROM Products WHERE ProductID = ?", id);
    mvbll::QueueDeletion(db, mvbll::QueueTable::Products, id);
    st.Dml(u"DELETE FROM ProductStock WHERE ProductID = ?", id);
    // The picture remover keeps its failures to itself; one that failed must not
    // leave pictures of a product that is gone.
    if (!DeleteProductPicture(db, product->name))
        throw CppSQLite3Exception(CPPSQLITE_ERROR, u"product pictures not removed: " + product->name);
    if (product->shop) {
        mvbll::QueueDeletionsOf(db, mvbll::QueueTable::Stocks, u"SELECT StockID FROM Stocks WHERE ProductID = ? ORDER BY StockID",
                                id);
        st.Dml(u"DELETE FROM Stocks WHERE ProductID = ?", id);
        st.Dml(u"DELETE FROM CompPrice WHERE ProductID = ?", id);
    }
    st.Dml(u"DELETE FROM net_tbprodtlx WHERE prodid = ?", idText);
    // The opening rows of every product are costed again.
    st.Dml(u"UPDATE Stocks SET IsSend = 0, IsCale2 = 0 WHERE IsSystem = 1");
    CSysBLL().AddOperateData(db, u"Products", u"ProductID", idText, u"D");
    unit.Commit();
    return 1;
}

int CProductsBLL::DisableProduct(CppSQLite3DB& db, int id)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    const std::optional<ListedProduct> product = ReadListed(st, id);
    if (!product || product->disabled)
        return 0;
    // The pick lists leave disabled products out.
    WriteDisabled(st, id, 1, Leaving(*product), product->entry);
    return 1;
}

int CProductsBLL::EnableProduct(CppSQLite3DB& db, int id)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    const std::optional<ListedProduct> product = ReadListed(st, id);
    // Only a product that was out of the lists comes back into them.
    const bool back = product && product->disabled;
    WriteDisabled(st, id, 0, back ? std::optional<ListChange>(kListAdded) : std::nullopt,
                  back ? product->entry : CString());
    return 1;
}
