// Renames in stored records: the partner's copies in bills, orders, ledger and
// journal, the product's in bill lines, order lines and ledger.
#include "BillsFixture.h"
#include "WholeFile.h"

#include <MVBLL/AccountBLL.h>
#include <MVBLL/CustomerBLL.h>
#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>
#include <MVBLL/StocksBLL.h>

#include <string>

namespace oxa::test {
namespace {

using Rename = int (*)(CppSQLite3DB&, int, CString, CString, CString&);

// A member called on a fresh object of its class, as the partner logic calls it.
template <typename Bll, int (Bll::*Member)(CppSQLite3DB&, int, CString, CString, CString&)>
int Call(CppSQLite3DB& db, int id, CString name, CString code, CString& message)
{
    return (Bll().*Member)(db, id, name, code, message);
}

// One member with the table it rewrites and what the fixture holds there.
struct RenameCase {
    const char* member;
    Rename call;
    const char16_t* table;
    const char16_t* key;    // CompanyID or ProductID
    const char16_t* name;   // the columns of the copy
    const char16_t* code;
    int rows;               // the fixture's rows of the renamed partner or product
    bool logs;              // a failure is logged
    const char* texts;      // the failure text's kind
};

// Partner rows: two sales bills, a purchase bill, an order, three ledger rows
// and two journal rows. Product rows: two sales lines, a purchase line, an
// order line and four ledger rows (the opening one included).
const RenameCase kCases[] = {
    {"COrderSaleBLL::UpdateBillComName", Call<COrderSaleBLL, &COrderSaleBLL::UpdateBillComName>,
     u"SaleOrderBills", u"CompanyID", u"CompanyName", u"CompanyCode", 1, true, "同步客户资料时出错！"},
    {"CSaleBLL::UpdateBillComName", Call<CSaleBLL, &CSaleBLL::UpdateBillComName>,
     u"SaleBills", u"CompanyID", u"CompanyName", u"CompanyCode", 2, true, "同步客户资料时出错！"},
    {"CPurBLL::UpdateBillComName", Call<CPurBLL, &CPurBLL::UpdateBillComName>,
     u"PurBills", u"CompanyID", u"CompanyName", u"CompanyCode", 1, false, "同步客户资料时出错！"},
    {"CStocksBLL::UpdateBillComName", Call<CStocksBLL, &CStocksBLL::UpdateBillComName>,
     u"Stocks", u"CompanyID", u"CompanyName", u"CompanyCode", 3, false, "同步客户资料时出错！"},
    {"CAccountBLL::UpdateBillComName", Call<CAccountBLL, &CAccountBLL::UpdateBillComName>,
     u"Account", u"CompanyID", u"CompanyName", u"CompanyCode", 2, false, "同步客户资料时出错！"},
    {"CSaleBLL::UpdateBillProName", Call<CSaleBLL, &CSaleBLL::UpdateBillProName>,
     u"SaleBillItems", u"ProductID", u"ProductName", u"ProductCode", 2, true, "同步货品资料时出错！"},
    {"CPurBLL::UpdateBillProName", Call<CPurBLL, &CPurBLL::UpdateBillProName>,
     u"PurBillItems", u"ProductID", u"ProductName", u"ProductCode", 1, false, "同步货品资料时出错！"},
    {"COrderSaleBLL::UpdateBillProName", Call<COrderSaleBLL, &COrderSaleBLL::UpdateBillProName>,
     u"SaleOrderBillItems", u"ProductID", u"ProductName", u"ProductCode", 1, true, "同步货品资料时出错！"},
    {"CStocksBLL::UpdateBillProName", Call<CStocksBLL, &CStocksBLL::UpdateBillProName>,
     u"Stocks", u"ProductID", u"ProductName", u"ProductCode", 4, false, "同步货品资料时出错！"},
};

bool IsPartnerCase(const RenameCase& c) { return CString(c.key) == CString(u"CompanyID"); }

std::string Repeated(const std::string& copy, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += (i ? "|" : "") + copy;
    return text;
}

class LegacyRenames : public BillsSuite {
protected:
    LegacyRenames()
    {
        partner = AddPartner(db(), {.name = u"果园", .type = 1, .code = u"KH01"});
        other = AddPartner(db(), {.name = u"菜园", .type = 1, .code = u"KH02"});
        product = AddProduct(db(), {.name = u"苹果", .code = u"P01", .searchCode = u"PG"});
        otherProduct = AddProduct(db(), {.name = u"香蕉", .code = u"P02", .searchCode = u"XJ"});
        const NewBillLine apple{.productId = product, .count = 1, .price = 3};
        const NewBillLine banana{.productId = otherProduct, .count = 1, .price = 2};
        AddBill(db(), {.code = u"XS1", .companyId = partner, .lines = {apple}});
        AddBill(db(), {.code = u"XS2", .companyId = partner, .lines = {apple}});
        AddBill(db(), {.code = u"XS3", .companyId = other, .lines = {banana}});
        AddBill(db(), {.kind = BillKind::Purchase, .code = u"JH1", .companyId = partner, .lines = {apple}});
        AddOrder(u"DD1", partner, product);
        AddOrder(u"DD2", other, otherProduct);
        AddJournalRow(db(), {.companyId = partner, .amount = 6});
        AddJournalRow(db(), {.companyId = partner, .amount = 1});
        AddJournalRow(db(), {.companyId = other, .amount = 2});
    }

