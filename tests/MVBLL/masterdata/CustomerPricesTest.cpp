// Customer prices written one at a time, for every customer and deleted.
#include "CustomerPricesFixture.h"

#include <string>

namespace oxa::test {
namespace {

// Checks customer prices written one at a time, for all customers, in a batch, and deleted, by the
// answer, the message and the tables afterwards. UpdateCompPrice answers 1 when a price is stored,
// 0 when it is left out and -1 on an error, with the text in msg; UpdateAllCompPrice and
// DeleteCompPriceByID answer 0 on success. Tests that count change records switch IsUseDataSync on
// first. Planted write failures and a caller's own transaction show that a price and its change
// record are kept or undone together.
TEST_P(LegacyCustomerPrices, APriceBelowTheThresholdIsWrittenOnlyWhenForced)
{
    struct Case {
        const char16_t* price;
        bool force;
        int answer;
        const char* stored;
    };
    // 0.000000001 is a tenth of the threshold and is dropped; force lets even a 0 through, but for
    // a new row only.
    const Case cases[] = {
        {u"0", false, 0, "none"},
        {u"0.000000001", false, 0, "none"},
        {u"abc", false, 0, "none"}, // not a number: 0
        {u"0", true, 1, "0@11"},
        {u"0.00000001", false, 1, "1e-08@11"}, // the threshold itself is a price
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.price) + (c.force ? " forced" : ""));
        // A row left by the case before would turn the next call into an update, where force has
        // no effect.
        mvbll::BoundDML(db(), u"DELETE FROM CompPrice");
        EXPECT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"可乐", u"瓶", c.price, msg, c.force), c.answer);
        EXPECT_EQ(Stored(u"张三", u"可乐", u"瓶"), c.stored);
    }
    // A forced 0 does not overwrite an existing price: the row found is updated unforced.
    mvbll::BoundDML(db(), u"DELETE FROM CompPrice");
    ASSERT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"可乐", u"瓶", u"5", msg, false), 1);
    EXPECT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"可乐", u"瓶", u"0", msg, true), 0);
    EXPECT_EQ(Stored(u"张三", u"可乐", u"瓶"), "5@11");
}

TEST_P(LegacyCustomerPrices, ANewRowCopiesProductAndCustomerAndTakesTheUnitByTheRule)
{
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    ASSERT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"可乐", u"瓶", u"3.2", msg, false), 1) << Utf8(msg);
    // In SQL a NULL operand makes the whole || chain NULL, so one column left uncopied fails the
    // comparison. The 19 is the length of a full date and time such as 2024-01-01 08:00:00.
    EXPECT_EQ(Text(u"SELECT ProductID || ':' || ProductCode || ':' || ProdSearchCode || ':' || TypeID || ':' || "
                   u"TypeName || ':' || CompanyID || ':' || CompanyCode || ':' || CompSearchCode || ':' || "
                   u"length(LastUpdateDate) FROM CompPrice"),
              std::to_string(cola) + ":KL01:KL:2:其他类别:" + std::to_string(zhang) + ":KH0002:ZS:19");
    EXPECT_EQ(Records(u"A"), 1);

    // The second unit, and a unit the product does not have, take the second unit's id;
    // the comparison with the main unit is exact.
    ASSERT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"可乐", u"箱", u"70", msg, false), 1);
    ASSERT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"可乐", u"瓶 ", u"3", msg, false), 1);
    EXPECT_EQ(Stored(u"张三", u"可乐", u"箱"), "70@12");
    EXPECT_EQ(Stored(u"张三", u"可乐", u"瓶 "), "3@12");
    EXPECT_EQ(Records(u"A"), 3);
}

