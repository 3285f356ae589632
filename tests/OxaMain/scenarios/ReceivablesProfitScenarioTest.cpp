// The receivables report 应收欠款报告 and the payables report 应付欠款报告 with their
// ledgers, on the demo store plus known books (BooksSteps.h): every partner's row
// against the service's own report, each closing balance the one the store holds,
// the totals, a typed partner text and a partner picked in the drop-down; the known
// customer's ledger from its 明细 cell, from the opening row through its bills to the
// report's closing, the walk through the report's partners and the way back; the
// known supplier's ledger the same.
#include "BillSteps.h"
#include "BooksSteps.h"
#include "MoneyBookSteps.h"
#include "ReceivablesProfitSteps.h"
#include "ReportSteps.h"
#include "ScenarioHarness.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/CompSelectDlg.h"
#include "framework/Utils.h"
#include "receivables/PartnerLedgerRules.h"
#include "receivables/PartnerMainDlg.h"

#include <platform/QtText.h>
#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace oxa::scenario {
namespace {

using namespace recprofit;
using bills::CellText;
using bills::ItemText;
using bills::Shown;
using bills::Utf8;
using moneybook::PageItem;
using moneybook::ShownAmount;
namespace pr = partnerreport;
namespace pl = partnerledger;

// A part of a name that the drop-down offers two customers of, one of them in this month's report.
const QString kTypedPart = QStringLiteral("店");
const CString kTypedCustomer = u"张记便利店";

// The report page and its ledger in the host of the active tab, once the report is shown.
struct Pages {
    CPartnerReportDlg* report = nullptr;
    CPartnerLedgerDlg* ledger = nullptr;
};

template <class Host> Pages WaitHostPages(Driver& person, const CString& title)
{
    Pages pages;
    Host* host = WaitActivePage<Host>(person, title);
    if (host == nullptr)
        return pages;
    const bool shown = person.WaitFor([&] {
        pages = {host->ReportPage(), host->LedgerPage()};
        return pages.report != nullptr && pages.ledger != nullptr && pages.report->IsWindowVisible();
    });
    return shown ? pages : Pages();
}

// Every partner's balance as the store holds it now.
std::map<CString, double> StoredBalances(Driver& person)
{
    std::map<CString, double> balances;
    const Json::Value rows = bills::Select(person, u"select name, cur_amt from companies where is_del = 0");
    for (const Json::Value& row : rows)
        balances[JsonText(RowCell(row, 0))] = JsonReal(RowCell(row, 1));
    return balances;
}

// The names the grid lists, from row 2 down to its first empty name (GUI thread).
std::vector<CString> ListedNames(CPartnerReportDlg* page)
{
    return ColumnTexts(page->Grid(), pr::kColName, 2, pr::kColName);
}

std::vector<CString> NamesOf(const std::vector<OwedLine>& lines)
{
    std::vector<CString> names;
    for (const OwedLine& line : lines)
        names.push_back(line.name);
    return names;
}

std::string Joined(const std::vector<CString>& names)
{
    std::string text;
    for (const CString& name : names)
        text += Utf8(name) + ",";
    return text;
}

// Where the grid differs from the service's lines: each row's name, id and four amounts (an increase or a
// decrease of 0.00 left empty), the closing the store's balance, the totals row their sums. Empty when
// they agree; GUI thread.
std::string OwedDifference(CPartnerReportDlg* page, const std::vector<OwedLine>& want,
                           const std::map<CString, double>& balances)
{
    const HWND grid = page->Grid();
    std::string diff;
    double opening = 0, added = 0, settled = 0;
    long row = 2;
    for (const OwedLine& line : want) {
        const std::string at = "row " + std::to_string(row) + " (" + Utf8(line.name) + ")";
        if (CUtils::GetCellText(grid, pr::kColName, row) != line.name) {
            diff += at + " reads " + Utf8(CUtils::GetCellText(grid, pr::kColName, row)) + "; ";
            ++row;
            continue;
        }
        if (ShownAmount(CUtils::GetCellText(grid, pr::kColId, row)) != line.id)
            diff += at + " carries the id " + Utf8(CUtils::GetCellText(grid, pr::kColId, row)) + "; ";
        const struct {
            long col;
            double value;
            bool emptyAtZero;
        } cells[] = {{pr::kColOpening, line.opening, false},
                     {pr::kColIncrease, line.added, true},
                     {pr::kColDecrease, line.settled, true},
                     {pr::kColClosing, line.Closing(), false}};
        for (const auto& cell : cells) {
            const CString text = CUtils::GetCellText(grid, cell.col, row);
            const bool empty = cell.emptyAtZero && Near(cell.value, 0);
            if (empty ? !text.IsEmpty() : (text.IsEmpty() || !Near(ShownAmount(text), cell.value)))
                diff += at + " column " + std::to_string(cell.col) + " '" + Utf8(text) + "', not " +
                        (empty ? std::string("empty") : Money(cell.value)) + "; ";
        }
        const auto stored = balances.find(line.name);
        if (stored == balances.end() || !Near(ShownAmount(CUtils::GetCellText(grid, pr::kColClosing, row)), stored->second))
            diff += at + " 期末 is not the stored balance " +
                    (stored == balances.end() ? std::string("(none)") : Money(stored->second)) + "; ";
        opening += line.opening;
        added += line.added;
        settled += line.settled;
        ++row;
    }
    if (row <= SSGetMaxRows(grid) && !CUtils::GetCellText(grid, pr::kColName, row).IsEmpty())
        diff += "row " + std::to_string(row) + " lists " + Utf8(CUtils::GetCellText(grid, pr::kColName, row)) + "; ";
    const double totals[] = {opening, added, settled, opening + added - settled};
    for (long col = pr::kColOpening; col <= pr::kColClosing; ++col) {
        const CString text = CUtils::GetCellText(grid, col, 1);
        if (text.IsEmpty() || !Near(ShownAmount(text), totals[col - pr::kColOpening]))
            diff += "合计 column " + std::to_string(col) + " '" + Utf8(text) + "', not " +
                    Money(totals[col - pr::kColOpening]) + "; ";
    }
    return diff;
}

void ExpectOwedOfStore(Driver& person, CPartnerReportDlg* page, const std::vector<OwedLine>& want)
{
    const std::map<CString, double> balances = StoredBalances(person);
    std::string diff;
    EXPECT_TRUE(person.WaitFor([&] { return (diff = OwedDifference(page, want, balances)).empty(); }))
        << "the report is not the store's: " << diff;
}

// The lines of the service's report whose names hold the text.
std::vector<OwedLine> LinesHolding(const std::vector<OwedLine>& lines, const CString& text)
{
    std::vector<OwedLine> kept;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
                 [&](const OwedLine& line) { return line.name.Find(text) >= 0; });
    return kept;
}