    void AddOrder(const CString& code, long long company, long long item)
    {
        mvbll::BoundDML(db(),
                        u"INSERT INTO SaleOrderBills(BillCode, BillType, BillDate, CompanyID, CompanyName, "
                        u"CompanyCode) SELECT ?, 1, '2024-01-10', CompanyID, CompanyName, CompanyCode FROM Companies "
                        u"WHERE CompanyID = ?",
                        code, company);
        mvbll::BoundDML(db(),
                        u"INSERT INTO SaleOrderBillItems(SaleOrderID, BillCode, ProductID, ProductName, ProductCode) "
                        u"SELECT ?, ?, ProductID, ProductName, ProductCode FROM Products WHERE ProductID = ?",
                        db().lastRowId(), code, item);
    }

    // Every partner table holds the copy on each of the partner's rows.
    void ExpectPartnerCopies(const std::string& copy)
    {
        for (const RenameCase& c : kCases) {
            if (!IsPartnerCase(c))
                continue;
            SCOPED_TRACE(c.member);
            EXPECT_EQ(Copies(c, partner), Repeated(copy, c.rows));
        }
    }

    long long IdOf(const RenameCase& c) const { return IsPartnerCase(c) ? partner : product; }
    long long OtherOf(const RenameCase& c) const { return IsPartnerCase(c) ? other : otherProduct; }

    // "name:code" of the rows of one id, joined with "|".
    std::string Copies(const RenameCase& c, long long id)
    {
        CString sql;
        sql.Format(u"SELECT %s || ':' || %s AS copy FROM %s WHERE %s = %lld ORDER BY rowid", c.name, c.code, c.table,
                   c.key, id);
        return Joined(db().execQuery(sql), u"copy");
    }

