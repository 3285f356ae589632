// Products of the industry library over older-layout files, on both number declarations.
#include "ProductRows.h"
#include "ProductsFixture.h"

#include <string>

namespace oxa::test {
namespace {

// Checks how library products (IsLocal 0) are added, taken over as shop products, updated, listed
// and flagged, by running the product calls on a database file and reading the tables back with
// SQL. Library() puts a row in place, a test then calls the step under check, and Written() and
// Cache() turn the resulting table contents into text that can be compared before and after. The
// take-over calls report through their return value and through the shared duplicate flag, so both
// are checked together. The suite is parameterised, and each test runs once per declaration of the
// number columns.
class LegacyLibraryProducts : public ProductsSuite {
protected:
    // A library product as the library adds it: no opening row, no list change.
    long long Library(const CString& name, const CString& code, const CString& type = u"茶",
                      const CString& stock = u"3")
    {
        // The last argument turns the name and code check off, so a row is added even when the
        // name is taken. With the check on, a refused add would make the query below answer an
        // older product's id.
        products.AddSysNetProducts(db(), name, code, type, u"罐", stock, u"2", u"9.9", false);
        return mvbll::BoundScalar(db(), 0, u"SELECT MAX(ProductID) FROM Products WHERE IsLocal = 0");
    }
    // What a take-over may write, as one text.
    std::string Written()
    {
        // A NULL in any joined column turns the whole row's text into NULL, and group_concat then
        // skips that row, hence the IFNULL around code, unit and type. The other tables are only
        // counted, which is enough to notice a row left behind by a failed or refused take-over.
        return Text(u"SELECT (SELECT group_concat(ProductID || ProductName || IFNULL(ProductCode, '') || IsLocal || "
                    u"IsDisable || IFNULL(UnitName, '') || IFNULL(TypeName, '') || CurStock, ',') FROM Products) || "
                    u"'/' || (SELECT COUNT(*) FROM ProdCache) || '/' || (SELECT COUNT(*) FROM UpLoadList) || '/' || "
                    u"(SELECT COUNT(*) FROM Stocks) || '/' || (SELECT COUNT(*) FROM BaseData) || '/' || "
                    u"(SELECT COUNT(*) FROM AdvancedBaseData)");
    }
    std::string Cache()
    {
        // Ordered by rowid because the tests compare the entries in the order they were written.
        // The outer IFNULL gives an empty text for an empty table, where group_concat alone gives
        // NULL.
        return Text(u"SELECT IFNULL(group_concat(Flag || ':' || UpdateValue || ':' || OldValue, ';'), '') "
                    u"FROM (SELECT * FROM ProdCache ORDER BY rowid)");
    }

    // Output argument of the take-over calls. Where a test presets it, it takes the opposite of
    // the expected answer, so a call that leaves it untouched fails the check.
    bool duplicate = false;
};

TEST_P(LegacyLibraryProducts, ALibraryProductIsAddedAsTheLibraryHasIt)
{
    const long long id = Library(u"龙井", u"LJ1");
    // Both ids stay 0 although the unit and type names are stored, and the empty remark shows as
    // two colons in a row. The last number is the opening amount: stock 3 at an in-price of 2
    // gives 6.00.
    EXPECT_EQ(ProductText(id, u"ProductCode || ':' || SearchCode || ':' || UnitID || ':' || UnitName || ':' || "
                              u"TypeID || ':' || TypeName || ':' || IsLocal || ':' || Price || ':' || Remark || ':' || "
                              u"printf('%.2f:%.2f:%.2f:%.2f', InPrice, NetPrice, CurStock, InitAmount)"),
              "LJ1:" + Initials(u"龙井") + ":0:罐:0:茶:0:0::2.00:9.90:3.00:6.00");
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Stocks"), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM ProdCache"), 0);

