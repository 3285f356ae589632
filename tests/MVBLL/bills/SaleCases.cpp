/*
 * Turns a golden bill case into calls on CSaleBLL and checks what comes out. ExpectSaleCase builds
 * a store, loads the shop, then the case's own rows, takes a snapshot, saves the bill and compares
 * answer, message and tables. SaveSale and ChangeSale fill in defaults for the arguments a case
 * leaves out, so a golden file names just what matters to it.
 */
#include "SaleCases.h"

#include <MVBLL/SaleBLL.h>

#include <Golden.h>
#include <PrintText.h>

#include <platform/CodePage.h>

#include <cstdlib>
#include <fstream>

#include <vector>

namespace oxa::test {

void LoadSaleShop(CppSQLite3DB& db) { LoadGolden(db, "bills/sales/shop.golden"); }

namespace {

// An explicit count wins over the number of lines, so a case can ask for fewer or more rows than
// it holds; "0" counts as given, because the test is for empty text.
int Count(const BillCase& c) { return c.Arg("count", CString()).IsEmpty() ? static_cast<int>(c.lines.size()) : c.IntArg("count"); }

} // namespace

int SaveSale(CppSQLite3DB& db, const BillCase& c, CString& msg)
{
    return CSaleBLL().InsertBill(db, c.Arg("code", u""), c.Arg("account", u""), c.Arg("date", u"2024-03-05"),
                                 c.Arg("customer", u""), c.Arg("billAmount", u"0"), c.Arg("due", u"0"),
                                 c.Arg("discount", u"100"), c.Arg("get", u"0"), c.Arg("remark", u""), c.lines,
                                 Count(c), u"", c.Arg("user", u"admin"), msg, c.Arg("type", u"1"));
}

int ChangeSale(CppSQLite3DB& db, int saleId, const BillCase& c, CString& msg)
{
    return CSaleBLL().UpdateBillByID(db, saleId, c.Arg("code", u""), c.Arg("type", u"1"), c.Arg("account", u""),
                                     c.Arg("date", u"2024-03-05"), c.Arg("customer", u""), c.Arg("billAmount", u"0"),
                                     c.Arg("due", u"0"), c.Arg("discount", u"100"), c.Arg("get", u"0"),
                                     c.Arg("remark", u""), c.lines, Count(c), u"", c.Arg("user", u"admin"), msg);
}

void ExpectSaleCase(NumberColumns numbers, const std::string& name)
{
    SCOPED_TRACE(name);
    OlderLayoutStore store(Presets::Built, numbers);
    CppSQLite3DB& db = store.db();
    LoadSaleShop(db);
    const BillCase c = LoadBillCase("bills/sales/" + name + ".golden");
    LoadBefore(db, c);
    // Taken after the case's own rows are loaded, so a difference found later comes from the save
    // alone.
    const FileTables before = WholeFile(db);

    CString msg;
    const int result = SaveSale(db, c, msg);
    const CString wanted = c.Arg("result", u"new");
    // A new bill's id is not fixed by the case, so "new" accepts any positive one; another result,
    // such as -1, must match exactly.
    if (wanted == u"new")
        EXPECT_GT(result, 0) << platform::WideToUtf8(msg.str());
    else
        EXPECT_EQ(result, c.IntArg("result"));
    EXPECT_EQ(msg, c.Arg("message", u""));
    if (const char* folder = std::getenv("SALE_DUMP"))
        std::ofstream(std::string(folder) + "/" + name + ".dump") << DumpGolden(db, {u"SaleBills", u"SaleBillItems", u"Products", u"ProductStock",
                                                    u"Stocks", u"Account", u"AccountMonth", u"SettleAcct",
                                                    u"Companies", u"CompPrice", u"VipScores", u"VipMember",
                                                    u"BillCode", u"UpLoadList", u"OperateData"});
    // A case with no expected tables is one that must write nothing, so the snapshot is the
    // expectation.
    if (c.expected.empty())
        EXPECT_TRUE(SameFile(before, db));
    else
        EXPECT_TRUE(MatchesExpected(db, c));
}

} // namespace oxa::test
