// The golden conversion: a 青禾簿 ledger booked through the legacy library, run
// through each caller's order; the converted store's reports, asked of the
// service after the hand-over, give the old books' figures of the golden file.
#include "OldLedgerFixture.h"

#include "ClientHarness.h"
#include "OlderLayoutStore.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "maintenance/OXAUpdateDlg.h"

#include <Golden.h>
#include <MVBLL/Bound.h>

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <json/value.h>

#include <cstdio>
#include <filesystem>
#include <set>

namespace oxa::test {
namespace {

// Books an old ledger with known contents, reduces it to a map from figure name to text, and
// checks that map twice: against the golden file, and against what the service reports after a
// conversion. ConvertedFigures builds its names in the same form as the old ledger's figures, so
// the comparison is a lookup by name and a changed prefix on one side shows up as a missing
// figure. The conversion test runs once for each caller and needs its old figures first, because
// they also tell ConvertedFigures which bill counters to ask for.
const std::filesystem::path kGolden = std::filesystem::path(OXA_OLDDATA_GOLDEN_DIR) / "old-ledger.golden";

std::string Money(double value)
{
    char text[64];
    // Adding 0.0 turns a negative zero into a plain one, so an empty balance prints as 0.00 and
    // not as -0.00.
    std::snprintf(text, sizeof text, "%.2f", value + 0.0);
    return text;
}

// A result set ("flds", "rows") as rows of named cells.
std::vector<std::map<std::string, Json::Value>> Rows(const Json::Value& reply)
{
    std::vector<std::map<std::string, Json::Value>> rows;
    const Json::Value& fields = reply["flds"];
    for (const Json::Value& row : reply["rows"]) {
        std::map<std::string, Json::Value> named;
        // Stops at the shorter of the two lists, so a short row leaves its last names unset.
        // Looking up such a name later gives a null cell, which Number reads as 0.
        for (Json::ArrayIndex c = 0; c < fields.size() && c < row.size(); ++c)
            named[fields[c].asString()] = row[c];
        rows.push_back(std::move(named));
    }
    return rows;
}

// A reply's text is code page 936; the figures are UTF-8.
std::string Text(const Json::Value& cell)
{
    return platform::WideToUtf8(JsonText(cell).str());
}

// Cells may arrive as numbers or as text. For text, atof takes the leading number and gives 0 when
// there is none, so an empty cell counts as zero.
double Number(const Json::Value& cell)
{
    return cell.isNumeric() ? cell.asDouble() : std::atof(cell.asString().c_str());
}

// The figures of the golden file as the service's reports give them.
LedgerFigures ConvertedFigures(const LedgerFigures& old)
{
    // Figures are keyed by kind and name, so two report rows with the same key leave the value of
    // the later one.
    LedgerFigures figures;
    CMVGetJsonData client;
    Json::Value reply;
    EXPECT_TRUE(client.ReportStockStat(0, 0, u"", u"", u"", reply));
    for (auto& row : Rows(reply))
        figures["stock/" + Text(row["product_name"])] =
            Money(Number(row["init_qty"]) + Number(row["sum_in_qty"]) - Number(row["sum_out_qty"]));
    // EXPECT_TRUE lets the function continue after a failed report. Clearing the reply keeps the
    // previous report's rows from being read under the next one's names.
    reply.clear();
    EXPECT_TRUE(client.ReportSaleStat(u"", u"", u"", u"", reply));
    for (auto& row : Rows(reply))
        figures["sold/" + Text(row["product_name"])] = Money(Number(row["sum_mqty"]));
    reply.clear();
    EXPECT_TRUE(client.ReportPurchaseStat(u"", u"", u"", u"", reply));
    for (auto& row : Rows(reply))
        figures["bought/" + Text(row["product_name"])] = Money(Number(row["sum_mqty"]));
    reply.clear();
    EXPECT_TRUE(client.ReportReceivableStat(0, u"", u"", u"", reply));
    for (auto& row : Rows(reply))
        figures["receivable/" + Text(row["company_name"])] =
            Money(Number(row["init_amt"]) + Number(row["incr_amt"]) - Number(row["rece_amt"]));
    reply.clear();
    EXPECT_TRUE(client.ReportPayableStat(0, u"", u"", u"", reply));
    for (auto& row : Rows(reply))
        figures["payable/" + Text(row["company_name"])] =
            Money(Number(row["init_amt"]) + Number(row["incr_amt"]) - Number(row["paya_amt"]));
    reply.clear();
    EXPECT_TRUE(client.QueryAccounts(u"", reply));
    for (auto& row : Rows(reply))
        figures["balance/" + Text(row["name"])] = Money(Number(row["cur_amt"]));
    reply.clear();
    EXPECT_TRUE(client.QueryProductPrices(u"", reply));
    for (auto& row : Rows(reply)) {
        figures["price/" + Text(row["name"])] = Money(Number(row["sale_prc"]));
        figures["inprice/" + Text(row["name"])] = Money(Number(row["pur_prc"]));
    }
    reply.clear();
    EXPECT_TRUE(client.QueryMembers(u"", u"", reply));
    for (auto& row : Rows(reply))
        figures["points/" + Text(row["company_name"])] = Money(Number(row["cur_score"]));
    reply.clear();
    // The unit is part of the key because one customer can have a price in the main unit and
    // another in the second.
    EXPECT_TRUE(client.QueryCustomerPricesFuzzy(u"", u"", reply));
    for (auto& row : Rows(reply))
        figures["custprice/" + Text(row["company_name"]) + "/" +
                Text(JsonInt(row["utye"]) == 2 ? row["unit2"] : row["unit"])] = Money(Number(row["prc"]));
    reply.clear();
    EXPECT_TRUE(client.QuerySaleOrders(u"", u"", u"", 3, reply));
    for (auto& row : Rows(reply)) {
        Json::Value order;
        EXPECT_TRUE(client.ReadSaleOrder(JsonInt(row["id"]), order));
        for (const Json::Value& item : order["items"])
            figures["delivered/" + Text(item["product_name"])] = Money(Number(item["pay_qty"]));
    }
    // The next number the service gives each kind in the month of the old counter.
    for (const auto& [figure, value] : old) {
        // rfind with position 0 tests for the prefix alone; figures of other kinds are passed
        // over.
        if (figure.rfind("nextno/", 0) != 0)
            continue;
        // The 7 is the length of "nextno/". In "nextno/XSD/202403" the last slash is at 10, so the
        // kind is the 3 characters from 7, "XSD", and the month "202403" becomes the date
        // "2024-03-01".
        const std::string kind = figure.substr(7, figure.rfind('/') - 7);
        const std::string month = figure.substr(figure.rfind('/') + 1);
        CString code;
        EXPECT_TRUE(client.PrepareBillCode(CString(platform::Utf8ToWide(kind)),
                                           CString(platform::Utf8ToWide(month.substr(0, 4) + "-" + month.substr(4) +
                                                                        "-01")),
                                           code));
        const std::string text = platform::WideToUtf8(code.str());
        // The last four characters are read as a number, so an ending of 0012 becomes "12". A code
        // shorter than four is kept as it is and appears in the comparison.
        figures[figure] = text.size() >= 4 ? std::to_string(std::atoi(text.substr(text.size() - 4).c_str())) : text;
    }
    // Operators and the number of their rights.
    reply.clear();
    EXPECT_TRUE(client.QueryUserList(u"", reply));
    for (auto& row : Rows(reply)) {
        const CString auth = JsonText(row["auth"]);
        int rights = 0;
        // Counts the non-empty parts between commas: "a,,b" gives 2, because the middle part has
        // equal start and end. Stepping to end + 1 also finishes the loop after the last part.
        for (int at = 0; at < auth.GetLength();) {
            const int comma = auth.Find(u',', at);
            const int end = comma < 0 ? auth.GetLength() : comma;
            rights += end > at ? 1 : 0;
            at = end + 1;
        }
        figures["rights/" + Text(row["usr"])] = std::to_string(rights);
    }
    return figures;
}

// A booked 青禾簿 ledger and a real service to convert it into.
class OldDataGolden : public ::testing::TestWithParam<COXAUpdateDlg::Caller> {
protected:
    // A fatal failure while booking cannot stop the test from a constructor, so the test body asks
    // for it before doing anything else.
    OldDataGolden() { BookOldLedger(ledger); }