// The report's 统计 pressed; the grid then lists exactly the names.
void QueryListing(Driver& person, CPartnerReportDlg* page, const std::vector<CString>& names)
{
    person.Click(PageItem(person, page, page->Kind().ids.query));
    std::vector<CString> listed;
    EXPECT_TRUE(person.WaitFor([&] { return (listed = ListedNames(page)) == names; }))
        << "the report lists " << Joined(listed) << " not " << Joined(names);
}

// ---- the ledger ----

// One bill of a partner's ledger, as the service lists it.
struct LedgerBill {
    CString code;
    double added = 0, settled = 0;
};
struct StoredLedger {
    double opening = 0;
    std::vector<LedgerBill> bills;
    bool read = false;
};

StoredLedger ReadLedger(Driver& person, int partnerId, bool payable)
{
    StoredLedger ledger;
    person.OnGui([&] {
        CMVGetJsonData client;
        Json::Value reply;
        const BOOL read = payable ? client.ReportPayableStatDetail(partnerId, MonthStart(), Today(), reply)
                                  : client.ReportReceivableStatDetail(partnerId, MonthStart(), Today(), reply);
        if (!read)
            return;
        ledger.read = true;
        ledger.opening = JsonReal(JsonMember(reply, "init_amt"));
        for (const Json::Value& row : ReplyRows(reply))
            ledger.bills.push_back({JsonText(books::Cell(reply, row, "code")), JsonReal(books::Cell(reply, row, "incr_amt")),
                                    JsonReal(books::Cell(reply, row, payable ? "paya_amt" : "rece_amt"))});
    });
    return ledger;
}

