#include "MoneyListTemplates.h"

#include "TemplateBuilder.h"

#include <vector>

namespace notegen {

using namespace platform::kits::print;

namespace {

const QString kBook = QStringLiteral("资金流水");

// A4 turned, 18 lines a page: shop and title, the period; the opening line and
// one line per movement with its running balance; the sums of income and
// expense and the closing balance under their columns; the shop's address and
// telephone.
NoteTemplate Book(const Citations& names, QStringList& missing)
{
    NoteTemplate t = PagedTemplate(NOTE_LANDSCAPE, {390, 70, 18});

    TemplateBuilder b(t, kBook, names, missing);
    const int left = t.paper.marginLeft;
    const int width = t.paper.height - t.paper.marginLeft - t.paper.marginRight; // across the turned page
    b.Heading(left, width, QStringLiteral("资金流水单"), false);
    b.Labelled(left, 265, 200, 560, 50, "AccountSdt");
    b.Labelled(left + 600, 265, 200, 560, 50, "AccountEdt");

    const std::vector<TableColumn> columns = {
        {"RowNo", 120, NoteAlign::Center},     {"AccountDate", 260, NoteAlign::Center},
        {"BillCode", 400, NoteAlign::Left},    {"AccountDesp", 400, NoteAlign::Left},
        {"CompanyName", 400, NoteAlign::Left}, {"ProjectName", 310, NoteAlign::Left},
        {"InAmount", 290, NoteAlign::Right},   {"OutAmount", 290, NoteAlign::Right},
        {"Balance", 300, NoteAlign::Right}};
    const TableLook table{320, 10, 50, 5, 90};
    const int totals = b.LineTable(
        table, left, columns, {{"InAmount", "SumInAmount"}, {"OutAmount", "SumOutAmount"}, {"Balance", "SumBalance"}});
    const int foot = totals + 90;
    b.Labelled(left, foot, 200, 1100, 50, "StoreAddr");
    b.Labelled(left + 1150, foot, 200, 750, 50, "StoreLink");
    return t;
}

// A4 upright, 30 bills a page: shop and title, the period; one line per bill
// with its date, number, partner, amount and remark; the total under the
// amounts; the shop's address and telephone.
NoteTemplate BillList(const QString& noteType, const Citations& names, QStringList& missing)
{
    NoteTemplate t = PagedTemplate(NOTE_PORTRAIT, {390, 70, 30});

    TemplateBuilder b(t, noteType, names, missing);
    const int left = t.paper.marginLeft;
    const int width = t.paper.width - t.paper.marginLeft - t.paper.marginRight;
    b.Heading(left, width, noteType, false);
    b.Labelled(left, 265, 200, 560, 50, "BeginDate");
    b.Labelled(left + 600, 265, 200, 560, 50, "EndDate");

    const TableColumn shares[] = {{"RowNo", 3, NoteAlign::Center},     {"BillDate", 6, NoteAlign::Center},
                                  {"BillCode", 9, NoteAlign::Left},    {"CompanyName", 10, NoteAlign::Left},
                                  {"ItemAmount", 5, NoteAlign::Right}, {"Remark", 7, NoteAlign::Left}};
    std::vector<TableColumn> columns;
    for (const TableColumn& c : shares)
        columns.push_back({c.code, width * c.width / 40, c.align});
    const TableLook table{320, 10, 50, 5, 90};
    const int totals = b.LineTable(table, left, columns, {{"ItemAmount", "TotalAmount"}});
    const int foot = totals + 90;
    b.Labelled(left, foot, 200, 1100, 50, "StoreAddr");
    b.Labelled(left + 1150, foot, 200, 750, 50, "StoreLink");
    return t;
}

} // namespace

void AddMoneyListTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing)
{
    ShipBoth(shipped, "AccItemBill.ndf", kBook, Book(read(kBook), missing));
    const struct {
        const char* type;
        const char* file;
    } lists[] = {{"收款单列表", "RecBillList.ndf"}, {"付款单列表", "PayBillList.ndf"}};
    for (const auto& l : lists) {
        const QString type = QString::fromUtf8(l.type);
        const Citations names = read(type);
        ShipBoth(shipped, l.file, type, BillList(type, names, missing));
    }
    missing.removeDuplicates();
}

} // namespace notegen
