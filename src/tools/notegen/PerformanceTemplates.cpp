#include "PerformanceTemplates.h"

#include "MoneyReportTemplates.h"

#include <iterator>
#include <vector>

namespace notegen {

using namespace platform::kits::print;

namespace {

constexpr NoteAlign L = NoteAlign::Left, C = NoteAlign::Center, R = NoteAlign::Right;

const ReportSheet kReports[] = {
    // A4 upright, 30 lines a page: the period, then the category and item of the page;
    // each line's group (销售收入, 销售成本, 经营费用), item, income, expense and the
    // balance run on from revenue less cost; the sums under their columns, the last
    // one the net profit.
    {"经营业绩报告",
     "AccReportProfit.ndf",
     NOTE_PORTRAIT,
     {445, 70, 30},
     PeriodAndFilterLines(),
     {375, 10, 50, 5, 90},
     {{"RowNo", 120, C},
      {"TypeName", 240, C},
      {"ProjectName", 640, L},
      {"InAmount", 300, R},
      {"OutAmount", 300, R},
      {"Balance", 300, R}},
     {{"InAmount", "SumInAmount"}, {"OutAmount", "SumOutAmount"}, {"Balance", "SumBalance"}}},
    // The entries of one item, as the fund statistics print theirs.
    EntryList("经营业绩报告明细", "AccReportProfitList.ndf"),
};

} // namespace

void AddPerformanceTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing)
{
    ShipMoneyReports(std::vector<ReportSheet>(std::begin(kReports), std::end(kReports)), read, shipped, missing);
}

} // namespace notegen
