// The bill print tests' store: the built-in rows, the shop's header, the template
// catalogues of the four print kinds, a customer and a supplier with their contact
// details and two products.
#pragma once

#include "BillsFixture.h"

#include <MVBLL/Bound.h>
#include <MVBLL/BoundText.h>
#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>

#include <OlderLayoutRows.h>
#include <PrintReadBack.h>
#include <PrintText.h>

#include <gtest/gtest.h>

#include <string>

namespace oxa::test {

// Base of the print-fill tests. A test writes a bill with Bill or Order, stages its print values
// with Fill, and looks at the result through Read, Staged or Rows. The constructor's partners and
// products are there for each test.
class LegacyBillPrint : public BillsSuite {
  protected:
    LegacyBillPrint()
    {
        PrintCatalogueAddBillKinds(db());
        store.Exec(u"UPDATE SystemInfo SET CompanyName = '河西小铺', StoreAddress = '河西路 8 号', "
                   u"Contact = '0571-1234'");
        customer = AddPartner(db(), {.name = u"张三", .type = 1, .initAmount = 20, .curAmount = 150});
        supplier = AddPartner(db(), {.name = u"东风批发", .type = 2, .initAmount = 0, .curAmount = -300});
        // The supplier gets the same contact details as the customer. Empty contact values on a
        // bill of the wrong kind therefore mean that they were held back, not that there were
        // none.
        mvbll::BoundDML(db(),
                        u"UPDATE Companies SET Contact = '张先生', Tel = '1380000', Fax = '0571-9', Remark = '老客', "
                        u"Email = 'z@x.cn', QQ = '1234', Address = '东街 1 号', PostCode = '310000' "
                        u"WHERE CompanyID IN (?, ?)",
                        customer, supplier);
        cup = AddProduct(db(), {.name = u"茶杯", .code = u"SP0101", .unitName = u"个"});
        pot = AddProduct(db(), {.name = u"茶壶", .code = u"SP0102", .unitName = u"把"});
    }

    // A sales or purchase bill of the partner with the lines given, numbered `code`.
    long long Bill(BillKind kind, const CString& code, long long partner, std::vector<NewBillLine> lines,
                   double rate = 1, double paid = 0)
    {
        // The remark contains a quotation mark, so each bill written here puts one through the
        // code under test.
        return AddBill(db(), {.kind = kind,
                              .code = code,
                              .companyId = partner,
                              .discountRate = rate,
                              .getAmount = paid,
                              .remark = u"备注'一",
                              .lines = std::move(lines),
                              .ledgerRows = false});
    }

    // A sale order with lines of (product id, count, price), as the order writer leaves it.
    void Order(const CString& code, const CString& date, int state, const std::vector<NewBillLine>& lines)
    {
        double amount = 0;
        for (const NewBillLine& line : lines)
            amount += line.count * line.price;
        // Code and name are copied from the customer's row; there is no parameter for another
        // partner. Without that row the SELECT would be empty and no order would be written.
        // BillAmount is the sum of the lines, such as 4 × 5 + 1 × 80 = 100, while GetAmount is
        // fixed at 10.
        mvbll::BoundDML(db(),
                        u"INSERT INTO SaleOrderBills (BillCode, BillType, BillDate, CompanyID, CompanyCode, "
                        u"CompanyName, SettleAcctID, SettleAcctName, BillAmount, GetAmount, BillState, UserName, "
                        u"Remark, IsSystem, IsDelete) SELECT ?, 1, ?, CompanyID, CompanyCode, CompanyName, 1, '现金', "
                        u"?, ?, ?, 'admin', '订单备注', 0, 0 FROM Companies WHERE CompanyID = ?",
                        code, date, mvbll::AmountText(amount), mvbll::AmountText(10), state, customer);
        // The order just written has the highest id, which ties the lines below to it.
        const long long id = store.Scalar(u"SELECT MAX(SaleOrderID) FROM SaleOrderBills");
        // The Show columns repeat the plain count, price and unit. An unknown product id would add
        // no line, since the row comes from Products.
        for (const NewBillLine& line : lines)
            mvbll::BoundDML(db(),
                            u"INSERT INTO SaleOrderBillItems (SaleOrderID, BillCode, ProductID, ProductName, "
                            u"ProductCode, SearchCode, UnitName, ShowUnitName, ItemCount, Price, ShowItemCount, "
                            u"ShowPrice, Amount, Remark, UserName) SELECT ?, ?, ProductID, ProductName, ProductCode, "
                            u"SearchCode, UnitName, UnitName, ?, ?, ?, ?, ?, ?, 'admin' FROM Products "
                            u"WHERE ProductID = ?",
                            id, code, mvbll::AmountText(line.count), mvbll::AmountText(line.price),
                            mvbll::AmountText(line.count), mvbll::AmountText(line.price),
                            mvbll::AmountText(line.count * line.price), line.remark, line.productId);
    }

    enum class Form { Sale, Purchase, Order };
    // Returns the fill's own result, which is 0 on success and -1 on failure, and leaves its
    // outputs in entries and msg for the test to check.
    int Fill(Form form, const CString& code)
    {
        switch (form) {
        case Form::Sale:
            return CSaleBLL().InsertPrintData(db(), code, 0, entries, msg);
        case Form::Purchase:
            return CPurBLL().InsertPrintData(db(), code, 0, entries, msg);
        case Form::Order:
            // Leaves the switch for the return below, so that each path of the function ends in a
            // return.
            break;
        }
        return COrderSaleBLL().InsertPrintData(db(), code, 0, entries, msg);
    }
    // Sale orders are staged under the sales bill's kind, so only purchases have a name of their
    // own.
    static const char16_t* KindOf(Form form) { return form == Form::Purchase ? u"进货单" : u"销售单"; }

    std::string Staged() { return PrintStagedRows(db()); }
    // Without an entry the values of all entries come back joined, as in "1|2|3" for RowNo on
    // three lines; entry 3 picks that line alone.
    std::string Read(const CString& kind, const CString& keyword, long entry = -1)
    {
        return PrintReadBack(db(), kind, keyword, entry);
    }
    int Rows(const CString& kind)
    {
        return Count(u"SELECT COUNT(*) FROM SysPrintData WHERE BillType = '" + kind + u"'");
    }

    long long customer = 0, supplier = 0, cup = 0, pot = 0;
    // Starts at a value that is no possible count, so a fill that never sets it is noticed.
    int entries = -7;
};

} // namespace oxa::test
