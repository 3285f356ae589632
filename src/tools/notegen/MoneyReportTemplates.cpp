#include "MoneyReportTemplates.h"

#include "TemplateBuilder.h"

#include <vector>

namespace notegen {

using namespace platform::kits::print;

namespace {

constexpr NoteAlign L = NoteAlign::Left, C = NoteAlign::Center, R = NoteAlign::Right;

// What every money report shares: the paper, the shop over the title, and the
// text width across the paper as it lies.
struct Page {
    NoteTemplate t;
    int left;
    int width;
};

Page StartPage(std::int32_t orientation, NoteDetail detail)
{
    Page p{PagedTemplate(orientation, detail), 0, 0};
    p.left = p.t.paper.marginLeft;
    const int across = orientation == NOTE_LANDSCAPE ? p.t.paper.height : p.t.paper.width;
    p.width = across - p.t.paper.marginLeft - p.t.paper.marginRight;
    return p;
}

void Foot(TemplateBuilder& b, int left, int y)
{
    b.Labelled(left, y, 200, 1100, 50, "StoreAddr");
    b.Labelled(left + 1150, y, 200, 700, 50, "StoreLink");
}

// A4 upright, 30 items a page: shop and title, the period on one line and the
// kind and item of the print on the next; one line per item with its income,
// expense and running balance; the sums and the closing balance under them.
NoteTemplate FundTotals(const QString& noteType, const Citations& names, QStringList& missing)
{
    Page p = StartPage(NOTE_PORTRAIT, {445, 70, 30});
    TemplateBuilder b(p.t, noteType, names, missing);
    b.Heading(p.left, p.width, noteType, false);
    b.Labelled(p.left, 265, 200, 560, 50, "AccountSdt");
    b.Labelled(p.left + 950, 265, 200, 560, 50, "AccountEdt");
    b.Labelled(p.left, 320, 200, 560, 50, "AccountType");
    b.Labelled(p.left + 950, 320, 200, 950, 50, "AccProType");

    const std::vector<TableColumn> columns = {
        {"RowNo", 120, C}, {"ProjectName", 880, L}, {"InAmount", 300, R}, {"OutAmount", 300, R}, {"Balance", 300, R}};
    const int totals =
        b.LineTable({375, 10, 50, 5, 90}, p.left, columns,
                    {{"InAmount", "SumInAmount"}, {"OutAmount", "SumOutAmount"}, {"Balance", "SumBalance"}});
    Foot(b, p.left, totals + 90);
    return p.t;
}

// A4 turned, 18 records a page: shop and title, the period, the kind and item of
// the print; one line per income or expense record; the total under the amounts.
NoteTemplate FundDetail(const QString& noteType, const Citations& names, QStringList& missing)
{
    Page p = StartPage(NOTE_LANDSCAPE, {390, 70, 18});
    TemplateBuilder b(p.t, noteType, names, missing);
    b.Heading(p.left, p.width, noteType, false);
    int x = p.left;
    for (const char* code : {"AccountSdt", "AccountEdt", "AccountType", "AccProType"}) {
        b.Labelled(x, 265, 200, 640, 50, code);
        x += 690;
    }

    const std::vector<TableColumn> columns = {{"RowNo", 120, C},       {"AccountDate", 260, C}, {"BillCode", 400, L},
                                              {"AccountDesp", 600, L}, {"CompanyName", 500, L}, {"ProjectName", 440, L},
                                              {"Amount", 450, R}};
    const int totals = b.LineTable({320, 10, 50, 5, 90}, p.left, columns, {{"Amount", "SumAmount"}});
    Foot(b, p.left, totals + 90);
    return p.t;
}

// A4 turned, 18 lines a page: shop and title, the partner and the period; the
// opening line, then each bill with its date, number, amounts and the balance
// after it, each sales or purchase bill followed by its product lines; the sums
// and the closing balance under their columns. A bill line prints its summary
// and amount in the product columns too, where the statement hands them so.
NoteTemplate Statement(const QString& noteType, const Citations& names, QStringList& missing)
{
    Page p = StartPage(NOTE_LANDSCAPE, {390, 70, 18});
    TemplateBuilder b(p.t, noteType, names, missing);
    b.Heading(p.left, p.width, noteType, false);
    b.Labelled(p.left, 265, 260, 1100, 50, "CompanyName");
    b.Labelled(p.left + 1200, 265, 200, 560, 50, "BillSdt");
    b.Labelled(p.left + 1800, 265, 200, 560, 50, "BillEdt");

    // Fifteen columns in a smaller type; the product name column holds a bill's whole
    // summary, "date kind number", a sale order's included, the code column a barcode.
    const std::vector<TableColumn> columns = {{"RowNo", 70, C},        {"BillDate", 170, C},    {"BillCode", 250, L},
                                              {"ProductName", 620, L}, {"ProductCode", 230, L}, {"UnitName", 70, C},
                                              {"OutCount", 120, R},    {"SalePrice", 130, R},   {"SaleAmount", 160, R},
                                              {"Remark", 120, L},      {"BillAmount", 160, R},  {"DisAmount", 150, R},
                                              {"AddAmount", 170, R},   {"GetAmount", 170, R},   {"EndAmount", 180, R}};
    const int totals = b.LineTable({320, 10, 50, 5, 80}, p.left, columns,
                                   {{"BillAmount", "SumBillAmount"},
                                    {"AddAmount", "SumAddAmount"},
                                    {"GetAmount", "SumGetAmount"},
                                    {"EndAmount", "SumEndAmount"}});
    Foot(b, p.left, totals + 90);
    return p.t;
}

// A4 upright, 30 accounts a page: shop and title; one line per account with its
// bank, bank account number and current balance.
NoteTemplate Accounts(const QString& noteType, const Citations& names, QStringList& missing)
{
    Page p = StartPage(NOTE_PORTRAIT, {390, 70, 30});
    TemplateBuilder b(p.t, noteType, names, missing);
    b.Heading(p.left, p.width, noteType, false);

    const std::vector<TableColumn> columns = {
        {"RowNo", 120, C}, {"SettleAcctName", 500, L}, {"BankName", 450, L}, {"BankNo", 530, L}, {"CurAmount", 300, R}};
    const int end = b.LineTable({320, 10, 50, 5, 90}, p.left, columns, {});
    Foot(b, p.left, end + 20);
    return p.t;
}

} // namespace

void AddMoneyReportTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing)
{
    using Make = NoteTemplate (*)(const QString&, const Citations&, QStringList&);
    const struct {
        const char* type;
        const char* file;
        Make make;
    } kinds[] = {
        {"收支统计报告", "AccReportBill.ndf", FundTotals},   {"收支统计明细", "AccReportItemBill.ndf", FundDetail},
        {"应收对账单", "RecAccountChecking.ndf", Statement}, {"应付对账单", "PayAccountChecking.ndf", Statement},
        {"结算账户", "SettleAccount.ndf", Accounts},
    };
    for (const auto& k : kinds) {
        const QString type = QString::fromUtf8(k.type);
        ShipBoth(shipped, k.file, type, k.make(type, read(type), missing));
    }
    missing.removeDuplicates();
}

} // namespace notegen
