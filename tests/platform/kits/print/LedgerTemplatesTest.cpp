// The partner ledgers' templates in Bin ("RecItemBill.ndf" of a customer,
// "PayItemBill.ndf" of a supplier): each places every variable the ledger's print
// hands over where the feed asks for it, the sums and the closing balance under
// their columns, the designer's sample values whole in their boxes, and the
// template centre lists both under ids of their own.
#include "MoneyKinds.h"

namespace {

using namespace shippedkinds;

const QStringList kLedgerSingle =
    kStore + QStringList{"CompanyName", "BillSdt", "BillEdt", "SumOweAmount", "SumInAmount", "SumAmount"};
const QStringList kLedgerRows = {"RowNo", "BillDate", "BillCode", "Note", "OweAmount", "InAmount", "Amount"};
const std::vector<Sum> kLedgerSums = {
    {"OweAmount", "SumOweAmount"}, {"InAmount", "SumInAmount"}, {"Amount", "SumAmount"}};

const MoneyKind kKinds[] = {
    {{"RecItemBill.ndf", "应收欠款明细", kLedgerSingle, kLedgerRows, 30}, kLedgerSums},
    {{"PayItemBill.ndf", "应付欠款明细", kLedgerSingle, kLedgerRows, 30}, kLedgerSums},
};

} // namespace

TEST(LedgerTemplates, EachPlacesEveryVariableOfTheLedgersPrintWhereTheFeedAsks)
{
    for (const MoneyKind& k : kKinds)
        ExpectPlacesEveryVariableWhereTheFeedAsks(k.kind);
}

TEST(LedgerTemplates, TheSumsAndTheClosingBalanceStandUnderTheirColumns)
{
    for (const MoneyKind& k : kKinds)
        ExpectSumsUnderTheirColumns(k);
}

TEST(LedgerTemplates, SampleValuesMatchTheListsAndPrintWholeInTheirBoxes)
{
    for (const MoneyKind& k : kKinds)
        ExpectSampleValuesPrintWhole(k);
}

TEST(LedgerTemplates, TheTemplateCentreListsBothEachUnderAnIdOfItsOwn)
{
    for (const MoneyKind& k : kKinds)
        ExpectListedInTheTemplateCentre(k.kind);
    ExpectTemplateCentreIdsUnique();
}
