// The online-shop mirror over older-layout files, on both number declarations:
// orders and their items, product links, conversions into sales bills, refunds,
// regions, delivery companies, and the lock.
#include <MVBLL/Bound.h>
#include <MVBLL/LockMgr.h>
#include <MVBLL/NetDataBLL.h>
#include <MVBLL/SysBLL.h>

#include <LogCapture.h>
#include <MessageAnswerer.h>
#include <OlderLayoutRows.h>
#include <OlderLayoutSuite.h>
#include <PrintText.h>
#include <WholeFile.h>

#include <platform/Collections.h>

#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace oxa::test {
namespace {

using namespace std::chrono_literals;

// The status of an order or item that is still to be sent. Several calls below pick rows by it, so
// the helpers use it as their default.
constexpr const char16_t* kWaiting = u"WAIT_SELLER_SEND_GOODS";

// Builds orders and items in the positional layout that SaveOrderBill reads, and looks at the
// outcome through SQL of its own instead of through the class under test. Link and MarkConverted
// also write directly, so that a test can begin in a state without relying on the methods that
// normally lead to it.
class NetDataBLL : public OlderLayoutSuite {
protected:
    // An order header of SaveOrderBill (24 texts).
    static CStringArray Order(const CString& tid, const CString& buyer = u"买家甲", const CString& seller = u"小店",
                              const CString& status = kWaiting)
    {
        // Slots that are not set stay empty texts, but all 24 have to exist because fields are
        // found by position. The tests depend on 11 (order id), 13 (shop), 15 (status) and 21
        // (buyer).
        CStringArray header;
        header.SetSize(24);
        header[7] = u"订单" + tid;
        header[11] = tid;
        header[13] = seller;
        header[14] = u"10.00";
        header[15] = status;
        header[21] = buyer;
        return header;
    }
    // An item row of SaveOrderBill (13 texts).
    static std::vector<CString> Item(const CString& tid, const CString& numIid, const CString& title,
                                     const CString& status = kWaiting, const CString& sku = u"")
    {
        // 1 is the title, 2 the price, 4 the status, 7 the shop's product id, 9 the SKU and 11 the
        // order id. The last one must equal the id in the header, as it ties the item to its
        // order. Slot 5 joins order and product id, which makes it differ between the items of an
        // order.
        std::vector<CString> row(13);
        row[0] = u"1";
        row[1] = title;
        row[2] = u"10.00";
        row[4] = status;
        row[5] = tid + u"-" + numIid;
        row[7] = numIid;
        row[9] = sku;
        row[11] = tid;
        return row;
    }
    void Save(const CStringArray& header, const BillLineRows& items)
    {
        // The call works on a copy, so the caller's header stays as it was built whatever the save
        // does to its argument.
        CStringArray copy;
        copy.Copy(header);
        CString message;
        // This method reports success as 1, where several others here use 0. A failed ASSERT
        // inside a helper leaves the helper and not the test that called it.
        ASSERT_EQ(net.SaveOrderBill(db(), copy, items, static_cast<int>(items.size()), message), 1) << Utf8(message);
    }
    void MarkConverted(const CString& tid)
    {
        // Sets the three fields of a finished conversion without making a bill. The fixed code and
        // date let a test see later whether a save has touched them.
        mvbll::BoundDML(db(),
                        u"UPDATE net_tbbillmain SET local_status = '1', local_billcode = 'XS-OLD', local_date = "
                        u"'2024-01-02 03:04:05' WHERE tid = ?",
                        tid);
    }
    // group_concat over no rows is NULL; IFNULL turns that into "" so that an empty table can be
    // compared like a filled one.
    std::string Orders() { return Text(u"SELECT IFNULL(group_concat(tid, ','), '') FROM (SELECT tid FROM net_tbbillmain ORDER BY tid)"); }
    std::string Items()
    {
        return Text(u"SELECT IFNULL(group_concat(tid || ':' || title, ','), '') FROM (SELECT tid, title FROM "
                    u"net_tbbillitem ORDER BY tid, title)");
    }
    int Count(const CString& sql) { return store.Scalar(sql); }
    long long Link(const CString& numIid, const CString& prodId, const CString& sku = u"")
    {
        // Puts the link in directly, without the product creation that UpdateTBProdTLX may bring
        // along.
        mvbll::BoundDML(db(), u"INSERT INTO net_tbprodtlx (num_iid, prodid, sku_id) VALUES (?, ?, ?)", numIid, prodId,
                        sku);
        return db().lastRowId();
    }
    static CString IdText(long long id)
    {
        CString text;
        text.Format(u"%lld", id);
        return text;
    }