TEST_P(LegacyCustomerPrices, AnExistingRowIsUpdatedInPlaceTheLastOfTwo)
{
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    const long long first = OldRow(u"张三", u"瓶", u"5");
    const long long second = OldRow(u"张三", u"瓶", u"5");
    EXPECT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"可乐", u"瓶", u"6", msg, false), 1);
    // The inner query fixes the row order. The flag after the slash is 1 when the date is later
    // than the one OldRow writes: 5.0/0 is untouched, 6.0/1 is the later row just updated.
    EXPECT_EQ(Text(u"SELECT group_concat(CAST(Price AS REAL) || '/' || (LastUpdateDate > '2024-01-01 08:00:00'), "
                   u"' ') FROM (SELECT * FROM CompPrice ORDER BY CompPriceID)"),
              "5.0/0 6.0/1");
    CString key;
    key.Format(u"%lld", second);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM OperateData WHERE OType = 'U' AND CValue = '" + key + u"'"), 1);

    // By id: the row's unit must be the one given; the change is recorded either way.
    EXPECT_EQ(products.UpdateCompPrice(db(), static_cast<int>(first), u"", u"", u"箱", u"9", msg, false), 0);
    EXPECT_EQ(products.UpdateCompPrice(db(), static_cast<int>(first), u"", u"", u"瓶", u"9", msg, false), 1);
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Records(u"U"), 2);
}

TEST_P(LegacyCustomerPrices, ACustomerNoPartnerBearsIsRefused)
{
    const int before = Count(u"SELECT COUNT(*) FROM Products");
    EXPECT_EQ(products.UpdateCompPrice(db(), 0, u"王五", u"可乐", u"瓶", u"5", msg, false), -1);
    EXPECT_EQ(Utf8(msg), "操作客户价格失败，err:[王五]客户不存在！\r\n ");
    // Nothing written, also no product for a name none bears.
    EXPECT_EQ(products.UpdateCompPrice(db(), 0, u"王五", u"雪碧", u"瓶", u"5", msg, false), -1);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Products"), before);
    // Any kind of partner will do.
    AddPartner(db(), {.name = u"联系人甲", .type = 3});
    EXPECT_EQ(products.UpdateCompPrice(db(), 0, u"联系人甲", u"可乐", u"瓶", u"5", msg, false), 1);
}

TEST_P(LegacyCustomerPrices, AFailedWriteKeepsNeitherRowNorRecord)
{
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    store.FailNthWrite(u"CompPrice", 1, WriteKind::Insert);
    EXPECT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"可乐", u"瓶", u"5", msg, false), -1);
    EXPECT_EQ(Utf8(msg), "操作客户价格失败，err:planted failure\r\n ");
    EXPECT_NE(log.All().find("操作客户价格失败，err:planted failure"), std::string::npos) << log.All();

    // The change record failing takes the row back with it.
    store.FailNthWrite(u"OperateData", 1, WriteKind::Insert);
    // This time the insert into CompPrice is not the one that fails, so zero rows below mean that
    // it was undone.
    EXPECT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"可乐", u"瓶", u"5", msg, false), -1);
    store.ClearPlantedFailures();
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM OperateData"), 0);
}

TEST_P(LegacyCustomerPrices, InsideABillWritersTransactionAFailureUndoesOnlyThePrice)
{
    // SQLite accepts no BEGIN inside an open transaction, so UpdateCompPrice has to work within
    // the caller's and undo just its own part on failure.
    store.Exec(u"BEGIN");
    mvbll::BoundDML(db(), u"UPDATE Products SET Remark = 'sold' WHERE ProductID = ?", cola);
    ASSERT_EQ(products.UpdateCompPrice(db(), 0, u"张三", u"可乐", u"瓶", u"5", msg, false), 1);
    // Planted after 张三's price is in, so the first insert it meets is 李四's.
    store.FailNthWrite(u"CompPrice", 1, WriteKind::Insert);
    EXPECT_EQ(products.UpdateCompPrice(db(), 0, u"李四", u"可乐", u"瓶", u"5", msg, false), -1);
    // COMMIT would fail if the failed price write had ended the caller's transaction.
    store.Exec(u"COMMIT");
    EXPECT_EQ(ProductText(cola, u"Remark"), "sold");
    EXPECT_EQ(Stored(u"张三", u"可乐", u"瓶"), "5@11");
    EXPECT_EQ(Stored(u"李四", u"可乐", u"瓶"), "none");

    // The caller's rollback takes the price back.
    store.Exec(u"BEGIN");
    ASSERT_EQ(products.UpdateCompPrice(db(), 0, u"李四", u"可乐", u"瓶", u"5", msg, false), 1);
    store.Exec(u"ROLLBACK");
    EXPECT_EQ(Stored(u"李四", u"可乐", u"瓶"), "none");
}