    // With the check a taken name or code adds nothing; without it the name may repeat.
    products.AddSysNetProducts(db(), u"龙井", u"X", u"茶", u"罐", u"1", u"1", u"1", true);
    products.AddSysNetProducts(db(), u"碧螺春", u"LJ1", u"茶", u"罐", u"1", u"1", u"1", true);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Products"), 1);
    products.AddSysNetProducts(db(), u"龙井", u"LJ1", u"茶", u"罐", u"1", u"1", u"1", false);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Products WHERE ProductName = '龙井'"), 2);
}

TEST_P(LegacyLibraryProducts, ATakeOverOfAShopProductsNameAndCodeIsRefusedOrOnImportDeleted)
{
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    AddProduct(db(), {.name = u"龙井", .code = u"LJ1"});
    const long long net = Library(u"龙井", u"LJ1");
    // Taken once both the shop row and the library row exist, so an equal text later means that
    // the refused call changed neither of them and added nothing to the counted tables.
    const std::string before = Written();

    // The stored code stands in for an empty one.
    for (const char16_t* code : {u"LJ1", u""}) {
        SCOPED_TRACE(Utf8(code));
        duplicate = false;
        EXPECT_EQ(products.AddProductsNet(db(), static_cast<int>(net), u"龙井", code, u"", u"罐", u"5", u"1", u"2",
                                          duplicate),
                  0);
        EXPECT_TRUE(duplicate);
        // A refusal is more than the answer 0: the library row must still be there with its old
        // unit and stock, and no list change or upload row may have been written.
        EXPECT_EQ(Written(), before);
    }

    // On import the library row goes instead, queued for the upload.
    EXPECT_EQ(products.AddProductsNetFromImport(db(), static_cast<int>(net), u"龙井", u"LJ1", u"名茶", u"罐", u"5",
                                                u"1", u"2", duplicate, true),
              0);
    EXPECT_TRUE(duplicate);
    // COUNT(*) gives "0" for a missing row, where a plain column would give no row to read.
    EXPECT_EQ(ProductText(net, u"COUNT(*)"), "0");
    EXPECT_EQ(Text(u"SELECT group_concat(TableID || ':' || RecID || ':' || TableName) FROM UpLoadList"),
              "3:" + Utf8(IdText(net)) + ":Products");
    // The entry names the type passed.
    EXPECT_EQ(Cache(), "5:" + Initials(u"龙井") + "|龙井|名茶:");
    // The shop product that caused the duplicate has to survive; only the library row of the same
    // name is deleted.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Products WHERE ProductName = '龙井' AND IsLocal = 1"), 1);
}

TEST_P(LegacyLibraryProducts, AnImportCountsAShopProductOfTheNameOrOfTheCodeAsADuplicate)
{
    AddProduct(db(), {.name = u"龙井", .code = u"S1"});
    AddProduct(db(), {.name = u"毛尖", .code = u"MJ"});
    struct Case {
        const char16_t* name;
        const char16_t* code;
        bool list;
        int answer;
    };
    // The order matters: a case answered with 1 turns its library row into a shop product, so 碧螺春
    // without a code has to come after 碧螺春 with the taken code MJ, which is meant to fail on the
    // code alone.
    const Case cases[] = {
        {u"龙井", u"", true, 0},     // the name alone
        {u"碧螺春", u"MJ", false, 0}, // the code alone
        {u"龙井", u"N9", true, 0},   // the name under another code
        {u"碧螺春", u"", true, 1},   // neither
        {u"白茶", u"N8", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name) + "/" + Utf8(c.code));
        const long long net = Library(c.name, c.code);
        // Drops the entries of the earlier cases, so the count below covers this one call.
        store.Exec(u"DELETE FROM ProdCache");
        duplicate = c.answer == 1;
        EXPECT_EQ(products.AddProductsNetFromImport(db(), static_cast<int>(net), c.name, c.code, u"", u"罐", u"5",
                                                    u"1", u"2", duplicate, c.list),
                  c.answer);
        EXPECT_EQ(duplicate, c.answer == 0);
        // The answer doubles as the expected row count: 1 when the row was taken over, 0 when the
        // import deleted it as a duplicate.
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Products WHERE ProductID = " + IdText(net)), c.answer);
        // The list changes only when asked for.
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM ProdCache"), c.list ? (c.answer == 1 ? 2 : 1) : 0);
    }
    // Outside an import only the same name and code together are a duplicate.
    const long long net = Library(u"龙井", u"N7");
    // The shop's 龙井 has the code S1, so the name matches but the pair does not, and the row is
    // taken over. An import would have deleted it.
    EXPECT_EQ(products.AddProductsNet(db(), static_cast<int>(net), u"龙井", u"N7", u"", u"罐", u"5", u"1", u"2",
                                      duplicate),
              1);
    EXPECT_FALSE(duplicate);
}

