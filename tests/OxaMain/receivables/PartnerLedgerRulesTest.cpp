// The partner ledger's rules over plain values: the lines of a detail reply with
// the balance run on exactly (amounts too small to show still count), a reply
// lacking fields, the totals without a value, what counts as a value, the
// partner buttons and the steps through the list, a load's dates, the places of
// the controls and the print variables of the grid's rows.
#include "receivables/PartnerLedgerRules.h"

#include "../ReplyRig.h"
#include "../PrintVars.h"
#include "client/MVGetJsonData.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace partnerledger;
using oxa::test::replyrig::Reply;
using oxa::test::PrintVar;

std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}


// A detail reply as the service writes it, its texts as the client keeps them.
Json::Value Detail(double opening, const std::vector<std::string>& fields,
                   const std::vector<std::vector<Json::Value>>& rows)
{
    Json::Value reply = Reply(fields, rows);
    reply["rst"] = 1;
    reply["init_amt"] = opening;
    return reply;
}

const std::vector<std::string> kFields = {"id", "code", "remark", "opt_on", "incr_amt", "rece_amt"};

// Each line as "date|code|remark|increase|decrease|balance|id".
std::vector<std::string> Lines(const Json::Value& reply, LedgerTotals& totals, const char16_t* field = u"rece_amt")
{
    std::vector<std::string> lines;
    totals = WalkLedger(reply, field, u"%.02f", [&lines](long nIndex, const LedgerLine& l) {
        EXPECT_EQ(nIndex, static_cast<long>(lines.size()));
        lines.push_back(U8(l.date + u"|" + l.code + u"|" + l.remark + u"|" + l.increase + u"|" + l.decrease + u"|" +
                           l.balance + u"|" + l.id));
    });
    return lines;
}

TEST(PartnerLedgerRules, EachBalanceIsTheOpeningAndTheAmountsSoFar)
{
    const Json::Value reply = Detail(300, kFields,
                                     {{11, "XSD001", "月结", "2026-03-02", 126.0, 0.0},
                                      {12, "SKD001", "", "2026-03-03", 0.0, 200.0},
                                      {13, "XSD002", "", "2026-03-04", 60.0, 20.0}});
    LedgerTotals totals;
    EXPECT_EQ(Lines(reply, totals), (std::vector<std::string>{"2026-03-02|XSD001|月结|126.00||426.00|11",
                                                              "2026-03-03|SKD001|||200.00|226.00|12",
                                                              "2026-03-04|XSD002||60.00|20.00|266.00|13"}));
    EXPECT_EQ(totals.bills, 3);
    EXPECT_EQ(U8(totals.opening), "300.00");
    EXPECT_EQ(U8(totals.increase), "186.00");
    EXPECT_EQ(U8(totals.decrease), "220.00");
    EXPECT_EQ(U8(totals.closing), "266.00");
}

