#include "ProfitTemplates.h"

#include "TemplateBuilder.h"

#include <vector>

namespace notegen {

using namespace platform::kits::print;

namespace {

constexpr NoteAlign L = NoteAlign::Left, C = NoteAlign::Center, R = NoteAlign::Right;

const std::vector<HeaderField> kUprightPeriod = {{"BillSdt", 0, 265, 200, 560}, {"BillEdt", 950, 265, 200, 560}};
const std::vector<HeaderField> kTurnedPeriod = {{"BillSdt", 0, 265, 200, 640}, {"BillEdt", 690, 265, 200, 640}};
const std::vector<ColumnSum> kAmountSums = {
    {"SaleAmount", "SumSaleAmount"}, {"CostAmount", "SumCostAmount"}, {"Profit", "SumProfit"}};
const std::vector<ColumnSum> kCountedSums = {{"OutCount", "SumProdCount"},
                                             {"SaleAmount", "SumSaleAmount"},
                                             {"CostAmount", "SumCostAmount"},
                                             {"Profit", "SumProfit"}};

// The leading columns, then sales after discount, cost and profit of one width and the rate.
std::vector<TableColumn> WithFigures(std::vector<TableColumn> columns, int amountWidth, int rateWidth)
{
    for (const char* code : {"SaleAmount", "CostAmount", "Profit"})
        columns.push_back({code, amountWidth, R});
    columns.push_back({"ProfitRate", rateWidth, R});
    return columns;
}

std::vector<ReportSheet> Reports()
{
    return {
        // A4 upright, 30 partners a page: the period; each partner's figures; the three sums.
        {"客户利润报告",
         "CustProfitBill.ndf",
         NOTE_PORTRAIT,
         {390, 70, 30},
         kUprightPeriod,
         {320, 10, 50, 5, 90},
         WithFigures({{"RowNo", 120, C}, {"CompanyName", 680, L}}, 300, 200),
         kAmountSums},
        // A4 turned, 18 products a page: each product with its code, unit and quantity sold; the
        // quantity summed too.
        {"货品利润报告",
         "ProdProfitBill.ndf",
         NOTE_LANDSCAPE,
         {390, 70, 18},
         kTurnedPeriod,
         {320, 10, 50, 5, 90},
         WithFigures({{"RowNo", 120, C},
                      {"ProductCode", 300, L},
                      {"ProductName", 800, L},
                      {"UnitName", 150, C},
                      {"OutCount", 250, R}},
                     300, 250),
         kCountedSums},
        // A4 turned, 18 sales lines a page in a smaller type: a flat list of the period's lines
        // with their date, partner and product.
        {"客户利润明细",
         "CustProfitItemBill.ndf",
         NOTE_LANDSCAPE,
         {390, 70, 18},
         kTurnedPeriod,
         {320, 10, 50, 5, 80},
         WithFigures({{"RowNo", 90, C},
                      {"BillDate", 200, C},
                      {"CompanyName", 350, L},
                      {"ProductCode", 230, L},
                      {"ProductName", 450, L},
                      {"UnitName", 100, C},
                      {"OutCount", 180, R},
                      {"SalePrice", 200, R}},
                     240, 250),
         kCountedSums},
        // The same for the product view, without the line's date.
        {"货品利润明细",
         "ProdProfitItemBill.ndf",
         NOTE_LANDSCAPE,
         {390, 70, 18},
         kTurnedPeriod,
         {320, 10, 50, 5, 80},
         WithFigures({{"RowNo", 90, C},
                      {"CompanyName", 450, L},
                      {"ProductCode", 250, L},
                      {"ProductName", 550, L},
                      {"UnitName", 100, C},
                      {"OutCount", 200, R},
                      {"SalePrice", 200, R}},
                     240, 210),
         kCountedSums},
    };
}

} // namespace

void AddProfitTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing)
{
    for (const ReportSheet& r : Reports()) {
        const QString type = QString::fromUtf8(r.noteType);
        ShipBoth(shipped, r.file, type, BuildReportSheet(r, read(type), missing));
    }
    missing.removeDuplicates();
}

} // namespace notegen