    // Declared before the object under test, so it is constructed first and destroyed last and
    // covers that object's whole life.
    LogCapture log;
    CNetDataBLL net;
};

TEST_P(NetDataBLL, SavingAnOrderAgainReplacesItsItemsAndKeepsAConversion)
{
    Save(Order(u"T1"), {Item(u"T1", u"N1", u"红色T恤"), Item(u"T1", u"N2", u"蓝色帽子")});
    Save(Order(u"T2"), {Item(u"T2", u"N1", u"红色T恤")});
    // A new order has marker '0', a creation time of 16 characters (date, hour and minute) and no
    // bill code, which IFNULL shows as "-".
    EXPECT_EQ(Text(u"SELECT local_status || ':' || length(creatdatetime) || ':' || IFNULL(local_billcode, '-') FROM "
                   u"net_tbbillmain WHERE tid = 'T1'"),
              "0:16:-");
    // The local product of an item starts as an empty text and not as NULL. SQL that looks for
    // items without a product has to test for that.
    EXPECT_EQ(Text(u"SELECT local_prodid IS NOT NULL AND local_prodid = '' FROM net_tbbillitem LIMIT 1"), "1");

    // Same order id with another buyer and one item: the header is rewritten, both old items go,
    // and T2 is not touched.
    Save(Order(u"T1", u"买家乙"), {Item(u"T1", u"N3", u"绿色围巾")});
    EXPECT_EQ(Orders(), "T1,T2");
    EXPECT_EQ(Items(), "T1:绿色围巾,T2:红色T恤");
    EXPECT_EQ(Text(u"SELECT buyer_nick FROM net_tbbillmain WHERE tid = 'T1'"), "买家乙");

    // A converted order stays converted: converting it again would book the sale twice.
    MarkConverted(u"T1");
    Save(Order(u"T1"), {});
    EXPECT_EQ(Text(u"SELECT local_status || ':' || local_billcode || ':' || local_date FROM net_tbbillmain WHERE "
                   u"tid = 'T1'"),
              "1:XS-OLD:2024-01-02 03:04:05");
    EXPECT_EQ(Items(), "T2:红色T恤") << "an order saved without items keeps none";

    // A failure on the way leaves everything as it was.
    const FileTables before = WholeFile(db());
    // The second item fails, when the first has already been written. Header, old items and new
    // item must all return to the earlier state, which the comparison of the whole file checks.
    store.FailNthWrite(u"net_tbbillitem", 2, WriteKind::Insert);
    CStringArray header = Order(u"T2");
    CString message;
    EXPECT_EQ(net.SaveOrderBill(db(), header, {Item(u"T2", u"N1", u"a"), Item(u"T2", u"N2", u"b")}, 2, message), -1);
    // rfind with position 0 tests whether the text begins with this, so what follows the
    // statement's start is left open.
    EXPECT_EQ(Utf8(message).rfind("SaveOrderBill(),planted failure,INSERT INTO net_tbbillitem", 0), 0u)
        << Utf8(message);
    EXPECT_NE(log.All().find("SaveOrderBill(),planted failure"), std::string::npos);
    EXPECT_TRUE(SameFile(before, db()));
}

// This method has layouts of its own: 16 header texts with the order id at 4, and 14 item texts
// with it at 12. It returns 0 for success, and arrays built for SaveOrderBill do not fit it.
TEST_P(NetDataBLL, UpdateTBBillDataRewritesItsOwnOrderOnly)
{
    Save(Order(u"T9"), {Item(u"T9", u"N1", u"别的订单")});
    const auto header16 = [](const CString& tid, const CString& buyer) {
        CStringArray header;
        header.SetSize(16);
        header[0] = u"小店";
        header[1] = buyer;
        header[4] = tid;
        header[7] = kWaiting;
        return header;
    };
    const auto item14 = [](const CString& tid, const CString& title) {
        std::vector<CString> row(14);
        row[0] = u"N1";
        row[1] = title;
        row[8] = u"OUT-1";
        row[9] = kWaiting;
        row[12] = tid;
        return row;
    };
    // Starts with a text so that the check below proves it was replaced and not added to.
    CString message = u"old";
    CStringArray header = header16(u"T1", u"甲");
    // Without items the call is refused and nothing is written, whereas SaveOrderBill stores an
    // order without items.
    EXPECT_EQ(net.UpdateTBBillData(db(), header, {}, 0, message), -1);
    EXPECT_EQ(Utf8(message), "ERR: UpdateTBBillData()\r\n DataRows is NULL");
    EXPECT_EQ(Orders(), "T9");

    ASSERT_EQ(net.UpdateTBBillData(db(), header, {item14(u"T1", u"一"), item14(u"T1", u"二")}, 2, message), 0)
        << Utf8(message);
    // The second save of T1 carries one item instead of two; 一 and 二 must be gone, and T9 must
    // keep its own.
    header = header16(u"T1", u"乙");
    ASSERT_EQ(net.UpdateTBBillData(db(), header, {item14(u"T1", u"三")}, 1, message), 0) << Utf8(message);
    EXPECT_EQ(Orders(), "T1,T9");
    EXPECT_EQ(Items(), "T1:三,T9:别的订单");
    // The marker stays NULL here, while SaveOrderBill writes '0'. That is one way an order gets
    // the NULL marker that DeleteOrderBill passes over.
    EXPECT_EQ(Text(u"SELECT buyer_nick || ':' || (local_status IS NULL) FROM net_tbbillmain WHERE tid = 'T1'"),
              "乙:1");
    EXPECT_EQ(Text(u"SELECT outer_iid FROM net_tbbillitem WHERE tid = 'T1'"), "OUT-1");

    // Its delete and inserts are one unit.
    const FileTables before = WholeFile(db());
    // Fails at the first new item. The stored item 三 must still be there afterwards, so removing
    // it has to be undone as well.
    store.FailNthWrite(u"net_tbbillitem", 1, WriteKind::Insert);
    EXPECT_EQ(net.UpdateTBBillData(db(), header, {item14(u"T1", u"四")}, 1, message), -1);
    EXPECT_EQ(Utf8(message).rfind("Err: UpdateTBBillData()\r\nplanted failure\r\nsql=INSERT", 0), 0u)
        << Utf8(message);
    EXPECT_TRUE(SameFile(before, db()));
}

TEST_P(NetDataBLL, DeletesSpareWhatTheirCallersKeep)
{
    // Four orders that differ in what the deletes look at: A waits and is not converted, B is
    // converted, C is finished, D has a NULL marker. Both tables are emptied first, so each round
    // starts from the same rows.
    const auto load = [this] {
        store.Exec(u"DELETE FROM net_tbbillmain; DELETE FROM net_tbbillitem;");
        Save(Order(u"A"), {Item(u"A", u"N1", u"a")});
        Save(Order(u"B"), {Item(u"B", u"N1", u"b")});
        Save(Order(u"C", u"买家", u"小店", u"TRADE_FINISHED"), {Item(u"C", u"N1", u"c", u"TRADE_FINISHED")});
        Save(Order(u"D"), {Item(u"D", u"N1", u"d")});
        MarkConverted(u"B");
        store.Exec(u"UPDATE net_tbbillmain SET local_status = NULL WHERE tid = 'D'");
    };
    load();
    // Looks at the conversion marker alone: C goes although it is finished, A although it still
    // waits.
    ASSERT_EQ(net.DeleteOrderBill(db()), 0);
    // Converted orders stay, and so does one whose marker is NULL (no "not 1" either).
    EXPECT_EQ(Orders(), "B,D");
    EXPECT_EQ(Items(), "B:b,D:d");

    load();
    net.DeleteTBBills(db(), u"");
    EXPECT_EQ(Orders(), "C") << "every order waiting for dispatch goes, converted or not";
    EXPECT_EQ(Items(), "C:c");
    // With an order id the status no longer matters, so the finished order C goes too, together
    // with its item.
    net.DeleteTBBills(db(), u"C");
    EXPECT_EQ(Orders(), "");
    EXPECT_EQ(Items(), "");
}

TEST_P(NetDataBLL, OrderReadsMatchTheirWordsLiterally)
{
    // Each order shows one reason to be listed or left out: an item already sent in 10086, a
    // conversion in 20001, another shop in 30001 and no items in 40001. What remains for 小店 is two
    // items of 10086 and one of 10087.
    Save(Order(u"10086", u"张三"), {Item(u"10086", u"N1", u"红色T恤"), Item(u"10086", u"N2", u"蓝色帽子"),
                                    Item(u"10086", u"N3", u"已发货", u"WAIT_BUYER_CONFIRM_GOODS")});
    Save(Order(u"10087", u"李_四"), {Item(u"10087", u"N1", u"100%棉")});
    Save(Order(u"20001", u"张三"), {Item(u"20001", u"N1", u"红色T恤")});
    MarkConverted(u"20001");
    Save(Order(u"30001", u"张三", u"别家"), {Item(u"30001", u"N1", u"红色T恤")});
    Save(Order(u"40001", u"王五"), {});

    struct Case {
        const char16_t* word;
        const char16_t* ids;
        // Counts the rows returned, which are items and not orders: 张三 gives 2, both from order
        // 10086.
        long count;
        const char* titles;
    };
    // The word is compared with item title and buyer, and "%" and "_" stand for themselves. The
    // ids come as a quoted list. An empty text sets no limit, while a list holding one empty id
    // matches nothing.
    const Case cases[] = {
        {u"", u"", 3, "红色T恤|蓝色帽子|100%棉"},
        {u"T恤", u"", 1, "红色T恤"},
        {u"张三", u"", 2, "红色T恤|蓝色帽子"},
        {u"1008", u"", 0, ""}, // not inside order ids
        {u"%", u"", 1, "100%棉"},
        {u"李_", u"", 1, "100%棉"},
        {u"_", u"", 1, "100%棉"},
        {u"", u"'10087', '99999'", 1, "100%棉"},
        {u"帽", u"'10086'", 1, "蓝色帽子"},
        {u"", u"''", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.word) + " / " + Utf8(c.ids));
        // Starts at -1 so that a count of 0 must have been set by the call.
        long count = -1;
        CString message;
        CppSQLite3Query rows = net.GetOrderBillsData(db(), u"小店", c.word, u"", u"", count, c.ids, message);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(Joined(std::move(rows), u"ProdName"), c.titles);
        EXPECT_TRUE(message.IsEmpty());
    }
    CString message;
    long count = 0;
    CppSQLite3Query joined = net.GetOrderBillsData(db(), u"小店", u"棉", u"", u"", count, u"", message);
    // The row joins item and order: found by the item title 棉, it also carries the buyer of 10087.
    EXPECT_EQ(Utf8(CString(joined.getStringField(u"buyer_nick"))), "李_四");
    EXPECT_EQ(Utf8(CString(joined.getStringField(u"ProdPrice"))), "10.00");
    // Ends the statement here; otherwise it would stay open until the variable goes out of scope
    // at the end of the test.
    joined.finalize();

