// Customers, suppliers and accounts against a real service.
#include "ClientHarness.h"
#include "MasterDataTestSupport.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

#include <gtest/gtest.h>

#include <algorithm>

using oxa::test::ClientHarness;
using oxa::test::RawRecord;
using oxa::test::ResultCell;
using oxa::test::ResultIds;

namespace {

// Looks through the ids one by one, so the caller need not sort them; an empty list gives false.
bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A partner with only a name and a pinyin; 0 when the add failed.
int AddPartner(int type, const CString& name, const CString& pinyin = u"")
{
    CMVGetJsonData data;
    Json::Value reply;
    // Most texts go out empty and the amount goes out as "0". AddCompany answers false when the
    // service refuses, for example on a name already used within the type, and the caller then
    // gets 0, which the tests treat as no id.
    if (!data.AddCompany(type, name, pinyin, u"", u"", u"", u"", u"", u"", u"", u"", u"0", u"", reply))
        return 0;
    return JsonInt(JsonMember(reply, "id"));
}

// A failed selection is recorded here as a test failure. Without that, a check that an id is
// absent could pass merely because nothing was selected. It is an expectation and not an assertion
// because gtest's fatal assertions can't be used in a function that returns a value.
std::vector<int> Selected(int type, int isStop, const CString& fragment)
{
    CMVGetJsonData data;
    Json::Value reply;
    EXPECT_TRUE(data.SelectCompanies(type, isStop, fragment, u"id,name,pinyin", reply));
    return ResultIds(reply);
}

} // namespace