// Where the ledger on the page differs from the stored one ending on closing: the opening row, each bill
// with the balance after it, the totals row. Empty when they agree; GUI thread.
std::string LedgerDifference(CPartnerLedgerDlg* page, const StoredLedger& want, double closing)
{
    const HWND grid = page->Grid();
    std::string diff;
    if (CUtils::GetCellText(grid, pl::kColRemark, pl::kOpeningRow) != pl::kOpeningRemark)
        diff += "no opening row; ";
    if (CUtils::GetCellText(grid, pl::kColDate, pl::kOpeningRow) != MonthStart())
        diff += "the opening row is dated " + Utf8(CUtils::GetCellText(grid, pl::kColDate, pl::kOpeningRow)) + "; ";
    if (!Near(ShownAmount(CUtils::GetCellText(grid, pl::kColBalance, pl::kOpeningRow)), want.opening))
        diff += "the opening balance reads " + Utf8(CUtils::GetCellText(grid, pl::kColBalance, pl::kOpeningRow)) + "; ";
    double balance = want.opening, added = 0, settled = 0;
    long row = pl::kFirstBillRow;
    for (const LedgerBill& bill : want.bills) {
        balance += bill.added - bill.settled;
        added += bill.added;
        settled += bill.settled;
        const std::string at = "row " + std::to_string(row) + " (" + Utf8(bill.code) + ")";
        if (CUtils::GetCellText(grid, pl::kColCode, row) != bill.code)
            diff += at + " reads " + Utf8(CUtils::GetCellText(grid, pl::kColCode, row)) + "; ";
        else if (!Near(ShownAmount(CUtils::GetCellText(grid, pl::kColIncrease, row)), bill.added) ||
                 !Near(ShownAmount(CUtils::GetCellText(grid, pl::kColDecrease, row)), bill.settled) ||
                 !Near(ShownAmount(CUtils::GetCellText(grid, pl::kColBalance, row)), balance))
            diff += at + " shows " + Utf8(CUtils::GetCellText(grid, pl::kColIncrease, row)) + " / " +
                    Utf8(CUtils::GetCellText(grid, pl::kColDecrease, row)) + " / " +
                    Utf8(CUtils::GetCellText(grid, pl::kColBalance, row)) + ", not the balance " + Money(balance) + "; ";
        ++row;
    }
    if (row <= SSGetMaxRows(grid) && !CUtils::GetCellText(grid, pl::kColCode, row).IsEmpty())
        diff += "row " + std::to_string(row) + " lists " + Utf8(CUtils::GetCellText(grid, pl::kColCode, row)) + "; ";
    if (!Near(balance, closing))
        diff += "the bills end on " + Money(balance) + ", the report on " + Money(closing) + "; ";
    const struct {
        long col;
        double value;
    } totals[] = {{pl::kColIncrease, added}, {pl::kColDecrease, settled}, {pl::kColBalance, closing}};
    for (const auto& total : totals) {
        const CString text = CUtils::GetCellText(grid, total.col, pl::kTotalsRow);
        if (text.IsEmpty() || !Near(ShownAmount(text), total.value))
            diff += "合计 column " + std::to_string(total.col) + " '" + Utf8(text) + "', not " + Money(total.value) + "; ";
    }
    return diff;
}

// The title the ledger shows for a partner.
CString LedgerTitle(CPartnerLedgerDlg* page, const CString& name)
{
    CString title;
    title.Format(page->Variation().titleFormat, name.GetString());
    return title;
}

// The ledger shown in the host in place of the report, on the partner, the same as the store's.
void ExpectLedgerOf(Driver& person, const Pages& pages, const OwedLine& line, bool payable)
{
    const StoredLedger want = ReadLedger(person, line.id, payable);
    ASSERT_TRUE(want.read) << "the ledger of " << Utf8(line.name) << " was not read";
    EXPECT_NEAR(want.opening, line.opening, kFen) << "the ledger opens elsewhere than the report";
    std::string diff;
    EXPECT_TRUE(person.WaitFor([&] {
        if (!pages.ledger->IsWindowVisible() || pages.report->IsWindowVisible() ||
            pages.ledger->m_strPartnerName != line.name)
            return false;
        return (diff = LedgerDifference(pages.ledger, want, line.Closing())).empty();
    })) << "the ledger of " << Utf8(line.name) << ": " << (diff.empty() ? "never shown" : diff)
        << " (shows " << Utf8(pages.ledger->m_strPartnerName) << ")";
    EXPECT_EQ(ItemText(person, pages.ledger, CPartnerLedgerDlg::IDC_TITLE), LedgerTitle(pages.ledger, line.name));
}