    // The order list: by id, buyer or an item's title; an order without items never matches.
    EXPECT_EQ(Joined(net.QueryTBBillMain(db(), u""), u"tid"), "10086|10087|20001|30001|40001");
    // Here the word is also looked for inside the order id, unlike in GetOrderBillsData, where
    // "1008" finds nothing. Conversion and shop do not matter for this list.
    EXPECT_EQ(Joined(net.QueryTBBillMain(db(), u"1008"), u"tid"), "10086|10087");
    // The buyer 王五 exists, but his order 40001 has no items. With an empty word the same order is
    // listed.
    EXPECT_EQ(Joined(net.QueryTBBillMain(db(), u"王五"), u"tid"), "");
    EXPECT_EQ(Joined(net.QueryTBBillMain(db(), u"%"), u"tid"), "10087");
    EXPECT_NE(log.All().find("SELECT * FROM net_tbbillmain WHERE tid IN"), std::string::npos);

    long waiting = 0;
    // Counts and returns the items still to be sent, 2 of 3; QueryTBBillItem returns all three.
    EXPECT_EQ(Joined(net.GetOrderBillItemByID(db(), u"10086", waiting, message), u"title"), "红色T恤|蓝色帽子");
    EXPECT_EQ(waiting, 2);
    EXPECT_EQ(Joined(net.QueryTBBillItem(db(), u"10086"), u"title"), "红色T恤|蓝色帽子|已发货");
    // 16 characters are exactly one creation time. A second row would add a separator and a second
    // time.
    EXPECT_EQ(Joined(net.GetLastDT(db()), u"creatdatetime").size(), 16u);
    store.Exec(u"DELETE FROM net_tbbillmain");
    EXPECT_TRUE(net.GetLastDT(db()).eof()) << "no row for an empty mirror";
}

