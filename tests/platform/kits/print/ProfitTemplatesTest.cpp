// The profit report's templates in Bin (by partner and by product, each as a
// summary and as a detail): each places every variable the page hands over where
// the feed asks for it, each sum under its column, the designer's sample values
// print whole in their boxes, and the template centre lists the four.
#include "MoneyKinds.h"

#include <QRegularExpression>

namespace {

using namespace shippedkinds;

const QStringList kPeriod = kStore + QStringList{"BillSdt", "BillEdt"};
const QStringList kAmounts = {"SaleAmount", "CostAmount", "Profit", "ProfitRate"};
const std::vector<Sum> kAmountSums = {
    {"SaleAmount", "SumSaleAmount"}, {"CostAmount", "SumCostAmount"}, {"Profit", "SumProfit"}};
const std::vector<Sum> kCountedSums = {{"OutCount", "SumProdCount"},
                                       {"SaleAmount", "SumSaleAmount"},
                                       {"CostAmount", "SumCostAmount"},
                                       {"Profit", "SumProfit"}};

const MoneyKind kKinds[] = {
    {{"CustProfitBill.ndf", "客户利润报告", kPeriod + QStringList{"SumSaleAmount", "SumCostAmount", "SumProfit"},
      QStringList{"RowNo", "CompanyName"} + kAmounts, 30},
     kAmountSums},
    {{"ProdProfitBill.ndf", "货品利润报告",
      kPeriod + QStringList{"SumSaleAmount", "SumCostAmount", "SumProfit", "SumProdCount"},
      QStringList{"RowNo", "ProductCode", "ProductName", "UnitName", "OutCount"} + kAmounts, 18},
     kCountedSums},
    {{"CustProfitItemBill.ndf", "客户利润明细",
      kPeriod + QStringList{"SumSaleAmount", "SumCostAmount", "SumProfit", "SumProdCount"},
      QStringList{"RowNo", "BillDate", "CompanyName", "ProductCode", "ProductName", "UnitName", "OutCount",
                  "SalePrice"} +
          kAmounts,
      18},
     kCountedSums},
    {{"ProdProfitItemBill.ndf", "货品利润明细",
      kPeriod + QStringList{"SumSaleAmount", "SumCostAmount", "SumProfit", "SumProdCount"},
      QStringList{"RowNo", "CompanyName", "ProductCode", "ProductName", "UnitName", "OutCount", "SalePrice"} + kAmounts,
      18},
     kCountedSums},
};

} // namespace

TEST(ProfitTemplates, EachPlacesEveryVariableOfThePageWhereTheFeedAsks)
{
    for (const MoneyKind& k : kKinds)
        ExpectPlacesEveryVariableWhereTheFeedAsks(k.kind);
}

TEST(ProfitTemplates, EachSumStandsUnderItsColumn)
{
    for (const MoneyKind& k : kKinds)
        ExpectSumsUnderTheirColumns(k);
}

TEST(ProfitTemplates, SampleValuesMatchTheListsAndPrintWholeInTheirBoxes)
{
    for (const MoneyKind& k : kKinds)
        ExpectSampleValuesPrintWhole(k);
}

// Listed under the ids 33 to 36, in that order, each with its file.
TEST(ProfitTemplates, TheTemplateCentreListsTheFourUnderTheirIds)
{
    QFile list(kBin + QStringLiteral("/SysCfg/NoteTypeName.xml"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(list.readAll());
    int id = 33;
    for (const MoneyKind& k : kKinds) {
        SCOPED_TRACE(k.kind.noteType);
        ExpectListedInTheTemplateCentre(k.kind);
        const QRegularExpression entry(QStringLiteral("<ItemName>%1</ItemName>\\s*<ItemID>([^<]*)</ItemID>")
                                           .arg(QString::fromUtf8(k.kind.noteType)));
        const QRegularExpressionMatch m = entry.match(xml);
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(m.captured(1), QString::number(id++));
    }
}
