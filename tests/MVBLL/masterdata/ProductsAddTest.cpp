// Finding or creating a bill line's product over older-layout files, on both number declarations.
#include "ProductRows.h"
#include "ProductsFixture.h"

#include <string>

namespace oxa::test {
namespace {

// Drives the AddProducts find-or-create call on a real database and reads the outcome back as SQL
// text, once per number declaration. Tests seed shop or library products, call through Add or
// directly, then compare the returned query, the existed flag and the rows left in the tables. Add
// hands the fixture's existed to the call by reference, so a test that calls repeatedly and
// expects a fresh answer sets it to false first. Written is the before-and-after snapshot for
// calls that must write nothing, and Cache shows the ProdCache rows in the order they were made.
class LegacyProductAdd : public ProductsSuite {
protected:
    // The long form with the defaults of a bill line: no second unit, the product's own rows answered.
    CppSQLite3Query Add(const CString& name, const CString& code, const CString& type = u"",
                        const CString& unit = u"个", const CString& initStock = u"10", const CString& inPrice = u"2.5",
                        const CString& price = u"4", const CString& wholesale = u"3.5")
    {
        // The two empty texts are the second unit and its coefficient; false asks for the
        // product's own row instead of a list of its type. Tests needing other values there call
        // products.AddProducts themselves.
        return products.AddProducts(db(), name, code, type, unit, initStock, inPrice, price, wholesale, u"", u"",
                                    false, u"备注", existed);
    }
    long long IdOf(const CString& name)
    {
        // IsLocal = 1 leaves out a library product of the same name, so after a replacement the id
        // can only be that of the shop product.
        return mvbll::BoundScalar(db(), 0, u"SELECT ProductID FROM Products WHERE ProductName = ? AND IsLocal = 1",
                                  name);
    }
    // Every row the find-or-insert may write, as one text.
    std::string Written()
    {
        // The inner IFNULLs matter because joining with NULL gives NULL in SQLite, and
        // group_concat would then drop that product from the text. The outer one keeps an empty
        // Products table from turning the whole snapshot NULL. Tables other than Products are
        // compared by row count alone, and prices or IsSend are not part of the text.
        return Text(u"SELECT (SELECT COUNT(*) FROM Products) || '/' || "
                    u"(SELECT IFNULL(group_concat(ProductID || ProductName || IsLocal || IFNULL(UnitName, '') || "
                    u"IFNULL(UnitID, ''), ','), '') FROM Products) || '/' || "
                    u"(SELECT COUNT(*) FROM ProdCache) || '/' || (SELECT COUNT(*) FROM UpLoadList) || '/' || "
                    u"(SELECT COUNT(*) FROM Stocks) || '/' || (SELECT COUNT(*) FROM BaseData) || '/' || "
                    u"(SELECT COUNT(*) FROM AdvancedBaseData) || '/' || (SELECT COUNT(*) FROM OperateData)");
    }
    // Sorting by rowid in the subquery makes the joined text follow insertion order, which lets a
    // test check that the removal rows of library products come before the new product's row.
    std::string Cache() { return Text(u"SELECT group_concat(Flag || ':' || UpdateValue || ':' || OldValue, ';') "
                                      u"FROM (SELECT * FROM ProdCache ORDER BY rowid)"); }

