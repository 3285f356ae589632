// The product look-ups, pick lists and the paged list over older-layout files,
// on both number declarations.
#include "ProductQueryRows.h"
#include "ProductsFixture.h"

#include <MVBLL/SysBLL.h>

#include <platform/Collections.h>

#include <vector>

namespace oxa::test {
namespace {

// Every pick list row carries the wholesale price as CompPrice.
std::string Prices(CppSQLite3Query rows)
{
    std::string text;
    for (; !rows.eof(); rows.nextRow())
        text += std::string(text.empty() ? "" : "|") +
                (CString(rows.getStringField(u"CompPrice")) == rows.getStringField(u"WholesalePrice") ? "=" : "≠");
    return text;
}

TEST_P(LegacyProducts, AQuotedNameIsStoredCleanedAndFoundByTheRawName)
{
    const CString raw = u" 老王'酒|一~号^装%10,瓶 ";
    CString cleaned = raw;
    CSysBLL::GetSafeString(cleaned);
    ASSERT_EQ(Utf8(cleaned), "老王*酒｜一*号*装％10，瓶");
    // As the product writers store it: under the cleaned name.
    const long long id = AddListedProduct(db(), cleaned, u"LWJ", {}, u"Q1");
    AddListedProduct(db(), u"老王酒", u"LWJ2", {}, u"Q2");
    const std::string want = Utf8(cleaned);

    // The members that clean their keys find it by what the operator typed.
    EXPECT_EQ(Joined(products.GetProductByNameOrCode(db(), raw, u""), u"ProductName"), want);
    EXPECT_EQ(Joined(products.GetProductByPop(db(), u"酒|一", u"", u"", false), u"ProductName"), want);
    EXPECT_EQ(Joined(products.GetProductByInfo(db(), u"装%10,", 0), u"ProductName"), want);
    int total = 0, page = 1, pages = 0;
    EXPECT_EQ(Joined(products.GetProductByPage(db(), raw, 20, total, page, pages, true, false), u"ProductName"),
              want);
    EXPECT_EQ(total, 1);
    // The others take the stored text.
    EXPECT_EQ(Joined(products.GetProductByName(db(), cleaned), u"ProductID"), std::to_string(id));
    EXPECT_EQ(Joined(products.GetProductByName(db(), raw), u"ProductID"), "");
    EXPECT_EQ(Joined(products.GetProductByNameCode(db(), cleaned, u"Q1"), u"ProductID"), std::to_string(id));
    EXPECT_EQ(Joined(products.GetProductByNameCode(db(), cleaned, u"Q2"), u"ProductID"), "");
}

TEST_P(LegacyProducts, PickListsStopAtFiftyInSearchCodeOrder)
{
    // 55 shop products of 其他类别 matching "茶", added in reverse order of their search codes.
    for (int n = 55; n >= 1; --n)
        AddListedProduct(db(), NumberedText(u"绿茶", n), NumberedText(u"LC", n));
    const long long typed = AddListedProduct(db(), u"红茶", u"HC", u"TypeID = 9, TypeName = '饮品'");
    AddListedProduct(db(), u"禁用茶", u"AJYC", u"IsDisable = 1");
    AddListedProduct(db(), u"库茶甲", u"KCJ", u"IsLocal = 0, WholesalePrice = 7");
    AddListedProduct(db(), u"库茶乙", u"KCY", u"IsLocal = 0, TypeID = 9, TypeName = '饮品'");

    for (const char16_t* any : {u"-1", u"全部类别"}) {
        SCOPED_TRACE(Utf8(any));
        // Shop products only: 红茶 (HC) sorts before LC01..LC49, the disabled one is left out.
        CppSQLite3Query rows = products.GetProductForPop(db(), u"茶", false, any);
        std::vector<std::string> names;
        for (; !rows.eof(); rows.nextRow())
            names.push_back(Utf8(CString(rows.getStringField(u"ProductName"))));
        ASSERT_EQ(names.size(), 50u);
        EXPECT_EQ(names.front(), "红茶");
        EXPECT_EQ(names[1], "绿茶01");
        EXPECT_EQ(names.back(), "绿茶49");
        // With the library flag the enabled library products, in search-code order.
        EXPECT_EQ(Joined(products.GetProductForPop(db(), u"茶", true, any), u"ProductName"), "库茶甲|库茶乙");
    }
    EXPECT_EQ(Prices(products.GetProductForPop(db(), u"库茶", true, u"-1")), "=|=");
    // A type lists that type's shop products, also with the library flag.
    for (const bool net : {false, true})
        EXPECT_EQ(Joined(products.GetProductForPop(db(), u"茶", net, u"饮品"), u"ProductID"), std::to_string(typed));
    // An empty type is a type like any other: no product has it.
    EXPECT_EQ(Joined(products.GetProductForPop(db(), u"茶", false, u""), u"ProductID"), "");

    // The other pick list: shop products first, library products only when asked, deleted ones never.
    store.Exec(u"UPDATE Products SET IsDelete = 1 WHERE ProductName = '绿茶01'");
    const std::string withNet = Joined(products.GetProductByPop(db(), u"茶", u"", u"", true), u"ProductName");
    EXPECT_EQ(withNet.rfind("红茶|绿茶02|", 0), 0u) << withNet;
    CppSQLite3Query shopOnly = products.GetProductByPop(db(), u"茶", u"", u"饮品", false);
    int rows = 0;
    for (; !shopOnly.eof(); shopOnly.nextRow(), ++rows)
        EXPECT_EQ(shopOnly.getIntField(u"IsLocal"), 1);
    EXPECT_EQ(rows, 50); // the type is not a filter of this list
    EXPECT_EQ(Joined(products.GetProductByPop(db(), u"库茶", u"", u"", true), u"ProductName"), "库茶甲|库茶乙");
    EXPECT_EQ(Prices(products.GetProductByPop(db(), u"库茶", u"", u"", true)), "=|=");
}

TEST_P(LegacyProducts, PagingClampsThePageAndCountsTheMatches)
{
    for (int n = 1; n <= 45; ++n)
        AddListedProduct(db(), NumberedText(u"文具", n), NumberedText(u"WJ", n));

    struct Case {
        int askedPage;
        int page;      // after the call
        int firstRow;  // number of the first product read
        int rows;
    };
    const Case cases[] = {
        {1, 1, 1, 20},
        {2, 2, 21, 20},
        {3, 3, 41, 5},
        {5, 3, 41, 5}, // beyond the last page: the last page
        {0, 0, 1, 20}, // below 1: left as asked, read from the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.askedPage);
        int total = -1, page = c.askedPage, pages = -1;
        CppSQLite3Query rows = products.GetProductByPage(db(), u"文具", 20, total, page, pages, true, false);
        EXPECT_EQ(total, 45);
        EXPECT_EQ(pages, 3);
        EXPECT_EQ(page, c.page);
        ASSERT_FALSE(rows.eof());
        EXPECT_EQ(Utf8(CString(rows.getStringField(u"ProductName"))), Utf8(NumberedText(u"文具", c.firstRow)));
        int count = 0;
        for (; !rows.eof(); rows.nextRow())
            ++count;
        EXPECT_EQ(count, c.rows);
    }

    int total = -1, page = 4, pages = -1;
    EXPECT_EQ(Joined(products.GetProductByPage(db(), u"没有的", 20, total, page, pages, true, false), u"ProductID"),
              "");
    EXPECT_EQ(total, 0);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(page, 1);
    // A page size of 0 counts as 1 instead of dividing by it.
    page = 50;
    EXPECT_EQ(Joined(products.GetProductByPage(db(), u"文具", 0, total, page, pages, true, false), u"ProductName"),
              "文具45");
    EXPECT_EQ(pages, 45);
    EXPECT_EQ(page, 45);

    // The flags: library products after the shop's, disabled ones only when asked.
    AddListedProduct(db(), u"文具库", u"AWJK", u"IsLocal = 0");
    AddListedProduct(db(), u"文具停", u"AWJT", u"IsDisable = 1");
    struct Flags {
        bool localOnly;
        bool includeDisabled;
        int total;
        const char* first;
    };
    const Flags flags[] = {
        {true, false, 45, "文具01"},
        {true, true, 46, "文具停"},
        {false, false, 46, "文具01"},
        {false, true, 47, "文具停"},
    };
    for (const Flags& f : flags) {
        SCOPED_TRACE(testing::Message() << f.localOnly << f.includeDisabled);
        page = 3;
        CppSQLite3Query rows =
            products.GetProductByPage(db(), u"文具", 20, total, page, pages, f.localOnly, f.includeDisabled);
        EXPECT_EQ(total, f.total);
        std::string last;
        for (; !rows.eof(); rows.nextRow())
            last = Utf8(CString(rows.getStringField(u"ProductName")));
        // The library product, when listed, is the very last row.
        EXPECT_EQ(last, f.localOnly ? "文具45" : "文具库");
        page = 1;
        EXPECT_EQ(Utf8(CString(
                      products.GetProductByPage(db(), u"文具", 20, total, page, pages, f.localOnly, f.includeDisabled)
                          .getStringField(u"ProductName"))),
                  f.first);
    }
}

TEST_P(LegacyProducts, PercentAndUnderscoreKeysMatchOnlyThemselves)
{
    const std::string percent = std::to_string(AddListedProduct(db(), u"甲", u"J", {}, u"50%OFF"));
    const std::string under = std::to_string(AddListedProduct(db(), u"乙", u"Y", {}, u"A_1"));
    const std::string plain = std::to_string(AddListedProduct(db(), u"丙", u"B", {}, u"AB1"));
    const std::string typed = std::to_string(AddListedProduct(db(), u"丁", u"D", u"TypeName = '特_价'"));

    // Keys that are not cleaned: "%" and "_" match only those characters.
    EXPECT_EQ(Joined(products.GetProductForPop(db(), u"%", false, u"-1"), u"ProductName"), "甲");
    EXPECT_EQ(Joined(products.GetProductForPop(db(), u"A_", false, u"-1"), u"ProductName"), "乙");
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Products"), 4);
    EXPECT_EQ(Joined(products.GetProductsID(db(), u"%", u""), u"ProductID"), percent);
    EXPECT_EQ(Joined(products.GetProductsID(db(), u"", u"_"), u"ProductID"), typed);
    EXPECT_EQ(Joined(products.GetProductsID(db(), u"", u""), u"ProductID"),
              percent + "|" + under + "|" + plain + "|" + typed);
    // Cleaned keys: "%" becomes the wide percent sign, which no code holds.
    EXPECT_EQ(Joined(products.GetProductByPop(db(), u"%", u"", u"", true), u"ProductName"), "");
    EXPECT_EQ(Joined(products.GetProductByInfo(db(), u"_", 1), u"ProductName"), "乙");
}

TEST_P(LegacyProducts, LookUpsByCodeNameAndType)
{
    const long long a = AddListedProduct(db(), u"钢笔", u"GB", {}, u"C2");
    const long long b = AddListedProduct(db(), u"铅笔", u"QB", {}, u"C1");
    const long long c = AddListedProduct(db(), u"钢笔", u"GB", u"IsDisable = 1", u"C3");
    const long long lib = AddListedProduct(db(), u"毛笔", u"MB", u"IsLocal = 0", u"C4");
    const auto ids = [](std::initializer_list<long long> list) {
        std::string text;
        for (const long long id : list)
            text += (text.empty() ? "" : "|") + std::to_string(id);
        return text;
    };

    EXPECT_EQ(Joined(products.GetProductByNameOrCode(db(), u"钢笔", u""), u"ProductID"), ids({a, c}));
    // With a code also the product of that code under another name, in code order.
    EXPECT_EQ(Joined(products.GetProductByNameOrCode(db(), u"钢笔", u" C1 "), u"ProductID"), ids({b, a, c}));
    EXPECT_EQ(Joined(products.GetProductByNameCode(db(), u"钢笔", u""), u"ProductID"), ids({a, c}));
    EXPECT_EQ(Joined(products.GetProductByCode(db(), u"C4"), u"ProductID"), ids({lib}));
    EXPECT_EQ(Utf8(products.GetProdNameByCode(db(), u"C1")), "铅笔");
    EXPECT_EQ(Utf8(products.GetProdNameByCode(db(), u"C9")), "");
    EXPECT_EQ(Joined(products.GetProductsByID(db(), static_cast<int>(b)), u"ProductName"), "铅笔");

    // By type: shop products, the disabled ones when asked; an empty type is every type.
    EXPECT_EQ(Joined(products.GetProductsByType(db(), u"其他类别", false), u"ProductID"), ids({a, b}));
    EXPECT_EQ(Joined(products.GetProductsByType(db(), u"", true), u"ProductID"), ids({a, b, c}));
    EXPECT_EQ(Joined(products.GetProductsByType(db(), u"饮品", true), u"ProductID"), "");
    EXPECT_EQ(Joined(products.GetAllProductsID(db()), u"ProductID"), ids({a, b}));
    EXPECT_EQ(Joined(products.GetCustProductType(db(), u""), u"TypeName"), "其他类别");

    CStringArray names;
    names.Add(u"旧的");
    products.GetProductBySch(db(), u"", names);
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_EQ(Utf8(names[0]), "钢笔");
    EXPECT_EQ(Utf8(names[2]), "钢笔"); // the disabled one too, not the library's
}

TEST_P(LegacyProducts, StockTextAndTheSecondUnit)
{
    struct Case {
        const char16_t* set;
        const char* stock;
        bool twoUnits;
    };
    const Case cases[] = {
        {u"CurStock = 12.5, SecUnitName = '箱'", "12.50000000", true},
        {u"CurStock = -3, SecUnitName = ''", "-3.00000000", false},
        {u"CurStock = '', SecUnitName = NULL", "0.00", false},
        {u"CurStock = NULL, UnitName = '', SecUnitName = '箱'", "0.00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.set));
        const long long id = AddListedProduct(db(), u"量", u"L", c.set);
        EXPECT_EQ(Utf8(products.GetCurStockByID(db(), static_cast<int>(id))), c.stock);
        EXPECT_EQ(products.GetMultUnit(db(), static_cast<int>(id)), c.twoUnits);
    }
    EXPECT_EQ(Utf8(products.GetCurStockByID(db(), 999)), "0.00000000");
    EXPECT_FALSE(products.GetMultUnit(db(), 999));
}

TEST_P(LegacyProducts, DatabaseErrorsAsEachLookUpReportsThem)
{
    AddListedProduct(db(), u"钢笔", u"GB");
    store.Exec(u"ALTER TABLE Products RENAME TO ProductsAway");
    log.Forget();

    // The pick list logs "Err:<message>" and its statement, and answers no rows.
    EXPECT_TRUE(products.GetProductByPop(db(), u"笔", u"", u"", false).isNull());
    ASSERT_EQ(log.Lines().size(), 1u) << log.All();
    EXPECT_EQ(log.Lines()[0].rfind("Err:no such table: Products", 0), 0u) << log.All();
    EXPECT_NE(log.Lines()[0].find("sql=SELECT *, WholesalePrice AS CompPrice"), std::string::npos) << log.All();

    log.Forget();
    EXPECT_TRUE(products.GetProductByName(db(), u"钢笔").isNull());
    EXPECT_EQ(log.All(), "GetProductByName;no such table: Products\n");

    CStringArray names;
    names.Add(u"旧的");
    log.Forget();
    products.GetProductBySch(db(), u"", names);
    EXPECT_EQ(names.GetSize(), 0);
    EXPECT_EQ(log.Lines().size(), 1u) << log.All();

    // These answer no rows without a line.
    log.Forget();
    EXPECT_TRUE(products.GetProductsByID(db(), 1).isNull());
    EXPECT_TRUE(products.GetAllProductsID(db()).isNull());
    EXPECT_EQ(log.All(), "");

    // The rest leave the error to the caller.
    EXPECT_THROW(products.GetProductByCode(db(), u"SP0001"), CppSQLite3Exception);
    EXPECT_THROW(products.GetProductForPop(db(), u"笔", false, u"-1"), CppSQLite3Exception);
    int total = 0, page = 1, pages = 0;
    EXPECT_THROW(products.GetProductByPage(db(), u"", 20, total, page, pages, true, false), CppSQLite3Exception);
    EXPECT_THROW(products.GetCurStockByID(db(), 1), CppSQLite3Exception);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Both, LegacyProducts, BothNumberColumns(), NumberColumnsName);

} // namespace oxa::test
