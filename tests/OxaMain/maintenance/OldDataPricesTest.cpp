// The customer prices, the member levels and the members of an old ledger,
// converted into the cleared copy of a real store and run there as the run does.
#include "ConversionRig.h"

#include "client/MVGetJsonData.h"
#include "maintenance/OldDataText.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

TEST(OldDataConvert, PricesKeepTheirIdsForTheMainUnitWithThePricePlaces)
{
    ConversionRig rig;
    rig.Ledger().Exec(u"INSERT INTO CompPrice(CompPriceID, CompanyID, ProductID, Price, CompanyName, ProductName)"
                      u" VALUES(7, 3, 10, 12.3456, '佳美', '可乐'), (5, 4, 11, NULL, 'O''Brien', '雪碧')");
    rig.Conversion().m_strPriceFormat = u"%.03f";
    ASSERT_TRUE(rig.Conversion().ImportCustomerPrices(rig.Old(), rig.List()));
    ASSERT_EQ(rig.List().GetSize(), 2);
    ASSERT_EQ(U8(rig.RunList()), "");

    EXPECT_EQ(U8(rig.CopyRows(u"SELECT id, company_id, product_id, utye, printf('%.4f', prc) FROM comprcs ORDER BY id")),
              "5|4|11|1|0.0000\n7|3|10|1|12.3460");
    const CString today = olddata::TodayStamp();
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(*) FROM comprcs WHERE create_at='" + today + u"' AND revise_at='" + today
                             + u"'"),
              2);
    // A guid of its own per row, without its dashes.
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(DISTINCT sync_g) FROM comprcs WHERE length(sync_g) >= 20"
                             u" AND instr(sync_g, '-') = 0"),
              2);
}

// The levels: "?" dropped, a name the store has left out (its members take the
// store's level), an old id the store's built-in level holds moved on, empty or
// non-numeric numbers read as no discount and one point per yuan.
TEST(OldDataConvert, LevelsAndTheirMembersAgreeWithTheStoreLevels)
{
    ConversionRig rig;
    ASSERT_TRUE(rig.Store().Exec(u"INSERT INTO levels(id, name, disc, yuan) VALUES(9, '钻石会员', 0.8, 5)"));
    rig.Ledger().Exec(u"INSERT INTO VipLevelSet(ID, LevelName, discount, Conversion, CreateDate) VALUES"
                      u" (1, '金卡?会员', 0.9, 10, '2020-01-02'),"
                      u" (2, '普通会员', 1, 1, ''),"
                      u" (3, '银卡', NULL, '', ''),"
                      u" (4, '铜卡', 0.95, 'abc', NULL),"
                      u" (6, '钻石会员', 0.7, 3, '')");
    rig.Ledger().Exec(u"INSERT INTO VipMember(ID, CompanyID, LevelName, Sex, VipCore, Contact, Birthday) VALUES"
                      u" (11, 3, '金卡?会员', 0, 120.5, 'O''Brien', '1990-05-06'),"
                      u" (12, 4, '普通会员', 1, '', '', ''),"
                      u" (13, 3, '无此类别', 2, 'abc', '', ''),"
                      u" (14, 5, '银卡', 5, 7, '', ''),"
                      u" (15, 6, '钻石会员', 0, 0, '', ''),"
                      u" (16, 6, NULL, 1, NULL, '', '')");
    COXAUpdateDlg& conversion = rig.Conversion();
    conversion.m_mapCompanySyncGuid[3] = u"guid3";
    conversion.m_mapCompanySyncGuid[6] = u"guid6";

    ASSERT_TRUE(conversion.ImportVipLevels(rig.Old(), rig.List()));
    EXPECT_EQ(rig.List().GetSize(), 3) << "普通会员 and 钻石会员 are the store's";
    ASSERT_TRUE(conversion.ImportVipMembers(rig.Old(), rig.List()));
    ASSERT_EQ(U8(rig.RunList()), "");

    const CString today = olddata::TodayStamp();
    EXPECT_EQ(U8(rig.CopyRows(u"SELECT id, name, printf('%.2f', disc), printf('%g', yuan), create_at = revise_at,"
                              u" CASE WHEN id IN (1, 9) THEN '' ELSE sync_g END FROM levels ORDER BY id")),
              U8(u"1|普通会员|1.00|1|1|\n"
                 u"3|银卡|1.00|1|1|" + olddata::Digest(u"银卡") + u"\n"
                 u"4|铜卡|0.95|1|1|" + olddata::Digest(u"铜卡") + u"\n"
                 u"9|钻石会员|0.80|5|1|\n"
                 u"10|金卡会员|0.90|10|1|" + olddata::Digest(u"金卡会员")));
    EXPECT_EQ(U8(rig.CopyText(u"SELECT create_at FROM levels WHERE id=10")), "2020-01-02");
    EXPECT_EQ(rig.CopyText(u"SELECT create_at FROM levels WHERE id=3"), today);

    EXPECT_EQ(U8(rig.CopyRows(u"SELECT id, company_id, level_id, sex, printf('%g', cur_score), sync_g, linkman,"
                              u" birthday FROM members ORDER BY id")),
              "11|3|10|1|120.5|guid3|O'Brien|1990-05-06\n"
              "12|4|1|2|0|||\n" // no guid for partner 4, right after partner 3's
              "13|3|1|2|0|guid3||\n"
              "14|5|3|5|7|||\n"
              "15|6|9|1|0|guid6||\n"
              "16|6|1|2|0|guid6||");
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(*) FROM members WHERE create_at='" + today + u"'"), 6);

    // Nothing of this reached the store itself.
    EXPECT_EQ(CMVGetJsonData().MemberLevelExists(u"金卡会员"), 0);
}

} // namespace
} // namespace oxa::test