    bool existed = false;
};

TEST_P(LegacyProductAdd, EveryNumberEmptyWritesZeroesAndTheOpeningRow)
{
    // Set before the add, for the OperateData row that the last check reads.
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    Add(u"新茶", u"X01", u"", u"个", u"", u"", u"", u"");
    EXPECT_FALSE(existed);
    const long long id = IdOf(u"新茶");
    ASSERT_GT(id, 0);
    // The caller's number texts go in as given, the defaults "0.00"; the opening amount is computed.
    const char16_t* numbers = u"printf('%.2f|%.2f|%.2f|%.2f|%.2f|%.2f', InitStock, CurStock, InPrice, Price, "
                              u"OutPrice, WholesalePrice) || '|' || InitAmount";
    // printf evens out how the two declarations store a number, but InitAmount is joined as
    // stored: a text column keeps the eight decimals of the computed amount, a numeric one turns
    // it into plain 0.
    EXPECT_EQ(ProductText(id, numbers),
              GetParam() == NumberColumns::Text ? "0.00|0.00|0.00|0.00|0.00|0.00|0.00000000"
                                                : "0.00|0.00|0.00|0.00|0.00|0.00|0");
    if (GetParam() == NumberColumns::Text) {
        EXPECT_EQ(ProductText(id, u"InitStock || ':' || Price"), "0.00:0.00");
    }
    // The closing comparison yields 1 only when both dates hold the same value, so a new product
    // must get one timestamp for both. A NULL in a joined column would turn the whole text NULL
    // and fail the check.
    EXPECT_EQ(ProductText(id, u"ProductCode || ':' || SearchCode || ':' || TypeID || ':' || TypeName || ':' || "
                              u"UnitName || ':' || SecUnitID || ':' || IsLocal || ':' || IsSend || ':' || ServerID || "
                              u"':' || SyncState || ':' || Remark || ':' || (CreateDate = LastUpdateDate)"),
              "X01:" + Initials(u"新茶") + ":2:其他类别:个:0:1:0:0:0:备注:1");
    EXPECT_EQ(ProductText(id, u"UnitID"),
              Text(u"SELECT ID FROM BaseData WHERE BaseType = 2 AND BaseName = '个'"));
    // The text ends in a colon because a new product has no OldValue.
    EXPECT_EQ(Cache(), "1:" + Initials(u"新茶") + "|新茶|其他类别:");
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Stocks WHERE BillType = '期初' AND IsSystem = 1 AND ProductID = " +
                    IdText(id)), 1);
    EXPECT_EQ(Text(u"SELECT printf('%.2f|%.2f', LastCount, LastAmount) FROM Stocks"), "0.00|0.00");
    EXPECT_EQ(Text(u"SELECT CValue || OType FROM OperateData WHERE TName = 'Products' AND CName = 'ProductName'"),
              "新茶A");
}

TEST_P(LegacyProductAdd, NumbersGoInAsPassedAndTheOpeningRowIsValued)
{
    Add(u"红糖", u"", u"", u"袋", u"10", u"2.5", u"4", u"3.5");
    const long long id = IdOf(u"红糖");
    // OutPrice is not an argument of its own and comes out equal to the price, 4.00. Current stock
    // starts at the opening stock, and the opening amount is 10 * 2.5 = 25.00, the same amount as
    // in the Stocks row below.
    EXPECT_EQ(ProductText(id, u"printf('%.2f|%.2f|%.2f|%.2f|%.2f|%.2f|%.2f', InitStock, CurStock, InPrice, Price, "
                              u"OutPrice, WholesalePrice, InitAmount)"),
              "10.00|10.00|2.50|4.00|4.00|3.50|25.00");
    EXPECT_EQ(Text(u"SELECT printf('%.2f|%.2f|%.2f', LastCount, LastPrice, LastAmount) FROM Stocks"),
              "10.00|2.50|25.00");

    // The short form: no opening stock, the price as retail and wholesale price.
    products.AddProducts(db(), u"白糖", u"BT1", u"袋", u"6");
    EXPECT_EQ(ProductText(IdOf(u"白糖"), u"printf('%.2f|%.2f|%.2f|%.2f|%.2f', InitStock, InPrice, Price, "
                                          u"WholesalePrice, InitAmount) || '|' || ProductCode || '|' || UnitName"),
              "0.00|0.00|6.00|6.00|0.00|BT1|袋");
}

