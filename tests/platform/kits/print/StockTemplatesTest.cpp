// The stock reports' and the product list's templates in Bin: each places
// every variable its screen hands over, each where the feed asks for it, and
// a long list still lies within the paper.
#include "ShippedKinds.h"

namespace {

using namespace shippedkinds;

const Kind kKinds[] = {
    {"CostList.ndf",
     "库存统计报告",
     kStore + QStringList{"BillSdt", "BillEdt", "SumPreAmount", "SumPreCount", "SumInAmount", "SumInCount",
                          "SumOutAmount", "SumOutCount", "SumLastAmount", "SumLastCount"},
     {"RowNo", "ProductName", "ProductCode", "UnitName", "PreAmount", "PreCount", "InAmount", "InCount", "OutAmount",
      "OutCount", "LastAmount", "LastCount"},
     18},
    {"CostListItem.ndf",
     "库存统计明细",
     kStore + QStringList{"BillSdt", "BillEdt", "ProductName", "SumInCount", "SumInAmount", "SumOutCount",
                          "SumOutAmount", "SumLastCount", "SumLastAmount"},
     {"RowNo", "BillType", "InCount", "InPrice", "InAmount", "OutCount", "OutPrice", "OutAmount", "BillDate",
      "CompanyName", "LastCount", "LastPrice", "LastAmount"},
     18},
    {"StockWarning.ndf",
     "库存预警报告",
     kStore,
     {"RowNo", "HighLimit", "LowLimit", "ProductCode", "ProductName", "UnitName", "CurCount", "Status", "WarningCount"},
     30},
    {"ProdStockBill.ndf",
     "货品库存",
     kStore,
     {"RowNo", "ProdName", "ProdCode", "ProdUnit", "ProdTypeName", "ProdStock", "ProdInprice", "ProdOutPrice",
      "ProdWholePrice"},
     30},
};

} // namespace

TEST(StockTemplates, EachPlacesEveryVariableOfItsScreenWhereTheFeedAsks)
{
    for (const Kind& k : kKinds)
        ExpectPlacesEveryVariableWhereTheFeedAsks(k);
}

TEST(StockTemplates, TheTemplateCentreListsTheFourKinds)
{
    for (const Kind& k : kKinds)
        ExpectListedInTheTemplateCentre(k);
}