TEST_P(LegacyLibraryProducts, ATakenOverProductGetsItsOpeningRowAndTwoListChanges)
{
    const long long net = Library(u"普洱", u"PE1", u"黑茶");
    // Both marks are set first so that the zeros expected after the take-over prove they were
    // reset.
    store.Exec(u"UPDATE Products SET IsDisable = 1, IsSend = 1");
    // Built from the name and type before the take-over; both list entries carry this same text.
    const std::string entry = Initials(u"普洱") + "|普洱|黑茶";
    duplicate = true;
    // An empty type keeps the stored one; empty numbers are "0.00".
    EXPECT_EQ(products.AddProductsNet(db(), static_cast<int>(net), u" 普洱 ", u"PE2", u"", u"饼", u"", u"", u"",
                                      duplicate),
              1);
    EXPECT_FALSE(duplicate);
    // The name was passed with blanks around it and is stored without them. The code moves from
    // PE1 to PE2, while 黑茶 stays because the type passed was empty.
    EXPECT_EQ(ProductText(net, u"ProductName || ':' || ProductCode || ':' || IsLocal || ':' || IsDisable || ':' || "
                               u"IsSend || ':' || UnitName || ':' || TypeName || ':' || "
                               u"printf('%.2f:%.2f:%.2f:%.2f', InitStock, CurStock, InPrice, Price)"),
              "普洱:PE2:1:0:0:饼:黑茶:0.00:0.00:0.00:0.00");
    // The library row started with 0 in both ids. After the take-over they must point at the
    // unit's and the type's own rows, looked up here by name.
    EXPECT_EQ(ProductText(net, u"UnitID || ':' || TypeID"),
              Text(u"SELECT (SELECT ID FROM BaseData WHERE BaseType = 2 AND BaseName = '饼') || ':' || "
                   u"(SELECT ID FROM AdvancedBaseData WHERE BaseType = 1 AND BaseName = '黑茶')"));
    EXPECT_EQ(Text(u"SELECT BillType || ':' || IsSystem || ':' || ProductCode || ':' || TypeName FROM Stocks "
                   u"WHERE ProductID = " + IdText(net)),
              "期初:1:PE2:黑茶");
    // Flag 5 comes first and flag 1 second, both with an empty old value. Cache() keeps the write
    // order, so swapped entries would fail.
    EXPECT_EQ(Cache(), "5:" + entry + ":;1:" + entry + ":");

    // An import without list changes writes the opening row and no list change.
    const long long other = Library(u"白茶", u"");
    store.Exec(u"DELETE FROM ProdCache");
    EXPECT_EQ(products.AddProductsNetFromImport(db(), static_cast<int>(other), u"白茶", u"", u"白茶类", u"饼", u"4",
                                                u"3", u"6", duplicate, false),
              1);
    EXPECT_EQ(ProductText(other, u"IsLocal || ':' || TypeName || ':' || printf('%.2f', CurStock)"), "1:白茶类:4.00");
    // The opening row carries the stock passed and its value at the in-price: 4 at 3 gives 12.00.
    EXPECT_EQ(Text(u"SELECT printf('%.2f:%.2f', LastCount, LastAmount) FROM Stocks WHERE ProductID = " +
                   IdText(other)),
              "4.00:12.00");
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM ProdCache"), 0);
}