// Three increases of 0.004 each show no amount; the balance is carried unrounded (0.004, 0.008,
// 0.012), so it shows 0.01 from the second on and closes at 0.01 with the totals row's sum, where a
// balance rounded at every row would stay 0.00. An opening of 10.005 and 0.001 more
// is 10.01, not the 10.00 a balance rounded at every row would give.
TEST(PartnerLedgerRules, AmountsTooSmallToShowStillCountInTheBalance)
{
    const struct {
        double opening;
        std::vector<double> increases;
        std::vector<std::string> balances;
        const char* sum;
        const char* closing;
    } cases[] = {
        {0, {0.004, 0.004, 0.004}, {"0.00", "0.01", "0.01"}, "0.01", "0.01"},
        {10.005, {0.001, 0.003}, {"10.01", "10.01"}, "0.00", "10.01"},
        {0.1, {0.2, -0.3}, {"0.30", "0.00"}, "-0.10", "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opening);
        std::vector<std::vector<Json::Value>> rows;
        for (double increase : c.increases)
            rows.push_back({1, "XSD", "", "2026-03-02", increase, 0.0});
        std::vector<std::string> balances;
        const LedgerTotals totals = WalkLedger(Detail(c.opening, kFields, rows), u"rece_amt", u"%.02f",
                                               [&balances](long, const LedgerLine& l) {
                                                   EXPECT_NE(U8(l.increase), "0.00");
                                                   balances.push_back(U8(l.balance));
                                               });
        EXPECT_EQ(balances, c.balances);
        EXPECT_EQ(U8(totals.increase), c.sum);
        EXPECT_EQ(U8(totals.closing), c.closing);
    }
}

TEST(PartnerLedgerRules, ThePayablesDecreaseAndMissingFields)
{
    // The payables ledger reads "paya_amt"; "rece_amt" there is no decrease.
    const Json::Value pay = Detail(-50, {"id", "code", "opt_on", "incr_amt", "paya_amt", "rece_amt"},
                                   {{7, "JHD001", "2026-03-02", 80.0, 30.0, 999.0}});
    LedgerTotals totals;
    EXPECT_EQ(Lines(pay, totals, u"paya_amt"), (std::vector<std::string>{"2026-03-02|JHD001||80.00|30.00|0.00|7"}));
    EXPECT_EQ(U8(totals.decrease), "30.00");

    // Without its fields a row reads as empty texts and zero amounts; the id as 0.
    const Json::Value bare = Detail(12.5, {"code"}, {{"XSD009"}});
    EXPECT_EQ(Lines(bare, totals), (std::vector<std::string>{"|XSD009||||12.50|0"}));
    EXPECT_EQ(U8(totals.closing), "12.50");

    // No rows: the opening is the closing.
    EXPECT_TRUE(Lines(Detail(8, kFields, {}), totals).empty());
    EXPECT_EQ(totals.bills, 0);
    EXPECT_EQ(U8(totals.increase) + "|" + U8(totals.decrease) + "|" + U8(totals.closing), "0.00|0.00|8.00");

    const LedgerTotals none = TotalsWithoutValue(u"1234.5", u"%.02f");
    EXPECT_EQ(U8(none.increase) + "|" + U8(none.decrease) + "|" + U8(none.closing), "0.00|0.00|1234.5");
}

TEST(PartnerLedgerRules, AValueIsAnythingBeyondTheExchangesOwnMembers)
{
    Json::Value empty;
    empty["rst"] = 1;
    empty["$flag"] = 0;
    Json::Value failed = empty;
    failed["msg"] = "x";
    failed["errmsg"] = "x";
    Json::Value record = empty;
    record["name"] = "张记";
    Json::Value zero = empty;
    zero["init_amt"] = 0;
    const struct {
        Json::Value reply;
        bool value;
    } cases[] = {{Json::Value(), false},
                 {Json::Value(Json::arrayValue), false},
                 {empty, false},
                 {failed, false},
                 {record, true},
                 {zero, true}};
    for (const auto& c : cases)
        EXPECT_EQ(HoldsValue(c.reply), c.value) << c.reply.toStyledString();
}

TEST(PartnerLedgerRules, PartnerButtonsAndSteps)
{
    EXPECT_EQ(ButtonsForList(0), (PartnerButtons{false, false}));
    EXPECT_EQ(ButtonsForList(1), (PartnerButtons{false, false}));
    EXPECT_EQ(ButtonsForList(2), (PartnerButtons{true, true}));

    // A load only disables: the first position the previous one, the last the next one.
    const struct {
        PartnerButtons before;
        int position, count;
        PartnerButtons after;
    } loads[] = {{{true, true}, 0, 5, {false, true}},  {{true, true}, 4, 5, {true, false}},
                 {{true, true}, 2, 5, {true, true}},   {{false, false}, 2, 5, {false, false}},
                 {{false, false}, 0, 1, {false, false}}, {{true, true}, 0, 0, {false, true}}};
    for (const auto& l : loads)
        EXPECT_EQ(ButtonsAtLoad(l.before, l.position, l.count), l.after) << l.position << "/" << l.count;

    const struct {
        int position, count, step;
        bool valid;
        int to;
        PartnerButtons buttons;
    } steps[] = {
        {2, 5, 1, true, 3, {true, true}},   {3, 5, 1, true, 4, {true, false}},  {4, 5, 1, true, 4, {true, false}},
        {2, 5, -1, true, 1, {true, true}},  {1, 5, -1, true, 0, {false, true}}, {0, 5, -1, true, 0, {false, true}},
        {0, 1, 1, true, 0, {false, false}}, {0, 1, -1, true, 0, {false, false}}, {0, 0, 1, false, 0, {}},
        {0, 0, -1, false, 0, {}},           {9, 3, -1, true, 2, {true, false}}, {-4, 3, 1, true, 0, {false, true}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.position) + "/" + std::to_string(s.count) + " by " + std::to_string(s.step));
        const PartnerStep step = StepThrough(s.position, s.count, s.step);
        EXPECT_EQ(step.valid, s.valid);
        if (s.valid) {
            EXPECT_EQ(step.position, s.to);
            EXPECT_EQ(step.buttons, s.buttons);
        }
    }
}

TEST(PartnerLedgerRules, ALoadsDatesNeverBeforeTimeZero)
{
    EXPECT_EQ(LoadDate(u"2026-03-05"), CTime(2026, 3, 5, 0, 0, 0));
    EXPECT_EQ(LoadDate(u"1960-01-01").GetTime(), 0);
}

TEST(PartnerLedgerRules, ThePlacesOfTheControls)
{
    const LedgerPlaces rec = PlaceLedger(1000, 72, 16);
    EXPECT_EQ(rec.title, CRect(15, 5, 320, 29));
    EXPECT_EQ(rec.query, CRect(930, 5, 990, 29));
    EXPECT_EQ(rec.endDate, CRect(835, 5, 920, 29));
    EXPECT_EQ(rec.toLabel, CRect(822, 5, 834, 29));
    EXPECT_EQ(rec.startDate, CRect(736, 5, 821, 29));
    EXPECT_EQ(rec.periodDrop, CRect(711, 5, 736, 29));
    EXPECT_EQ(rec.period, CRect(671, 5, 711, 29));
    EXPECT_EQ(rec.next, CRect(589, 5, 661, 30));
    EXPECT_EQ(rec.previous, CRect(507, 5, 579, 30));
    EXPECT_EQ(rec.back, CRect(10, 44, 70, 69));
    EXPECT_EQ(rec.exportButton, CRect(80, 44, 140, 69));
    EXPECT_EQ(rec.print, CRect(150, 44, 210, 69));
    EXPECT_EQ(rec.preview, CRect(210, 44, 250, 69));
    EXPECT_EQ(rec.grid, CRect(0, 80, 1000, 80 + 52 + 23 * 15));

    const LedgerPlaces pay = PlaceLedger(1000, 80, 20);
    EXPECT_EQ(pay.next, CRect(581, 5, 661, 30));
    EXPECT_EQ(pay.previous, CRect(491, 5, 571, 30));
    EXPECT_EQ(pay.grid.Height(), 52 + 23 * 19);
}

