// The master-data steps of the money side (income and expense items, address-book
// groups, partners and contacts, settlement accounts): the at-once changes on the
// store's cleared copy and the appended texts, run there as the run runs them.
#include "ConversionRig.h"

#include "client/MVGetJsonData.h"
#include "maintenance/OldDataText.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

// Each test fills an old ledger and a store copy through the rig, calls one or more import steps,
// and checks the result in two stages. A step changes the copy directly, by deleting or
// renumbering rows, and appends SQL texts to the rig's list. Nothing in that list reaches the copy
// until it is run, so a check placed before the run sees the direct changes alone. Checks after
// the run see the finished rows.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// An empty string from the run means success. The check is an EXPECT, so after a failed text the
// test goes on and the row checks below still show how far the copy got.
void ExpectListRuns(ConversionRig& rig)
{
    const CString error = rig.RunList();
    EXPECT_TRUE(error.IsEmpty()) << Utf8(error);
}

TEST(OldDataConvert, ProjectsKeepTheBuiltInsRenumberUserItemsAndLeaveOutItemsOfNoKind)
{
    ConversionRig rig;
    ASSERT_TRUE(rig.Store().Exec(u"INSERT INTO projects(id, name, tye, is_sys) VALUES(50, '旧项目', 1, 0)"));
    // Presets: the built-in items 1-4 under the store's names and ids.
    rig.Ledger().Exec(u"INSERT INTO Project(ProjectID, ProjectName, ProjectType, AccountType, IsProfit, IsDisable,"
                      u" IsSystem) VALUES"
                      u" (20, '房租', 3, '支出', 1, 0, 0), (21, '利息', 3, '收入', 0, 1, 0),"
                      u" (30, '资金转账转入', 3, '收入', 0, 0, 1), (31, '杂项', 3, '其他', 1, 0, 0),"
                      u" (32, '老客户组', 4, '', 0, 0, 0), (33, '报纸', 3, '支出', 0, 0, 0),"
                      u" (34, '联系人组', 6, '', 0, 0, 0)");
    // The list has not been run yet, so the missing row 50 below can only come from the step
    // itself.
    ASSERT_TRUE(rig.Conversion().ImportProjects(rig.Old(), rig.List()));
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(*) FROM projects WHERE id = 50"), 0) << "non-built-ins deleted at once";
    ExpectListRuns(rig);
    // The kind picks tye: 收入 gives 1 and 支出 gives 2, while the old type 3 moves to subtye. Ids 20
    // and 21 are renumbered to 10000 and 10001, but 33 is free and stays. Item 31 has neither
    // kind, and 32 and 34 are of types 4 and 6, so none of them arrives.
    EXPECT_EQ(Utf8(rig.CopyRows(u"SELECT id, name, tye, subtye, is_profit, is_stop, is_sys FROM projects"
                                u" WHERE is_sys = 0 ORDER BY id")),
              "33|报纸|2|3|0|0|0\n10000|房租|2|3|1|0|0\n10001|利息|1|3|0|1|0");
    // The ledger holds this item under 30, yet the store's own id 20 wins.
    EXPECT_EQ(rig.CopyScalar(u"SELECT id FROM projects WHERE name = '资金转账转入'"), 20)
        << "the transfer items keep the ids the transfer rows name";
    // Adding the ledger's item 30 as another built-in beside the store's would raise this count.
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(*) FROM projects WHERE is_sys = 1"), 6);
}

TEST(OldDataConvert, ProjectsRenumberABuiltInAtOnceAndTakeProfitOneFromAnEarlierFile)
{
    ConversionRig rig(Presets::None);
    // Without the column the step has no profit flag to read, and 工资 must still end up with
    // is_profit 1.
    rig.Ledger().Exec(u"ALTER TABLE Project DROP COLUMN IsProfit");
    rig.Ledger().Exec(u"INSERT INTO Project(ProjectID, ProjectName, ProjectType, AccountType, IsSystem) VALUES"
                      u" (7, '进货支出', 1, '支出', 1), (8, '工资', 3, '支出', 0)");
    ASSERT_TRUE(rig.Conversion().ImportProjects(rig.Old(), rig.List()));
    // Read before the list runs, so a renumbering left to an appended text would fail here.
    EXPECT_EQ(rig.CopyScalar(u"SELECT id FROM projects WHERE name = '进货支出'"), 7) << "renumbered at once";
    // The single text is for 工资; the built-in 进货支出 needs none.
    ASSERT_EQ(rig.List().GetSize(), 1);
    ExpectListRuns(rig);
    EXPECT_EQ(rig.CopyScalar(u"SELECT is_profit FROM projects WHERE id = 8"), 1);
}

