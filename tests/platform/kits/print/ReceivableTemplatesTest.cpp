// The receivables and payables reports' templates in Bin: each places every
// variable its page hands over where the feed asks for it (the partners in the
// rows, the shop, the period and the four sums once a page), each sum under its
// column, the designer's sample values print whole in their boxes, and the
// template centre lists both kinds.
#include "MoneyKinds.h"

#include <vector>

namespace {

using namespace shippedkinds;

const QStringList kSingle =
    kStore + QStringList{"BillSdt", "BillEdt", "SumInitAmount", "SumAddAmount", "SumGetAmount", "SumBalance"};
const QStringList kRows = {"RowNo", "CompanyName", "InitAmount", "AddAmount", "GetAmount", "Balance"};
const std::vector<Sum> kSums = {{"InitAmount", "SumInitAmount"},
                                {"AddAmount", "SumAddAmount"},
                                {"GetAmount", "SumGetAmount"},
                                {"Balance", "SumBalance"}};

const MoneyKind kKinds[] = {
    {{"RecBill.ndf", "应收欠款报告", kSingle, kRows, 30}, kSums},
    {{"PayBill.ndf", "应付欠款报告", kSingle, kRows, 30}, kSums},
};

} // namespace

TEST(ReceivableTemplates, EachPlacesEveryVariableOfItsPageWhereTheFeedAsks)
{
    for (const MoneyKind& k : kKinds)
        ExpectPlacesEveryVariableWhereTheFeedAsks(k.kind);
}

TEST(ReceivableTemplates, EachSumStandsUnderItsColumn)
{
    for (const MoneyKind& k : kKinds)
        ExpectSumsUnderTheirColumns(k);
}

TEST(ReceivableTemplates, SampleValuesMatchTheListsAndPrintWholeInTheirBoxes)
{
    for (const MoneyKind& k : kKinds)
        ExpectSampleValuesPrintWhole(k);
}

TEST(ReceivableTemplates, TheTemplateCentreListsBothUnderIdsOfTheirOwn)
{
    for (const MoneyKind& k : kKinds)
        ExpectListedInTheTemplateCentre(k.kind);
    const QStringList ids = TemplateCentreIds();
    EXPECT_TRUE(ids.contains(QStringLiteral("29")));
    EXPECT_TRUE(ids.contains(QStringLiteral("30")));
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size()) << qUtf8Printable(ids.join(u','));
}
