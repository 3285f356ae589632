// The bill-case rig reads its three parts and applies the first and last.
#include "BillGolden.h"
#include "BillsFixture.h"

#include <MVBLL/Bound.h>

namespace oxa::test {
namespace {

class BillCaseRig : public BillsSuite {};

TEST_P(BillCaseRig, ReadsTheRowsTheCallAndTheExpectation)
{
    // The sample's argument "remark" is present but empty, while "missing" is absent; the checks
    // below keep the two apart.
    const BillCase c = LoadBillCase("bills/rig_sample.golden");
    EXPECT_EQ(Utf8(c.Arg("customer")), "张三");
    EXPECT_EQ(c.IntArg("count"), 2);
    EXPECT_TRUE(c.Arg("remark").IsEmpty());
    EXPECT_EQ(Utf8(c.Arg("missing", u"默认")), "默认");
    EXPECT_THROW(c.Arg("missing"), GoldenFileError);
    ASSERT_EQ(c.lines.size(), 2u);
    ASSERT_EQ(c.lines[1].size(), 5u);
    // A tab within a cell must survive without splitting it, hence five cells still.
    EXPECT_EQ(Utf8(c.lines[1][1]), "饼干\t大");

    LoadBefore(db(), c);
    // The comparison has to fail first; otherwise a matcher that accepts anything would pass. The
    // update then plays the part of the call.
    EXPECT_FALSE(MatchesExpected(db(), c));
    mvbll::BoundDML(db(), u"UPDATE Companies SET CurAmount = 16 WHERE CompanyID = 7");
    EXPECT_TRUE(MatchesExpected(db(), c));
}

INSTANTIATE_TEST_SUITE_P(Both, BillCaseRig, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