// The flag set together with an empty answer is how a caller tells a name taken under another code
// from a product that was found, which comes with its row.
TEST_P(LegacyProductAdd, TheSameNameUnderAnotherCodeIsReportedAndNothingIsWritten)
{
    AddProduct(db(), {.name = u"茶杯", .code = u"C01"});
    const std::string before = Written();
    CppSQLite3Query answer = Add(u"茶杯", u"C02", u"杯具", u"只");
    EXPECT_TRUE(existed);
    EXPECT_TRUE(answer.eof());
    // Neither the unit nor the type is made for a product that is not written.
    EXPECT_EQ(Written(), before);
}

TEST_P(LegacyProductAdd, ASecondCallFindsTheProductUnderItsCleanedName)
{
    // With this on, a second call that logged an operation would change the OperateData count in
    // Written.
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    Add(u" 玫瑰'花|茶,大 ", u"M1");
    EXPECT_FALSE(existed);
    // The stored name has lost its outer blanks, the quote has become *, and the bar and comma
    // their full-width forms. The lookup has to clean the name in the same way, or the raw
    // spelling would miss the row and insert a second product.
    EXPECT_GT(IdOf(u"玫瑰*花｜茶，大"), 0);
    const std::string before = Written();

    for (const char16_t* name : {u" 玫瑰'花|茶,大 ", u"玫瑰*花｜茶，大"}) {
        SCOPED_TRACE(Utf8(name));
        existed = false;
        // Unit 盒 and opening stock 99 differ from the first call on purpose: a found product must
        // take neither, and no second opening row may appear.
        Add(name, u"M1", u"", u"盒", u"99");
        EXPECT_TRUE(existed);
        EXPECT_EQ(Written(), before);
    }
    // Without a code the name alone finds it.
    existed = false;
    Add(u"玫瑰*花｜茶，大", u"");
    EXPECT_TRUE(existed);
    EXPECT_EQ(Written(), before);
}

// A disabled product is found and reused, yet existed stays false, so the flag alone does not tell
// a caller that a row was inserted.
TEST_P(LegacyProductAdd, ADisabledProductStaysDisabledAndOnlyGetsItsMissingUnit)
{
    struct Case {
        const char16_t* storedUnit;
        const char* after; // UnitName:IsDisable:IsSend
    };
    const Case cases[] = {
        {u"", "箱:1:0"},
        {u"  ", "箱:1:0"}, // blanks count as none
        {u"个", "个:1:1"},  // a stored unit stays, the row untouched
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.storedUnit));
        // The counter gives each case its own name (停用品1, 停用品2, 停用品3), so no call finds the
        // product of an earlier case.
        const CString name = CString(u"停用品") + IdText(++n);
        const long long id = AddProduct(db(), {.name = name, .code = u"D1", .unitName = c.storedUnit});
        // IsSend starts at 1 as a marker: filling in the unit resets it to 0, while a row left
        // alone still shows 1.
        mvbll::BoundDML(db(), u"UPDATE Products SET IsDisable = 1, IsSend = 1 WHERE ProductID = ?", id);
        const int productsBefore = Count(u"SELECT COUNT(*) FROM Products");
        existed = false;
        Add(name, u"D1", u"", u"箱");
        EXPECT_FALSE(existed);
        EXPECT_EQ(ProductText(id, u"UnitName || ':' || IsDisable || ':' || IsSend"), c.after);
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Products"), productsBefore);
    }
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM BaseData WHERE BaseType = 2 AND BaseName = '箱'"), 1);
    // The first two cases both end with unit 箱, so the left side lists two unit ids. They must
    // both be the id of the single BaseData row, which shows that the second case reused the unit
    // made by the first.
    EXPECT_EQ(Text(u"SELECT group_concat(UnitID) FROM Products WHERE UnitName = '箱'"),
              Text(u"SELECT ID || ',' || ID FROM BaseData WHERE BaseType = 2 AND BaseName = '箱'"));
    // Filling in a missing unit adds no ProdCache row.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM ProdCache"), 0);
}