// One customer goes through its whole life and the steps build on each other: the update renames
// the row, so later searches use the new name, and the row is still stopped when it is listed and
// deleted.
TEST(PartnerOps, CustomerAddedFoundChangedStoppedAndDeleted)
{
    ClientHarness h;
    CMVGetJsonData data;
    Json::Value reply;
    // Name, contact, postcode and remark all differ, so a mix-up among these arguments would show
    // in the columns read back. The amount "12.5abc" must be stored as 12.5, the trailing letters
    // being dropped.
    ASSERT_TRUE(data.AddCompany(1, u"海淀便利店", u"hdbld", u"张三", u"010-6201", u"13800000001", u"010-6202",
                                u"12345", u"a@b.cn", u"海淀路1号", u"100080", u"12.5abc", u"老客户", reply));
    const int id = JsonInt(JsonMember(reply, "id"));
    ASSERT_GT(id, 0);

    // The row is read through the harness and not through data, so the check doesn't lean on the
    // client object that wrote it.
    Json::Value stored = RawRecord(h, "companies", id, "tye,name,linkman,postcode,cur_amt,remark");
    EXPECT_EQ(stored["tye"].asInt(), 1);
    EXPECT_EQ(stored["name"].asString(), "海淀便利店");
    EXPECT_EQ(stored["linkman"].asString(), "张三");
    EXPECT_EQ(stored["postcode"].asString(), "100080");
    EXPECT_DOUBLE_EQ(stored["cur_amt"].asDouble(), 12.5) << "the leading number of the typed amount";
    EXPECT_EQ(stored["remark"].asString(), "老客户");

    // The answer is 1 for found and 0 for not found, not the partner's id.
    EXPECT_EQ(data.FindCompanyByName(1, u"海淀便利店", 1), 1);
    EXPECT_EQ(data.FindCompanyByName(2, u"海淀便利店", 2), 0) << "a customer's name is free for suppliers";
    EXPECT_EQ(data.FindCompanyByName(1, u"没有这家", 1), 0);

    // Before this call the row holds a telephone number, the amount 12.5 and a remark. Reading
    // back empty texts and 0 therefore proves that the update overwrites these fields and doesn't
    // skip the empty ones.
    ASSERT_TRUE(data.UpdateCompany(id, u"海淀超市", u"hdcs", u"李四", u"", u"", u"", u"", u"", u"", u"", u"abc",
                                   u""));
    stored = RawRecord(h, "companies", id, "name,linkman,tel,cur_amt,remark");
    EXPECT_EQ(stored["name"].asString(), "海淀超市");
    EXPECT_EQ(stored["linkman"].asString(), "李四");
    EXPECT_EQ(stored["tel"].asString(), "") << "empty texts are sent and clear the field";
    EXPECT_DOUBLE_EQ(stored["cur_amt"].asDouble(), 0.0) << "an amount that is no number is 0";
    EXPECT_EQ(stored["remark"].asString(), "");

    EXPECT_TRUE(Contains(Selected(1, 0, u""), id));
    ASSERT_TRUE(data.SetCompanyStopped(id, 1));
    EXPECT_FALSE(Contains(Selected(1, 0, u""), id)) << "the active list leaves stopped partners out";
    EXPECT_TRUE(Contains(Selected(1, 1, u""), id));
    EXPECT_FALSE(Contains(Selected(2, 1, u""), id)) << "only the type asked for";

    Json::Value listed;
    // The customer is still stopped, so this also shows that the query lists stopped partners. The
    // assertion on the ids guards the cell reads of row 0 that follow.
    ASSERT_TRUE(data.QueryCompanies(1, u"海淀超市", u"id,name,is_stop", listed));
    ASSERT_EQ(ResultIds(listed), std::vector<int>{id});
    EXPECT_EQ(JsonText(ResultCell(listed, 0, "name")), CString(u"海淀超市"));
    EXPECT_EQ(ResultCell(listed, 0, "is_stop").asInt(), 1);

    // The selection after the deletion asks with isStop 1. With 0 the stopped customer would be
    // missing anyway and its absence would say nothing about the deletion.
    ASSERT_TRUE(data.DeleteCompany(id));
    EXPECT_FALSE(Contains(Selected(1, 1, u""), id)) << "deleted partners are never selected";
    EXPECT_EQ(data.FindCompanyByName(1, u"海淀超市", 1), 0);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// Partners come in pairs that differ in one character, so a fragment character acting as a
// wildcard would bring in the second name of the pair and fail the comparison.
TEST(PartnerOps, NameFragmentMatchesLiterally)
{
    ClientHarness h;
    const int percent = AddPartner(1, u"老王'50%烟酒", u"lw50yj");
    const int lookalike = AddPartner(1, u"老王'50X烟酒", u"lw50xyj");
    const int underscore = AddPartner(1, u"A_B商行", u"ab_sh");
    const int plain = AddPartner(1, u"AxB商行", u"axbsh");
    const int bang = AddPartner(1, u"惊!叹号店", u"jthd");
    // AddPartner gives 0 on failure, so one check covers the five ids before they serve as
    // expected results.
    ASSERT_TRUE(percent && lookalike && underscore && plain && bang);

    // Taken as a wildcard, the lone "_" would match any name that isn't empty. "50%%" needs two
    // percent signs in a row and the stored name has one, so it must find nothing. "LW50" matches
    // the pinyins "lw50yj" and "lw50xyj" despite the capitals.
    const struct {
        const char* what;
        CString fragment;
        std::vector<int> expected;
    } rows[] = {
        {"quote and percent", u"'50%", {percent}},
        {"underscore", u"A_B", {underscore}},
        {"lone underscore (also in a pinyin)", u"_", {underscore}},
        {"escape mark itself", u"!", {bang}},
        {"pinyin, any case", u"LW50", {lookalike, percent}},
        {"no match", u"50%%", {}},
    };
    for (const auto& row : rows) {
        std::vector<int> ids = Selected(1, 0, row.fragment);
        std::vector<int> expected = row.expected;
        // The order of the selection isn't under test. Sorting both lists compares them by
        // content, while an extra or doubled id still fails.
        std::sort(ids.begin(), ids.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ids, expected) << row.what;
    }
}

TEST(PartnerOps, ContactUpdateKeepsQuotesOutOfTheStatement)
{
    ClientHarness h;
    const int id = AddPartner(2, u"东城批发部");
    ASSERT_GT(id, 0);
    CMVGetJsonData data;
    // Each quote is stored as "*" and the spaces around the name are cut, so " 东城'批发部 " becomes
    // "东城*批发部". The contact holds four quotes, shaped to turn the update's condition into one that
    // is true for each row.
    ASSERT_TRUE(data.UpdateCompanyContact(id, u" 东城'批发部 ", u"dcpfb", u"王五' or '1'='1", u"010-1", u"139"));
    const Json::Value stored = RawRecord(h, "companies", id, "name,linkman,tel,mobile");
    EXPECT_EQ(stored["name"].asString(), "东城*批发部");
    EXPECT_EQ(stored["linkman"].asString(), "王五* or *1*=*1");
    EXPECT_EQ(stored["mobile"].asString(), "139");
    // Row 1 is there without this test adding it. Had the text in the contact taken effect as a
    // condition, this row's name would have changed too.
    const Json::Value other = RawRecord(h, "companies", 1, "name");
    EXPECT_EQ(other["name"].asString(), "零售客户") << "only the row named by the id changes";
}

TEST(PartnerOps, NameLookupAcrossTypes)
{
    ClientHarness h;
    CMVGetJsonData data;
    EXPECT_EQ(data.FindCompanyByName(1, u"零散供应商", 1), 0) << "a supplier's name, asked as a customer";
    EXPECT_EQ(data.FindCompanyByName(2, u"零散供应商", 2), 1);

    // Older stores keep partners of types above 2; the lookup moves them to the new type.
    Json::Value reply;
    // Inserted by a plain statement so that the row starts out with type 3.
    ASSERT_TRUE(data.ExecSql(u"insert into companies(tye,name,pinyin) values(3,'旧式伙伴','jshb')", reply));
    EXPECT_EQ(data.FindCompanyByName(1, u"旧式伙伴", 1), 1);
    Json::Value found;
    // Id 0 leaves the name to find the row, as the test never learned the id of the insert. The
    // stored type now reads 1, so the lookup above doesn't just answer, it also writes.
    ASSERT_TRUE(data.ReadRecord(u"companies", 0, u"旧式伙伴", u"id,tye", found));
    EXPECT_EQ(JsonInt(JsonMember(found, "tye")), 1);
}

TEST(PartnerOps, RefusedAddAnswersFalseAndShowsTheReason)
{
    ClientHarness h;
    ASSERT_GT(AddPartner(1, u"重名客户"), 0);
    // Empties the list of boxes, so the single box counted below belongs to the refused add.
    ClientHarness::TakeBoxes();
    CMVGetJsonData data;
    Json::Value reply;
    EXPECT_FALSE(data.AddCompany(1, u"重名客户", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"0", u"", reply));
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Find gives the position of the text or -1, so this accepts the reason anywhere in the
    // message.
    EXPECT_GE(boxes[0].text.Find(u"该名称已存在"), 0);
    EXPECT_GT(AddPartner(2, u"重名客户"), 0) << "the same name is allowed in the other type";
}

TEST(PartnerOps, AccountAddedReadChangedAndDeleted)
{
    ClientHarness h;
    CMVGetJsonData data;
    Json::Value reply;
    ASSERT_TRUE(data.AddAccount(u"工商银行", u"gsyh", u"工行海淀支行", u"6222 0200", 1500.25, reply));
    const int id = JsonInt(JsonMember(reply, "id"));
    ASSERT_GT(id, 0);

    Json::Value accounts;
    ASSERT_TRUE(data.QueryAccounts(u"id,name,bank_name,bank_code,cur_amt", accounts));
    const std::vector<int> ids = ResultIds(accounts);
    // The store already has one account, so the new one makes two. This is an assertion because
    // both elements are read next.
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], 1) << "现金 first";
    EXPECT_EQ(ids[1], id);
    EXPECT_EQ(JsonText(ResultCell(accounts, 1, "bank_name")), CString(u"工行海淀支行"));
    EXPECT_EQ(JsonText(ResultCell(accounts, 1, "bank_code")), CString(u"6222 0200"));
    EXPECT_DOUBLE_EQ(JsonReal(ResultCell(accounts, 1, "cur_amt")), 1500.25);

    // Found is answered as 1 here too, although this account's own id is a different number.
    EXPECT_EQ(data.FindAccountByName(u"工商银行"), 1);
    EXPECT_EQ(data.FindAccountByName(u"现金"), 1);
    EXPECT_EQ(data.FindAccountByName(u"建设银行"), 0);
    EXPECT_EQ(data.FindAccountByName(u""), 0) << "no name: nothing to find";

    // The given balance replaces the old one, 1500.25 becoming 99.5; it isn't added to it. The
    // empty bank name clears the stored one.
    ASSERT_TRUE(data.UpdateAccount(id, u"工商银行卡", u"gsyhk", u"", u"", 99.5));
    const Json::Value stored = RawRecord(h, "accts", id, "name,bank_name,cur_amt");
    EXPECT_EQ(stored["name"].asString(), "工商银行卡");
    EXPECT_EQ(stored["bank_name"].asString(), "");
    EXPECT_DOUBLE_EQ(stored["cur_amt"].asDouble(), 99.5);

    ASSERT_TRUE(data.DeleteAccount(id));
    EXPECT_EQ(data.FindAccountByName(u"工商银行卡"), 0);
    EXPECT_FALSE(data.DeleteAccount(1)) << "the built-in account stays";
}