// The report's row of the partner, its 明细 cell clicked: its ledger in the report's place.
void OpenLedgerOf(Driver& person, const Pages& pages, const OwedLine& line, bool payable)
{
    long row = 0;
    ASSERT_TRUE(person.WaitFor([&] { return (row = RowOfText(pages.report->Grid(), pr::kColName, line.name, 2)) > 0; }))
        << Utf8(line.name) << " is not listed";
    ClickCell(person, pages.report->Grid(), pr::kColAction, row);
    ASSERT_NO_FATAL_FAILURE(ExpectLedgerOf(person, pages, line, payable));
}

// What the report's grid shows, row by row, for comparing it before and after a ledger (GUI thread).
std::vector<std::vector<CString>> ReportTexts(CPartnerReportDlg* page)
{
    std::vector<std::vector<CString>> texts;
    const HWND grid = page->Grid();
    for (long row = 1; row <= SSGetMaxRows(grid); ++row) {
        std::vector<CString> cells;
        for (long col = pr::kColName; col <= pr::kColId; ++col)
            cells.push_back(CUtils::GetCellText(grid, col, row));
        texts.push_back(cells);
    }
    return texts;
}

// 返回 on the ledger: the report again, as it was left.
void ExpectBackToReport(Driver& person, const Pages& pages, const std::vector<std::vector<CString>>& before)
{
    person.Click(PageItem(person, pages.ledger, pages.ledger->Variation().ids.back));
    EXPECT_TRUE(person.WaitFor([&] { return pages.report->IsWindowVisible() && !pages.ledger->IsWindowVisible(); }))
        << "返回 did not bring the report back";
    std::vector<std::vector<CString>> after;
    person.OnGui([&] { after = ReportTexts(pages.report); });
    EXPECT_TRUE(after == before) << "the report changed behind its ledger";
}

TEST(ReceivablesProfitScenario, ReceivablesListEveryCustomerAsTheStoreHoldsAndNarrowToAPartner)
{
    ScenarioHarness harness;
    books::RunSignedIn(harness, [&](Driver& person, HWND main, const books::Posted&) {

        // ---- the report centre: every customer's row is the service's, each 期末 the stored balance ----
        ASSERT_TRUE(ClickReportLine(person, u"应收欠款报告"));
        const Pages pages = WaitHostPages<CRecMainDlg>(person, u"应收欠款报告");
        ASSERT_NE(pages.report, nullptr) << person.DescribeWindows();
        CPartnerReportDlg* page = pages.report;
        const pr::ControlIds& ids = page->Kind().ids;
        EXPECT_EQ(ItemText(person, page, pr::kTitleId), u"应收欠款报告");
        EXPECT_EQ(ItemText(person, page, ids.periodEdit), u"本月");
        const std::vector<OwedLine> want = StoredOwed(person, false);
        ASSERT_FALSE(want.empty()) << "rpt.rece.stat lists nobody";
        ASSERT_NO_FATAL_FAILURE(ExpectOwedOfStore(person, page, want));
        // The known customer owes what its books leave.
        const auto known = std::find_if(want.begin(), want.end(), [](const OwedLine& l) { return l.name == books::kCustomer; });
        ASSERT_NE(known, want.end()) << Utf8(books::kCustomer) << " is not in the report";
        EXPECT_NEAR(known->opening, 0, kFen);
        EXPECT_NEAR(known->Closing(), books::kCustomerOwes, kFen);
        EXPECT_EQ(CellText(person, page->Grid(), pr::kColIncrease, 0), u"增加应收款");
        for (int id : {ids.exportButton, ids.print, ids.preview})
            EXPECT_TRUE(::IsWindowEnabled(PageItem(person, page, id))) << "button " << id << " stays disabled";
        person.Shot(main, QStringLiteral("receivables-profit-receivables"));

        // ---- a typed part of a name: the drop-down offers its partners, 统计 keeps the names that hold it ----
        HWND partner = PageItem(person, page, ids.partnerEdit);
        bills::Retype(person, partner, kTypedPart);
        ASSERT_TRUE(person.WaitFor([&] { return Shown(page->m_pPartnerPicker) && person.Text(partner) == FromQString(kTypedPart); }))
            << "typing opened no drop-down; the box reads " << Utf8(person.Text(partner));
        EXPECT_GE(moneybook::PickerRowOf(page->m_pPartnerPicker, kTypedCustomer), 0)
            << "the drop-down does not offer " << Utf8(kTypedCustomer);
        person.Shot(main, QStringLiteral("receivables-profit-receivables-typed"), {page->m_pPartnerPicker->GetSafeHwnd()});
        const std::vector<OwedLine> holding = LinesHolding(want, FromQString(kTypedPart));
        ASSERT_FALSE(holding.empty());
        EXPECT_LT(holding.size(), want.size()) << "the typed part narrows nothing";
        ASSERT_NO_FATAL_FAILURE(QueryListing(person, page, NamesOf(holding)));
        ASSERT_NO_FATAL_FAILURE(ExpectOwedOfStore(person, page, holding));

        // ---- the known customer clicked in the drop-down's full list: its row alone ----
        int at = -1;
        bool offered = false;
        // The drop-down may lose the activation to the page on a loaded machine and close: opened again.
        for (int attempt = 0; attempt < 3 && !offered; ++attempt) {
            person.Click(PageItem(person, page, ids.partnerDrop));
            offered = person.WaitFor(
                [&] { return Shown(page->m_pPartnerPicker) && (at = moneybook::PickerRowOf(page->m_pPartnerPicker, books::kCustomer)) >= 0; },
                3000);
        }
        ASSERT_TRUE(offered) << "the drop-down never offered " << Utf8(books::kCustomer) << "; " << person.DescribeWindows();
        HWND list = page->m_pPartnerPicker->m_list.GetSafeHwnd();
        person.Click(list, bills::ListRowCentre(person, list, at));
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(partner) == books::kCustomer && !page->m_strPickedId.IsEmpty(); }))
            << "the pick left the box reading " << Utf8(person.Text(partner));
        ASSERT_NO_FATAL_FAILURE(QueryListing(person, page, {books::kCustomer}));
        ASSERT_NO_FATAL_FAILURE(ExpectOwedOfStore(person, page, LinesHolding(want, books::kCustomer)));
        person.ExitByCloseButton(main);
    });
}

