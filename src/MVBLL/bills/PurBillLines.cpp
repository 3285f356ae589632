// The lines of a purchase bill: each finds or creates its product, is stored,
// sets the product's purchase price and raises its stock and warehouse stock.
#include "PurBillRules.h"
#include "PurBillSteps.h"

#include <MVBLL/ProductsBLL.h>
#include <MVBLL/SysBLL.h>

#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

#include <initializer_list>

namespace mvbll::purchases {

namespace {

// The bills' warehouse.
constexpr const char16_t* kBillWarehouse = u"默认仓库";

// A line row by position; the names, units, remark and coefficient cleaned.
struct Line {
    // The members are filled by fixed position, so the order of the row's texts is a contract with
    // whoever builds it; row[7] is not read here. All numbers stay texts until SaveLine turns them
    // into values with NumberOf.
    CString code, name, unit, price, count, amount, remark, shownUnit, coefficient, shownCount, shownPrice,
        originalPrice, disRate;

    // The row is indexed without a check up to row[13], so it must hold at least 14 texts
    // (kLineTexts). InsertBill has LineRowsProblem refuse shorter rows before the first line is
    // built.
    explicit Line(const std::vector<CString>& row)
        : code(row[0]), name(row[1]), unit(row[2]), price(row[3]), count(row[4]), amount(row[5]), remark(row[6]),
          shownUnit(row[8]), coefficient(row[9]), shownCount(row[10]), shownPrice(row[11]),
          originalPrice(row[12]), disRate(row[13])
    {
        for (CString* text : {&code, &name, &unit, &remark, &shownUnit, &coefficient})
            CSysBLL::GetSafeString(*text);
    }
};

// What the product records give a line.
struct Product {
    // Stays false when the answer has no row; SaveLine then gives the line up with -2 before
    // anything is inserted for it.
    bool found = false;
    int id = 0, typeId = 0, unitId = 0, shownUnitId = 0;
    CString typeName, unitName, searchCode, code;
};

// The product's last row of the find-or-create answer.
Product FindOrCreate(CppSQLite3DB& db, const Line& line)
{
    Product product;
    // Every row overwrites the one before, so with several rows the last one wins, and an empty
    // answer leaves the defaults.
    for (CppSQLite3Query rows = CProductsBLL().AddProducts(db, line.name, line.code, line.unit, u"0"); !rows.eof();
         rows.nextRow()) {
        product.found = true;
        product.id = rows.getIntField(u"ProductID");
        product.typeId = rows.getIntField(u"TypeID");
        product.unitId = rows.getIntField(u"UnitID");
        product.typeName = rows.getStringField(u"TypeName");
        product.unitName = rows.getStringField(u"UnitName");
        product.searchCode = rows.getStringField(u"SearchCode");
        product.code = rows.getStringField(u"ProductCode");
        product.shownUnitId = rows.getIntField(u"SecUnitID");
    }
    return product;
}

CString ProductFailed(const Line& line) { return u"新增货品[" + line.name + u"]失败!"; }

// One line; 0, or the writer's failure with the message set.
int SaveLine(Statements& st, const LineBill& bill, const Line& line, CString& message)
{
    CppSQLite3DB& db = st.db();
    Product product;
    try {
        st.Calling(u"CProductsBLL::AddProducts");
        product = FindOrCreate(db, line);
    } catch (...) {
        // Any exception, a database error included, ends here as -1 with a text that names the
        // product, so the database's own message is not passed on.
        message = ProductFailed(line);
        return -1;
    }
    CString unitName = line.unit;
    CString code = line.code;
    // The stored unit and code come from the product's record, not from the row; the comparison
    // with the entered unit below therefore uses the record's unit name.
    if (product.found) {
        unitName = product.unitName;
        code = product.code;
    }
    // Entered in the base unit: the base unit's id and coefficient 1.
    const bool baseUnit = unitName == line.shownUnit;
    // With base unit 个 and a line entered in 箱 with coefficient 12, the line keeps the product's
    // ShownUnit id and "12"; entered in 个 it gets the base unit's id and "1".
    const int shownUnitId = baseUnit ? product.unitId : product.shownUnitId;
    const CString coefficient = baseUnit ? CString(u"1") : line.coefficient;
    // No exception, but no product either: this has its own code -2 and a message of just
    // code~name, which SaveLines and Save hand on unchanged.
    if (!product.found) {
        CString text;
        text.Format(u"%s~%s", line.code, line.name);
        message = text;
        return -2;
    }

    // One value serves the stored ItemCount, the product's stock and, negated, the warehouse row,
    // so the three cannot differ for a line.
    const double count = NumberOf(line.count);
    try {
        // ItemCount and Price are the row's own base figures, while the Show columns hold what was
        // entered; neither is computed from the other here. The values are bound by position, so
        // columns, question marks and arguments must change together.
        st.Dml(u"INSERT INTO PurBillItems (PurID, BillCode, ProductID, ProductCode, ProductName, TypeID, TypeName, "
               u"UnitID, UnitName, ItemCount, Price, Amount, ShowUnitID, ShowUnitName, Coefficient, ShowItemCount, "
               u"ShowPrice, OriginalPrice, DisRate, SearchCode, Remark, UserID, UserName, CreateDate, "
               u"LastUpdateDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               bill.purId, bill.billCode, product.id, code, line.name, product.typeId, product.typeName,
               product.unitId, unitName, AmountText(count), AmountText(NumberOf(line.price)),
               AmountText(NumberOf(line.amount)), shownUnitId, line.shownUnit, coefficient,
               AmountText(NumberOf(line.shownCount)), AmountText(NumberOf(line.shownPrice)),
               AmountText(NumberOf(line.originalPrice)), AmountText(NumberOf(line.disRate)), product.searchCode,
               line.remark, bill.userId, bill.userName, bill.now, bill.now);
    } catch (const CppSQLite3Exception& e) {
        // Here the database's message and the last statement go to the message and, through Fail,
        // to the log; the other failures of a line only set the message.
        CString text;
        text.Format(u"写入明细失败！\r\n %s \r\n %s", CString(e.errorMessage()), st.Last());
        Fail(message, text);
        return -1;
    } catch (...) {
        message = ProductFailed(line);
        return -1;
    }

    try {
        CProductsBLL products;
        // The entered price brought down to the base unit: 120 per box with coefficient 12 gives
        // 10, while a line entered in the base unit is divided by 1 and stays 120. An empty or
        // zero coefficient also divides by 1.
        const double inPrice = NumberOf(line.shownPrice) / PriceDivisor(line.coefficient, baseUnit);
        st.Calling(u"CProductsBLL::UpdateProductPrice");
        products.UpdateProductPrice(db, product.id, bill.companyId, 2, AmountText(inPrice));
        st.Calling(u"CProductsBLL::AddProductsStock");
        // Only a negative answer is a failure here, whereas the warehouse call below fails on a
        // zero or false one.
        if (products.AddProductsStock(db, product.id, AmountText(count), AmountText(NumberOf(line.price))) < 0) {
            message = ProductFailed(line);
            return -1;
        }
        // The warehouse row takes the quantity off: negated, it grows.
        st.Calling(u"CProductsBLL::AddStockProductsFromBill");
        if (!products.AddStockProductsFromBill(db, product.id, kBillWarehouse, unitName, u"0.0", AmountText(-count))) {
            message = ProductFailed(line);
            return -1;
        }
    } catch (...) {
        // The line's row is already inserted at this point; it is not removed here but goes when
        // the writer's unit rolls back on the -1.
        message = ProductFailed(line);
        return -1;
    }
    return 0;
}

} // namespace

// Lines are saved in row order and the first failure ends the run with that line's code. The rows
// must number at least count, which LineRowsProblem checks beforehand; a count of 0 saves nothing
// and succeeds.
int SaveLines(Statements& st, const LineBill& bill, const BillLineRows& rows, int count, CString& message)
{
    for (int i = 0; i < count; ++i) {
        if (const int failed = SaveLine(st, bill, Line(rows[static_cast<std::size_t>(i)]), message))
            return failed;
    }
    return 0;
}

} // namespace mvbll::purchases