TEST_P(LegacyProductAdd, ALibraryProductOfTheNameIsReplacedByAShopProduct)
{
    const long long twin =
        AddLibraryProduct(db(), {.name = u"绿茶", .code = u"LC9", .typeName = u"茶叶", .unitName = u"罐"});
    const std::string search = Initials(u"绿茶");
    // The line's unit 个 and opening stock 10 are passed to show that they lose: the new product
    // takes 罐 from the twin and opens at 0.00. The price 5 still comes from the line.
    Add(u"绿茶", u"", u"", u"个", u"10", u"2", u"5", u"4");
    EXPECT_FALSE(existed);

    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Products WHERE ProductName = '绿茶'"), 1);
    const long long id = IdOf(u"绿茶");
    // The twin is deleted and a new row inserted, so the id changes; the old id is then expected
    // in UpLoadList.
    EXPECT_NE(id, twin);
    // The twin's code, unit and type; no opening stock and no second unit.
    EXPECT_EQ(ProductText(id, u"ProductCode || ':' || UnitName || ':' || TypeName || ':' || "
                              u"printf('%.2f:%.2f', InitStock, Price) || ':' || IFNULL(SecUnitName, '') || ':' || "
                              u"SecUnitID"),
              "LC9:罐:茶叶:0.00:5.00::0");
    EXPECT_EQ(Text(u"SELECT group_concat(TableID || ':' || RecID || ':' || TableName) FROM UpLoadList"),
              "3:" + std::to_string(twin) + ":Products");
    EXPECT_EQ(Cache(), "5:" + search + "|绿茶|茶叶:" + search + "|绿茶|茶叶;1:" + search + "|绿茶|茶叶:");
    EXPECT_EQ(Text(u"SELECT printf('%.2f', LastCount) FROM Stocks WHERE BillType = '期初' AND ProductID = " +
                   IdText(id)),
              "0.00");
}

TEST_P(LegacyProductAdd, TwoLibraryProductsOfTheNameBothGoAndTheLastOneGivesCodeAndUnit)
{
    const long long first = AddLibraryProduct(db(), {.name = u"花茶", .code = u"H1", .typeName = u"茶叶", .unitName = u"罐"});
    const long long second = AddLibraryProduct(db(), {.name = u"花茶", .code = u"H2", .typeName = u"花草", .unitName = u"包"});
    const std::string search = Initials(u"花茶");
    // A type named by the line wins over the twins' types.
    Add(u"花茶", u"", u"散装");

    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Products WHERE ProductName = '花茶'"), 1);
    EXPECT_EQ(ProductText(IdOf(u"花茶"), u"ProductCode || ':' || UnitName || ':' || TypeName"), "H2:包:散装");
    // Both removed ids are recorded, in the order the products were created, and that order is
    // also why the second one's code H2 and unit 包 win.
    EXPECT_EQ(Text(u"SELECT group_concat(RecID) FROM (SELECT RecID FROM UpLoadList ORDER BY ID)"),
              std::to_string(first) + "," + std::to_string(second));
    // Each removal row carries the removed product's own type, 茶叶 or 花草; only the new product's
    // row has the line's type 散装.
    EXPECT_EQ(Cache(), "5:" + search + "|花茶|茶叶:" + search + "|花茶|茶叶;5:" + search + "|花茶|花草:" + search +
                           "|花茶|花草;1:" + search + "|花茶|散装:");
}

