#include "OldLedgerFixture.h"

#include <MVBLL/AccInfoBLL.h>
#include <MVBLL/AccountBLL.h>
#include <MVBLL/AcctiveNoteInfo.h>
#include <MVBLL/BaseBLL.h>
#include <MVBLL/Bound.h>
#include <MVBLL/CustomerBLL.h>
#include <MVBLL/MemberBLL.h>
#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/ProductsBLL.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>
#include <MVBLL/SysBLL.h>

#include <OlderLayoutRows.h>
#include <OlderLayoutStore.h>

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace oxa::test {
namespace {

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// A sales or purchase line row of the writers: code, name, unit, price and count in
// the main unit, amount, remark, -, entered unit, coefficient, entered count and
// price, price before the line discount, line discount.
std::vector<CString> Line(const char16_t* code, const char16_t* name, const char16_t* unit, const char16_t* price,
                          const char16_t* count, const char16_t* amount, const char16_t* shownUnit,
                          const char16_t* coefficient, const char16_t* shownCount, const char16_t* shownPrice,
                          const char16_t* originalPrice, const char16_t* disRate)
{
    return {code, name, unit, price, count, amount, u"", u"-", shownUnit, coefficient, shownCount, shownPrice,
            originalPrice, disRate};
}

std::string Money(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value + 0.0);
    return text;
}

} // namespace