TEST(OldDataConvert, ProjectsWithoutItemsLeaveTheStoresItems)
{
    ConversionRig rig(Presets::None);
    ASSERT_TRUE(rig.Store().Exec(u"INSERT INTO projects(id, name, tye, is_sys) VALUES(50, '留下', 1, 0)"));
    // Type 6 is a contact group and not an item, so the step finds nothing to convert and must not
    // clear the store's rows either.
    rig.Ledger().Exec(u"INSERT INTO Project(ProjectID, ProjectName, ProjectType) VALUES (9, '组', 6)");
    ASSERT_TRUE(rig.Conversion().ImportProjects(rig.Old(), rig.List()));
    EXPECT_EQ(rig.List().GetSize(), 0);
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(*) FROM projects WHERE id = 50"), 1);
}

TEST(OldDataConvert, CompaniesFindTheRunsGroupsOnePerNameAndKeepContactsAsContacts)
{
    ConversionRig rig;
    COXAUpdateDlg& conv = rig.Conversion();
    // Presets: 1 "零售客户", 2 "零散供应商".
    rig.Ledger().Exec(u"INSERT INTO Project(ProjectID, ProjectName, ProjectType, AccountType) VALUES"
                      u" (40, '老朋友', 6, ''), (41, '老朋友', 6, ''), (42, '客户', 6, '')");
    // CompanyType 1 is a customer, 2 a supplier and 3 a contact. The group 同学 is on no Project
    // row, so the company step has to create it, and once only for its two members. The doubled
    // quote in the remark checks that quotes survive the second trip through SQL text.
    rig.Ledger().Exec(u"INSERT INTO Companies(CompanyID, CompanyName, CompanyType, Contact, Mobile, Tel, ContactGroup,"
                      u" InitAmount, CurAmount, Remark, IsSystem) VALUES"
                      u" (5, '张记', 1, '张三', '138', '010', '老朋友', 12.5, 30.125, '欠''款', 0),"
                      u" (6, '李四', 3, '', '139', '', '老朋友', 0, 0, '', 0),"
                      u" (7, '王五', 3, '', '137', '', '同学', 0, 0, '', 0),"
                      u" (8, '赵六', 3, '', '136', '', '同学', 0, 0, '', 0),"
                      u" (9, '批发部', 2, '', '', '', '', 0, 0, '', 0),"
                      u" (10, '孙七', 1, '', '', '', '客户', 0, 0, '', 0)");
    // The groups go first: 老朋友 is still waiting in the list when the company step needs its id,
    // and must be found there and not added again.
    ASSERT_TRUE(conv.ImportContactGroups(rig.Old(), rig.List()));
    EXPECT_EQ(rig.List().GetSize(), 1) << "one group per name; the store's \"客户\" is found";
    ASSERT_TRUE(conv.ImportCompanies(rig.Old(), rig.List()));
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(*) FROM companies"), 0) << "deleted at once";
    ExpectListRuns(rig);

    const long long friends = rig.CopyScalar(u"SELECT id FROM grps WHERE name = '老朋友'");
    const long long mates = rig.CopyScalar(u"SELECT id FROM grps WHERE name = '同学'");
    // Ids 1 and 2 belong to the store's own groups, so a new group has to lie above them.
    ASSERT_GT(friends, 2);
    ASSERT_GT(mates, 2);
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(*) FROM grps"), 4) << Utf8(rig.CopyRows(u"SELECT * FROM grps"));
    // The mobile number 138 is expected in both tel and mobile. The balance 30.125 lies exactly
    // halfway between two cents and comes out as 30.12. Contacts 6, 7 and 8 are absent because
    // they go to linkmans.
    EXPECT_EQ(Utf8(rig.CopyRows(u"SELECT id, tye, name, linkman, tel, mobile, init_amt, cur_amt, remark, is_sys"
                                u" FROM companies ORDER BY id")),
              "1|1|零售客户||||0.0|0.0||1\n2|2|零散供应商||||0.0|0.0||1\n5|1|张记|张三|138|138|12.5|30.12|欠'款|0\n"
              "9|2|批发部||||0.0|0.0||0\n10|1|孙七||||0.0|0.0||0");
    EXPECT_EQ(rig.CopyScalar(u"SELECT grp_id FROM companies WHERE id = 5"), friends) << "a group of this run";
    // Partners without a group fall back by type, customers to 1 and suppliers to 2. Partner 10
    // gets 1 by the name of its group, 客户.
    EXPECT_EQ(Utf8(rig.CopyRows(u"SELECT grp_id FROM companies WHERE id IN (1, 2, 9, 10) ORDER BY id")), "1\n2\n2\n1");
    EXPECT_EQ(Utf8(rig.CopyRows(u"SELECT id, grp_id, name, mobile, is_del FROM linkmans ORDER BY id")),
              "6|" + std::to_string(friends) + "|李四|139|0\n7|" + std::to_string(mates) + "|王五|137|0\n8|"
                  + std::to_string(mates) + "|赵六|136|0");
    // Partners and contacts share one map, keyed by the old CompanyID.
    for (int id : {5, 6, 7})
        EXPECT_EQ(conv.m_mapCompanySyncGuid.count(id), 1u) << id;
    EXPECT_EQ(Utf8(conv.m_mapCompanySyncGuid[6]), Utf8(CMVGetJsonData::GetMd5Text(u"李四")));
}

