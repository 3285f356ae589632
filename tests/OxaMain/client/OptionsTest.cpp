// Named values, the shop's options in the main window, SQL pass-through and records.
#include "CoreTestSupport.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using oxa::test::ClientHarness;
using namespace oxa::test::core;

namespace {

// Reads around the client, so a test can tell what is stored from what the client reports. A key
// that is not stored reads as an empty string.
std::string RawValue(const ClientHarness& harness, const std::string& key)
{
    Json::Value request;
    request["cmd"] = "kv.r";
    request["key"] = key;
    return harness.Raw(request)["val"].asString();
}

// A failed ASSERT here returns from this helper only; the calling test carries on with the value
// unwritten.
void RawWrite(const ClientHarness& harness, const std::string& key, const std::string& value)
{
    Json::Value request;
    request["cmd"] = "kv.w";
    request["key"] = key;
    request["val"] = value;
    ASSERT_EQ(harness.Raw(request)["rst"].asInt(), 1);
}

} // namespace

// Loading has two effects to check: the defaults are written to the store with their remarks, and
// the same values arrive in the main window.
TEST(LoadSystemOptions, FreshStoreGetsTheDefaultsWithTheirRemarks)
{
    ClientHarness harness;
    // The store already holds cfg keys when the harness starts, so they are removed to make
    // loading fall back on its defaults.
    ASSERT_EQ(RawExec(harness, "delete from kvs where k like 'cfg.%'"), 1);
    CMVMainDlg& main = harness.Main();
    // 9 is none of the defaults, so a member that loading skips still shows 9 and fails the
    // comparison below.
    main.m_nPriceDecimals = main.m_nCountDecimals = 9;
    main.m_nIsProdCode = main.m_nIsStockWarning = main.m_nIsUseSymbol = main.m_nIsCheckPrice = 9;
    main.m_nIsUsePicture = main.m_nIsUseCustPrice = main.m_nIsUseEachDiscount = 9;

    CMVGetJsonData data;
    ASSERT_TRUE(data.LoadSystemOptions());

    // The array copies the window's members by value, so it has to be built after
    // LoadSystemOptions; built earlier, it would hold the 9s.
    struct Expected {
        const char* key;
        const char* remark;
        const char* value;
        int shown;
    } expected[] = {
        {"cfg.PriceDecimalDot", "单价小数位", "2", main.m_nPriceDecimals},
        {"cfg.CountDecimalDot", "数量小数位", "2", main.m_nCountDecimals},
        {"cfg.IsProdCode", "使用货品代码", "0", main.m_nIsProdCode},
        {"cfg.IsStockWarning", "库存预警提示", "0", main.m_nIsStockWarning},
        {"cfg.IsUseSymbol", "打印货币符号", "0", main.m_nIsUseSymbol},
        {"cfg.IsCheckPrice", "销售价低于进货价提示", "0", main.m_nIsCheckPrice},
        {"cfg.IsUsePicture", "使用图片", "0", main.m_nIsUsePicture},
        {"cfg.IsUseCustPrice", "使用大客户价", "1", main.m_nIsUseCustPrice},
        {"cfg.IsUseEachDiscount", "使用单行折扣", "0", main.m_nIsUseEachDiscount},
    };
    for (const Expected& e : expected) {
        // Cells come in the order of the select list: v first, then remark. Exactly one row per
        // key also rules out a default inserted twice.
        const Json::Value rows = RawRows(harness, std::string("select v, remark from kvs where k='") + e.key + "'");
        ASSERT_EQ(rows.size(), 1u) << e.key;
        EXPECT_EQ(rows[0][0].asString(), e.value) << e.key;
        EXPECT_EQ(rows[0][1].asString(), e.remark) << e.key;
        EXPECT_EQ(e.shown, std::stoi(e.value)) << e.key;
    }
}