void BookOldLedger(OlderLayoutStore& ledger)
{
    CppSQLite3DB& db = ledger.db();
    CString msg;

    // Units, nested categories, items (a non-profit one and the user item 20).
    CBaseBLL base;
    for (const char16_t* unit : {u"瓶", u"箱", u"包"})
        ASSERT_EQ(base.InsertBaseData(db, unit, 2, msg), 0) << Utf8(msg);
    ASSERT_EQ(base.InsertADBaseData(db, u"饮料", 1, 1, msg), 0) << Utf8(msg);
    const int drinks = base.GetADBaseDataID(db, u"饮料", 1, msg);
    ASSERT_EQ(base.InsertADBaseData(db, u"碳酸饮料", 1, drinks, msg), 0) << Utf8(msg);
    const int fizzy = base.GetADBaseDataID(db, u"碳酸饮料", 1, msg);
    ledger.Exec(u"UPDATE sqlite_sequence SET seq = 19 WHERE name = 'Project'");
    int status = 0;
    base.InsertProject(db, u"房租", u"支出", status, 1, msg);
    ASSERT_EQ(ledger.Scalar(u"SELECT ProjectID FROM Project WHERE ProjectName = '房租'"), 20) << Utf8(msg);
    base.InsertProject(db, u"废品收入", u"收入", status, 0, msg);
    ASSERT_EQ(ledger.Scalar(u"SELECT IsProfit FROM Project WHERE ProjectName = '废品收入'"), 0) << Utf8(msg);

    // Products: 可乐 in 瓶 with 箱 of 24, 饼干 in 包.
    const long long cola = AddProduct(db, {.name = u"可乐", .code = u"P01", .typeId = fizzy, .typeName = u"碳酸饮料",
                                           .unitName = u"瓶", .price = 3, .wholesalePrice = 2.8, .inPrice = 2,
                                           .openingCount = 48, .openingPrice = 2});
    const long long biscuit = AddProduct(db, {.name = u"饼干", .code = u"P02", .unitName = u"包", .price = 5,
                                              .wholesalePrice = 4.5, .inPrice = 3, .openingCount = 20,
                                              .openingPrice = 3});
    CProductsBLL products;
    ASSERT_EQ(products.UpdateProducts(db, static_cast<int>(cola), u"可乐", u"P01", u"碳酸饮料", u"瓶", u"48", u"2", u"3",
                                      u"2.8", u"", u"箱", u"24"),
              1);

    // Partners: a customer and a supplier with opening arrears, contacts in a group.
    CCustomerBLL partners;
    const int zhang = partners.InsertCompany(db, u"张三", u"张三", u"", u"", u"", u"", u"", u"", u"", u"", u"100",
                                             u"O'Brien 的老客户", 0, 1, msg);
    ASSERT_GT(zhang, 0) << Utf8(msg);
    const int li = partners.InsertCompany(db, u"李四", u"李四批发", u"", u"", u"", u"", u"", u"", u"", u"", u"50",
                                          u"", 0, 2, msg);
    ASSERT_GT(li, 0) << Utf8(msg);
    ASSERT_EQ(partners.AddContactsGroup(db, u"朋友"), 0);
    ASSERT_EQ(partners.AddContacts(db, u"朋友", u"王五", u"13800000001"), 0);
    ASSERT_EQ(partners.AddContacts(db, u"朋友", u"赵六", u"13800000002"), 0);

    // A second account with an opening balance.
    CAccInfoBLL accounts;
    ASSERT_EQ(accounts.InsertLIstData(db, 1, u"银行卡", u"工商银行", u"6222", u"500", msg), 0) << Utf8(msg);

    // A member level (1 point per 10 yuan) and 张三 a member.
    CMemberBLL members;
    ASSERT_EQ(members.InsertLevelSet(db, 1, u"金卡", u"10", u"0.9", u""), 0);
    mvbll::BoundDML(db,
                    u"INSERT INTO VipMember (CompanyID, MemberName, MemberCode, LevelName, VipCore, CreateDate, "
                    u"ActiveDate, LastUpdateDate) VALUES (?, '张三', 'VIP001', '金卡', 0, '2024-02-01', "
                    u"'2024-02-01', '2024-02-01')",
                    zhang);

    // Customer prices of 张三: 可乐 by the 瓶 and by the 箱.
    CString priceRows[2][7] = {{u"P01", u"可乐", u"瓶", u"", u"", u"2.9", u""},
                               {u"P01", u"可乐", u"箱", u"", u"", u"66", u""}};
    int failed = 0;
    ASSERT_EQ(products.InsertCustPriceByCust(db, priceRows, 2, u"张三", msg, failed), 1) << Utf8(msg);

    // An order of 2 箱 with a deposit of 30, half delivered by a sale of 1 箱.
    BillLineRows orderRows = {{u"P01", u"可乐", u"瓶", u"2.75", u"48", u"132", u"", u"", u"箱", u"24", u"2", u"66"}};
    const int order = COrderSaleBLL().InsertBill(db, u"", u"现金", u"2024-02-02", u"张三", u"132", u"132", u"", u"30",
                                                 u"", orderRows, 1, u"admin", msg, u"1");
    ASSERT_GT(order, 0) << Utf8(msg);

    CSaleBLL sales;
    // 1 箱 delivered, paid 36 in cash.
    const int delivery = sales.InsertBill(
        db, u"", u"现金", u"2024-02-05", u"张三", u"66", u"66", u"100", u"36", u"", {Line(u"P01", u"可乐", u"瓶", u"2.75", u"24", u"66", u"箱", u"24", u"1", u"66", u"66", u"1")},
        1, u"", u"admin", msg, u"1");
    ASSERT_GT(delivery, 0) << Utf8(msg);
    // The order stays short: the answer is its state, 0.
    COrderSaleBLL().UpdateOrderSendCount(db, order, delivery, 0);
    // Bill discount 90% over a line discount of 80%, into the bank card, fully paid.
    const int discounted = sales.InsertBill(
        db, u"", u"银行卡", u"2024-02-06", u"张三", u"16", u"14.4", u"90", u"14.4", u"",
        {Line(u"P02", u"饼干", u"包", u"4", u"4", u"16", u"包", u"1", u"4", u"4", u"5", u"80")}, 1, u"", u"admin", msg,
        u"1");
    ASSERT_GT(discounted, 0) << Utf8(msg);
    // A retail sale in cash, and a return of 2 瓶.
    ASSERT_GT(sales.InsertBill(db, u"", u"现金", u"2024-02-07", u"", u"30", u"30", u"100", u"30", u"",
                               {Line(u"P01", u"可乐", u"瓶", u"3", u"10", u"30", u"瓶", u"1", u"10", u"3", u"3", u"100")},
                               1, u"", u"admin", msg, u"1"),
              0)
        << Utf8(msg);
    // The bill screen signs a return's counts and amounts negative; the writer books them as given.
    ASSERT_GT(sales.InsertBill(db, u"", u"现金", u"2024-02-08", u"", u"-6", u"-6", u"100", u"-6", u"",
                               {Line(u"P01", u"可乐", u"瓶", u"3", u"-2", u"-6", u"瓶", u"1", u"-2", u"3", u"3", u"100")},
                               1, u"", u"admin", msg, u"2"),
              0)
        << Utf8(msg);

    // Purchases from 李四: 2 箱 of 可乐 partly paid, 30 包 of 饼干 in cash.
    CPurBLL purchases;
    ASSERT_GT(purchases.InsertBill(db, u"", u"1", u"现金", u"2024-02-03", u"李四", u"96", u"96", u"100", u"60", u"",
                                   {Line(u"P01", u"可乐", u"瓶", u"2", u"48", u"96", u"箱", u"24", u"2", u"48", u"48",
                                         u"100")},
                                   1, u"", u"admin", msg),
              0)
        << Utf8(msg);
    ASSERT_GT(purchases.InsertBill(db, u"", u"1", u"现金", u"2024-02-04", u"李四", u"84", u"84", u"100", u"84", u"",
                                   {Line(u"P02", u"饼干", u"包", u"2.8", u"30", u"84", u"包", u"1", u"30", u"2.8", u"2.8",
                                         u"100")},
                                   1, u"", u"admin", msg),
              0)
        << Utf8(msg);

    // Money: a receipt over both accounts, a payment, income, expense, a transfer. The
    // journal writers leave the balances to their screens, which move them after each entry.
    CAccountBLL journal;
    CString err;
    auto moveBalance = [&](const char16_t* account, double in) {
        ASSERT_EQ(accounts.UpdateBaseAccount(db, account, -in, msg, 1), 0) << Utf8(msg);
    };
    // The transfer items of the money screens.
    ledger.Exec(u"INSERT INTO Project (ProjectName, ProjectType, AccountType, IsSystem) VALUES "
                u"('资金转账转入', 7, '收入', 1), ('资金转账转出', 7, '支出', 1)");
    ASSERT_EQ(journal.InsertAccountByRec(db, u"现金", 1, u"张三", u"2024-02-10", u"SKD2024021001", u"收款", 40, err), 0)
        << Utf8(err);
    moveBalance(u"现金", 40);
    const int bank = ledger.Scalar(u"SELECT SettleAcctID FROM SettleAcct WHERE SettleAcctName = '银行卡'");
    ASSERT_EQ(journal.InsertAccountByRec(db, u"银行卡", bank, u"张三", u"2024-02-10", u"SKD2024021001", u"收款", 20, err),
              0)
        << Utf8(err);
    moveBalance(u"银行卡", 20);
    ASSERT_EQ(journal.InsertAccountByPay(db, u"现金", 1, u"李四", u"2024-02-11", u"FKD2024021101", u"付款", 36, err), 0)
        << Utf8(err);
    moveBalance(u"现金", -36);
    ASSERT_EQ(journal.InsertAccount(db, u"现金", 1, u"收入", u"2024-02-12", u"QTSR2024021201", u"卖纸箱", u"",
                                    u"废品收入", 8, err, 3),
              0)
        << Utf8(err);
    moveBalance(u"现金", 8);
    ASSERT_EQ(journal.InsertAccount(db, u"银行卡", bank, u"支出", u"2024-02-13", u"QTZC2024021301", u"二月房租", u"",
                                    u"房租", 200, err, 3),
              0)
        << Utf8(err);
    moveBalance(u"银行卡", -200);
    // A writer that finds no item of the name writes nothing, so the transfer names its items.
    ASSERT_EQ(journal.InsertAccount(db, u"银行卡", bank, 7, u"ZZ2024021401", u"收入", u"2024-02-14", u"现金存银行",
                                    u"", u"资金转账转入", 1, 50, err),
              0)
        << Utf8(err);
    ASSERT_EQ(journal.InsertAccount(db, u"现金", 1, 7, u"ZZ2024021401", u"支出", u"2024-02-14", u"现金存银行", u"",
                                    u"资金转账转出", 1, 50, err),
              0)
        << Utf8(err);
    ASSERT_EQ(ledger.Scalar(u"SELECT COUNT(*) FROM Account WHERE ProjectType = 7"), 2);
    moveBalance(u"银行卡", 50);
    moveBalance(u"现金", -50);

    // Points: 张三's bills earned them; 3 spent.
    ASSERT_EQ(members.UpdateMemberScore(db, u"张三"), 0);
    ASSERT_EQ(members.InsertScoreExpend(db, u"张三", u"VIP001", u"3", u"兑换"), 0);

    // Operators: 店员 with two rights; the online account of admin; a memo with a quote.
    CSysBLL sys;
    ASSERT_GT(sys.AddUser(db, u"店员", u"123", u"女", u"", u""), 0);
    const int clerk = sys.GetUserIDByName(db, u"店员");
    // The rights screen's rows: the operator's id and a right's code each.
    for (const char16_t* right : {u"0101", u"0201"})
        mvbll::BoundDML(db, u"INSERT INTO UserResource (UserName, ResCode) VALUES (?, ?)",
                        CString(std::to_string(clerk).c_str()), right);
    ASSERT_EQ(ledger.Scalar(u"SELECT COUNT(*) FROM UserResource"), 2);
    ASSERT_EQ(sys.SaveOnlineUser(db, u"shop@example.com", u"secret", u"shop@example.com", u"1001", u"1", u"admin",
                                 err),
              1)
        << Utf8(err);
    CAcctiveNoteInfo note;
    note.ActiveNoteTime = u"2024-02-20 09:00";
    note.ActiveContent = u"给 O'Brien 回电话";
    note.UserName = u"admin";
    ASSERT_EQ(sys.SaveActiveNote(db, note, err), 1) << Utf8(err);
    mvbll::BoundDML(db,
                    u"INSERT INTO ProductPictures (ProductID, ProductName, ProductCode, Picture) "
                    u"VALUES (?, '可乐', 'P01', x'89504e470d0a1a0a')",
                    cola);

    // A 青禾簿 ledger has no warehouses.
    if (std::getenv("OXA_KEEP_OLD_LEDGER"))
        std::filesystem::copy_file(ledger.path(), std::getenv("OXA_KEEP_OLD_LEDGER"), std::filesystem::copy_options::overwrite_existing);
    ledger.Exec(u"DROP TABLE Warehouse");
    (void)biscuit;
}

