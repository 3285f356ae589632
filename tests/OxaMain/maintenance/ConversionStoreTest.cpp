// The at-once target of the conversion: bound values on the store's cleared
// copy, failures kept without the values, the shop record as the service writes it.
#include "ConversionRig.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

std::string Utf8Of(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

TEST(OldDataConvert, TheCopyTakesBoundTextsAndKeepsFailuresWithoutTheirValues)
{
    ConversionRig rig;
    CConversionStore& store = rig.Store();
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(*) FROM sales"), 0) << "the copy is cleared";

    // The apostrophe in O'Brien would end a quoted SQL literal; as a bound value it needs no
    // escaping. The list also mixes texts with an integer.
    ASSERT_TRUE(store.Exec(u"INSERT INTO kvs(k, v, remark) VALUES(?, ?, ?)", {CString(u"t.k"), CString(u"O'Brien"), 1LL}));
    EXPECT_EQ(Utf8Of(rig.CopyText(u"SELECT v FROM kvs WHERE k='t.k'")), "O'Brien");
    EXPECT_EQ(store.Exists(u"SELECT 1 FROM kvs WHERE k=?", {CString(u"t.k")}), 1);
    EXPECT_EQ(store.Exists(u"SELECT 1 FROM kvs WHERE k=?", {CString(u"none")}), 0);
    EXPECT_EQ(store.FindId(u"SELECT id FROM projects WHERE name=?", {CString(u"没有的项目")}), 0);

    // FindId answers 0 when the query runs but finds no row, as above, and -1 when the query
    // itself fails. Callers must keep the two apart.
    EXPECT_EQ(store.FindId(u"SELECT id FROM no_such_table WHERE name=?", {CString(u"秘密")}), -1);
    EXPECT_NE(store.LastError().Find(u"no_such_table"), -1) << Utf8Of(store.LastError());
    EXPECT_EQ(store.LastError().Find(u"秘密"), -1) << "values never reach the message";
    EXPECT_FALSE(store.Exec(u"UPDATE no_such_table SET v=?", {CString(u"x")}));
}

TEST(OldDataConvert, TheShopRecordTakesOnlyTheNonEmptyFieldsAndTheKindOne)
{
    ConversionRig rig;
    CConversionStore& store = rig.Store();
    // Seeds the fields that info leaves empty, and a ptype other than the one expected afterwards,
    // so that both keeping and changing can be seen.
    ASSERT_TRUE(store.Exec(u"UPDATE sysinfo SET addr='旧地址', mail='old@x', ptype=0"));
    CConversionStore::ShopInfo info;
    info.strName = u"青禾小店";
    info.strContact = u"王五";
    ASSERT_TRUE(store.UpdateShopInfo(info)) << Utf8Of(store.LastError());
    // Name and contact come from info, addr and mail survive from the seed because their fields
    // were empty, and ptype went from 0 to 1.
    EXPECT_EQ(Utf8Of(rig.CopyRows(u"SELECT name, addr, contact, mail, ptype FROM sysinfo WHERE id=1")),
              "青禾小店|旧地址|王五|old@x|1");
}

} // namespace
} // namespace oxa::test
