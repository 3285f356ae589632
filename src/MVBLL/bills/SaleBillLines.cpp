// The lines of a sales bill being saved: each line's product found or created,
// its item row, the customer's and the product's prices, and the stock it takes.
#include "SaleBillSave.h"

#include "SaleLineRules.h"

#include <MVBLL/BoundText.h>
#include <MVBLL/ProductsBLL.h>
#include <MVBLL/Statements.h>
#include <MVBLL/SysBLL.h>

#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

namespace mvbll::sales {
namespace {

// Writes a bill's lines one after another once the header row has given m_saleId, since that id
// goes into each item row. WriteLines stops at the first line that fails, WriteLine turns an
// exception into a failed line, and LineSteps does the work: it finds or creates the product,
// settles the entered unit, inserts the item row, records prices and takes the stock last. A
// negative answer goes back through Run with m_message set, and the caller's unit then undoes the
// rows already written.
const char16_t kBillWarehouse[] = u"默认仓库";

// The product's fields copied out of the query, so that they stay usable once the query is gone.
struct ProductRow {
    long long productId = 0;
    long long typeId = 0;
    long long unitId = 0;
    long long secUnitId = 0;
    CString typeName;
    CString unitName;
    CString productCode;
    CString searchCode;
};

CString LineFailed(const SaleLine& line) { return u"新增货品[" + line.name + u"]失败!"; }

} // namespace

// The rows must have passed LinesComplete, because they are indexed here without a check. With a
// lineCount of 0 nothing is written and the answer is 0, so Run goes on to the later steps.
int SaleBillSave::WriteLines(const BillLineRows& lines, int lineCount)
{
    for (int i = 0; i < lineCount; ++i) {
        const int result = WriteLine(lines[static_cast<std::size_t>(i)]);
        if (result < 0)
            return result;
    }
    return 0;
}

// Exceptions that LineSteps does not handle itself, such as one from the product lookup or the
// stock calls, end here as -1 with the product's name in the message. The row is read again
// because the local line of LineSteps is gone by then.
int SaleBillSave::WriteLine(const BillLineRows::value_type& row)
{
    try {
        return LineSteps(row);
    } catch (...) {
        m_message = LineFailed(ReadLine(row));
        return -1;
    }
}

int SaleBillSave::LineSteps(const BillLineRows::value_type& row)
{
    SaleLine line = ReadLine(row);
    CProductsBLL products;
    ProductRow product;
    {
        // The block ends the product query before the inserts and updates below run on the same
        // database.
        bool existed = false;
        CppSQLite3Query found = products.AddProducts(m_db, line.name, line.code, u"", line.unit, u"0.0", u"0.0",
                                                     u"0.0", u"0.0", u"", u"", false, u"", existed);
        if (found.eof()) {
            m_message.Format(u"%s~%s", line.code, line.name);
            return -2;
        }
        product = {found.getInt64Field(u"ProductID"), found.getInt64Field(u"TypeID"),
                   found.getInt64Field(u"UnitID"),    found.getInt64Field(u"SecUnitID"),
                   found.getStringField(u"TypeName"), found.getStringField(u"UnitName"),
                   found.getStringField(u"ProductCode"), found.getStringField(u"SearchCode")};
    }
    // The stored unit and code replace the row's texts before the units are compared. If the
    // product's unit is 个, a line entered in 个 gets the base id and coefficient 1, while one
    // entered in 箱 with coefficient 12 gets the second unit's id and 12.
    line.unit = product.unitName;
    line.code = product.productCode;
    const EnteredUnit entered =
        SettleEnteredUnit(line.unit, product.unitId, line.enteredUnit, product.secUnitId, line.coefficient);

    Statements st(m_db);
    try {
        st.Dml(u"INSERT INTO SaleBillItems (SaleID, BillCode, ProductID, ProductCode, ProductName, TypeID, TypeName, "
               u"UnitID, UnitName, ItemCount, Price, Amount, ShowUnitID, ShowUnitName, Coefficient, ShowItemCount, "
               u"ShowPrice, OriginalPrice, DisRate, SearchCode, Remark, UserID, UserName, CreateDate, "
               u"LastUpdateDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               m_saleId, m_in.billCode, product.productId, line.code, line.name, product.typeId, product.typeName,
               product.unitId, line.unit, AmountText(Number(line.count)), line.price,
               AmountText(Number(line.amount)), entered.unitId, line.enteredUnit, entered.coefficient,
               AmountText(Number(line.enteredCount)), AmountText(Number(line.enteredPrice)),
               AmountText(Number(line.originalPrice)), AmountText(Number(line.disRate)), product.searchCode,
               line.remark, m_userId, m_in.userName, m_now, m_now);
    } catch (const CppSQLite3Exception& e) {
        m_message.Format(u"写入明细失败！\r\n %s \r\n %s", e.errorMessage(), st.Last());
        CSuperLog::WriteLog(m_message, enLogError, true);
        return -1;
    }

    // Prices: the customer's price in the entered unit, unless each line's own
    // discount is in use; the product's sale or wholesale price when it has none.
    CSysBLL sys;
    CString msg;
    CString price;
    if (sys.GetSysSettingForint(m_db, u"IsUseEachDiscount", 0) != 0) {
        price = AmountText(Number(line.originalPrice));
    } else {
        price = AmountText(Number(line.enteredPrice));
        if (products.UpdateCompPrice(m_db, 0, m_in.customerName, line.name, line.enteredUnit, price, msg, false) < 0) {
            m_message = msg.IsEmpty() ? LineFailed(line) : msg;
            return -1;
        }
    }
    products.UpdateProductPrice(m_db, static_cast<int>(product.productId), m_companyId, 1, price);
    // Online-shop orders and refunds (kinds 3 and 4) record no customer price of their own.
    if (m_companyId > 3 && m_in.billType != u"3" && m_in.billType != u"4" &&
        sys.GetSysSettingForint(m_db, u"AccountMode", 0) == 1) {
        // The two names can differ here only when the product's second unit has the same id as its
        // base unit; the price is then recorded under the base unit's name.
        const CString unit = entered.unitId == product.unitId ? line.unit : line.enteredUnit;
        if (products.UpdateCompPrice(m_db, 0, m_in.customerName, line.name, unit, price, msg, false) < 0) {
            m_message = msg.IsEmpty() ? LineFailed(line) : msg;
            return -1;
        }
    }

    // Stock is counted in the base unit, so the base count and base price go in, not the entered
    // ones. The second call runs only if the first did not answer below 0.
    const CString count = AmountText(Number(line.count));
    if (products.DecProductsStock(m_db, static_cast<int>(product.productId), count,
                                  AmountText(Number(line.price))) < 0 ||
        !products.AddStockProductsFromBill(m_db, static_cast<int>(product.productId), kBillWarehouse, line.unit,
                                           u"0.0", count)) {
        m_message = LineFailed(line);
        return -1;
    }
    return 0;
}

} // namespace mvbll::sales