TEST(PartnerLedgerRules, TheTitlesNameThePartner)
{
    EXPECT_EQ(U8(NamedText(u"应收欠款报告>>客户 “%s” 的明细账", u"张记便利店")), "应收欠款报告>>客户 “张记便利店” 的明细账");
    EXPECT_EQ(U8(NamedText(u"应付欠款报告明细_%s", u"华联")), "应付欠款报告明细_华联");
}

// The print takes the grid as it shows it: the opening line, every bill, the totals row's sums and
// closing balance; the row amounts typed by the symbol option, the sums always money.
TEST(PartnerLedgerRules, ThePrintCopiesTheRowsAndTotalsTheGridShows)
{
    LedgerSheet sheet;
    sheet.opening = u"300.00";
    sheet.entries = {{u"2026-03-02", u"XSD001", u"月结", u"126.00", u"0.00", u"426.00"},
                     {u"", u"", u"", u"0.00", u"0.00", u"426.00"},
                     {u"2026-03-03", u"SKD001", u"", u"0.00", u"200.00", u"226.00"}};
    sheet.increase = u"126.00";
    sheet.decrease = u"200.00";
    sheet.closing = u"226.00";
    for (const char16_t* type : {u"varchar", u"varMoneyfloat"}) {
        SCOPED_TRACE(U8(type));
        PrintMoney money;
        money.rowType = type;
        PrintVariableMap vars;
        EXPECT_EQ(PutLedgerPrint(u"2026-03-01", u"2026-03-31", u"张记便利店", sheet, money, vars), 4);
        const std::string t = "|" + U8(type);
        EXPECT_EQ(PrintVar(vars, "-1|BillSdt"), "2026-03-01|varchar");
        EXPECT_EQ(PrintVar(vars, "-1|BillEdt"), "2026-03-31|varchar");
        EXPECT_EQ(PrintVar(vars, "-1|CompanyName"), "张记便利店|varchar");
        EXPECT_EQ(PrintVar(vars, "1|Note"), "期初结存|varchar");
        EXPECT_EQ(PrintVar(vars, "1|RowNo"), "1|varchar");
        EXPECT_EQ(PrintVar(vars, "1|BillDate"), "2026-03-01|varchar");
        EXPECT_EQ(PrintVar(vars, "1|Amount"), "300.00" + t);
        EXPECT_EQ(PrintVar(vars, "2|RowNo"), "2|varchar");
        EXPECT_EQ(PrintVar(vars, "2|BillCode"), "XSD001|varchar");
        EXPECT_EQ(PrintVar(vars, "2|Note"), "月结|varchar");
        EXPECT_EQ(PrintVar(vars, "2|OweAmount"), "126.00" + t);
        EXPECT_EQ(PrintVar(vars, "2|InAmount"), "0.00" + t);
        EXPECT_EQ(PrintVar(vars, "2|Amount"), "426.00" + t);
        EXPECT_EQ(PrintVar(vars, "3|BillDate"), "|varchar") << "a row without date and number is printed too";
        EXPECT_EQ(PrintVar(vars, "4|InAmount"), "200.00" + t);
        EXPECT_EQ(PrintVar(vars, "4|Amount"), "226.00" + t);
        EXPECT_EQ(PrintVar(vars, "-1|SumOweAmount"), "126.00|varMoneyfloat");
        EXPECT_EQ(PrintVar(vars, "-1|SumInAmount"), "200.00|varMoneyfloat");
        EXPECT_EQ(PrintVar(vars, "-1|SumAmount"), "226.00|varMoneyfloat");
        EXPECT_EQ(PrintVar(vars, "5|RowNo"), "(none)");
    }

    // No bills: the opening line alone, the closing balance the opening.
    LedgerSheet opening;
    opening.opening = u"-12.50";
    opening.increase = opening.decrease = u"0.00";
    opening.closing = u"-12.50";
    PrintVariableMap vars;
    EXPECT_EQ(PutLedgerPrint(u"2026-03-01", u"2026-03-31", u"", opening, PrintMoney{}, vars), 1);
    EXPECT_EQ(PrintVar(vars, "1|Amount"), "-12.50|varchar");
    EXPECT_EQ(PrintVar(vars, "-1|SumAmount"), "-12.50|varMoneyfloat");
    EXPECT_EQ(PrintVar(vars, "2|RowNo"), "(none)");
}

} // namespace
