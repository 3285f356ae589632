// Product codes, the checks before a product is saved, and the move to another type.
#include "ProductRows.h"
#include "ProductsFixture.h"

#include <string>

namespace oxa::test {
namespace {

// Two shop products and a library product, for the checks that look at every product.
void AddCheckedProducts(CppSQLite3DB& db)
{
    AddProduct(db, {.name = u"苹果", .code = u"A1"});
    AddProduct(db, {.name = u"香蕉", .code = u"B1"});
    AddLibraryProduct(db, {.name = u"库存梨", .code = u"N1"});
}

TEST_P(LegacyProducts, ANewCodeCountsUpTheCodeOfTheNewestProduct)
{
    EXPECT_EQ(Utf8(products.GetNewProductCode(db())), "");  // no product yet

    struct Case {
        const char16_t* lastCode;
        const char* next;
    };
    const Case cases[] = {
        {u"P07", "P08"}, {u"A99", "A100"}, {u" B009 ", "B010"}, {u"7", "8"},
        {u"ABC", ""},    {u"", ""},        {u"X1-", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.lastCode));
        store.Exec(u"DELETE FROM Products");
        // Only the newest product counts, not the highest code.
        AddProduct(db(), {.name = u"旧品", .code = u"Z999"});
        const long long last = AddProduct(db(), {.name = u"新品", .code = u"tmp"});
        mvbll::BoundDML(db(), u"UPDATE Products SET ProductCode = ? WHERE ProductID = ?", CString(c.lastCode), last);
        EXPECT_EQ(Utf8(products.GetNewProductCode(db())), c.next);
    }
    // A library product is a product too.
    const long long net = AddLibraryProduct(db(), {.name = u"库品", .code = u"K41"});
    EXPECT_EQ(Utf8(products.GetNewProductCode(db())), "K42");

    EXPECT_EQ(Utf8(products.GetProductCode(db(), static_cast<int>(net))), "K41");
    EXPECT_EQ(Utf8(products.GetProductCode(db(), 9999)), "");
}

TEST_P(LegacyProducts, ACodeMayGoWithANameWhenItIsThatProductsOrNeitherIsTaken)
{
    AddCheckedProducts(db());
    struct Case {
        const char16_t* code;
        const char16_t* name;
        bool may;
    };
    const Case cases[] = {
        {u"", u"苹果", true},       // no code: always
        {u"  ", u"香蕉", true},     // blanks are no code
        {u"Z9", u"葡萄", true},     // neither taken
        {u"A1", u"苹果", true},     // the product's own code
        {u" A1 ", u"苹果", true},   // cleaned before the look-up
        {u"A1", u"香蕉", false},    // another product's code
        {u"Z9", u"苹果", false},    // a free code for a taken name
        {u"A1", u"葡萄", false},    // a taken code for a free name
        {u"N1", u"库存梨", true},   // library products count alike
        {u"N1", u"苹果", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.code) + "/" + Utf8(c.name));
        EXPECT_EQ(products.CheckProdCodeAndName(db(), c.code, c.name), c.may);
    }
}

TEST_P(LegacyProducts, NameOrCodeChecksLookAtEveryProduct)
{
    AddCheckedProducts(db());
    struct Case {
        const char16_t* name;
        const char16_t* code;
        bool nameOrCode;
        bool code_;
    };
    const Case cases[] = {
        {u"苹果", u"", true, false},  {u"葡萄", u"A1", true, true}, {u"葡萄", u"Z9", false, false},
        {u"葡萄", u"", false, false}, {u"库存梨", u"", true, false}, {u"葡萄", u" N1", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name) + "/" + Utf8(c.code));
        EXPECT_EQ(products.IsExistsNameOrCode(db(), c.name, c.code), c.nameOrCode);
        EXPECT_EQ(products.IsExistsCode(db(), c.code), c.code_);
    }
    // Products without a code do not make the empty code taken.
    store.Exec(u"UPDATE Products SET ProductCode = ''");
    EXPECT_FALSE(products.IsExistsCode(db(), u""));
}

TEST_P(LegacyProducts, OnlyAMovementBesidesTheOpeningRowCountsAsABill)
{
    const long long id = AddProduct(db(), {.name = u"苹果", .openingCount = 5, .openingPrice = 2});
    EXPECT_FALSE(products.IsHasBill(db(), static_cast<int>(id)));
    EXPECT_FALSE(products.IsHasBill(db(), 9999));
    // Another product's sale is not this product's.
    const long long other = AddProduct(db(), {.name = u"香蕉"});
    AddBill(db(), {.kind = BillKind::Sale, .lines = {{.productId = other, .count = 1, .price = 3}}});
    EXPECT_FALSE(products.IsHasBill(db(), static_cast<int>(id)));

    AddBill(db(), {.kind = BillKind::Purchase, .lines = {{.productId = id, .count = 2, .price = 2}}});
    EXPECT_TRUE(products.IsHasBill(db(), static_cast<int>(id)));
}