TEST(OldDataConvert, CompaniesAndAccountsOfAnEmptyTableLeaveTheStoresRows)
{
    ConversionRig rig(Presets::None);
    const long long partners = rig.CopyScalar(u"SELECT COUNT(*) FROM companies");
    // With no partners in the store, the comparison after the steps would prove nothing.
    ASSERT_GT(partners, 0);
    ASSERT_TRUE(rig.Conversion().ImportCompanies(rig.Old(), rig.List()));
    ASSERT_TRUE(rig.Conversion().ImportAccounts(rig.Old(), rig.List()));
    EXPECT_EQ(rig.List().GetSize(), 0);
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(*) FROM companies"), partners);
    EXPECT_EQ(rig.CopyText(u"SELECT name FROM accts WHERE id = 1"), CString(u"现金"));
}

TEST(OldDataConvert, AccountsReplaceTheStoresWithTheirBalancesAndBanks)
{
    ConversionRig rig;
    ASSERT_TRUE(rig.Store().Exec(u"INSERT INTO accts(id, name) VALUES(9, '旧账户')"));
    // Presets: 1 "现金".
    rig.Ledger().Exec(u"UPDATE SettleAcct SET InitAmount = 100, CurAmount = 150.5 WHERE SettleAcctID = 1");
    // The empty text in CurAmount has to be read as 0.0.
    rig.Ledger().Exec(u"INSERT INTO SettleAcct(SettleAcctID, SettleAcctName, BankName, BankNo, InitAmount, CurAmount,"
                      u" IsDisable, Remark, IsSystem) VALUES (2, '工行''卡', '工商银行', '6222', 0, '', 1, '备注', 0)");
    ASSERT_TRUE(rig.Conversion().ImportAccounts(rig.Old(), rig.List()));
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(*) FROM accts"), 0) << "deleted at once";
    ExpectListRuns(rig);
    EXPECT_EQ(Utf8(rig.CopyRows(u"SELECT id, name, pinyin, bank_name, bank_code, init_amt, cur_amt, remark, is_stop,"
                                u" is_sys FROM accts ORDER BY id")),
              "1|现金|xj|||100.0|150.5||0|1\n2|工行'卡|" + Utf8(olddata::PinyinCode(u"工行'卡")) + "|工商银行|6222|0.0|0.0|备注|1|0");
    // The key is the hash of the plain name, with its single quote; hashing the doubled form used
    // in SQL would give another value.
    EXPECT_EQ(Utf8(rig.CopyText(u"SELECT sync_g FROM accts WHERE id = 2")),
              Utf8(CMVGetJsonData::GetMd5Text(u"工行'卡")));
}

TEST(OldDataConvert, CompaniesFailWithTheStepsTextWhenTheCopysLookUpFails)
{
    ConversionRig rig;
    rig.Ledger().Exec(u"INSERT INTO Companies(CompanyID, CompanyName, CompanyType, ContactGroup) VALUES"
                      u" (5, '张记', 1, '老朋友')");
    // Partner 5 names a group, so the step must query the table that is gone.
    ASSERT_TRUE(rig.Store().Exec(u"DROP TABLE grps"));
    EXPECT_FALSE(rig.Conversion().ImportCompanies(rig.Old(), rig.List()));
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    // An ASSERT, because the next line reads the first box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.Find(u"grps"), -1) << Utf8(boxes[0].text);
}

} // namespace
} // namespace oxa::test
