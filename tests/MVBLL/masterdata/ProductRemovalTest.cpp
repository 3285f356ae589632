// Whether a product may go, its deletion as one unit, and disabling and enabling
// it with the pick lists' change log.
#include "ProductsFixture.h"

#include <MVBLL/BoundText.h>

#include <Golden.h>
#include <PrintText.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using oxa::test::AddPartner;
using oxa::test::AddProduct;
using oxa::test::DumpGolden;
using oxa::test::ProductsSuite;
using oxa::test::SetSysSetting;
using oxa::test::WriteKind;

// Checks which products may be deleted, what a deletion takes along, and how disabling and
// enabling are recorded. Each test starts with two products, shop and other, whose rows are
// already marked as sent, so that a fresh mark is visible. Calls that must write nothing are
// proved by equal texts from Dump before and after, while ListChanges shows the entries the pick
// lists received. Attach gives a product its dependent rows and has to run before the deletion
// under test.
class LegacyProductRemoval : public ProductsSuite {
protected:
    LegacyProductRemoval()
    {
        SetSysSetting(db(), u"IsUseDataSync", u"1");
        shop = AddProduct(db(), {.name = u"袜子", .code = u"P01", .searchCode = u"WZ", .openingCount = 5});
        other = AddProduct(db(), {.name = u"手套", .code = u"P02", .searchCode = u"ST"});
        // Opening rows already sent and costed, to see them marked again.
        mvbll::BoundDML(db(), u"UPDATE Stocks SET IsSend = 1, IsCale2 = 1");
        mvbll::BoundDML(db(), u"UPDATE Products SET IsSend = 1");
    }

    // Everything a product hangs on: a second ledger row, a customer price, an online
    // link and a picture.
    void Attach(long long id)
    {
        // IsSystem 0 makes this a movement, beside the opening row that AddProduct has written.
        mvbll::BoundDML(db(),
                        u"INSERT INTO Stocks (ProductID, ProductName, BillType, BillDate, IsSystem) "
                        u"VALUES (?, '袜子', '进货', '2024-01-15', 0)",
                        id);
        const long long customer = AddPartner(db(), {.name = u"甲公司"});
        mvbll::BoundDML(db(),
                        u"INSERT INTO CompPrice (CompanyID, CompanyName, ProductID, ProductName, UnitName, Price) "
                        u"VALUES (?, '甲公司', ?, '袜子', '个', '3.00000000')",
                        customer, id);
        // The link table gets the product id as text, while the other inserts bind it as a number.
        mvbll::BoundDML(db(), u"INSERT INTO net_tbprodtlx (num_iid, prodid, sku_id) VALUES ('n1', ?, '')",
                        mvbll::ValueText(id));
        mvbll::BoundDML(db(), u"INSERT INTO ProductPictures (ProductID, ProductName, PictureMaxName) VALUES (?, ?, 'a')",
                        id, u"袜子");
    }
    // The condition is pasted into the statement as it stands; the default of 1 counts the whole
    // table.
    int Rows(const CString& table, const CString& where = u"1")
    {
        return Count(u"SELECT COUNT(*) FROM " + table + u" WHERE " + where);
    }
    std::string Dump()
    {
        // The three line tables are left out, since tests change or drop them on their own while
        // comparing dumps.
        return DumpGolden(db(), {u"Products", u"ProductStock", u"Stocks", u"CompPrice", u"ProdCache", u"UpLoadList",
                                 u"OperateData", u"net_tbprodtlx", u"ProductPictures"});
    }
    std::string ListChanges()
    {
        // A NULL old value shows as \N, so an entry ending in a bare colon, as in "3:WZ|袜子|其他类别:",
        // has an empty old value and not a missing one.
        return Utf8(store.ScalarText(u"SELECT IFNULL(group_concat(Flag || ':' || UpdateValue || ':' || "
                                     u"IFNULL(OldValue, '\\N'), ';'), '') FROM ProdCache"));
    }
    int Disabled(long long id) { return std::stoi(ProductText(id, u"IsDisable")); }
    int IsSend(long long id) { return std::stoi(ProductText(id, u"IsSend")); }

    long long shop = 0;
    long long other = 0;
};

TEST_P(LegacyProductRemoval, ALineInAnyOfTheThreeLineTablesKeepsTheProduct)
{
    // The product has its opening row already, so that row alone does not keep it from being
    // deleted.
    ASSERT_TRUE(products.IsDeletable(db(), static_cast<int>(shop)));
    for (const char16_t* table : {u"SaleBillItems", u"PurBillItems", u"SaleOrderBillItems"}) {
        SCOPED_TRACE(Utf8(table));
        // One line is enough, also of a deleted bill (the line tables carry no flag).
        mvbll::BoundDML(db(), (CString(u"INSERT INTO ") + table + u" (ProductID, ProductName) VALUES (?, '袜子')")
                                  .GetString(),
                        shop);
        // Taken after the line is added, so that the comparison covers the refused deletion alone.
        const std::string before = Dump();
        EXPECT_FALSE(products.IsDeletable(db(), static_cast<int>(shop)));
        EXPECT_EQ(products.DeleteProducts(db(), static_cast<int>(shop)), 0);
        EXPECT_EQ(Dump(), before);
        // Without this the line would still block the product in the next round, and the next
        // table would not be tested by itself.
        mvbll::BoundDML(db(), (CString(u"DELETE FROM ") + table).GetString());
    }
    EXPECT_TRUE(products.IsDeletable(db(), static_cast<int>(shop)));
}