TEST_P(NetDataBLL, QuotesTravelAsValues)
{
    // Holds both kinds of quote, a statement end and a comment mark. Pasted into SQL text it would
    // break the statement or run a second one; as a bound value it comes back unchanged.
    const CString buyer = u"O'Brien \"老\" '; DROP TABLE net_tbbillmain; --";
    Save(Order(u"Q1", buyer), {Item(u"Q1", u"N'1", u"it's")});
    EXPECT_EQ(Joined(net.QueryTBBillMain(db(), u"'Brien"), u"buyer_nick"), Utf8(buyer));
    CString message;
    EXPECT_EQ(Joined(net.GetOrderBillByID(db(), u"Q1", message), u"buyer_nick"), Utf8(buyer));
    // The result is the number of orders changed: 1 for Q1, and 0 for an id that does not exist,
    // which is not an error.
    EXPECT_EQ(net.UpdateReceiverAddr(db(), u"收'件人", u"139", u"310000", u"浙江省", u"杭州市", u"西湖区", u"路'1号",
                                     u"YTO", u"圆通", u"o'1", u"Q1", message),
              1);
    EXPECT_EQ(net.UpdateReceiverAddr(db(), u"x", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"none", message), 0);
    EXPECT_EQ(Text(u"SELECT receiver_name || receiver_address || companyname || outerid FROM net_tbbillmain"),
              "收'件人路'1号圆通o'1");
    long count = 0;
    // The word and the id list are used together here, so the quote in the word must not upset the
    // quotes around the id.
    EXPECT_EQ(Joined(net.GetOrderBillsData(db(), u"小店", u"it'", u"", u"", count, u"'Q1'", message), u"num_iid"),
              "N'1");
}

TEST_P(NetDataBLL, LocalProductsComeByLinkByCodeOrAreMade)
{
    // 旧货 can be reached by its product code, 链接货 through a link. Both fit the first call, which
    // shows the order of the search: link, then code, then a new product.
    const long long byCode = AddProduct(db(), {.name = u"旧货", .code = u"OUT-1"});
    const long long linked = AddProduct(db(), {.name = u"链接货", .code = u"L-1"});
    Link(u"N1", IdText(linked));

    // A link wins over a product with the outer id as its code.
    EXPECT_EQ(net.GetLocalProdID(db(), u"N1", u"OUT-1", u"", u"衬衫", u"红色"), IdText(linked));
    // The outer id as a product code: no link is written, each time.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(net.GetLocalProdID(db(), u"N2", u"OUT-1", u"", u"衬衫", u"红色"), IdText(byCode));
    // Two calls have found the product by its code and left no link, so a later change of that
    // code changes the answer too.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM net_tbprodtlx WHERE num_iid = 'N2'"), 0);

    // Neither: a product of the composed name, its opening row and a link of the SKU.
    const CString made = net.GetLocalProdID(db(), u"N3", u"", u"S1", u"衬衫", u"颜色:红色");
    // The name is put together from title, SKU properties and the shop's product id, with blanks
    // between them. The code stays empty, as no outer id was given.
    EXPECT_EQ(Text(u"SELECT ProductName || '|' || ProductCode || '|' || TypeID || '|' || TypeName || '|' || IsLocal "
                   u"FROM Products WHERE ProductID = " + made),
              "衬衫 颜色:红色 N3||2|其他类别|1");
    // A new product needs its opening row in Stocks, with a count of zero. The cast to REAL makes
    // both number declarations print 0.0.
    EXPECT_EQ(Text(u"SELECT COUNT(*) || ':' || CAST(LastCount AS REAL) FROM Stocks WHERE BillType = '期初' AND "
                   u"ProductID = " + made),
              "1:0.0");
    EXPECT_EQ(Text(u"SELECT prodid || ':' || sku_id FROM net_tbprodtlx WHERE num_iid = 'N3'"), Utf8(made) + ":S1");
    // The second call finds the link the first one wrote, so no second product is made.
    EXPECT_EQ(net.GetLocalProdID(db(), u"N3", u"", u"S1", u"衬衫", u"颜色:红色"), made);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Products WHERE ProductName LIKE '衬衫%'"), 1);

    CString prodId, code, name;
    EXPECT_TRUE(net.GetLocalProdBySkuID(db(), u"N3", u"", prodId, code, name)) << "any SKU of the product";
    EXPECT_EQ(prodId, made);
    EXPECT_EQ(Utf8(name), "衬衫 颜色:红色 N3");
    // A SKU that has no link is a miss even though the product has another one. The product id is
    // cleared, so the one from the call before cannot be taken for an answer.
    EXPECT_FALSE(net.GetLocalProdBySkuID(db(), u"N3", u"S2", prodId, code, name));
    EXPECT_TRUE(prodId.IsEmpty());

    // The suggestions by code, and the linked ones.
    EXPECT_EQ(Joined(net.GetTPProdToTLX(db(), u"N9", u"", u"OUT-1"), u"ProductName"), "旧货");
    // The product made above has an empty code, yet an empty outer id suggests nothing.
    EXPECT_EQ(Joined(net.GetTPProdToTLX(db(), u"N9", u"", u""), u"ProductName"), "");
    // N1 is linked and OUT-1 would also fit 旧货; the single row with Status 1 is the linked one.
    EXPECT_EQ(Joined(net.GetTPProdToTLX(db(), u"N1", u"", u"OUT-1"), u"Status"), "1");
}

