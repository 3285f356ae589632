// The money reports' templates in Bin (the fund statistics and their detail, the
// statements of account, the settlement accounts): each places every variable its
// screen hands over where the feed asks for it, each sum under its column, and the
// designer's sample values print whole in their boxes.
#include "MoneyKinds.h"

namespace {

using namespace shippedkinds;

const QStringList kStatementRows = {"RowNo",      "BillDate",  "BillCode",  "ProductName", "ProductCode",
                                    "UnitName",   "OutCount",  "SalePrice", "SaleAmount",  "Remark",
                                    "BillAmount", "DisAmount", "AddAmount", "GetAmount",   "EndAmount"};
const QStringList kStatementSingle =
    kStore +
    QStringList{"CompanyName", "BillSdt", "BillEdt", "SumAddAmount", "SumGetAmount", "SumBillAmount", "SumEndAmount"};

const MoneyKind kKinds[] = {
    {{"AccReportBill.ndf",
      "收支统计报告",
      kStore + QStringList{"AccountSdt", "AccountEdt", "AccountType", "AccProType", "SumInAmount", "SumOutAmount",
                           "SumBalance"},
      {"RowNo", "ProjectName", "InAmount", "OutAmount", "Balance"},
      30},
     {{"InAmount", "SumInAmount"}, {"OutAmount", "SumOutAmount"}, {"Balance", "SumBalance"}}},
    {{"AccReportItemBill.ndf",
      "收支统计明细",
      kStore + QStringList{"AccountSdt", "AccountEdt", "AccountType", "AccProType", "SumAmount"},
      {"RowNo", "AccountDate", "BillCode", "AccountDesp", "ProjectName", "CompanyName", "Amount"},
      18},
     {{"Amount", "SumAmount"}}},
    // Both statements carry the old template's fields: a bill line's summary and amount
    // also print in the product name and amount columns.
    {{"RecAccountChecking.ndf", "应收对账单", kStatementSingle, kStatementRows, 18},
     {{"BillAmount", "SumBillAmount"},
      {"AddAmount", "SumAddAmount"},
      {"GetAmount", "SumGetAmount"},
      {"EndAmount", "SumEndAmount"}}},
    {{"PayAccountChecking.ndf", "应付对账单", kStatementSingle, kStatementRows, 18},
     {{"BillAmount", "SumBillAmount"},
      {"AddAmount", "SumAddAmount"},
      {"GetAmount", "SumGetAmount"},
      {"EndAmount", "SumEndAmount"}}},
    {{"SettleAccount.ndf", "结算账户", kStore, {"RowNo", "SettleAcctName", "BankName", "BankNo", "CurAmount"}, 30}, {}},
};

} // namespace

TEST(MoneyReportTemplates, EachPlacesEveryVariableOfItsScreenWhereTheFeedAsks)
{
    for (const MoneyKind& k : kKinds)
        ExpectPlacesEveryVariableWhereTheFeedAsks(k.kind);
}

TEST(MoneyReportTemplates, EachSumStandsUnderItsColumn)
{
    for (const MoneyKind& k : kKinds)
        ExpectSumsUnderTheirColumns(k);
}

TEST(MoneyReportTemplates, SampleValuesMatchTheListsAndPrintWholeInTheirBoxes)
{
    for (const MoneyKind& k : kKinds)
        ExpectSampleValuesPrintWhole(k);
}

TEST(MoneyReportTemplates, TheTemplateCentreListsTheFiveKindsEachUnderAnIdOfItsOwn)
{
    for (const MoneyKind& k : kKinds)
        ExpectListedInTheTemplateCentre(k.kind);
    ExpectTemplateCentreIdsUnique();
}