TEST_P(LegacyLibraryProducts, AFailedTakeOverLeavesTheLibraryProductAsItWas)
{
    const long long net = Library(u"普洱", u"PE1", u"黑茶");
    AddProduct(db(), {.name = u"龙井", .code = u"LJ"});
    const long long twin = Library(u"龙井", u"N1");
    const std::string before = Written();
    struct Case {
        const char16_t* table;
        WriteKind kind;
    };
    // Tables the take-over inserts into. Failing each in turn checks that whatever was written
    // before the failure is undone as well.
    const Case cases[] = {{u"BaseData", WriteKind::Insert},
                          {u"AdvancedBaseData", WriteKind::Insert},
                          {u"Stocks", WriteKind::Insert},
                          {u"ProdCache", WriteKind::Insert}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.table));
        store.FailNthWrite(c.table, 1, c.kind);
        // The type and unit are new names on purpose: known ones would need no insert into
        // BaseData or AdvancedBaseData, and the planted failure would not be hit.
        EXPECT_THROW(products.AddProductsNet(db(), static_cast<int>(net), u"普洱", u"", u"新类", u"新单位", u"5",
                                             u"1", u"2", duplicate),
                     CppSQLite3Exception);
        store.ClearPlantedFailures();
        // The failure is planted anew for the import call, which asks for list changes so that the
        // ProdCache case has an insert to fail.
        store.FailNthWrite(c.table, 1, c.kind);
        EXPECT_THROW(products.AddProductsNetFromImport(db(), static_cast<int>(net), u"普洱", u"", u"新类", u"新单位",
                                                       u"5", u"1", u"2", duplicate, true),
                     CppSQLite3Exception);
        store.ClearPlantedFailures();
        EXPECT_EQ(Written(), before);
    }
    // The deletion of an import's duplicate and its queue row land together.
    store.FailNthWrite(u"UpLoadList", 1, WriteKind::Insert);
    // The twin shares its name with the shop's 龙井, so the import takes the deleting path. When the
    // queue row fails, the deletion must be undone too, or the row would vanish without its upload
    // entry.
    EXPECT_THROW(products.AddProductsNetFromImport(db(), static_cast<int>(twin), u"龙井", u"N1", u"", u"罐", u"5",
                                                   u"1", u"2", duplicate, true),
                 CppSQLite3Exception);
    store.ClearPlantedFailures();
    EXPECT_EQ(Written(), before);
}