TEST_P(LegacyProductRemoval, ALineCountThatCannotBeReadKeepsTheProduct)
{
    // Makes the count of one line table fail. The failure counts as "has lines": the answer is
    // false and the deletion is refused with 0, without an exception.
    mvbll::BoundDML(db(), u"DROP TABLE SaleOrderBillItems");
    const std::string before = Dump();
    EXPECT_FALSE(products.IsDeletable(db(), static_cast<int>(shop)));
    EXPECT_EQ(products.DeleteProducts(db(), static_cast<int>(shop)), 0);
    EXPECT_EQ(Dump(), before);
}

TEST_P(LegacyProductRemoval, AShopProductGoesWithItsLedgerPricesLinksAndPictures)
{
    Attach(shop);
    // The ids are read before the deletion, as the rows are gone afterwards and the upload queue
    // is compared by id. The query lives only inside the lambda, so no open statement on Stocks is
    // left when the deletion starts.
    const std::vector<long long> ledger = [&] {
        std::vector<long long> ids;
        for (CppSQLite3Query q = mvbll::BoundQuery(db(), u"SELECT StockID FROM Stocks WHERE ProductID = ? ORDER BY "
                                                         u"StockID",
                                                   shop);
             !q.eof(); q.nextRow())
            ids.push_back(q.getInt64Field(0));
        return ids;
    }();
    // The opening row and the attached movement. The check has to stop the test, because both
    // elements are indexed below.
    ASSERT_EQ(ledger.size(), 2u);

    EXPECT_EQ(products.DeleteProducts(db(), static_cast<int>(shop)), 1);
    for (const char16_t* table : {u"Products", u"ProductStock", u"Stocks", u"CompPrice"})
        EXPECT_EQ(Rows(table, u"ProductID = " + mvbll::ValueText(shop)), 0) << Utf8(table);
    EXPECT_EQ(Rows(u"net_tbprodtlx"), 0);
    EXPECT_EQ(Rows(u"ProductPictures"), 0);
    // Flag 3 is the entry for a product leaving the shop list; a library product gets 5 instead.
    EXPECT_EQ(ListChanges(), "3:WZ|袜子|其他类别:");
    // The product, then each of its ledger rows, queued.
    EXPECT_EQ(Utf8(store.ScalarText(
                  u"SELECT group_concat(TableID || ' ' || RecID || ' ' || TableName, ';') FROM UpLoadList")),
              "3 " + std::to_string(shop) + " Products;11 " + std::to_string(ledger[0]) + " Stocks;11 " +
                  std::to_string(ledger[1]) + " Stocks");
    // Date and time in the form 2024-01-15 10:20:30 take 19 characters. The three rows are the
    // product and its two ledger rows.
    EXPECT_EQ(Rows(u"UpLoadList", u"CreateDate = LastUpdateDate AND length(CreateDate) = 19"), 3);
    EXPECT_EQ(Rows(u"OperateData", u"TName = 'Products' AND CName = 'ProductID' AND CValue = '" +
                                       mvbll::ValueText(shop) + u"' AND OType = 'D'"),
              1);
    // Every other product's opening row is to be costed and sent again.
    EXPECT_EQ(Rows(u"Stocks", u"IsSystem = 1 AND (IsSend <> 0 OR IsCale2 <> 0)"), 0);
    EXPECT_EQ(Rows(u"Products"), 1);
}

TEST_P(LegacyProductRemoval, ALibraryProductLeavesItsLedgerAndPricesAndTheLibraryList)
{
    Attach(shop);
    // This flag alone turns the product into a library product; all its attached rows stay the
    // same as in the shop case.
    mvbll::BoundDML(db(), u"UPDATE Products SET IsLocal = 0 WHERE ProductID = ?", shop);

    EXPECT_EQ(products.DeleteProducts(db(), static_cast<int>(shop)), 1);
    EXPECT_EQ(Rows(u"Products", u"ProductID = " + mvbll::ValueText(shop)), 0);
    EXPECT_EQ(Rows(u"ProductStock", u"ProductID = " + mvbll::ValueText(shop)), 0);
    // Both ledger rows stay, so the upload queue below holds one entry for the product instead of
    // three.
    EXPECT_EQ(Rows(u"Stocks", u"ProductID = " + mvbll::ValueText(shop)), 2);
    EXPECT_EQ(Rows(u"CompPrice"), 1);
    EXPECT_EQ(Rows(u"net_tbprodtlx"), 0);
    EXPECT_EQ(ListChanges(), "5:WZ|袜子|其他类别:");
    EXPECT_EQ(Rows(u"UpLoadList"), 1);
    // The deleted product's own opening row is still there and is reset along with the other's.
    EXPECT_EQ(Rows(u"Stocks", u"IsSystem = 1 AND (IsSend <> 0 OR IsCale2 <> 0)"), 0);
}

