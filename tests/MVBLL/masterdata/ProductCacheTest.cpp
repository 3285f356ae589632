// The pickers' product lists with their change log, and the list queries of a
// product type, over older-layout files on both number declarations.
#include "ProductQueryRows.h"
#include "ProductsFixture.h"

#include <platform/Collections.h>

#include <algorithm>
#include <vector>

namespace oxa::test {

// Checks the product lists that the pickers hold in memory, the ProdCache log of changes since
// they were loaded, and the queries that list products by type. A full load fills the lists and
// empties the log; later changes are read from the log until it is cleared, so the log may be
// emptied only once its changes are in a fresh list. The helpers add categories, products and log
// rows directly in the database, and the tests compare what the product calls return as joined
// text. Shop products have IsLocal set, library products have it 0.
class LegacyProductCache : public ProductsSuite {
protected:
    // Entries are parted by commas because each one already uses "|" between its own fields.
    static std::string Entries(const CStringArray& list)
    {
        // The separator goes before each entry except the first, so an empty list gives an empty
        // string.
        std::string text;
        for (int i = 0; i < list.GetSize(); ++i)
            text += (i ? "," : "") + Utf8(list[i]);
        return text;
    }
    // Writes a log row by hand, so a test can choose flag and order without changing a product.
    void LogChange(int flag, const char16_t* entry)
    {
        mvbll::BoundDML(db(), u"INSERT INTO ProdCache (Flag, UpdateValue, OldValue) VALUES (?, ?, '')", flag, entry);
    }
    int LogRows() { return Count(u"SELECT COUNT(*) FROM ProdCache"); }
    // A category below the parent, as the category tree stores it.
    void AddType(int id, const char16_t* name, int parent)
    {
        // ?3 is bound once and used twice, as the parent id and to look up the parent's level. The
        // parent must be there already, or Level would be NULL: add 10 before 11, and 11 before
        // 12.
        mvbll::BoundDML(db(),
                        u"INSERT INTO AdvancedBaseData (ID, BaseName, BaseType, ParentID, Level) "
                        u"VALUES (?1, ?2, 1, ?3, (SELECT Level + 1 FROM AdvancedBaseData WHERE ID = ?3))",
                        id, name, parent);
    }
    // Sets type id and type name together so that the two agree, then appends further column
    // settings, e.g. "TypeID = 11, TypeName = '果汁', IsDisable = 1". Returns the new product's id.
    long long Typed(const char16_t* name, const char16_t* search, int typeId, const char16_t* typeName,
                    const CString& more = {})
    {
        CString set;
        set.Format(u"TypeID = %d, TypeName = '%s'", typeId, CString(typeName));
        return AddListedProduct(db(), name, search, more.IsEmpty() ? set : set + u", " + more);
    }
};

namespace {

TEST_P(LegacyProductCache, ModeZeroLoadsBothListsAndEmptiesTheLog)
{
    AddListedProduct(db(), u"橙汁", u"CZ");
    AddListedProduct(db(), u"啤酒", u"PJ");
    AddListedProduct(db(), u"矿泉水", u"KQS", u"TypeName = '饮料'");
    AddListedProduct(db(), u"停售品", u"TSP", u"IsDisable = 1");
    AddListedProduct(db(), u"库货", u"KH", u"IsLocal = 0");
    LogChange(1, u"旧|旧|旧");

    // Both lists start with a stale entry, to show that a load empties them before filling.
    CStringArray shop, net;
    shop.Add(u"旧");
    net.Add(u"旧");
    products.GetProdListCache(db(), shop, net, 0);
    // Entries read search code|name|type and are sorted by search code: CZ, KQS, PJ. The disabled
    // product is in neither list and the library one is in the second.
    EXPECT_EQ(Entries(shop), "CZ|橙汁|其他类别,KQS|矿泉水|饮料,PJ|啤酒|其他类别");
    EXPECT_EQ(Entries(net), "KH|库货|其他类别");
    EXPECT_EQ(LogRows(), 0);
}

TEST_P(LegacyProductCache, OtherModesReloadOneListOrNothing)
{
    AddListedProduct(db(), u"橙汁", u"CZ");
    AddListedProduct(db(), u"库货", u"KH", u"IsLocal = 0");
    struct Case {
        int mode;
        const char* shop;
        const char* net;
        int logRows;
    };
    // A list that the mode does not load keeps its old entry. Modes 1, 2 and 9 empty the log
    // although they load a single list.
    const Case cases[] = {
        {1, "CZ|橙汁|其他类别", "旧", 0},
        {2, "旧", "KH|库货|其他类别", 0},
        {9, "CZ|橙汁|其他类别", "旧", 0},
        // A mode that loads no list keeps the log: its changes are in no fresh list.
        {3, "旧", "旧", 1},
        {-1, "旧", "旧", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Leaves exactly one log row for each case, so the row count afterwards is 1 for kept and
        // 0 for emptied.
        store.Exec(u"DELETE FROM ProdCache");
        LogChange(2, u"新|新|新");
        CStringArray shop, net;
        shop.Add(u"旧");
        net.Add(u"旧");
        products.GetProdListCache(db(), shop, net, c.mode);
        EXPECT_EQ(Entries(shop), c.shop);
        EXPECT_EQ(Entries(net), c.net);
        EXPECT_EQ(LogRows(), c.logRows);
    }
}

TEST_P(LegacyProductCache, ModeNineTakesTheFiftyLowestSearchCodes)
{
    // Added out of search-code order.
    for (int i = 0; i < 80; ++i) {
        // 37 and 80 have no common factor, so the 80 steps give each number from 0 to 79 once, in
        // mixed order: 0, 37, 74, 31 and so on.
        const int n = (i * 37) % 80;
        AddListedProduct(db(), NumberedText(u"货", n), NumberedText(u"H", n));
    }
    // Search code A sorts before every H code, so this library product would come first if mode 9
    // did not leave it out.
    AddListedProduct(db(), u"库货", u"A", u"IsLocal = 0");
    CStringArray shop, net;
    products.GetProdListCache(db(), shop, net, 9);
    // Of H00 to H79 the first fifty stay, which ends the list at H49.
    ASSERT_EQ(shop.GetSize(), 50);
    EXPECT_EQ(Utf8(shop[0]), "H00|货00|其他类别");
    EXPECT_EQ(Utf8(shop[49]), "H49|货49|其他类别");
    EXPECT_EQ(net.GetSize(), 0);
}

TEST_P(LegacyProductCache, AFailedLoadKeepsTheLog)
{
    AddListedProduct(db(), u"橙汁", u"CZ");
    LogChange(1, u"CZ|橙汁|其他类别");
    // The load reads the lists first and empties the log last; it is that last step which fails
    // here.
    store.FailNthWrite(u"ProdCache", 1, WriteKind::Delete);
    CStringArray shop, net;
    // The failure does not reach the caller as an exception. It is seen only in the log line
    // checked below, which carries the failed statement.
    products.GetProdListCache(db(), shop, net, 0);
    store.ClearPlantedFailures();
    EXPECT_EQ(Entries(shop), "CZ|橙汁|其他类别"); // what was read stays
    EXPECT_EQ(LogRows(), 1);
    ASSERT_EQ(log.Lines().size(), 1u) << log.All();
    EXPECT_EQ(log.Lines()[0].rfind("Err:", 0), 0u) << log.All();
    EXPECT_NE(log.Lines()[0].find("sql= DELETE FROM ProdCache ;"), std::string::npos) << log.All();

    // The list with units reports the same way; the log's own members pass the error on.
    store.Exec(u"ALTER TABLE Products RENAME TO ProductsAway");
    store.Exec(u"ALTER TABLE ProdCache RENAME TO ProdCacheAway");
    // Drops the earlier line so that the next count of 1 belongs to the next call alone.
    log.Forget();
    CStringArray units;
    units.Add(u"旧");
    products.GetProdListWithUnit(db(), units, 0);
    // The list is emptied even though its query fails, so no stale entry is left to be taken for a
    // fresh one.
    EXPECT_EQ(units.GetSize(), 0);
    ASSERT_EQ(log.Lines().size(), 1u) << log.All();
    EXPECT_NE(log.Lines()[0].find("sql=SELECT p.ProductCode"), std::string::npos) << log.All();
    // These two have no handling of their own: the caller has to catch the exception.
    EXPECT_THROW(products.GetProdListCachUpdate(db()), CppSQLite3Exception);
    EXPECT_THROW(products.ClearProdListCache(db()), CppSQLite3Exception);
}

TEST_P(LegacyProductCache, EachUnitOfEachProductIsOneEntry)
{
    // Unit names are looked up here by id; 31 and 32 are the two that exist.
    store.Exec(u"INSERT INTO BaseData (ID, BaseName, BaseType) VALUES (31, '瓶', 2), (32, '箱', 2)");
    // Two units on one product give two entries, B1 with 瓶 and B1 with 箱.
    AddListedProduct(db(), u"啤酒", u"PJ", u"UnitID = 31, UnitName = '瓶', SecUnitID = 32, SecUnitName = '箱'",
                     u"B1");
    // With unit id 0 the name written on the product itself, 斤, is used.
    AddListedProduct(db(), u"散糖", u"ST", u"UnitID = 0, UnitName = '斤', SecUnitID = 0", u"B2");
    // Library and disabled products count; a unit id that names no unit gives no entry.
    AddListedProduct(db(), u"库酒", u"KJ", u"IsLocal = 0, IsDisable = 1, UnitID = 31", u"B3");
    AddListedProduct(db(), u"怪品", u"GP", u"UnitID = 77, UnitName = '丢', SecUnitID = 0", u"B4");

    CStringArray list;
    list.Add(u"旧");
    products.GetProdListWithUnit(db(), list, 5);
    // An entry reads product code|name|unit|search code, sorted by search code. 怪品 is absent: its
    // id 77 is not 0, so the name on the product does not stand in.
    EXPECT_EQ(Entries(list), "B3|库酒|瓶|KJ,B1|啤酒|瓶|PJ,B1|啤酒|箱|PJ,B2|散糖|斤|ST");
}

TEST_P(LegacyProductCache, ChangesComeRemovalsFirstUntilCleared)
{
    // Written in mixed order, with two rows of flag 1, to show both the order of flags and the
    // order within a flag.
    LogChange(1, u"A|加一|类");
    LogChange(3, u"B|删|类");
    LogChange(2, u"C|改|类");
    LogChange(5, u"D|离库|类");
    LogChange(1, u"E|加二|类");
    CppSQLite3Query changes = products.GetProdListCachUpdate(db());
    std::string order;
    // Takes the flag and the first letter of each entry; one byte is enough because these entries
    // start with a Latin letter.
    for (; !changes.eof(); changes.nextRow())
        order += std::to_string(changes.getIntField(u"Flag")) + Utf8(CString(changes.getStringField(u"UpdateValue")))
                     .substr(0, 1);
    // Flags run from high to low, 5, 3, 2, 1, and rows of one flag keep the order they were
    // written in, so A comes before E.
    EXPECT_EQ(order, "5D3B2C1A1E");

    products.ClearProdListCache(db());
    EXPECT_EQ(LogRows(), 0);
    EXPECT_TRUE(products.GetProdListCachUpdate(db()).eof());
}

TEST_P(LegacyProductCache, ATypeListsItselfAndEveryTypeBelow)
{
    // The tree is 饮料 over 果汁 over 橙汁类, with 零食 beside 饮料. Three levels show that the search goes
    // below direct children.
    AddType(10, u"饮料", 1);
    AddType(11, u"果汁", 10);
    AddType(12, u"橙汁类", 11);
    AddType(13, u"零食", 1);
    Typed(u"可乐", u"KL", 10, u"饮料");
    Typed(u"苹果汁", u"PGZ", 11, u"果汁");
    Typed(u"鲜橙汁", u"XCZ", 12, u"橙汁类");
    Typed(u"停售汁", u"TSZ", 11, u"果汁", u"IsDisable = 1");
    // A library product inside the branch; it must appear in none of the results.
    Typed(u"库汁", u"KZ", 11, u"果汁", u"IsLocal = 0");
    Typed(u"薯片", u"SP", 13, u"零食");
    AddListedProduct(db(), u"杂货", u"ZH");

    struct Case {
        const char16_t* type;
        const char16_t* text;
        const char* names;
    };
    // The text narrows the list within the branch, and "%" is taken as a plain character, so it
    // finds nothing rather than everything. 杂货, with no type given, is listed just under 全部类别.
    const Case cases[] = {
        {u"饮料", u"", "可乐|苹果汁|停售汁|鲜橙汁"}, // disabled ones are listed too
        {u"果汁", u"", "苹果汁|停售汁|鲜橙汁"},
        {u"橙汁类", u"", "鲜橙汁"},
        {u"饮料", u"汁", "苹果汁|停售汁|鲜橙汁"},
        {u"全部类别", u"", "可乐|苹果汁|薯片|停售汁|鲜橙汁|杂货"},
        {u"全部类别", u"%", ""},
        // An unknown type lists nothing (not the whole tree from the root's parent).
        {u"没有的类", u"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.type) + "/" + Utf8(c.text));
        // Set to -1 so that the call has to write the count even when it lists nothing.
        long count = -1;
        const std::string names = Joined(products.GetProductsByTypeID(db(), c.type, c.text, false, count, 0, 0),
                                         u"ProductName");
        EXPECT_EQ(names, c.names);
        // Names are joined by "|", so there is one name more than separators; an empty text needs
        // its own case because it would otherwise count as 1.
        EXPECT_EQ(count, names.empty() ? 0 : static_cast<long>(std::count(names.begin(), names.end(), '|') + 1));
    }
}

TEST_P(LegacyProductCache, InStockLeavesOutZeroAlsoWhenStoredAsText)
{
    // Five forms of stock: positive, negative, zero as a number, zero as text, and an empty
    // string.
    AddListedProduct(db(), u"有货", u"A", u"CurStock = 5");
    AddListedProduct(db(), u"欠货", u"B", u"CurStock = -2");
    AddListedProduct(db(), u"零", u"C", u"CurStock = 0");
    AddListedProduct(db(), u"零文本", u"D", u"CurStock = '0.00000000'");
    AddListedProduct(db(), u"空", u"E", u"CurStock = ''");
    long count = 0;
    // With the in-stock flag set, a negative stock still counts as stock, while all three forms of
    // nothing are left out. Comparing as text would let '0.00000000' through.
    EXPECT_EQ(Joined(products.GetProductsByTypeID(db(), u"全部类别", u"", true, count, 0, 0), u"ProductName"),
              "有货|欠货");
    EXPECT_EQ(count, 2);
    // Without the flag all five are listed; they carry the default type 其他类别.
    EXPECT_EQ(Joined(products.GetProductsByTypeID(db(), u"其他类别", u"", false, count, 0, 0), u"ProductName"),
              "有货|欠货|零|零文本|空");
    EXPECT_EQ(count, 5);
}

TEST_P(LegacyProductCache, StockLimitsComeFromEveryStockRow)
{
    // The limit of 99 on the product itself is a decoy: the result must show the limits of the
    // stock rows.
    const long long two = AddListedProduct(db(), u"两仓", u"A", u"InPrice = 4.5, HighLimit = 99");
    const long long none = AddListedProduct(db(), u"无仓", u"B", u"InPrice = 3");
    mvbll::BoundDML(db(), u"UPDATE ProductStock SET HighLimit = 20, LowLimit = 2 WHERE ProductID = ?", two);
    // A second warehouse for the same product, so the product is listed twice, once with 20/2 and
    // once with 30/3.
    mvbll::BoundDML(db(),
                    u"INSERT INTO ProductStock (ProductID, ProductName, WarehouseName, HighLimit, LowLimit) "
                    u"VALUES (?, '两仓', '二号仓', 30, 3)",
                    two);
    // A product without any stock row still has to be listed, with blank limits.
    mvbll::BoundDML(db(), u"DELETE FROM ProductStock WHERE ProductID = ?", none);

    // The last argument decides on the price: 1 fills InPriceEx with the purchase price, 0 leaves
    // it blank. The count of 3 is rows, not products.
    for (const int show : {0, 1}) {
        SCOPED_TRACE(show);
        long count = 0;
        CppSQLite3Query rows = products.GetProductsByTypeID(db(), u"全部类别", u"", false, count, 1, show);
        EXPECT_EQ(count, 3);
        std::vector<std::string> seen;
        for (; !rows.eof(); rows.nextRow())
            seen.push_back(Utf8(CString(rows.getStringField(u"ProductName"))) + ":" +
                           Utf8(CString(rows.getStringField(u"InPriceEx"))) + ":" +
                           Utf8(CString(rows.getStringField(u"HighLimit"))) + "/" +
                           Utf8(CString(rows.getStringField(u"LowLimit"))));
        // Sorted so that the check does not depend on the order in which the query returns the
        // rows.
        std::sort(seen.begin(), seen.end());
        if (show == 1)
            EXPECT_EQ(seen, (std::vector<std::string>{"两仓:4.5:20/2", "两仓:4.5:30/3", "无仓:3:/"}));
        else
            EXPECT_EQ(seen, (std::vector<std::string>{"两仓::20/2", "两仓::30/3", "无仓::/"}));
    }
}

TEST_P(LegacyProductCache, IdRangeOfTheShopsEnabledProducts)
{
    // With no products yet, both values must be set to 0 and not left at -1.
    int maxId = -1, minId = -1;
    products.GetMaxMinProductID(db(), maxId, minId, u"全部类别", u"");
    EXPECT_EQ(maxId, 0);
    EXPECT_EQ(minId, 0);

    AddType(10, u"饮料", 1);
    const long long first = Typed(u"可乐", u"KL", 10, u"饮料");
    AddListedProduct(db(), u"杂货", u"ZH");
    const long long last = Typed(u"雪碧", u"XB", 10, u"饮料");
    // The disabled and the library product are added last and so get higher ids than 雪碧; either
    // would become the maximum if it were counted.
    Typed(u"停售", u"TS", 10, u"饮料", u"IsDisable = 1");
    Typed(u"库", u"K", 10, u"饮料", u"IsLocal = 0");
    struct Case {
        const char16_t* type;
        const char16_t* text;
        long long maxId;
        long long minId;
    };
    // The type is matched by name, so 饮 finds 饮料, unlike the list query, which works down the
    // category tree. As there, "%" is an ordinary character.
    const Case cases[] = {
        {u"全部类别", u"", last, first},
        {u"饮", u"", last, first},   // the type name is contained
        {u"饮料", u"雪", last, last},
        {u"饮料", u"%", 0, 0},       // nothing matches: 0 and 0
        {u"零食", u"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.type) + "/" + Utf8(c.text));
        products.GetMaxMinProductID(db(), maxId, minId, c.type, c.text);
        EXPECT_EQ(maxId, c.maxId);
        EXPECT_EQ(minId, c.minId);
    }
}

TEST_P(LegacyProductCache, CoefficientOfTheSecondUnitIsOneWithoutOne)
{
    // Covers a number, a number stored as text, zero and NULL.
    AddListedProduct(db(), u"啤酒", u"PJ", u"SecUnitName = '箱', Coefficient = 12");
    AddListedProduct(db(), u"汽水", u"QS", u"SecUnitName = '箱', Coefficient = '6'");
    AddListedProduct(db(), u"糖", u"T", u"SecUnitName = '袋', Coefficient = 0");
    AddListedProduct(db(), u"盐", u"Y", u"SecUnitName = '袋', Coefficient = NULL");
    struct Case {
        const char16_t* name;
        const char16_t* unit;
        double coefficient;
    };
    // A usable coefficient comes back as it is, also from the text '6'. Zero, NULL, a unit that is
    // not the product's second one and an unknown product all give 1, so the result never turns a
    // quantity into zero.
    const Case cases[] = {
        {u"啤酒", u"箱", 12}, {u"汽水", u"箱", 6}, {u"啤酒", u"袋", 1}, {u"糖", u"袋", 1}, {u"盐", u"袋", 1},
        {u"没有", u"箱", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name) + Utf8(c.unit));
        EXPECT_DOUBLE_EQ(products.GetCoffByName(db(), c.name, c.unit), c.coefficient);
    }
}

} // namespace

// Runs the product tests for each number declaration that BothNumberColumns supplies.
INSTANTIATE_TEST_SUITE_P(Both, LegacyProductCache, BothNumberColumns(), NumberColumnsName);

} // namespace oxa::test