TEST_P(LegacyLibraryProducts, AnUpdateCodesTheProductByItsInitialsAndMovesTheOpeningStock)
{
    const long long net = Library(u"龙井", u"LJ1", u"茶", u"10");
    // Lowers the current stock below the opening 10, so the two can be told apart after the
    // update, and sets the send mark so that its reset shows.
    store.Exec(u"UPDATE Products SET CurStock = '4', IsSend = 1");
    mvbll::BoundDML(db(), u"INSERT INTO AdvancedBaseData (BaseName, BaseType, ParentID, Level) VALUES ('绿茶', 1, 1, 1)");
    // Read directly after the insert, since any later insert on this connection would replace the
    // id.
    const long long typeId = db().lastRowId();

    EXPECT_EQ(products.UpdateSysNetProducts(db(), static_cast<int>(net), u"西湖龙井", u"IGNORED", u"绿茶", u"盒",
                                            u"6", u"2.5", u"8"),
              1);
    const std::string code = Initials(u"西湖龙井");
    EXPECT_EQ(ProductText(net, u"ProductName || ':' || ProductCode || ':' || SearchCode || ':' || TypeID || ':' || "
                               u"TypeName || ':' || UnitName || ':' || IsSend || ':' || IsDisable"),
              "西湖龙井:" + code + ":" + code + ":" + Utf8(IdText(typeId)) + ":绿茶:盒:0:0");
    // Opening 10 and current 4 moved to 6: the opening stock is 12.
    EXPECT_EQ(ProductText(net, u"printf('%.2f:%.2f:%.2f:%.2f', InitStock, CurStock, InPrice, Price)"),
              "12.00:6.00:2.50:8.00");
    // Only the text declaration keeps the digits as written, here with eight decimals, so the raw
    // value is compared for that variant alone.
    if (GetParam() == NumberColumns::Text) {
        EXPECT_EQ(ProductText(net, u"CurStock"), "6.00000000");
    }
    // The unit is made, its id not stored.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM BaseData WHERE BaseType = 2 AND BaseName = '盒'"), 1);
    EXPECT_EQ(ProductText(net, u"UnitID"), "0");

    // A type that is not in the tree is neither made nor stored.
    products.UpdateSysNetProducts(db(), static_cast<int>(net), u"西湖龙井", u"", u"无此类", u"盒", u"6", u"2.5",
                                  u"8");
    EXPECT_EQ(ProductText(net, u"TypeID || ':' || TypeName"), Utf8(IdText(typeId)) + ":绿茶");
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM AdvancedBaseData WHERE BaseName = '无此类'"), 0);

    // A shop product is not the library's to update.
    const long long shop = AddProduct(db(), {.name = u"自有茶", .code = u"ZY"});
    // The answer is 1 even though nothing changes, so callers can't read it as proof of an update;
    // the check below reads the row itself.
    EXPECT_EQ(products.UpdateSysNetProducts(db(), static_cast<int>(shop), u"改名", u"", u"", u"", u"1", u"1", u"1"),
              1);
    EXPECT_EQ(ProductText(shop, u"ProductName || ':' || ProductCode"), "自有茶:ZY");
}

TEST_P(LegacyLibraryProducts, TheLibraryListOfATypeReachesItsDirectChildrenOnly)
{
    // The tree is 饮品 over 茶 and 果汁, 茶 over 绿茶, and 食品 on its own. Asking for 饮品 therefore leaves
    // out 绿茶甲, which is two levels down.
    store.Exec(u"INSERT INTO SystemProdType (ID, ParentID, TypeName) VALUES (1, 0, '饮品'), (2, 1, '茶'), "
               u"(3, 2, '绿茶'), (4, 0, '食品'), (5, 1, '果汁')");
    Library(u"饮品甲", u"", u"饮品");
    Library(u"茶甲", u"", u"茶");
    Library(u"绿茶甲", u"", u"绿茶");
    Library(u"食品甲", u"", u"食品");
    Library(u"果汁甲", u"", u"果汁");
    AddProduct(db(), {.name = u"自有茶", .typeName = u"茶"});  // a shop product is not listed

    struct Case {
        const char16_t* type;
        const char* names;
    };
    // For the unknown type, an id taken as 0 would match the ParentID of 饮品 and 食品 and list their
    // products, so the expected list is empty.
    const Case cases[] = {
        {u"饮品", "饮品甲|茶甲|果汁甲"},
        {u"茶", "茶甲|绿茶甲"},
        {u"绿茶", "绿茶甲"},
        {u"无此类", ""}, // not every top-level type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.type));
        long long expected = 0;
        // Names are counted by their separators: two bars mean three names. The empty list has no
        // bar either, so it is told apart below.
        for (const char* p = c.names; *p; ++p)
            expected += *p == '|';
        // Starts at a value no list can have, so the 0 expected for the unknown type must come
        // from the call.
        long count = -1;
        EXPECT_EQ(Joined(products.GetNetProducts(db(), c.type, u"'%", count), u"ProductName"), c.names);
        EXPECT_EQ(count, *c.names ? expected + 1 : 0);
    }
}

