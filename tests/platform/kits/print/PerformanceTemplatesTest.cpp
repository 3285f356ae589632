// The business performance report's templates in Bin (the summary and the
// entries of one item): each places every variable its screen hands over where
// the feed asks for it, each sum under its column, the designer's sample values
// print whole in their boxes, and the template centre lists both under ids of
// their own.
#include "MoneyKinds.h"

#include <vector>

namespace {

using namespace shippedkinds;

const MoneyKind kKinds[] = {
    {{"AccReportProfit.ndf",
      "经营业绩报告",
      kStore + QStringList{"AccountSdt", "AccountEdt", "AccountType", "AccProType", "SumInAmount", "SumOutAmount",
                           "SumBalance"},
      {"RowNo", "TypeName", "ProjectName", "InAmount", "OutAmount", "Balance"},
      30},
     {{"InAmount", "SumInAmount"}, {"OutAmount", "SumOutAmount"}, {"Balance", "SumBalance"}}},
    {{"AccReportProfitList.ndf",
      "经营业绩报告明细",
      kStore + QStringList{"AccountSdt", "AccountEdt", "AccountType", "AccProType", "SumAmount"},
      {"RowNo", "AccountDate", "BillCode", "AccountDesp", "CompanyName", "ProjectName", "Amount"},
      18},
     {{"Amount", "SumAmount"}}},
};

TEST(PerformanceTemplates, EachPlacesEveryVariableOfItsScreenWithItsSumsUnderTheirColumns)
{
    for (const MoneyKind& k : kKinds) {
        ExpectPlacesEveryVariableWhereTheFeedAsks(k.kind);
        ExpectSumsUnderTheirColumns(k);
    }
}

TEST(PerformanceTemplates, SampleValuesMatchTheListsAndPrintWholeInTheirBoxes)
{
    for (const MoneyKind& k : kKinds)
        ExpectSampleValuesPrintWhole(k);
}

TEST(PerformanceTemplates, TheTemplateCentreListsBothUnderIdsOfTheirOwn)
{
    for (const MoneyKind& k : kKinds)
        ExpectListedInTheTemplateCentre(k.kind);
    const QStringList ids = TemplateCentreIds();
    EXPECT_TRUE(ids.contains(QStringLiteral("37")));
    EXPECT_TRUE(ids.contains(QStringLiteral("38")));
    ExpectTemplateCentreIdsUnique();
}

} // namespace