// Stored text is read as a number by its prefix, and switches are reduced to 0 or 1: "2" becomes
// 1, while "x1" has no leading digit and becomes 0.
TEST(LoadSystemOptions, StoredValuesReachTheMainWindow)
{
    ClientHarness harness;
    RawWrite(harness, "cfg.PriceDecimalDot", "4");
    // Text that is no number gives 0, not the default of 2; defaults are for absent keys only.
    RawWrite(harness, "cfg.CountDecimalDot", "abc");
    RawWrite(harness, "cfg.IsUsePicture", "2");
    RawWrite(harness, "cfg.IsUseCustPrice", "0");
    RawWrite(harness, "cfg.IsStockWarning", "1");
    RawWrite(harness, "cfg.IsProdCode", "x1");

    CMVGetJsonData data;
    ASSERT_TRUE(data.LoadSystemOptions());
    const CMVMainDlg& main = harness.Main();
    EXPECT_EQ(main.m_nPriceDecimals, 4);
    EXPECT_EQ(main.m_nCountDecimals, 0) << "no number";
    EXPECT_EQ(main.m_nIsUsePicture, 1) << "any non-zero number switches on";
    EXPECT_EQ(main.m_nIsUseCustPrice, 0);
    EXPECT_EQ(main.m_nIsStockWarning, 1);
    EXPECT_EQ(main.m_nIsProdCode, 0);
    EXPECT_EQ(RawValue(harness, "cfg.CountDecimalDot"), "abc") << "a stored value is not replaced";
}

TEST(KeyValue, SeveralReadInOneRequestInTheirOrder)
{
    ClientHarness harness;
    RawWrite(harness, "shop.note", "价格表\\乗");
    RawWrite(harness, "cfg.IsProdCode", "1");
    CMVGetJsonData data;
    std::vector<CString> values{u"stale"};
    // Results are matched to keys by position, so the absent key in the middle keeps its place as
    // an empty string and shop.note stays at index 2.
    ASSERT_TRUE(data.ReadKeyValues({u"cfg.IsProdCode", u"no.such.key", u"shop.note"}, values));
    ASSERT_EQ(values.size(), 3u) << "what was there before goes";
    EXPECT_EQ(values[0], CString(u"1"));
    EXPECT_TRUE(values[1].IsEmpty());
    EXPECT_EQ(Utf8(values[2]), "价格表\\乗");

    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    // An empty key list fails with the service's message, yet the vector is still cleared of the
    // three values read before.
    EXPECT_FALSE(data.ReadKeyValues({}, values));
    EXPECT_TRUE(values.empty());
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "键名不能为空");
}

// The first argument of AccessKeyValue picks the direction: 1 writes value and remark, 0 reads
// into the last argument. The backslash and the non-ASCII text have to survive both ways.
TEST(KeyValue, WriteThenRead)
{
    ClientHarness harness;
    CMVGetJsonData data;
    CString read = u"untouched";
    ASSERT_TRUE(data.AccessKeyValue(1, u"shop.note", u"价格表\\乗", u"备注", read));
    EXPECT_EQ(read, CString(u"untouched")) << "a write reads nothing";
    EXPECT_EQ(RawValue(harness, "shop.note"), "价格表\\乗");
    EXPECT_EQ(RawRows(harness, "select remark from kvs where k='shop.note'")[0][0].asString(), "备注");

    ASSERT_TRUE(data.AccessKeyValue(0, u"shop.note", u"", u"", read));
    EXPECT_EQ(Utf8(read), "价格表\\乗");

    Json::Value reply;
    ASSERT_TRUE(data.ReadKeyValue(u"shop.note", reply));
    EXPECT_EQ(Utf8(JsonText(reply["val"])), "价格表\\乗");

    // Reading an absent key succeeds and overwrites the text left in read by the earlier call,
    // without showing a box.
    ASSERT_TRUE(data.AccessKeyValue(0, u"no.such.key", u"", u"", read));
    EXPECT_TRUE(read.IsEmpty());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(KeyValue, RefusalShowsTheServiceMessage)
{
    ClientHarness harness;
    // Drops boxes shown so far, so that the count of one below belongs to the refused read.
    ClientHarness::TakeBoxes();
    CMVGetJsonData data;
    CString read = u"untouched";
    EXPECT_FALSE(data.AccessKeyValue(0, u"", u"", u"", read));
    EXPECT_EQ(read, CString(u"untouched"));
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "键名不能为空");

    // A mode other than 0 or 1 fails and must not fall through to a write: the stored value stays
    // "0" although "1" was passed.
    EXPECT_FALSE(data.AccessKeyValue(2, u"cfg.IsProdCode", u"1", u"", read)) << "neither read nor write";
    EXPECT_EQ(RawValue(harness, "cfg.IsProdCode"), "0");
}

