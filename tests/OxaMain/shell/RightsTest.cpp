// The silent right checks and the loading of an operator's rights.
#include "ClientHarness.h"
#include "ShellTestSupport.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

// Selects which of the three right checks a table row calls.
enum class Check { One, All, Any };

// One table row. The name becomes part of the test's name, so it must be unique and made of
// letters, digits and underscores. codes may hold several codes separated by "|".
struct RightCase {
    const char* name;
    int isAdmin;
    std::vector<CString> rights;
    Check check;
    CString codes;
    BOOL expected;
};

class RightCheckTest : public ::testing::TestWithParam<RightCase> {};

TEST_P(RightCheckTest, Answers)
{
    const RightCase& row = GetParam();
    // A bare main window object will do, without harness or sign-in: the checks are answered from
    // the two members filled here.
    CMVMainDlg main;
    main.m_bIsAdmin = row.isAdmin;
    for (const CString& right : row.rights)
        main.m_arrRights.Add(right);

    BOOL held = FALSE;
    switch (row.check) {
    case Check::One: held = main.HasRight(row.codes); break;
    case Check::All: held = main.HasAllRights(row.codes); break;
    case Check::Any: held = main.HasAnyRight(row.codes); break;
    }
    // The comparison is with the exact BOOL, so a nonzero answer other than TRUE would fail.
    EXPECT_EQ(held, row.expected);
}

const std::vector<CString> kSales = {u"0300", u"0400"};

// Empty parts are skipped when another part has a code: "0300|" asks for 0300 alone, so it holds
// with 0300 in the list and fails with just 0400. A wholly empty text asks for nothing and is
// granted, but "|" or "||" has parts, none of them a code, and is refused. An administrator is
// granted even those.
INSTANTIATE_TEST_SUITE_P(
    Table, RightCheckTest,
    ::testing::Values(
        RightCase {"admin_without_list_holds_any_code", 1, {}, Check::One, u"0300", TRUE},
        RightCase {"admin_holds_all", 1, {}, Check::All, u"0100|0200", TRUE},
        RightCase {"empty_code_for_operator_without_rights", 0, {}, Check::One, u"", TRUE},
        RightCase {"operator_without_rights", 0, {}, Check::One, u"0300", FALSE},
        RightCase {"held_code", 0, kSales, Check::One, u"0400", TRUE},
        RightCase {"prefix_is_not_held", 0, kSales, Check::One, u"030", FALSE},
        RightCase {"longer_code_is_not_held", 0, kSales, Check::One, u"03000", FALSE},
        RightCase {"code_with_blank_is_not_held", 0, kSales, Check::One, u"0300 ", FALSE},
        RightCase {"all_held", 0, kSales, Check::All, u"0300|0400", TRUE},
        RightCase {"all_with_one_missing", 0, kSales, Check::All, u"0300|0500", FALSE},
        RightCase {"all_with_empty_last_part", 0, kSales, Check::All, u"0300|", TRUE},
        RightCase {"all_of_empty_text", 0, {}, Check::All, u"", TRUE},
        RightCase {"any_one_held", 0, kSales, Check::Any, u"0500|0300", TRUE},
        RightCase {"any_none_held", 0, kSales, Check::Any, u"0500|0600", FALSE},
        // In a list of several codes an empty part grants nothing.
        RightCase {"any_with_empty_last_part", 0, {}, Check::Any, u"0500|", FALSE},
        RightCase {"any_with_empty_last_part_asks_the_code_alone", 0, {u"0400"}, Check::Any, u"0300|", FALSE},
        RightCase {"all_with_empty_last_part_asks_the_code_alone", 0, {u"0400"}, Check::All, u"0300|", FALSE},
        RightCase {"any_with_empty_first_part", 0, kSales, Check::Any, u"|0300", TRUE},
        RightCase {"all_with_empty_middle_part", 0, kSales, Check::All, u"0300||0400", TRUE},
        RightCase {"any_of_separators_only", 0, kSales, Check::Any, u"|", FALSE},
        RightCase {"all_of_separators_only", 0, kSales, Check::All, u"||", FALSE},
        RightCase {"admin_any_of_separators_only", 1, {}, Check::Any, u"|", TRUE},
        RightCase {"admin_all_of_separators_only", 1, {}, Check::All, u"|", TRUE},
        RightCase {"any_of_empty_text", 0, {}, Check::Any, u"", TRUE}),
    [](const ::testing::TestParamInfo<RightCase>& info) { return std::string(info.param.name); });