// The product's type copies in a table: "TypeID:TypeName:IsSend" per row.
CString TypeCopies(const char16_t* table, long long id)
{
    return CString(u"SELECT group_concat(TypeID || ':' || TypeName || ':' || IsSend, ',') FROM ") + table +
           u" WHERE ProductID = " + IdText(id);
}

TEST_P(LegacyProducts, ATypeMoveReachesTheProductItsSalesLinesAndItsLedger)
{
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    const long long id = AddProduct(db(), {.name = u"苹果", .openingCount = 5});
    const long long other = AddProduct(db(), {.name = u"香蕉"});
    AddBill(db(), {.kind = BillKind::Sale,
                   .lines = {{.productId = id, .count = 1, .price = 3}, {.productId = other, .count = 1}}});
    AddBill(db(), {.kind = BillKind::Sale, .lines = {{.productId = id, .count = 2, .price = 3}}});
    AddBill(db(), {.kind = BillKind::Purchase, .lines = {{.productId = id, .count = 4, .price = 1}}});
    store.Exec(u"UPDATE Products SET IsSend = 1");
    store.Exec(u"UPDATE SaleBillItems SET IsSend = 1");
    store.Exec(u"UPDATE Stocks SET IsSend = 1");
    const std::string otherBefore = Text(TypeCopies(u"SaleBillItems", other));

    EXPECT_EQ(products.ChangProdType(db(), IdText(id), u"7", u"水果"), 1);
    EXPECT_EQ(Text(TypeCopies(u"Products", id)), "7:水果:0");
    EXPECT_EQ(Text(TypeCopies(u"SaleBillItems", id)), "7:水果:0,7:水果:0");
    // The opening row, two sales and the purchase in the ledger.
    EXPECT_EQ(Text(TypeCopies(u"Stocks", id)), "7:水果:0,7:水果:0,7:水果:0,7:水果:0");
    // The purchase lines keep their copy; the other product is untouched.
    EXPECT_EQ(Text(TypeCopies(u"PurBillItems", id)), "2:其他类别:0");
    EXPECT_EQ(Text(TypeCopies(u"SaleBillItems", other)), otherBefore);
    EXPECT_EQ(Text(u"SELECT CValue || OType FROM OperateData WHERE TName = 'Products' AND CName = 'productID'"),
              Utf8(IdText(id)) + "U");
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM ProdCache"), 0);
}

TEST_P(LegacyProducts, ATypeMoveWithIdsThatAreNoIntegersChangesNothing)
{
    const long long id = AddProduct(db(), {.name = u"苹果"});
    AddBill(db(), {.kind = BillKind::Sale, .lines = {{.productId = id, .count = 1}}});
    const CString state = u"SELECT (SELECT group_concat(TypeID || TypeName || IsSend) FROM Products) || '/' || "
                          u"(SELECT group_concat(TypeID || TypeName || IsSend) FROM SaleBillItems) || '/' || "
                          u"(SELECT group_concat(TypeID || TypeName || IsSend) FROM Stocks)";
    const std::string before = Text(state);
    const CString good = IdText(id);
    struct Case {
        CString product;
        CString type;
    };
    const Case cases[] = {
        {good + u" OR 1=1", u"7"}, {u"0 OR ProductID > 0", u"7"}, {u"", u"7"},      {u"1.0", u"7"},
        {u"- " + good, u"7"},      {good, u"7, TypeName = 'x'"},  {good, u""},       {good, u"7x"},
        {u"0x1", u"7"},            {good, u"99999999999999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.product) + "/" + Utf8(c.type));
        EXPECT_EQ(products.ChangProdType(db(), c.product, c.type, u"水果"), 0);
        EXPECT_EQ(Text(state), before);
    }
    // Blanks around the digits are not part of the id.
    EXPECT_EQ(products.ChangProdType(db(), u" " + good + u" ", u"7 ", u"水果"), 1);
    EXPECT_EQ(Text(TypeCopies(u"Products", id)), "7:水果:0");
}

TEST_P(LegacyProducts, ATypeMoveThatFailsHalfwayChangesNothing)
{
    const long long id = AddProduct(db(), {.name = u"苹果"});
    AddBill(db(), {.kind = BillKind::Sale, .lines = {{.productId = id, .count = 1}}});
    store.Exec(u"UPDATE Products SET IsSend = 1");
    // The ledger is the last of the three.
    store.FailNthWrite(u"Stocks", 1, WriteKind::Update);
    EXPECT_THROW(products.ChangProdType(db(), IdText(id), u"7", u"水果"), CppSQLite3Exception);
    store.ClearPlantedFailures();
    EXPECT_EQ(Text(TypeCopies(u"Products", id)), "2:其他类别:1");
    EXPECT_EQ(Text(TypeCopies(u"SaleBillItems", id)), "2:其他类别:0");
}

} // namespace

} // namespace oxa::test