TEST_P(NetDataBLL, AProductOfTheNameIsEnabledAgainNotMadeTwice)
{
    const long long id = AddProduct(db(), {.name = u"停售货", .code = u"X1"});
    // Both flags are set so that the call has something to take back; "00" further down is the two
    // of them side by side.
    store.Exec(u"UPDATE Products SET IsDisable = 1, IsSend = 1 WHERE ProductName = '停售货'");
    const int products = Count(u"SELECT COUNT(*) FROM Products");
    // The code X2 is new and the name is not. The name decides, and the row returned is the
    // existing product.
    CppSQLite3Query rows = net.AddNetProd(db(), u"X2", u"停售货");
    EXPECT_EQ(Joined(std::move(rows), u"ProductID"), Utf8(IdText(id)));
    EXPECT_EQ(Text(u"SELECT IsDisable || IsSend FROM Products WHERE ProductName = '停售货'"), "00");
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Products"), products);

    // A new product and its opening row go together or not at all.
    const FileTables before = WholeFile(db());
    store.FailNthWrite(u"Stocks", 1, WriteKind::Insert);
    // The opening row cannot be written, so the product must not stay either. The caller sees a
    // null query, not an empty one.
    EXPECT_TRUE(net.AddNetProd(db(), u"X3", u"新货").isNull());
    EXPECT_NE(log.All().find("err:"), std::string::npos);
    EXPECT_TRUE(SameFile(before, db()));
}

TEST_P(NetDataBLL, UpdateTBProdTLXReplacesTheLinksOfItsSkuOrOfTheProduct)
{
    Link(u"N1", u"1", u"S1");
    Link(u"N1", u"2", u"S2");
    CString message;
    // Without a product id the product is found or made by its name. Given the SKU S1, the call
    // replaces the link of S1 and leaves that of S2.
    ASSERT_EQ(net.UpdateTBProdTLX(db(), u"N1", u"S1", u"", u"C1", u"一号货", message), 0) << Utf8(message);
    const CString made = store.ScalarText(u"SELECT ProductID FROM Products WHERE ProductName = '一号货'");
    const auto links = [this] {
        return Text(u"SELECT group_concat(prodid || '/' || sku_id, ',') FROM (SELECT * FROM net_tbprodtlx WHERE "
                    u"num_iid = 'N1' ORDER BY sku_id)");
    };
    EXPECT_EQ(links(), Utf8(made) + "/S1,2/S2");
    // Without a SKU the links of all SKUs of N1 give way to one link with an empty SKU.
    ASSERT_EQ(net.UpdateTBProdTLX(db(), u"N1", u"", u"", u"C1", u"一号货", message), 0);
    EXPECT_EQ(links(), Utf8(made) + "/");
    // The second call found 一号货 by its name and did not make it again.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Products WHERE ProductName = '一号货'"), 1);

    // A product id of blanks counts as missing and is refused, so no link without a product id can
    // be stored.
    EXPECT_EQ(net.UpdateTBProdTLX(db(), u"  ", u"", u"", u"C1", u"x", message), -1);
    EXPECT_EQ(net.UpdateTBProdTLXField(db(), u"N1", 1), 1);
    EXPECT_EQ(Text(u"SELECT pictureIsdownload FROM net_tbprodtlx WHERE num_iid = 'N1'"), "1");
}

TEST_P(NetDataBLL, MirroredProductsAndTheirPictures)
{
    // 0 is the product id, 1 the title, 2 the description, 16 the SKU and 19 the picture. Product
    // id and SKU together make the key, so the three saves leave two rows, and the third replaces
    // the picture of S2.
    CStringArray product;
    product.SetSize(20);
    product[0] = u"N1";
    product[1] = u"衬衫";
    product[2] = u"好'衬衫";
    product[16] = u"S1";
    product[19] = u"http://img/s1.jpg";
    EXPECT_EQ(net.UpdateTBProdData(db(), product, u""), 1);
    product[16] = u"S2";
    product[19] = u"http://img/s2.jpg";
    EXPECT_EQ(net.UpdateTBProdData(db(), product, u""), 1);
    product[19] = u"http://img/s2b.jpg";
    EXPECT_EQ(net.UpdateTBProdData(db(), product, u""), 1);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM net_tbprod WHERE num_iid = 'N1'"), 2);
    // desc is a keyword of SQL and has to stand in quotes to be read as a column.
    EXPECT_EQ(Text(u"SELECT \"desc\" || ':' || length(last_update) FROM net_tbprod WHERE sku_id = 'S2'"), "好'衬衫:19");

    // The picture only of a linked product.
    EXPECT_EQ(net.GetProdToTLX(db(), u"N1", u"S2", u"PicUrl"), CString());
    // Now the same question has an answer: the row was there before, the link was missing.
    Link(u"N1", u"7", u"S2");
    EXPECT_EQ(Utf8(net.GetProdToTLX(db(), u"N1", u"S2", u"PicUrl")), "http://img/s2b.jpg");
    // The column name is chosen by the caller. One that does not exist gives an empty text, the
    // same answer as for a product without a link.
    EXPECT_EQ(net.GetProdToTLX(db(), u"N1", u"S2", u"NoSuchColumn"), CString());

    CStringArray empty;
    // An array without fields answers 0 and one with an empty product id answers -1; neither adds
    // a row.
    EXPECT_EQ(net.UpdateTBProdData(db(), empty, u""), 0);
    product[0] = u"";
    EXPECT_EQ(net.UpdateTBProdData(db(), product, u""), -1);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM net_tbprod"), 2);
}