    // Declared before the ledger, so the service is up before the ledger is built and is taken
    // down after it.
    ClientHarness harness;
    OlderLayoutStore ledger;
};

TEST(OldDataGolden, TheBookedLedgerHoldsTheGoldenFigures)
{
    OlderLayoutStore ledger;
    BookOldLedger(ledger);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // Guards the fixture itself: the booked ledger must stay one without a Warehouse table, or the
    // conversion would be tried on another layout.
    EXPECT_EQ(ledger.Scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE name = 'Warehouse'"), 0);
    CppSQLite3DB figures;
    figures.open(u":memory:");
    PutFigures(figures, OldLedgerFigures(ledger.db()));
    // With the variable set, the golden file is rewritten before the comparison, so such a run
    // compares the figures with themselves.
    if (std::getenv("OXA_WRITE_OLD_LEDGER_GOLDEN"))
        WriteGolden(figures, kGolden, {u"Figures"});
    EXPECT_TRUE(MatchesGolden(figures, kGolden));
}

TEST_P(OldDataGolden, TheConvertedReportsGiveTheOldFigures)
{
    ASSERT_FALSE(HasFatalFailure());
    // Taken before the conversion starts, so the expected values come from the ledger as it was
    // booked.
    LedgerFigures old = OldLedgerFigures(ledger.db());
    const std::filesystem::path file = ledger.path();
    CString reason;
    COXAUpdateDlg conversion(nullptr);
    ASSERT_TRUE(conversion.RunConversion(CString(platform::Utf8ToWide(file.string())), GetParam(),
                                         [](int) { return true; }, reason))
        << platform::WideToUtf8(reason.str());

    LedgerFigures converted = ConvertedFigures(old);
    // Every caller converts the accounts, the orders and the pictures, the import worker too.
    // Only the figures the service reports are compared; each old one must be there.
    LedgerFigures reported;
    for (const auto& [figure, value] : old) {
        auto found = converted.find(figure);
        // A lost figure gets a visible text instead of being left out, so the difference names it.
        reported[figure] = found == converted.end() ? std::string("(missing)") : found->second;
    }
    CppSQLite3DB want, got;
    want.open(u":memory:");
    got.open(u":memory:");
    PutFigures(got, reported);
    // The lambda is called on the spot, which fills the database before it is dumped. Both sides
    // pass through PutFigures and are then compared as text.
    EXPECT_TRUE(MatchesGoldenText(got, DumpGolden([&]() -> CppSQLite3DB& {
                                       PutFigures(want, old);
                                       return want;
                                   }(), {u"Figures"}),
                                  "old figures"));
}

INSTANTIATE_TEST_SUITE_P(EachCaller, OldDataGolden,
                         ::testing::Values(COXAUpdateDlg::Caller::ImportWorker, COXAUpdateDlg::Caller::LocalRestore,
                                           COXAUpdateDlg::Caller::CloudRestore),
                         [](const auto& info) {
                             // Names each run after its caller instead of an index. A caller added
                             // to the values needs its own case here, or it would share the name
                             // of the default.
                             switch (info.param) {
                             case COXAUpdateDlg::Caller::ImportWorker: return std::string("ImportWorker");
                             case COXAUpdateDlg::Caller::LocalRestore: return std::string("LocalRestore");
                             default: return std::string("CloudRestore");
                             }
                         });

} // namespace
} // namespace oxa::test