TEST_P(LegacyProductAdd, AMissingTypeOrUnitIsCreatedAndAnEmptyTypeIsTheDefaultCategory)
{
    // An empty unit is stored as id 0 with an empty name, while an empty type falls back to
    // category 2.
    Add(u"可乐", u"K1", u"", u"");
    EXPECT_EQ(ProductText(IdOf(u"可乐"), u"TypeID || ':' || TypeName || ':' || UnitID || ':' || UnitName"),
              "2:其他类别:0:");

    // A renamed default category is still the one an empty type takes.
    store.Exec(u"UPDATE AdvancedBaseData SET BaseName = '杂项' WHERE ID = 2");
    // The result shows that the default category is found by its id and its name read from the
    // row, not taken from a fixed text.
    Add(u"雪碧", u"K2", u"");
    EXPECT_EQ(ProductText(IdOf(u"雪碧"), u"TypeID || ':' || TypeName"), "2:杂项");

    // Called directly because Add cannot pass a second unit. Type 饮料 and units 瓶 and 箱 are looked
    // up afterwards in the base tables, so the ids on the product must point at real rows.
    products.AddProducts(db(), u"果汁", u"K3", u"饮料", u"瓶", u"", u"", u"", u"", u"箱", u"12", false, u"", existed);
    const long long id = IdOf(u"果汁");
    EXPECT_EQ(ProductText(id, u"TypeName || ':' || UnitName || ':' || SecUnitName || ':' || Coefficient"),
              "饮料:瓶:箱:12");
    // A type made for a bill line is expected under parent 1, so the lookup names the parent as
    // well as the type.
    EXPECT_EQ(ProductText(id, u"TypeID"),
              Text(u"SELECT ID FROM AdvancedBaseData WHERE BaseType = 1 AND ParentID = 1 AND BaseName = '饮料'"));
    EXPECT_EQ(ProductText(id, u"UnitID || ':' || SecUnitID"),
              Text(u"SELECT (SELECT ID FROM BaseData WHERE BaseType = 2 AND BaseName = '瓶') || ':' || "
                   u"(SELECT ID FROM BaseData WHERE BaseType = 2 AND BaseName = '箱')"));
    // The opening row carries the new type.
    EXPECT_EQ(Text(u"SELECT TypeName FROM Stocks WHERE ProductID = " + IdText(id)),
              "饮料");
}

TEST_P(LegacyProductAdd, AnEmptyNameIsRefusedAndNothingIsWritten)
{
    const std::string before = Written();
    // The last name is the ideographic space U+3000, which must count as blank like ordinary
    // spaces. The new type and unit in the call would raise the counts in Written if they were
    // made before the name is checked.
    for (const char16_t* name : {u"", u"   ", u"\u3000"}) {
        SCOPED_TRACE(Utf8(name));
        CppSQLite3Query answer = Add(name, u"E1", u"新类", u"新单位");
        EXPECT_TRUE(answer.eof());
        EXPECT_FALSE(existed);
        EXPECT_TRUE(products.AddProducts(db(), name, u"E2", u"个", u"1").eof());
        EXPECT_EQ(Written(), before);
    }
}