TEST_P(LegacyCustomerPrices, AllCustomersGetAPriceAndAZeroKeepsTheExistingOnes)
{
    OldRow(u"张三", u"瓶", u"5");
    AddPartner(db(), {.name = u"停用客户", .disabled = true});
    AddPartner(db(), {.name = u"供应商甲", .type = 2});

    EXPECT_EQ(products.UpdateAllCompPrice(db(), u"可乐", u"瓶", u"0", msg), 0) << Utf8(msg);
    // 张三's row is found and a 0 does not overwrite it; 李四 has none, and there the 0 is written as
    // if forced.
    EXPECT_EQ(Stored(u"张三", u"可乐", u"瓶"), "5@11");
    EXPECT_EQ(Stored(u"李四", u"可乐", u"瓶"), "0@11");
    // Neither the preset retail customer, a disabled customer nor a supplier.
    EXPECT_EQ(Rows(), 2);

    // Inside a caller's transaction as well.
    store.Exec(u"BEGIN");
    EXPECT_EQ(products.UpdateAllCompPrice(db(), u"可乐", u"瓶", u"7", msg), 0) << Utf8(msg);
    store.Exec(u"COMMIT");
    EXPECT_EQ(Stored(u"张三", u"可乐", u"瓶"), "7@11");
    EXPECT_EQ(Stored(u"李四", u"可乐", u"瓶"), "7@11");
}

TEST_P(LegacyCustomerPrices, OneCustomersFailureDoesNotStopTheOthers)
{
    store.FailNthWrite(u"CompPrice", 1, WriteKind::Insert);
    // The answer stays 0 although one customer failed; msg alone tells of it, and 张三's later
    // success does not clear it.
    EXPECT_EQ(products.UpdateAllCompPrice(db(), u"可乐", u"箱", u"60", msg), 0);
    // Customers in search-code order: 李四 (LS) failed, 张三 (ZS) stored.
    EXPECT_EQ(Stored(u"李四", u"可乐", u"箱"), "none");
    EXPECT_EQ(Stored(u"张三", u"可乐", u"箱"), "60@12");
    EXPECT_EQ(Utf8(msg), "操作客户价格失败，err:planted failure\r\n ");
}

TEST_P(LegacyCustomerPrices, AByCustomerBatchNeedsItsCustomer)
{
    CString rows[1][7] = {{u"KL01", u"可乐", u"瓶", u"", u"", u"5", u""}};
    int failed = -1;
    EXPECT_EQ(products.InsertCustPriceByCust(db(), rows, 1, u"王五", msg, failed), -1);
    EXPECT_EQ(Utf8(msg), "[王五]客户不存在！");
    EXPECT_EQ(failed, -1);
    // Zero rows: an empty unit, answered 0.
    EXPECT_EQ(products.InsertCustPriceByCust(db(), rows, 0, u"张三", msg, failed), 0);
    EXPECT_EQ(Rows(), 0);
}

TEST_P(LegacyCustomerPrices, DeletingARowRecordsItAndQueuesNothing)
{
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    const long long id = OldRow(u"张三", u"瓶", u"5");
    // A second row, so that a deletion reaching too far would show in the count.
    OldRow(u"李四", u"瓶", u"5");
    EXPECT_EQ(products.DeleteCompPriceByID(db(), static_cast<int>(id)), 0);
    EXPECT_EQ(Stored(u"张三", u"可乐", u"瓶"), "none");
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Records(u"D"), 1);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM UpLoadList"), 0);
}

} // namespace

// GoogleTest joins tests and instantiations by suite name, so within one program this line also
// runs the tests of CustomerPriceLookupsTest.cpp, which has no instantiation of its own.
INSTANTIATE_TEST_SUITE_P(Both, LegacyCustomerPrices, BothNumberColumns(), NumberColumnsName);

} // namespace oxa::test