TEST(SqlPassThrough, SelectAndExec)
{
    ClientHarness harness;
    CMVGetJsonData data;
    Json::Value reply;
    ASSERT_TRUE(data.ExecSql(u"update kvs set v='7' where k='cfg.IsProdCode'", reply));
    EXPECT_EQ(RawValue(harness, "cfg.IsProdCode"), "7");

    Json::Value rows;
    ASSERT_TRUE(data.SelectSql(u"select k, v, remark from kvs where k='cfg.IsUseCustPrice'", rows));
    // The joined names give a column's index by name: in "k,v,remark" the remark is at 2, which is
    // also its cell's index in the row.
    const CString fields = CMVGetJsonData::JoinFieldNames(rows, u"flds");
    EXPECT_EQ(fields, CString(u"k,v,remark"));
    ASSERT_EQ(rows["rows"].size(), 1u);
    EXPECT_EQ(Utf8(JsonText(rows["rows"][0][CMVGetJsonData::GetFieldIndex(fields, u"remark")])), "使用大客户价");

    ClientHarness::TakeBoxes();
    EXPECT_FALSE(data.SelectSql(u"select nothing from nowhere", rows));
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // rfind from position 0 tests for a prefix only; the text after it is left open.
    EXPECT_EQ(Utf8(boxes[0].text).rfind("SQL执行失败", 0), 0u) << Utf8(boxes[0].text);
}

TEST(SqlPassThrough, ExecSqlsSendsTheFirstCountStatements)
{
    ClientHarness harness;
    CStringArray sqls;
    sqls.Add(u"insert into kvs(k, v) values('t.1', '一')");
    sqls.Add(u"insert into kvs(k, v) values('t.2', '二')");
    sqls.Add(u"insert into kvs(k, v) values('t.3', '三')");
    CMVGetJsonData data;
    Json::Value reply;

    // The count, not the length of the list, decides what is sent: with 2 of 3 statements, t.3
    // must stay absent.
    ASSERT_TRUE(data.ExecSqls(u"", reply, 2, sqls));
    EXPECT_EQ(RawValue(harness, "t.1"), "一");
    EXPECT_EQ(RawValue(harness, "t.2"), "二");
    EXPECT_EQ(RawValue(harness, "t.3"), "") << "beyond the count";

    ASSERT_TRUE(data.ExecSqls(u"", reply, 0, sqls)) << "no statements at all";
    // The count is capped at the three statements there are. The inserts for t.1 and t.2 go out a
    // second time here, and the call still has to succeed.
    ASSERT_TRUE(data.ExecSqls(u"", reply, 9, sqls)) << "a count beyond the list sends the list";
    EXPECT_EQ(RawValue(harness, "t.3"), "三");
}

// An id above 0 finds the record by id, and with id 0 the name is used. With neither, or with an
// unknown name, the call still succeeds, so callers have to look for "id" in the reply to know
// whether a record was found.
TEST(ReadRecord, ById_ByName_OrNeither)
{
    ClientHarness harness;
    CMVGetJsonData data;
    Json::Value reply;
    ASSERT_TRUE(data.ReadRecord(u"accts", 1, u"", u"id,name", reply));
    EXPECT_EQ(JsonInt(reply["id"]), 1);
    EXPECT_EQ(Utf8(JsonText(reply["name"])), "现金");

    Json::Value byName;
    ASSERT_TRUE(data.ReadRecord(u"accts", 0, u"现金", u"id", byName));
    EXPECT_EQ(JsonInt(byName["id"]), 1);

    // A fresh value for each read, so an "id" from an earlier reply cannot be mistaken for a
    // result.
    Json::Value neither;
    ASSERT_TRUE(data.ReadRecord(u"accts", 0, u"", u"id,name", neither));
    EXPECT_EQ(JsonInt(neither["rst"]), 1);
    EXPECT_FALSE(neither.isMember("id")) << "no record looked for";

    Json::Value missing;
    ASSERT_TRUE(data.ReadRecord(u"accts", 0, u"没有的账户", u"id", missing));
    EXPECT_FALSE(missing.isMember("id"));
}