TEST_P(NetDataBLL, AnOrderCanBeDeliveredWhenEveryItemIsLinked)
{
    EXPECT_TRUE(net.IsCanDeliver(db(), u"T0")) << "no items";
    // The closed item N2 counts like the open one, so the order is held back until both are
    // linked.
    Save(Order(u"T1"), {Item(u"T1", u"N1", u"a"), Item(u"T1", u"N2", u"b", u"TRADE_CLOSED")});
    // The link names SKU S9 and the item has none. The last check passes nevertheless: the product
    // id decides, not the SKU.
    Link(u"N1", u"1", u"S9");
    EXPECT_FALSE(net.IsCanDeliver(db(), u"T1"));
    Link(u"N2", u"2");
    EXPECT_TRUE(net.IsCanDeliver(db(), u"T1"));
}

// Bill and marker have to be written as one unit. A bill without its marker could be booked a
// second time, and a marker without a bill would lose the sale.
TEST_P(NetDataBLL, OrdersAndRefundsBecomeSalesBillsOnceOrNotAtAll)
{
    AddProduct(db(), {.name = u"可乐", .code = u"P01", .unitName = u"瓶", .openingCount = 100});
    // One line in the bill writer's layout: code, name, unit, price 2.5, count 4 and amount 10,
    // which agrees with 2.5 times 4 and with the totals passed below.
    const BillLineRows lines = {
        {u"P01", u"可乐", u"瓶", u"2.5", u"4", u"10", u"", u"-", u"瓶", u"1", u"4", u"2.5", u"2.5", u"1"}};
    Save(Order(u"T1"), {Item(u"T1", u"N1", u"可乐")});

    CString code;
    ASSERT_EQ(net.InsertTBBillToSaleBill(db(), code, u"现金", u"2024-03-05", u"10", u"10", u"100", u"10", u"淘宝",
                                         lines, 1, u"", u"T1"),
              0);
    EXPECT_FALSE(code.IsEmpty());
    // The customer the bill writer made brings its opening-arrears bill (kind 0) along.
    EXPECT_EQ(Text(u"SELECT BillType || '|' || CompanyName || '|' || UserName || '|' || BillCode FROM SaleBills "
                   u"WHERE BillType <> 0"),
              "3|淘宝网客户|taobao_order|" + Utf8(code));
    // The order now holds the code handed back by the call and a full timestamp of 19 characters.
    EXPECT_EQ(Text(u"SELECT local_status || '|' || local_billcode || '|' || length(local_date) FROM net_tbbillmain"),
              "1|" + Utf8(code) + "|19");

    // A second conversion is refused inside its unit: still one bill.
    CString again = u"keep";
    EXPECT_EQ(net.InsertTBBillToSaleBill(db(), again, u"现金", u"2024-03-05", u"10", u"10", u"100", u"10", u"", lines,
                                         1, u"", u"T1"),
              -2);
    // On refusal the caller's text is left as it was, so a bill code in it is no proof of success;
    // the result has to be looked at.
    EXPECT_EQ(again, CString(u"keep"));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM SaleBills WHERE BillType = 3"), 1);

    // A refund: kind 4, its row marked; the number is not handed back.
    CStringArray refund;
    // 0 is the refund id, by which the conversion finds the row later, 20 the order and 26 the
    // outer id.
    refund.SetSize(27);
    refund[0] = u"R1";
    refund[20] = u"T1";
    refund[26] = u"OUT-1";
    ASSERT_EQ(net.UpdateTBRefund(db(), refund, u""), 1);
    // The amounts are passed as negative values while the line itself is the same as for the sale;
    // the bill kind 4 marks it as a refund.
    ASSERT_EQ(net.InsertRefundToSaleBill(db(), u"", u"现金", u"2024-03-06", u"-10", u"-10", u"100", u"-10", u"退款",
                                         lines, 1, u"", u"R1"),
              0);
    EXPECT_EQ(Text(u"SELECT BillType || '|' || CompanyName || '|' || UserName FROM SaleBills ORDER BY SaleID DESC"),
              "4|淘宝网客户|taobao_order");
    // Compares the stored code with that of the bill itself, because the call gives the test no
    // code to compare with.
    EXPECT_EQ(Text(u"SELECT local_status || '|' || (local_billcode = (SELECT BillCode FROM SaleBills WHERE "
                   u"BillType = 4)) FROM net_tbrefund"),
              "1|1");

    // A bill the writer refuses leaves nothing: no bill, no stock moved, no marker.
    Save(Order(u"T2"), {Item(u"T2", u"N1", u"可乐")});
    refund[0] = u"R2";
    ASSERT_EQ(net.UpdateTBRefund(db(), refund, u""), 1);
    // Takes the message boxes the refund path opens and keeps their texts. It has to exist before
    // the loop, where they appear.
    MessageAnswerer boxes;
    // Taken after T2 and R2 were saved, so they belong to the state that must come back.
    const FileTables before = WholeFile(db());
    for (int kind = 0; kind < 2; ++kind) {
        // Planted anew in each round and cleared after it. The bill's head is not what fails but
        // its first line, so there is something to undo.
        store.FailNthWrite(u"SaleBillItems", 1, WriteKind::Insert);
        CString kept = u"XS-KEEP";
        const int result =
            kind == 0 ? net.InsertTBBillToSaleBill(db(), kept, u"现金", u"2024-03-07", u"10", u"10", u"100", u"10",
                                                   u"", lines, 1, u"", u"T2")
                      : net.InsertRefundToSaleBill(db(), kept, u"现金", u"2024-03-07", u"-10", u"-10", u"100", u"-10",
                                                   u"", lines, 1, u"", u"R2");
        // The same -2 as for an order already converted. The two cases differ in the message and
        // the log, not in the result.
        EXPECT_EQ(result, -2) << kind;
        EXPECT_EQ(kept, CString(u"XS-KEEP"));
        store.ClearPlantedFailures();
        EXPECT_TRUE(SameFile(before, db())) << kind;
    }
    // One box over both rounds, although both failed.
    ASSERT_EQ(boxes.texts().size(), 1u) << "only the refund shows the writer's message";
    EXPECT_EQ(Utf8(boxes.texts()[0]).rfind("写入明细失败", 0), 0u) << Utf8(boxes.texts()[0]);
    // The writer's message goes to the log (its line breaks as blanks).
    EXPECT_NE(log.All().find("InsertTBBillToSaleBill(): 写入明细失败"), std::string::npos);
    EXPECT_NE(log.All().find("InsertRefundToSaleBill(): 写入明细失败"), std::string::npos);
}