TEST(ReceivablesProfitScenario, LedgerOfTheKnownCustomerRunsToTheReportsClosingAndWalksItsPartners)
{
    ScenarioHarness harness;
    books::RunSignedIn(harness, [&](Driver& person, HWND main, const books::Posted& posted) {
        ASSERT_TRUE(ClickReportLine(person, u"应收欠款报告"));
        const Pages pages = WaitHostPages<CRecMainDlg>(person, u"应收欠款报告");
        ASSERT_NE(pages.report, nullptr) << person.DescribeWindows();
        const std::vector<OwedLine> want = StoredOwed(person, false);
        ASSERT_NO_FATAL_FAILURE(ExpectOwedOfStore(person, pages.report, want));
        std::vector<std::vector<CString>> before;
        person.OnGui([&] { before = ReportTexts(pages.report); });

        // ---- 明细 of the known customer: the opening row, its sale and its receipt, ending on 10.00 ----
        const auto known = std::find_if(want.begin(), want.end(), [](const OwedLine& l) { return l.name == books::kCustomer; });
        ASSERT_NE(known, want.end()) << Utf8(books::kCustomer) << " is not in the report";
        ASSERT_NO_FATAL_FAILURE(OpenLedgerOf(person, pages, *known, false));
        CPartnerLedgerDlg* ledger = pages.ledger;
        const PartnerLedgerIds& ids = ledger->Variation().ids;
        std::vector<CString> codes;
        person.OnGui([&] { codes = ColumnTexts(ledger->Grid(), pl::kColCode, pl::kFirstBillRow, pl::kColCode); });
        std::sort(codes.begin(), codes.end());
        std::vector<CString> knownCodes{posted.saleCode, posted.receiptCode};
        std::sort(knownCodes.begin(), knownCodes.end());
        EXPECT_EQ(codes, knownCodes) << "the ledger's bills are not the sale and the receipt";
        EXPECT_NEAR(ShownAmount(CellText(person, ledger->Grid(), pl::kColBalance, pl::kTotalsRow)), books::kCustomerOwes, kFen);
        EXPECT_EQ(ItemText(person, ledger, ids.periodEdit), u"本月");
        // The ledger walks the report's partners, in its rows' order.
        std::vector<int> reportIds, ledgerIds;
        int position = -1;
        person.OnGui([&] {
            reportIds = pages.report->m_partnerIds;
            for (int i = 0; i < ledger->m_partnerIds.GetSize(); ++i)
                ledgerIds.push_back(ledger->m_partnerIds[i]);
            position = ledger->m_nPosition;
        });
        ASSERT_EQ(ledgerIds, reportIds);
        ASSERT_EQ(reportIds.size(), want.size());
        ASSERT_GE(position, 0);
        ASSERT_EQ(reportIds[static_cast<size_t>(position)], known->id);
        person.Shot(main, QStringLiteral("receivables-profit-ledger"));

        // ---- 上一客户 to the first, then 下一客户 to the last: each partner's ledger ends on its closing ----
        const int last = static_cast<int>(want.size()) - 1;
        auto step = [&](int button, int next) {
            SCOPED_TRACE(Utf8(want[static_cast<size_t>(next)].name));
            person.Click(PageItem(person, ledger, button));
            ASSERT_TRUE(person.WaitFor([&] { return ledger->m_nPosition == next; }))
                << "the ledger stays at " << ledger->m_nPosition << ", not " << next;
            ASSERT_NO_FATAL_FAILURE(ExpectLedgerOf(person, pages, want[static_cast<size_t>(next)], false));
            EXPECT_EQ(::IsWindowEnabled(PageItem(person, ledger, ids.previous)) != FALSE, next > 0);
            EXPECT_EQ(::IsWindowEnabled(PageItem(person, ledger, ids.next)) != FALSE, next < last);
        };
        for (int at = position - 1; at >= 0; --at)
            ASSERT_NO_FATAL_FAILURE(step(ids.previous, at));
        for (int at = std::min(1, last); at <= last && last > 0; ++at)
            ASSERT_NO_FATAL_FAILURE(step(ids.next, at));

        // ---- 返回: the report as it was left ----
        ASSERT_NO_FATAL_FAILURE(ExpectBackToReport(person, pages, before));
        person.ExitByCloseButton(main);
    });
}

