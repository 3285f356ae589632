// The golden conversion: a 青禾簿 ledger booked through the legacy library, run
// through each caller's order; the converted store's reports, asked of the
// service after the hand-over, give the old books' figures of the golden file.
#include "OldLedgerFixture.h"

#include "ClientHarness.h"
#include "OlderLayoutStore.h"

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

const std::filesystem::path kGolden = std::filesystem::path(OXA_OLDDATA_GOLDEN_DIR) / "old-ledger.golden";

std::string Money(double value)
{
    char text[64];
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
        for (Json::ArrayIndex c = 0; c < fields.size() && c < row.size(); ++c)
            named[fields[c].asString()] = row[c];
        rows.push_back(std::move(named));
    }
    return rows;
}

double Number(const Json::Value& cell)
{
    return cell.isNumeric() ? cell.asDouble() : std::atof(cell.asString().c_str());
}

// The figures of the golden file as the service's reports give them.
LedgerFigures ConvertedFigures()
{
    LedgerFigures figures;
    CMVGetJsonData client;
    Json::Value reply;
    EXPECT_TRUE(client.ReportStockStat(0, 0, u"", u"", u"", reply));
    for (auto& row : Rows(reply))
        figures["stock/" + row["product_name"].asString()] =
            Money(Number(row["init_qty"]) + Number(row["sum_in_qty"]) - Number(row["sum_out_qty"]));
    reply.clear();
    EXPECT_TRUE(client.ReportSaleStat(u"", u"", u"", u"", reply));
    for (auto& row : Rows(reply))
        figures["sold/" + row["product_name"].asString()] = Money(Number(row["sum_mqty"]));
    reply.clear();
    EXPECT_TRUE(client.ReportPurchaseStat(u"", u"", u"", u"", reply));
    for (auto& row : Rows(reply))
        figures["bought/" + row["product_name"].asString()] = Money(Number(row["sum_mqty"]));
    reply.clear();
    EXPECT_TRUE(client.ReportReceivableStat(0, u"", u"", u"", reply));
    for (auto& row : Rows(reply))
        figures["receivable/" + row["company_name"].asString()] =
            Money(Number(row["init_amt"]) + Number(row["incr_amt"]) - Number(row["rece_amt"]));
    reply.clear();
    EXPECT_TRUE(client.ReportPayableStat(0, u"", u"", u"", reply));
    for (auto& row : Rows(reply))
        figures["payable/" + row["company_name"].asString()] =
            Money(Number(row["init_amt"]) + Number(row["incr_amt"]) - Number(row["paya_amt"]));
    reply.clear();
    EXPECT_TRUE(client.QueryAccounts(u"", reply));
    for (auto& row : Rows(reply))
        figures["balance/" + row["name"].asString()] = Money(Number(row["cur_amt"]));
    reply.clear();
    EXPECT_TRUE(client.QueryProductPrices(u"", reply));
    for (auto& row : Rows(reply)) {
        figures["price/" + row["name"].asString()] = Money(Number(row["prc"]));
        figures["inprice/" + row["name"].asString()] = Money(Number(row["in_prc"]));
    }
    reply.clear();
    EXPECT_TRUE(client.QueryMembers(u"", u"", reply));
    for (auto& row : Rows(reply))
        figures["points/" + row["company_name"].asString()] = Money(Number(row["score"]));
    return figures;
}

// A booked 青禾簿 ledger and a real service to convert it into.
class OldDataGolden : public ::testing::TestWithParam<COXAUpdateDlg::Caller> {
protected:
    OldDataGolden() { BookOldLedger(ledger); }

    ClientHarness harness;
    OlderLayoutStore ledger;
};

TEST(OldDataGoldenBooks, TheBookedLedgerHoldsTheGoldenFigures)
{
    OlderLayoutStore ledger;
    BookOldLedger(ledger);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(ledger.Scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE name = 'Warehouse'"), 0);
    CppSQLite3DB figures;
    figures.open(u":memory:");
    PutFigures(figures, OldLedgerFigures(ledger.db()));
    if (std::getenv("OXA_WRITE_OLD_LEDGER_GOLDEN"))
        WriteGolden(figures, kGolden, {u"Figures"});
    EXPECT_TRUE(MatchesGolden(figures, kGolden));
}

TEST_P(OldDataGolden, TheConvertedReportsGiveTheOldFigures)
{
    ASSERT_FALSE(HasFatalFailure());
    LedgerFigures old = OldLedgerFigures(ledger.db());
    const std::filesystem::path file = ledger.path();
    CString reason;
    COXAUpdateDlg conversion(nullptr);
    ASSERT_TRUE(conversion.RunConversion(CString(platform::Utf8ToWide(file.string())), GetParam(),
                                         [](int) { return true; }, reason))
        << platform::WideToUtf8(reason.str());

    LedgerFigures converted = ConvertedFigures();
    // The import worker converts no accounts (the money lands in 现金) and no orders.
    if (GetParam() == COXAUpdateDlg::Caller::ImportWorker) {
        for (auto it = old.begin(); it != old.end();)
            it = it->first.rfind("balance/", 0) == 0 || it->first.rfind("delivered/", 0) == 0 ? old.erase(it)
                                                                                               : std::next(it);
    }
    // Only the figures the service reports are compared; each old one must be there.
    LedgerFigures reported;
    for (const auto& [figure, value] : old) {
        auto found = converted.find(figure);
        reported[figure] = found == converted.end() ? std::string("(missing)") : found->second;
    }
    CppSQLite3DB want, got;
    want.open(u":memory:");
    got.open(u":memory:");
    PutFigures(got, reported);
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
                             switch (info.param) {
                             case COXAUpdateDlg::Caller::ImportWorker: return std::string("ImportWorker");
                             case COXAUpdateDlg::Caller::LocalRestore: return std::string("LocalRestore");
                             default: return std::string("CloudRestore");
                             }
                         });

} // namespace
} // namespace oxa::test