TEST_P(NetDataBLL, AConvertedRefundIsNeverReplaced)
{
    CStringArray refund;
    refund.SetSize(27);
    refund[0] = u"R1";
    refund[6] = u"少发";
    ASSERT_EQ(net.UpdateTBRefund(db(), refund, u""), 1);
    refund[6] = u"破损";
    ASSERT_EQ(net.UpdateTBRefund(db(), refund, u""), 1);
    // One row after two saves, with the later reason. local_status is NULL and covered by IFNULL,
    // while local_prodid must be an empty text, or the whole line would be NULL.
    EXPECT_EQ(Text(u"SELECT COUNT(*) || reason || IFNULL(local_status, '') || local_prodid FROM net_tbrefund"),
              "1破损");
    store.Exec(u"UPDATE net_tbrefund SET local_status = '1', local_billcode = 'XS9'");
    refund[6] = u"错发";
    // 0 tells that nothing was replaced. Reason, marker and bill code stay, so the link from the
    // refund to its bill is not lost.
    EXPECT_EQ(net.UpdateTBRefund(db(), refund, u""), 0);
    EXPECT_EQ(Joined(net.GetRefundByID(db(), u"R1"), u"reason"), "破损");
    EXPECT_EQ(Text(u"SELECT local_status || local_billcode FROM net_tbrefund"), "1XS9");
}

TEST_P(NetDataBLL, RegionsFallBackToWhatIsStored)
{
    // A tree by parent id: 中国, two provinces, a city and its district. 直辖区 hangs directly under
    // the province, and 孤岛 has an empty parent, so no province leads to it.
    store.Exec(u"INSERT INTO net_tbcity (id, name, parent_id) VALUES ('1', '中国', '0'), "
               u"('330000', '浙江省', '1'), ('330100', '杭州市', '330000'), ('330106', '西湖区', '330100'), "
               u"('330199', '直辖区', '330000'), ('320000', '江苏省', '1'), ('9', '孤岛', ''), ('91', '孤岛区', '9')");
    struct Case {
        const char16_t* province;
        const char16_t* city;
        const char16_t* district;
        const char* id;
    };
    // The search goes down from what it can find: a missing city lets the district be looked up
    // under the province, and a missing province leads to the rows with an empty parent. In the
    // third case the city is found and lacks the district; there is no step back to the province,
    // so the result is empty.
    const Case cases[] = {
        {u"浙江省", u"杭州市", u"西湖区", "330106"},
        {u"浙江省", u"无此市", u"直辖区", "330199"}, // under the province
        {u"浙江省", u"杭州市", u"直辖区", ""},
        {u"无此省", u"孤岛", u"孤岛区", "91"},       // the city under an empty parent
        {u"无此省", u"无此市", u"孤岛", "9"},
    };
    for (const Case& c : cases) {
        CString message;
        EXPECT_EQ(Joined(net.GetCityInfoByName(db(), c.province, c.city, c.district, message), u"id"), c.id)
            << Utf8(c.province) << "/" << Utf8(c.city) << "/" << Utf8(c.district);
    }
    CString message;
    EXPECT_EQ(Joined(net.GetCityInfo(db(), u"浙江省", message), u"name"), "杭州市|直辖区");
    // A name that is not stored gives the provinces, a usable first list and not an empty one.
    EXPECT_EQ(Joined(net.GetCityInfo(db(), u"无此名", message), u"name"), "浙江省|江苏省");
}

