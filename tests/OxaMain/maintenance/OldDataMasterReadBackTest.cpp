// The converted master data handed to the service: its own queries read the rows
// as they read the rows it writes itself.
#include "ConversionRig.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

// The test converts a small ledger step by step into one list, runs it, and closes the store copy.
// It then gives the copy's path to a client object and reads products, contacts, partners and
// accounts back through that client's queries. Replies are flattened to text so that whole results
// can be compared at once.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// The rows of a reply, the named fields joined with "|", rows with "\n".
std::string Table(const Json::Value& reply, std::initializer_list<const char16_t*> fields)
{
    // Cells are found by column name, so the order of columns in a reply does not matter.
    const ReplyColumns columns(reply);
    std::string out;
    for (const Json::Value& row : ReplyRows(reply)) {
        // The text so far tells whether a row came before. With two or more fields even a blank
        // row leaves a "|" behind, so the separator is not lost.
        if (!out.empty())
            out += "\n";
        bool first = true;
        for (const char16_t* field : fields) {
            if (!first)
                out += "|";
            first = false;
            out += Utf8(JsonText(RowCell(row, columns(field))));
        }
    }
    return out;
}

TEST(OldDataConvert, CompaniesProductsAndAccountsReadBackThroughTheServiceAfterTheHandOver)
{
    ConversionRig rig;
    COXAUpdateDlg& conv = rig.Conversion();
    rig.Ledger().Exec(u"INSERT INTO BaseData(ID, BaseName, SearchCode, BaseType) VALUES (3, '瓶', 'p', 2), (4, '箱', 'x', 2)");
    rig.Ledger().Exec(u"INSERT INTO AdvancedBaseData(ID, BaseName, BaseType, ParentID) VALUES (3, '饮料', 1, 1)");
    rig.Ledger().Exec(u"INSERT INTO Products(ProductID, ProductName, TypeID, UnitName, SecUnitName, Coefficient, CurStock)"
                      u" VALUES (10, '可乐', 3, '瓶', '箱', 24, 48)");
    rig.Ledger().Exec(u"INSERT INTO Project(ProjectID, ProjectName, ProjectType, AccountType) VALUES (40, '老朋友', 6, '')");
    rig.Ledger().Exec(u"INSERT INTO Companies(CompanyID, CompanyName, CompanyType, Mobile, ContactGroup, CurAmount)"
                      u" VALUES (5, '张记', 1, '138', '老朋友', 30), (6, '李四', 3, '139', '老朋友', 0)");
    rig.Ledger().Exec(u"INSERT INTO SettleAcct(SettleAcctID, SettleAcctName, CurAmount) VALUES (2, '银行', 80)");
    CStringArray& list = rig.List();
    // All steps share one list, and the groups come before the partners and contacts that name
    // them.
    ASSERT_TRUE(conv.ImportUnits(rig.Old(), list));
    ASSERT_TRUE(conv.ImportCategories(rig.Old(), list));
    ASSERT_TRUE(conv.ImportProducts(rig.Old(), list));
    ASSERT_TRUE(conv.ImportContactGroups(rig.Old(), list));
    ASSERT_TRUE(conv.ImportCompanies(rig.Old(), list));
    ASSERT_TRUE(conv.ImportAccounts(rig.Old(), list));
    const CString error = rig.RunList();
    ASSERT_TRUE(error.IsEmpty()) << Utf8(error);
    // The group's id is given out during conversion, so it is read here while the copy is still
    // open.
    const long long friends = rig.CopyScalar(u"SELECT id FROM grps WHERE name = '老朋友'");
    // The rig lets go of the copy before the client takes the file by its path.
    rig.Store().Close();

    CMVGetJsonData client;
    Json::Value reply;
    ASSERT_TRUE(client.CopyBackupForRestore(rig.CopyPath(), reply));
    reply.clear();
    ASSERT_TRUE(client.QueryProducts(0, CString(), u"id,name,unit,unit2,ratio,ptype_id", reply));
    EXPECT_EQ(Table(reply, {u"id", u"name", u"unit", u"unit2", u"ratio", u"ptype_id"}), "10|可乐|瓶|箱|24|3");
    reply.clear();
    ASSERT_TRUE(client.QueryContacts(static_cast<int>(friends), CString(), 2, u"id,name,mobile", reply));
    // 张记 is in the same group but is a customer, so only 李四 may appear.
    EXPECT_EQ(Table(reply, {u"id", u"name", u"mobile"}), "6|李四|139");
    reply.clear();
    ASSERT_TRUE(client.QueryCompanies(1, CString(), u"id,name,grp_id", reply));
    // A search and not an equality, since the ledger's preset customer is listed too.
    EXPECT_NE(Table(reply, {u"id", u"name", u"grp_id"}).find("5|张记|" + std::to_string(friends)), std::string::npos)
        << Table(reply, {u"id", u"name", u"grp_id"});
    reply.clear();
    ASSERT_TRUE(client.QueryAccounts(u"id,name", reply));
    EXPECT_EQ(Table(reply, {u"id", u"name"}), "1|现金\n2|银行");
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

} // namespace
} // namespace oxa::test
