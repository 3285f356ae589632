#include "MoneyReportTemplates.h"

#include <iterator>
#include <vector>

namespace notegen {

using namespace platform::kits::print;

namespace {

constexpr NoteAlign L = NoteAlign::Left, C = NoteAlign::Center, R = NoteAlign::Right;

} // namespace

std::vector<HeaderField> PeriodAndFilterLines()
{
    return {{"AccountSdt", 0, 265, 200, 560},
            {"AccountEdt", 950, 265, 200, 560},
            {"AccountType", 0, 320, 200, 560},
            {"AccProType", 950, 320, 200, 950}};
}

ReportSheet EntryList(const char* noteType, const char* file)
{
    return {noteType,
            file,
            NOTE_LANDSCAPE,
            {390, 70, 18},
            {{"AccountSdt", 0, 265, 200, 640},
             {"AccountEdt", 690, 265, 200, 640},
             {"AccountType", 1380, 265, 200, 640},
             {"AccProType", 2070, 265, 200, 640}},
            {320, 10, 50, 5, 90},
            {{"RowNo", 120, C},
             {"AccountDate", 260, C},
             {"BillCode", 400, L},
             {"AccountDesp", 600, L},
             {"CompanyName", 500, L},
             {"ProjectName", 440, L},
             {"Amount", 450, R}},
            {{"Amount", "SumAmount"}}};
}

namespace {

const ReportSheet kReports[] = {
    // A4 upright, 30 items a page: the period on one line, the kind and item of the
    // print on the next; each item's income, expense and running balance.
    {"收支统计报告",
     "AccReportBill.ndf",
     NOTE_PORTRAIT,
     {445, 70, 30},
     PeriodAndFilterLines(),
     {375, 10, 50, 5, 90},
     {{"RowNo", 120, C}, {"ProjectName", 880, L}, {"InAmount", 300, R}, {"OutAmount", 300, R}, {"Balance", 300, R}},
     {{"InAmount", "SumInAmount"}, {"OutAmount", "SumOutAmount"}, {"Balance", "SumBalance"}}},
    EntryList("收支统计明细", "AccReportItemBill.ndf"),
    // A4 upright, 30 accounts a page: each with its bank, bank account number and
    // current balance; no sums.
    {"结算账户",
     "SettleAccount.ndf",
     NOTE_PORTRAIT,
     {390, 70, 30},
     {},
     {320, 10, 50, 5, 90},
     {{"RowNo", 120, C}, {"SettleAcctName", 500, L}, {"BankName", 450, L}, {"BankNo", 530, L}, {"CurAmount", 300, R}},
     {}},
};

// A4 turned, 18 lines a page: the partner and the period; the opening line, then
// each bill with its date, number, amounts and the balance after it, each sales or
// purchase bill followed by its product lines. A bill line prints its summary and
// amount in the product columns too, where the statement hands them so. Fifteen
// columns in a smaller type; the product name column holds a bill's whole summary,
// "date kind number", a sale order's included, the code column a barcode.
ReportSheet Statement(const char* noteType, const char* file)
{
    return {noteType,
            file,
            NOTE_LANDSCAPE,
            {390, 70, 18},
            {{"CompanyName", 0, 265, 260, 1100}, {"BillSdt", 1200, 265, 200, 560}, {"BillEdt", 1800, 265, 200, 560}},
            {320, 10, 50, 5, 80},
            {{"RowNo", 70, C},
             {"BillDate", 170, C},
             {"BillCode", 250, L},
             {"ProductName", 620, L},
             {"ProductCode", 230, L},
             {"UnitName", 70, C},
             {"OutCount", 120, R},
             {"SalePrice", 130, R},
             {"SaleAmount", 160, R},
             {"Remark", 120, L},
             {"BillAmount", 160, R},
             {"DisAmount", 150, R},
             {"AddAmount", 170, R},
             {"GetAmount", 170, R},
             {"EndAmount", 180, R}},
            {{"BillAmount", "SumBillAmount"},
             {"AddAmount", "SumAddAmount"},
             {"GetAmount", "SumGetAmount"},
             {"EndAmount", "SumEndAmount"}}};
}

} // namespace

void AddMoneyReportTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing)
{
    std::vector<ReportSheet> reports(std::begin(kReports), std::end(kReports));
    reports.push_back(Statement("应收对账单", "RecAccountChecking.ndf"));
    reports.push_back(Statement("应付对账单", "PayAccountChecking.ndf"));
    ShipMoneyReports(reports, read, shipped, missing);
}

void ShipMoneyReports(const std::vector<ReportSheet>& reports, const CitationReader& read,
                      std::vector<ShippedTemplate>& shipped, QStringList& missing)
{
    for (const ReportSheet& r : reports) {
        const QString type = QString::fromUtf8(r.noteType);
        ShipBoth(shipped, r.file, type, BuildReportSheet(r, read(type), missing));
    }
    missing.removeDuplicates();
}

} // namespace notegen