LedgerFigures OldLedgerFigures(CppSQLite3DB& db)
{
    LedgerFigures figures;
    auto each = [&](const CString& sql, const std::string& prefix) {
        for (CppSQLite3Query q = db.execQuery(sql); !q.eof(); q.nextRow())
            figures[prefix + Utf8(CString(q.getStringField(0)))] = Utf8(CString(q.getStringField(1)));
    };
    auto money = [&](const CString& sql, const std::string& prefix) {
        for (CppSQLite3Query q = db.execQuery(sql); !q.eof(); q.nextRow())
            figures[prefix + Utf8(CString(q.getStringField(0)))] = Money(q.getFloatField(1));
    };
    money(u"SELECT ProductName, CAST(CurStock AS REAL) FROM Products WHERE IsDelete = 0", "stock/");
    money(u"SELECT ProductName, CAST(Price AS REAL) FROM Products WHERE IsDelete = 0", "price/");
    money(u"SELECT ProductName, CAST(InPrice AS REAL) FROM Products WHERE IsDelete = 0", "inprice/");
    // A return counts negative whatever sign its lines were stored with.
    money(u"SELECT i.ProductName, total(CASE WHEN b.BillType IN (2, 4) THEN -abs(CAST(i.ItemCount AS REAL)) "
          u"ELSE CAST(i.ItemCount AS REAL) END) "
          u"FROM SaleBillItems i JOIN SaleBills b ON b.SaleID = i.SaleID WHERE b.IsDelete = 0 GROUP BY i.ProductName",
          "sold/");
    money(u"SELECT i.ProductName, total(CAST(i.ItemCount AS REAL)) FROM PurBillItems i JOIN PurBills b "
          u"ON b.PurID = i.PurID WHERE b.IsDelete = 0 GROUP BY i.ProductName",
          "bought/");
    money(u"SELECT CompanyName, CAST(CurAmount AS REAL) FROM Companies WHERE CompanyType = 1 AND IsSystem = 0",
          "receivable/");
    money(u"SELECT CompanyName, CAST(CurAmount AS REAL) FROM Companies WHERE CompanyType = 2 AND IsSystem = 0",
          "payable/");
    money(u"SELECT SettleAcctName, CAST(CurAmount AS REAL) FROM SettleAcct WHERE IsDelete = 0", "balance/");
    money(u"SELECT c.CompanyName || '/' || p.UnitName, CAST(p.Price AS REAL) FROM CompPrice p "
          u"JOIN Companies c ON c.CompanyID = p.CompanyID",
          "custprice/");
    money(u"SELECT MemberName, CAST(VipCore AS REAL) FROM VipMember", "points/");
    money(u"SELECT i.ProductName, total(CAST(i.FnshItemCount AS REAL)) FROM SaleOrderBillItems i GROUP BY i.ProductName",
          "delivered/");
    // The next number of each kind in its latest month.
    each(u"SELECT BillType || '/' || YearMonth, CAST(LastNO AS INTEGER) + 1 FROM BillCode b WHERE YearMonth = "
         u"(SELECT max(YearMonth) FROM BillCode WHERE BillType = b.BillType)",
         "nextno/");
    each(u"SELECT u.UserName, (SELECT COUNT(*) FROM UserResource r WHERE r.UserName = CAST(u.ID AS TEXT)) FROM \"User\" u",
         "rights/");
    return figures;
}

void PutFigures(CppSQLite3DB& db, const LedgerFigures& figures)
{
    db.execDML(u"CREATE TABLE IF NOT EXISTS Figures (figure TEXT, value TEXT)");
    db.execDML(u"DELETE FROM Figures");
    for (const auto& [figure, value] : figures)
        mvbll::BoundDML(db, u"INSERT INTO Figures (figure, value) VALUES (?, ?)",
                        CString(platform::Utf8ToWide(figure)), CString(platform::Utf8ToWide(value)));
}

} // namespace oxa::test