TEST_P(LegacyLibraryProducts, ImportedAndDataFlags)
{
    struct Case {
        const char16_t* field1;
        const char16_t* chosen; // IsImport of the chosen types
        bool imported;
        bool netData;
    };
    // In these cases one imported type is enough for net data, while a single chosen type with 0
    // makes the import count as unfinished, unless Field1 is "0".
    const Case cases[] = {
        {u"", u"", true, false},   {u"", u"1,1", true, true},  {u"", u"1,0", false, true},
        {u"0", u"0,0", true, false}, // the library was never downloaded
        {u"1", u"0", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.field1) + "/" + Utf8(c.chosen));
        store.Exec(u"DELETE FROM UserSelProdType");
        mvbll::BoundDML(db(), u"UPDATE SystemInfo SET Field1 = ?", CString(c.field1));
        // Each digit becomes one row and commas are skipped: "1,0" gives two chosen types, the
        // first imported and the second not.
        for (const char16_t* p = c.chosen; *p; ++p)
            if (*p != u',')
                mvbll::BoundDML(db(), u"INSERT INTO UserSelProdType (TypeName, IsImport) VALUES ('茶', ?)",
                                static_cast<int>(*p - u'0'));
        EXPECT_EQ(products.IsImportedNetProducts(db()), c.imported);
        EXPECT_EQ(products.HaveNetData(db()), c.netData);
    }

    EXPECT_FALSE(products.HaveLocalData(db()));
    Library(u"库品", u"");
    // A library product alone does not count as local data.
    EXPECT_FALSE(products.HaveLocalData(db()));
    const long long shop = AddProduct(db(), {.name = u"自有"});
    for (const char16_t* hidden : {u"IsDisable", u"IsDelete"}) {
        store.Exec(CString(u"UPDATE Products SET ") + hidden + u" = 1 WHERE ProductID = " + IdText(shop));
        EXPECT_FALSE(products.HaveLocalData(db())) << Utf8(hidden);
        // NULL must count as not hidden. It also clears the flag, so the next round tests its own
        // column only.
        store.Exec(CString(u"UPDATE Products SET ") + hidden + u" = NULL WHERE ProductID = " + IdText(shop));
        EXPECT_TRUE(products.HaveLocalData(db())) << Utf8(hidden);
    }
}

TEST_P(LegacyLibraryProducts, TheLibraryPriceAndTheLocalFlagAreSetWithTheirSendMark)
{
    const long long net = Library(u"龙井", u"");
    const long long shop = AddProduct(db(), {.name = u"龙井"});
    const long long other = AddProduct(db(), {.name = u"毛尖"});
    // Every row starts with the mark set, so a 0 afterwards shows which rows the call touched.
    store.Exec(u"UPDATE Products SET IsSend = 1");

    products.UpdateNetPrice(db(), u"龙井", u"12.5");
    // The price goes by name, so the library's and the shop's 龙井 both get it and lose their mark,
    // while 毛尖 keeps 0.0 and 1.
    EXPECT_EQ(Text(u"SELECT group_concat(printf('%.1f', NetPrice) || ':' || IsSend) FROM "
                   u"(SELECT * FROM Products ORDER BY ProductID)"),
              "12.5:0,12.5:0,0.0:1");

    EXPECT_EQ(products.SetNetProductsLocal(db(), static_cast<int>(net), 1), 1);
    // An id without a product answers 0.
    EXPECT_EQ(products.SetNetProductsLocal(db(), 9999, 1), 0);
    // Set again so that the 0 checked on the shop row comes from the next call and not from the
    // price update.
    store.Exec(u"UPDATE Products SET IsSend = 1");
    EXPECT_EQ(products.SetNetProductsLocal(db(), static_cast<int>(shop), 0), 1);
    EXPECT_EQ(ProductText(net, u"IsLocal"), "1");
    EXPECT_EQ(ProductText(shop, u"IsLocal || ':' || IsSend"), "0:0");
    // Neither flag call may reach a product other than the one named by its id.
    EXPECT_EQ(ProductText(other, u"IsLocal || ':' || IsSend"), "1:1");
}

} // namespace

// Without this the parameterised tests above would have no values to run with; the last argument
// names each variant in the test output.
INSTANTIATE_TEST_SUITE_P(Both, LegacyLibraryProducts, BothNumberColumns(), NumberColumnsName);

} // namespace oxa::test