// Copies the list into a vector, which can be compared with the expected one as a whole, including
// order and empty entries.
std::vector<CString> Entries(const CStringArray& list)
{
    return std::vector<CString>(list.begin(), list.end());
}

struct AuthCase {
    const char* name;
    CString auth;
    std::vector<CString> expected;
};

class LoadRightsTest : public ::testing::TestWithParam<AuthCase> {};

TEST_P(LoadRightsTest, SplitsTheOperatorsRightsText)
{
    const AuthCase& row = GetParam();
    // The default harness provides the service that AddUser and WriteUserAuth write to, so it must
    // come before them.
    ClientHarness harness;
    CMVGetJsonData data;
    Json::Value added;
    ASSERT_TRUE(data.AddUser(u"收银员", added));
    // The id is known only from the reply. It ties the rights text to the new operator and is
    // compared with the signed-in user below.
    const CString id = JsonText(JsonMember(added, "id"));
    ASSERT_TRUE(data.WriteUserAuth(id, row.auth));

    ASSERT_TRUE(harness.SignIn(u"收银员"));
    CMVMainDlg& main = harness.Main();
    // An administrator's list is left alone by LoadRights, so without this condition the test
    // would prove nothing.
    ASSERT_EQ(main.m_bIsAdmin, 0);
    ASSERT_EQ(main.m_strUserId, id);
    main.m_arrRights.Add(u"9999");  // replaced, not added to

    main.LoadRights();
    EXPECT_EQ(Entries(main.m_arrRights), row.expected);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// The text is cut at the commas and empty pieces are kept, so n commas give n + 1 entries: ",,"
// gives three empty ones, and the empty text gives one empty entry, not an empty list.
INSTANTIATE_TEST_SUITE_P(Texts, LoadRightsTest,
                         ::testing::Values(AuthCase {"two_codes", u"0100,0300", {u"0100", u"0300"}},
                                           AuthCase {"only_commas", u",,", {u"", u"", u""}},
                                           AuthCase {"one_code", u"0300", {u"0300"}},
                                           AuthCase {"empty_text", u"", {u""}}),
                         [](const ::testing::TestParamInfo<AuthCase>& info) { return std::string(info.param.name); });

TEST(LoadRightsTest, AdministratorKeepsTheList)
{
    ClientHarness harness;
    CMVMainDlg& main = harness.Main();
    ASSERT_EQ(main.m_bIsAdmin, 1);
    // A marker: if the rights were loaded for an administrator, this entry would be replaced.
    main.m_arrRights.Add(u"0100");

    main.LoadRights();
    EXPECT_EQ(Entries(main.m_arrRights), std::vector<CString>({u"0100"}));
}

TEST(LoadRightsTest, FailedReadKeepsTheList)
{
    ClientHarness harness;
    CMVMainDlg& main = harness.Main();
    // Taking the administrator mark away gets LoadRights past the case tested above, so that it
    // tries to read.
    main.m_bIsAdmin = 0;
    // The test adds no user with this id, so there are no rights to read for it.
    main.m_strUserId = u"999";
    main.m_arrRights.Add(u"0100");

    main.LoadRights();
    // A failed read differs from an empty rights text: the old list stays, where the empty text
    // would leave one empty entry.
    EXPECT_EQ(Entries(main.m_arrRights), std::vector<CString>({u"0100"}));
}

} // namespace
} // namespace oxa::test