// With listType false the answer is the product's own row. With it true, a product found enabled
// still answers alone, while a new or disabled one gives the enabled shop products of its type.
TEST_P(LegacyProductAdd, TheAnswerIsTheProductOrTheEnabledShopProductsOfItsType)
{
    const long long old = AddProduct(db(), {.name = u"旧杯", .code = u"B1", .typeName = u"杯具"});
    const long long disabled = AddProduct(db(), {.name = u"停用杯", .code = u"B2", .typeName = u"杯具"});
    mvbll::BoundDML(db(), u"UPDATE Products SET IsDisable = 1 WHERE ProductID = ?", disabled);
    AddLibraryProduct(db(), {.name = u"库杯", .code = u"B3", .typeName = u"杯具"});
    AddProduct(db(), {.name = u"茶壶", .code = u"H1", .typeName = u"壶"});

    // A new product: the bill writers read its ids and type from the answer.
    CppSQLite3Query made = Add(u"新杯", u"B4", u"杯具", u"只");
    ASSERT_FALSE(made.eof());
    const long long id = IdOf(u"新杯");
    EXPECT_EQ(made.getInt64Field(u"ProductID"), id);
    EXPECT_EQ(Utf8(CString(made.getStringField(u"TypeID")) + u":" + made.getStringField(u"TypeName") + u":" +
                   made.getStringField(u"UnitID")),
              ProductText(id, u"TypeID || ':' || TypeName || ':' || UnitID"));
    EXPECT_EQ(Utf8(made.getStringField(u"TypeName")), "杯具");
    // Stepping once must reach the end, so the new product is answered alone although 旧杯 shares
    // its type.
    made.nextRow();
    EXPECT_TRUE(made.eof());

    struct Case {
        const char16_t* name;
        const char16_t* code;
        bool listType;
        bool existed;
        const char* names; // the answer's rows
    };
    // The cases share one file and depend on their order. The list case for 停用杯 expects 旧杯|新杯; run
    // after the 库杯 case it would also show 库杯, which by then is an enabled shop product of type
    // 杯具.
    const Case cases[] = {
        {u"旧杯", u"B1", false, true, "旧杯"},
        {u"旧杯", u"", false, true, "旧杯"},
        {u"旧杯", u"B9", false, true, ""},          // the name under another code
        {u"停用杯", u"B2", false, false, "停用杯"}, // found, still disabled
        {u"旧杯", u"B1", true, true, "旧杯"},       // found enabled: its own row even for a list
        {u"停用杯", u"B2", true, false, "旧杯|新杯"}, // the stored type's enabled shop products
        {u"库杯", u"", false, false, "库杯"},       // the library twin's shop product
        {u"壶盖", u"", true, false, "壶盖"},        // the default category's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name) + "/" + Utf8(c.code) + (c.listType ? "/list" : ""));
        existed = false;
        // The type is passed empty, so the type listed for 停用杯 can only come from its stored row.
        CppSQLite3Query answer = products.AddProducts(db(), c.name, c.code, u"", u"个", u"", u"",
                                                      u"", u"", u"", u"", c.listType, u"", existed);
        EXPECT_EQ(existed, c.existed);
        EXPECT_EQ(Joined(answer, u"ProductName"), c.names);
    }
    EXPECT_EQ(ProductText(old, u"IsDisable"), "0");
    // The short form answers the same row.
    EXPECT_EQ(Joined(products.AddProducts(db(), u"旧杯", u"B1", u"个", u"9"), u"ProductCode"), "B1");
}

TEST_P(LegacyProductAdd, AFailedWriteLeavesTheFileAsItWas)
{
    // Needed for the OperateData case: its planted failure must meet an insert there for the call
    // to throw.
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    // The twin's unit and the line's type are both new.
    AddLibraryProduct(db(), {.name = u"乌龙", .code = u"W1", .typeName = u"茶叶", .unitName = u"新罐"});
    const std::string before = Written();
    struct Case {
        const char16_t* table;
        WriteKind kind;
    };
    // From the twin's removal to the opening ledger row, the last write.
    const Case cases[] = {
        {u"UpLoadList", WriteKind::Insert},      {u"ProdCache", WriteKind::Insert},
        {u"BaseData", WriteKind::Insert},        {u"AdvancedBaseData", WriteKind::Insert},
        {u"OperateData", WriteKind::Insert},     {u"Stocks", WriteKind::Insert},
    };
    // Each round makes the first insert into one table fail and expects the whole call undone,
    // including the twin's removal. The next round relies on that, since it needs the twin back in
    // place.
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.table));
        store.FailNthWrite(c.table, 1, c.kind);
        // The error must reach the caller as an exception; an empty answer would look like a
        // refused name.
        EXPECT_THROW(Add(u"乌龙", u"", u"新茶类", u"个"), CppSQLite3Exception);
        store.ClearPlantedFailures();
        EXPECT_EQ(Written(), before);
    }
    // The same call now succeeds, so the failed attempts left nothing that blocks it. The two
    // ProdCache rows are the twin's removal and the new product; a leftover from the six failures
    // would raise the count.
    Add(u"乌龙", u"", u"新茶类", u"个");
    EXPECT_EQ(ProductText(IdOf(u"乌龙"), u"ProductCode || ':' || TypeName || ':' || UnitName"), "W1:新茶类:新罐");
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM ProdCache"), 2);
}

} // namespace

// The TEST_P bodies run only through this instantiation, which supplies the number declaration
// that GetParam returns.
INSTANTIATE_TEST_SUITE_P(Both, LegacyProductAdd, BothNumberColumns(), NumberColumnsName);

} // namespace oxa::test