TEST_P(LegacyProductRemoval, AnIdWithoutAProductIsRefusedWithNothingWritten)
{
    const std::string before = Dump();
    EXPECT_EQ(products.DeleteProducts(db(), 999), 0);
    EXPECT_EQ(Dump(), before);
}

TEST_P(LegacyProductRemoval, AFailureAnywhereInTheDeletionLeavesNothing)
{
    // Every case needs a row to fail on. The third insert into UpLoadList, for example, is reached
    // only with two ledger rows: one entry for the product and one for each of them.
    Attach(shop);
    struct Case {
        const char16_t* table;
        int n;
        WriteKind kind;
    };
    // The number is the write of that kind on the table at which the failure strikes, so a 2 or 3
    // lets earlier writes through that must then be undone.
    const Case cases[] = {
        {u"ProdCache", 1, WriteKind::Insert},       {u"Products", 1, WriteKind::Delete},
        {u"UpLoadList", 1, WriteKind::Insert},      {u"ProductStock", 1, WriteKind::Delete},
        {u"ProductPictures", 1, WriteKind::Delete}, {u"UpLoadList", 3, WriteKind::Insert},
        {u"Stocks", 2, WriteKind::Delete},          {u"CompPrice", 1, WriteKind::Delete},
        {u"net_tbprodtlx", 1, WriteKind::Delete},   {u"Stocks", 1, WriteKind::Update},
        {u"OperateData", 1, WriteKind::Insert},
    };
    const std::string before = Dump();
    // The cases share one set of rows. That works only because each failed deletion restores the
    // state the next one starts from.
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.table) + " #" + std::to_string(c.n));
        store.FailNthWrite(c.table, c.n, c.kind);
        // A failed deletion reaches the caller as an exception; the answer 0 is kept for refusals.
        EXPECT_THROW(products.DeleteProducts(db(), static_cast<int>(shop)), CppSQLite3Exception);
        store.ClearPlantedFailures();
        EXPECT_EQ(Dump(), before);
    }
    // The same deletion succeeds once nothing is planted, so the failures before left nothing
    // behind that blocks it.
    EXPECT_EQ(products.DeleteProducts(db(), static_cast<int>(shop)), 1);
}

TEST_P(LegacyProductRemoval, DisablingTwiceWritesOnlyOnce)
{
    EXPECT_EQ(products.DisableProduct(db(), static_cast<int>(shop)), 1);
    EXPECT_EQ(Disabled(shop), 1);
    EXPECT_EQ(IsSend(shop), 0);
    EXPECT_EQ(ListChanges(), "3:WZ|袜子|其他类别:");

    // Back to 1, so that a second disabling that marks the product again would show in the dump.
    mvbll::BoundDML(db(), u"UPDATE Products SET IsSend = 1");
    const std::string before = Dump();
    // Nothing to change answers 0, whether the product is disabled already or does not exist.
    EXPECT_EQ(products.DisableProduct(db(), static_cast<int>(shop)), 0);
    EXPECT_EQ(products.DisableProduct(db(), 999), 0);
    EXPECT_EQ(Dump(), before);

    // A library product leaves the library list.
    mvbll::BoundDML(db(), u"UPDATE Products SET IsLocal = 0 WHERE ProductID = ?", other);
    EXPECT_EQ(products.DisableProduct(db(), static_cast<int>(other)), 1);
    EXPECT_EQ(ListChanges(), "3:WZ|袜子|其他类别:;5:ST|手套|其他类别:");
}

TEST_P(LegacyProductRemoval, EnablingAlwaysAnswersOneAndListsOnlyWhatWasDisabled)
{
    products.DisableProduct(db(), static_cast<int>(shop));
    // Drops the entry made by disabling, so that the list below holds what enabling adds and
    // nothing else.
    mvbll::BoundDML(db(), u"DELETE FROM ProdCache");
    mvbll::BoundDML(db(), u"UPDATE Products SET IsSend = 1");

    EXPECT_EQ(products.EnableProduct(db(), static_cast<int>(shop)), 1);
    EXPECT_EQ(Disabled(shop), 0);
    EXPECT_EQ(IsSend(shop), 0);
    // Flag 1 is the entry for a product coming back to the shop list, the counterpart of the 3
    // written by disabling.
    EXPECT_EQ(ListChanges(), "1:WZ|袜子|其他类别:");

    // Already enabled: marked changed, but the lists have it already.
    EXPECT_EQ(products.EnableProduct(db(), static_cast<int>(other)), 1);
    EXPECT_EQ(IsSend(other), 0);
    // An unknown id answers 1 as well, so the answer does not tell whether a product was enabled.
    EXPECT_EQ(products.EnableProduct(db(), 999), 1);
    EXPECT_EQ(ListChanges(), "1:WZ|袜子|其他类别:");
}

INSTANTIATE_TEST_SUITE_P(Both, LegacyProductRemoval, oxa::test::BothNumberColumns(), oxa::test::NumberColumnsName);

} // namespace
