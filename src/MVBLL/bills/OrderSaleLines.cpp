// The lines of a sale order being saved: each line's product found or made,
// the line row, and the line's price remembered for the product and the customer.
// No stock moves: the goods leave later on sales bills.
#include <MVBLL/BoundText.h>
#include <MVBLL/ProductsBLL.h>
#include <MVBLL/Statements.h>

#include "OrderLineRules.h"
#include "OrderSaleSteps.h"

using namespace mvbll::orders;

namespace {

constexpr const char16_t* kLineInsert =
    u"INSERT INTO SaleOrderBillItems (SaleOrderID, BillCode, ProductID, ProductCode, SearchCode, TypeID, TypeName, "
    u"UnitID, UnitName, ProductName, Price, Amount, ItemCount, ShowUnitID, ShowUnitName, Coefficient, "
    u"ShowItemCount, ShowPrice, Remark, UserID, UserName, CreateDate, LastUpdateDate) "
    u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)";

struct Product {
    long long id = 0, typeId = 0, unitId = 0, secUnitId = 0;
    CString typeName, unitName, code, searchCode;
};

CString LineWriteFailure(const CString& error, const CString& statement)
{
    CString text;
    text.Format(u"写入明细失败！\r\n %s \r\n %s", error, statement);
    return text;
}

// The line row; false with the logged message when it cannot be written.
bool WriteLine(mvbll::Statements& st, const SavedOrder& order, const OrderLine& line, const Product& product,
               long long showUnitId, const CString& coefficient, CString& message)
{
    const CString now = CSysBLL().GetTimeNowLong();
    const auto write = [&](const auto&... values) {
        if (!IsDecimalNumber(line.price)) {
            Fail(message, LineWriteFailure(u"单价[" + line.price + u"]不是数字", mvbll::StatementText(kLineInsert, values...)),
                 true);
            return false;
        }
        try {
            st.Dml(kLineInsert, values...);
            return true;
        } catch (const CppSQLite3Exception& e) {
            Fail(message, LineWriteFailure(e.errorMessage(), st.Last()), true);
            return false;
        }
    };
    return write(order.id, order.billCode, product.id, product.code, product.searchCode, product.typeId,
                 product.typeName, product.unitId, product.unitName, line.name, line.price,
                 mvbll::AmountText(line.amount), mvbll::AmountText(line.count), showUnitId, line.showUnit, coefficient,
                 mvbll::AmountText(line.showCount), mvbll::AmountText(line.showPrice), line.remark, order.userName, now,
                 now);
}

int SaveLine(CppSQLite3DB& db, const SavedOrder& order, const OrderLine& line, CString& message)
{
    mvbll::Statements st(db);
    CProductsBLL products;
    bool existed = false;
    CppSQLite3Query found = products.AddProducts(db, line.name, line.code, u"", line.unit, u"0.0", u"0.0", u"0.0",
                                                 u"0.0", u"", u"", false, u"", existed);
    if (found.isNull() || found.eof()) {
        message.Format(u"%s~%s", line.code, line.name);
        return -2;
    }
    Product product{found.getInt64Field(u"ProductID"), found.getInt64Field(u"TypeID"),
                    found.getInt64Field(u"UnitID"),    found.getInt64Field(u"SecUnitID"),
                    found.getStringField(u"TypeName"),  found.getStringField(u"UnitName"),
                    found.getStringField(u"ProductCode"), found.getStringField(u"SearchCode")};
    found.finalize();

    // Entered in the base unit: one base unit each, whatever the coefficient text says.
    const bool baseUnit = product.unitName == line.showUnit;
    const long long showUnitId = baseUnit ? product.unitId : product.secUnitId;
    const CString coefficient = baseUnit ? CString(u"1") : line.coefficient;
    if (!WriteLine(st, order, line, product, showUnitId, coefficient, message))
        return -1;

    const CString price = mvbll::AmountText(line.showPrice);
    products.UpdateProductPrice(db, static_cast<int>(product.id), static_cast<int>(order.customerId), 1, price);
    // Kinds 3 and 4 and the preset partners keep no customer price.
    if (order.customerId > 3 && order.billType != u"3" && order.billType != u"4" &&
        CSysBLL().GetSysSettingForint(db, u"AccountMode", 0) == 1) {
        const CString unit = product.unitId == showUnitId ? product.unitName : line.showUnit;
        CString own;
        if (products.UpdateCompPrice(db, 0, order.customerName, line.name, unit, price, own, false) < 0)
            return Fail(message, own.IsEmpty() ? CString(u"新增货品[" + line.name + u"]失败!") : own);
    }
    return 1;
}

} // namespace

namespace mvbll::orders {

int SaveOrderLines(CppSQLite3DB& db, const SavedOrder& order, const BillLineRows& rows, int count, CString& message)
{
    for (int i = 0; i < count; ++i) {
        const OrderLine line = ReadOrderLine(rows[i]);
        int result = -1;
        try {
            result = SaveLine(db, order, line, message);
        } catch (...) {
            // A failure of the product or price steps: the unit goes back whole.
            return Fail(message, u"新增货品[" + line.name + u"]失败!");
        }
        if (result < 1)
            return result;
    }
    return 1;
}

} // namespace mvbll::orders