TEST(ReceivablesProfitScenario, PayablesListEverySupplierAndTheKnownSuppliersLedger)
{
    ScenarioHarness harness;
    books::RunSignedIn(harness, [&](Driver& person, HWND main, const books::Posted& posted) {

        // ---- the reports menu's command: every supplier's row is the service's ----
        MenuCommand(person, 1054);
        const Pages pages = WaitHostPages<CPayMainDlg>(person, u"应付欠款报告");
        ASSERT_NE(pages.report, nullptr) << person.DescribeWindows();
        EXPECT_EQ(ItemText(person, pages.report, pr::kTitleId), u"应付欠款报告");
        EXPECT_EQ(ItemText(person, pages.report, pages.report->Kind().ids.partnerLabel), u"供应商：");
        EXPECT_EQ(CellText(person, pages.report->Grid(), pr::kColDecrease, 0), u"支付应付款");
        const std::vector<OwedLine> want = StoredOwed(person, true);
        ASSERT_FALSE(want.empty()) << "rpt.paya.stat lists nobody";
        ASSERT_NO_FATAL_FAILURE(ExpectOwedOfStore(person, pages.report, want));
        const auto known = std::find_if(want.begin(), want.end(), [](const OwedLine& l) { return l.name == books::kSupplier; });
        ASSERT_NE(known, want.end()) << Utf8(books::kSupplier) << " is not in the report";
        EXPECT_NEAR(known->Closing(), books::kSupplierOwed, kFen);
        person.Shot(main, QStringLiteral("receivables-profit-payables"));
        std::vector<std::vector<CString>> before;
        person.OnGui([&] { before = ReportTexts(pages.report); });

        // ---- the known supplier's ledger: both purchases and the payment, ending on 30.00 ----
        ASSERT_NO_FATAL_FAILURE(OpenLedgerOf(person, pages, *known, true));
        std::vector<CString> codes;
        person.OnGui([&] { codes = ColumnTexts(pages.ledger->Grid(), pl::kColCode, pl::kFirstBillRow, pl::kColCode); });
        std::sort(codes.begin(), codes.end());
        std::vector<CString> knownCodes{posted.firstPurchaseCode, posted.secondPurchaseCode, posted.paymentCode};
        std::sort(knownCodes.begin(), knownCodes.end());
        EXPECT_EQ(codes, knownCodes) << "the ledger's bills are not the two purchases and the payment";
        EXPECT_EQ(CellText(person, pages.ledger->Grid(), pl::kColDecrease, 0), u"支付应付款");
        person.Shot(main, QStringLiteral("receivables-profit-payables-ledger"));
        ASSERT_NO_FATAL_FAILURE(ExpectBackToReport(person, pages, before));
        person.ExitByCloseButton(main);
    });
}

} // namespace
} // namespace oxa::scenario