    long long partner = 0;
    long long other = 0;
    long long product = 0;
    long long otherProduct = 0;
};

// A partner or product without rows in a table gives 0 there and writes nothing;
// the journal's product rename never writes.
TEST_P(LegacyRenames, ATableWithoutRowsGivesZero)
{
    const long long lonely = AddPartner(db(), {.name = u"无单客户", .type = 1});
    const long long unsold = AddProduct(db(), {.name = u"未售货品"});
    store.Exec(u"DELETE FROM Stocks WHERE ProductID = " + CString(std::to_string(unsold).c_str()));
    const FileTables before = WholeFile(db());
    for (const RenameCase& c : kCases) {
        SCOPED_TRACE(c.member);
        msg = u"kept";
        EXPECT_EQ(c.call(db(), static_cast<int>(IsPartnerCase(c) ? lonely : unsold), u"新名", u"X9", msg), 0);
        EXPECT_EQ(Utf8(msg), "kept");
    }
    msg = u"kept";
    EXPECT_EQ(CAccountBLL().UpdateBillProName(db(), static_cast<int>(product), u"新名", u"X9", msg), 0);
    EXPECT_EQ(Utf8(msg), "kept");
    EXPECT_TRUE(SameFile(before, db()));
}

// One cleaning rule: a quote, a bar and blanks reach every table alike, and only
// the renamed partner's or product's rows change.
TEST_P(LegacyRenames, AQuoteIsCleanedAlikeInAllTables)
{
    for (const RenameCase& c : kCases) {
        SCOPED_TRACE(c.member);
        const std::string others = Copies(c, OtherOf(c));
        msg = u"kept";
        EXPECT_EQ(c.call(db(), static_cast<int>(IdOf(c)), u" 果园'乙 ", u"G|2", msg), c.rows);
        EXPECT_EQ(Utf8(msg), "kept");
        EXPECT_EQ(Copies(c, IdOf(c)), Repeated("果园*乙:G｜2", c.rows));
        EXPECT_EQ(Copies(c, OtherOf(c)), others);
    }
}

// The ledger's search code becomes the new name's initials, whatever it was.
TEST_P(LegacyRenames, AProductRenameGivesTheLedgerTheNewSearchCode)
{
    store.Exec(u"UPDATE Stocks SET SearchCode = 'OLD'");
    EXPECT_EQ(CStocksBLL().UpdateBillProName(db(), static_cast<int>(product), u"青苹果", u"P01", msg), 4);
    const CString search = u"SELECT group_concat(SearchCode, '|') FROM Stocks WHERE ProductID = ";
    EXPECT_EQ(Text(search + CString(std::to_string(product).c_str())), "QPG|QPG|QPG|QPG");
    EXPECT_EQ(Text(search + CString(std::to_string(otherProduct).c_str())), "OLD|OLD");
}

// Bills, bill lines and journal rows are marked for sending; orders, order lines
// and the ledger keep their flags.
TEST_P(LegacyRenames, IsSendIsClearedOnBillsAndJournalOnly)
{
    for (const char16_t* table : {u"SaleBills", u"PurBills", u"Stocks", u"Account", u"SaleBillItems",
                                  u"PurBillItems", u"SaleOrderBillItems"})
        store.Exec(CString(u"UPDATE ") + table + u" SET IsSend = 1");
    for (const RenameCase& c : kCases)
        ASSERT_EQ(c.call(db(), static_cast<int>(IdOf(c)), u"新名", u"X9", msg), c.rows) << c.member;

    struct Flags {
        const char16_t* table;
        const char16_t* key;
        const char* flags; // the renamed one's rows, then "/" and the others'
    };
    const Flags expected[] = {
        {u"SaleBills", u"CompanyID", "0,0/1"},     {u"PurBills", u"CompanyID", "0/"},
        {u"Account", u"CompanyID", "0,0/1"},       {u"Stocks", u"CompanyID", "1,1,1/1"},
        {u"SaleBillItems", u"ProductID", "0,0/1"}, {u"PurBillItems", u"ProductID", "0/"},
        {u"SaleOrderBillItems", u"ProductID", "1/1"}, {u"Stocks", u"ProductID", "1,1,1,1/1,1"},
    };
    for (const Flags& f : expected) {
        SCOPED_TRACE(Utf8(f.table));
        const bool byPartner = CString(f.key) == CString(u"CompanyID");
        CString sql;
        sql.Format(u"SELECT ifnull((SELECT group_concat(IsSend) FROM %s WHERE %s = %lld), '') || '/' || "
                   u"ifnull((SELECT group_concat(IsSend) FROM %s WHERE %s = %lld), '')",
                   f.table, f.key, byPartner ? partner : product, f.table, f.key, byPartner ? other : otherProduct);
        EXPECT_EQ(Text(sql), f.flags);
    }
}

// A database error answers -1 with the kind's text and the database's message;
// the sales and order classes log it. Nothing of the failed statement stays.
TEST_P(LegacyRenames, AFailureAnswersMinusOneWithTheDatabaseText)
{
    for (const RenameCase& c : kCases) {
        SCOPED_TRACE(c.member);
        const std::string copies = Copies(c, IdOf(c));
        log.Forget();
        store.FailNthWrite(c.table, 1, WriteKind::Update);
        msg = u"kept";
        EXPECT_EQ(c.call(db(), static_cast<int>(IdOf(c)), u"新名", u"X9", msg), -1);
        store.ClearPlantedFailures();
        EXPECT_EQ(Utf8(msg), std::string(c.texts) + "\r\n\r\nplanted failure");
        EXPECT_EQ(log.All().find(c.texts) != std::string::npos, c.logs) << log.All();
        EXPECT_EQ(Copies(c, IdOf(c)), copies);
    }
}

// The partner's change carries its cleaned name and code into all five tables,
// matching its own row; a failure in the last table takes the whole change back.
TEST_P(LegacyRenames, APartnerChangeReachesAllFive)
{
    auto change = [&](const char16_t* name, const char16_t* code) {
        return CCustomerBLL().UpdateCompany(db(), static_cast<int>(partner), name, name, code, u"", u"", u"", u"",
                                            u"", u"", u"", u"", u"", 0, msg);
    };
    ASSERT_EQ(change(u"果园'乙", u"G|2"), 1) << Utf8(msg);
    CString own;
    own.Format(u"SELECT CompanyName || ':' || CompanyCode FROM Companies WHERE CompanyID = %lld", partner);
    EXPECT_EQ(Text(own), "果园*乙:G｜2");
    ExpectPartnerCopies("果园*乙:G｜2");

    store.FailNthWrite(u"Account", 1, WriteKind::Update);
    EXPECT_EQ(change(u"果园丙", u"G3"), -1);
    store.ClearPlantedFailures();
    EXPECT_EQ(Utf8(msg), "同步客户资料时出错！\r\n\r\nplanted failure");
    EXPECT_EQ(Text(own), "果园*乙:G｜2");
    ExpectPartnerCopies("果园*乙:G｜2");
}

INSTANTIATE_TEST_SUITE_P(Both, LegacyRenames, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