TEST_P(NetDataBLL, ShopSenderAndDeliveryCompanies)
{
    CStringArray shop;
    shop.SetSize(15);
    CString message;
    // Fifteen empty fields count as no data, and the message is meant for the user.
    EXPECT_EQ(net.UpdateTBShopInfoData(db(), shop, message), -1);
    EXPECT_EQ(Utf8(message), "数据内容为空！");
    shop[0] = u"S1";
    shop[3] = u"小店";
    // Fills five slots with their own index, so the joined address columns must read 7, 8, 9, 10,
    // 11. Two slots mixed up would change the sequence.
    for (int i = 7; i <= 11; ++i)
        shop[i] = IdText(i);
    ASSERT_EQ(net.UpdateTBShopInfoData(db(), shop, message), 0);
    shop[3] = u"新名";
    // The second save with the same shop id replaces the title; shop and sender address stay at
    // one row each.
    ASSERT_EQ(net.UpdateTBShopInfoData(db(), shop, message), 0);
    EXPECT_EQ(Text(u"SELECT COUNT(*) || title FROM net_tbshop"), "1新名");
    EXPECT_EQ(Text(u"SELECT sender_state || sender_city || sender_district || sender_address || sender_zip || ':' || "
                   u"(SELECT COUNT(*) FROM net_tbaddress) FROM net_tbaddress"),
              "7891011:1");

    net.UpdateSenderAddr(db(), u"王", u"139", u"1", u"2", u"3", u"4", u"5");
    // Plants a value to see whether the next sender update touches this column. The name changes
    // to 李 and lastupdate stays.
    store.Exec(u"UPDATE net_tbaddress SET lastupdate = 'kept'");
    net.UpdateSenderAddr(db(), u"李", u"138", u"1", u"2", u"3", u"4", u"5");
    EXPECT_EQ(Joined(net.GetSenderAddr(db()), u"sender_name"), "李");
    EXPECT_EQ(Joined(net.GetSellerInfo(db(), u"", message), u"lastupdate"), "kept");

    // This method cleans its texts: outer blanks go, the quote becomes "*" and the comma becomes
    // its full-width form. What is stored therefore differs from what was passed.
    EXPECT_EQ(net.UpdataTBShopInfoData(db(), u"  店'铺  ", u"路,1号"), 0);
    EXPECT_EQ(Text(u"SELECT CompanyName || '|' || StoreAddress FROM SystemInfo"), "店*铺|路，1号");

    // Companies by id: a stored id keeps its name; no rows at all empties the table.
    ASSERT_EQ(net.UpdateCompany(db(), {{u"YTO", u"1", u"圆通"}, {u"STO", u"2", u"申通"}}, 2, message), 0);
    // The rows are code, id and name. Id 1 is stored already, so 圆通新 is dropped, and only 中通 is
    // added.
    ASSERT_EQ(net.InsertCompany(db(), {{u"YTO2", u"1", u"圆通新"}, {u"ZTO", u"3", u"中通"}}, 2, message), 0);
    EXPECT_EQ(Joined(net.GetCompanyInfo(db(), message), u"name"), "圆通|申通|中通");
    EXPECT_EQ(Joined(net.GetDeliveryComInfo(db(), u"申通", message), u"code"), "STO");
    ASSERT_EQ(net.UpdateCompany(db(), {}, 0, message), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM net_tblogst"), 0);

    // A failure inside the replacement leaves the companies as they were.
    ASSERT_EQ(net.InsertCompany(db(), {{u"YTO", u"1", u"圆通"}}, 1, message), 0);
    // The old company is gone and 甲 is written when the second insert fails; both steps must be
    // undone.
    store.FailNthWrite(u"net_tblogst", 2, WriteKind::Insert);
    EXPECT_EQ(net.UpdateCompany(db(), {{u"A", u"5", u"甲"}, {u"B", u"6", u"乙"}}, 2, message), -1);
    // The message names InsertCompany although UpdateCompany was called, because the replacement
    // writes its new rows through it.
    EXPECT_EQ(Utf8(message), "InsertCompany() ERR:\r\n planted failure");
    EXPECT_EQ(Joined(net.GetCompanyInfo(db(), message), u"name"), "圆通");
}

TEST_P(NetDataBLL, AMethodWaitsWhileAnotherThreadHoldsTheLock)
{
    // Both threads append to the list, so it has a mutex of its own, apart from the lock under
    // test.
    std::mutex eventsMutex;
    std::vector<std::string> events;
    const auto record = [&](const char* what) {
        std::lock_guard<std::mutex> hold(eventsMutex);
        events.push_back(what);
    };
    // Tells the holder that the other thread runs and is about to call; without it the holder
    // might let go before that thread had even started.
    std::promise<void> calling;
    // Declared outside the block, so that it can be joined after the lock is released. A join
    // inside would wait forever for a thread that is itself waiting for the lock.
    std::thread other;
    {
        // Holds the lock of CSysBLL, which the members of CNetDataBLL wait for too, until the end
        // of this block.
        CLockMgr<CCSWrapper> held(&CSysBLL::m_lock, TRUE);
        other = std::thread([&] {
            record("other calls");
            calling.set_value();
            CString message;
            // Finishes the query at once, so that "other returns" is recorded when the call and
            // its statement are both done.
            net.GetCompanyInfo(db(), message).finalize();
            record("other returns");
        });
        calling.get_future().wait();
        // A member called on the holding thread itself goes through at once.
        CString message;
        // The lock can be entered again by the thread that holds it; otherwise the test would hang
        // here.
        EXPECT_TRUE(net.GetCompanyInfo(db(), message).eof());
        // Give the other thread every chance to get in wrongly.
        std::this_thread::sleep_for(50ms);
        // Recorded while the lock is still held. After the block the other thread could get its
        // entry in first, and the order would be left to chance.
        record("holder lets go");
    }
    other.join();
    // "other calls" is certain to come first because the holder waits for it. If the method
    // ignored the lock, "other returns" could appear in second place.
    EXPECT_EQ(events, (std::vector<std::string>{"other calls", "holder lets go", "other returns"}));
}

// Runs the tests above on both number declarations, with a readable name for each.
INSTANTIATE_TEST_SUITE_P(Both, NetDataBLL, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
