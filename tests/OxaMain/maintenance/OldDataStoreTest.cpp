// The store-level steps: the counters, the settings and the places they set,
// the shop record, the cloud-platform account, the old-data mark and the
// steps' failure texts.
#include "ConversionRig.h"

#include "client/ProtectedText.h"
#include "maintenance/OldDataText.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <functional>

namespace oxa::test {
namespace {

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Puts one statement on each line; used as the message when a count of the list does not hold.
std::string ListText(const CStringArray& list)
{
    std::string all;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        all += Utf8(list[i]) + "\n";
    return all;
}

TEST(OldDataConvert, StoreBillCodesKeepOneCounterPerKindAndMonthAtItsHighestNumber)
{
    ConversionRig rig;
    // Clears the counters the ledger starts with, so the copy can be compared as a whole.
    rig.Ledger().Exec(u"DELETE FROM BillCode");
    // XSD of 202401 appears twice, with 7 and then 9, and must end as one counter at 9. '12.8' is
    // cut to 12, NULL becomes 0, and the quotes in O'K and Q' must survive being written into a
    // statement.
    rig.Ledger().Exec(u"INSERT INTO BillCode(BillType, PreCode, YearMonth, LastNO) VALUES"
                      u"('XSD', 'XS', '202401', 7), ('JHD', 'JH', '202401', 3), ('XSD', 'XS', '202401', 9),"
                      u"('XSD', 'XS', '202402', '12.8'), ('O''K', 'Q''', '202403', NULL)");
    ASSERT_TRUE(rig.Conversion().ImportBillCodes(rig.Old(), rig.List()));
    ASSERT_EQ(Utf8(rig.RunList()), "");
    // Sorted by month and then kind, so the result does not depend on the order in which the
    // statements ran.
    EXPECT_EQ(Utf8(rig.CopyRows(u"SELECT bt, pre, yyyymm, seq FROM billcodes ORDER BY yyyymm, bt")),
              "JHD|JH|202401|3\nXSD|XS|202401|9\nXSD|XS|202402|12\nO'K|Q'|202403|0");
}

TEST(OldDataConvert, StoreSettingsChangeTheThreeKeysAndThePlacesTheRunWritesWith)
{
    ConversionRig rig;
    COXAUpdateDlg& dlg = rig.Conversion();
    rig.Ledger().Exec(u"DELETE FROM SysSetting");
    // Five settings, of which the first three are converted. '1位' has a digit followed by text:
    // the number read from it is 1, while the stored value keeps the full text.
    rig.Ledger().Exec(u"INSERT INTO SysSetting(SettingType, SettingVal) VALUES"
                      u"('PriceDecimalDot', '3'), ('CountDecimalDot', '1位'), ('IsProdCode', '1'),"
                      u"('IsStockWarning', '1'), ('IsUsePicture', '1')");
    // Taken before the import so that the two other keys can be compared with themselves
    // afterwards, whatever values the store starts with.
    const CString others = u"SELECT k, v FROM kvs WHERE k IN ('cfg.IsStockWarning', 'cfg.IsUsePicture') ORDER BY k";
    const CString before = rig.CopyRows(others);
    ASSERT_TRUE(dlg.ImportSettings(rig.Old(), rig.List()));
    // One statement per converted key; the two other settings add none.
    EXPECT_EQ(rig.List().GetSize(), 3) << ListText(rig.List());
    ASSERT_EQ(Utf8(rig.RunList()), "");
    EXPECT_EQ(Utf8(rig.CopyRows(u"SELECT k, v, remark FROM kvs WHERE k IN ('cfg.PriceDecimalDot',"
                                u" 'cfg.CountDecimalDot', 'cfg.IsProdCode') ORDER BY k")),
              "cfg.CountDecimalDot|1位|数量小数位\ncfg.IsProdCode|1|使用货品代码\ncfg.PriceDecimalDot|3|单价小数位");
    EXPECT_EQ(Utf8(rig.CopyRows(others)), Utf8(before)) << "other types change nothing";
    // The places are set by the import itself while it reads the settings, because later steps
    // format prices and counts with them.
    EXPECT_EQ(dlg.m_nPriceDecimals, 3);
    EXPECT_EQ(Utf8(dlg.m_strPriceFormat), "%.03f");
    EXPECT_EQ(dlg.m_nCountDecimals, 1);
    // 2.25 is exact in binary, so with one place it is a true tie and rounds to the even digit,
    // giving 2.2 and not 2.3.
    EXPECT_EQ(Utf8(olddata::FormatWith(dlg.m_strCountFormat, 2.25)), "2.2");
    EXPECT_EQ(Utf8(rig.Harness().Main().m_strPriceFormat), "%.03f") << "the main window's too";

    // A setting without leading digits gives no places.
    rig.Ledger().Exec(u"UPDATE SysSetting SET SettingVal='两位' WHERE SettingType='PriceDecimalDot'");
    // The list is not run again; this second import is only for the format, which falls back to
    // zero places since '两位' starts with no digit.
    ASSERT_TRUE(dlg.ImportSettings(rig.Old(), rig.List()));
    EXPECT_EQ(Utf8(dlg.m_strPriceFormat), "%.00f");
}

TEST(OldDataConvert, StoreInfoSendsOnlyTheNonEmptyFieldsAndAnEmptyTableChangesNothing)
{
    ConversionRig rig;
    // Known values in the store's record make it visible which fields the step overwrites and
    // which it leaves.
    ASSERT_TRUE(rig.Store().Exec(u"UPDATE sysinfo SET mail='keep@shop', name='旧店名' WHERE id=1"));
    rig.Ledger().Exec(u"DELETE FROM SystemInfo");
    // A ledger without a shop row is no failure: the step succeeds and both planted values stay.
    ASSERT_TRUE(rig.Conversion().ImportStoreInfo(rig.Old()));
    EXPECT_EQ(Utf8(rig.CopyRows(u"SELECT name, mail FROM sysinfo WHERE id=1")), "旧店名|keep@shop");

    // SafeEmail is empty, so the mail planted above must survive, while the name is replaced.
    // Field3 ends up in qq, and the two quotes in the name test the escaping.
    rig.Ledger().Exec(u"INSERT INTO SystemInfo(CompanyName, StoreAddress, Contact, Industry, OperMode, SafeEmail,"
                      u" Field3) VALUES('O''Brien''s 小店', '河西路1号', '王五', '服装', '零售', '', '10001')");
    // This step takes no list and writes to the copy at once, so the record can be read without
    // RunList.
    ASSERT_TRUE(rig.Conversion().ImportStoreInfo(rig.Old()));
    EXPECT_EQ(Utf8(rig.CopyRows(u"SELECT name, addr, contact, industry, mode, mail, qq, ptype FROM sysinfo WHERE id=1")),
              "O'Brien's 小店|河西路1号|王五|服装|零售|keep@shop|10001|1");
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(OldDataConvert, StoreOnlineAccountPairsEachOperatorWithItsOwnAccountsNeverInClear)
{
    ConversionRig rig;
    COXAUpdateDlg& dlg = rig.Conversion();
    rig.Ledger().Exec(u"DELETE FROM OnlineUser");
    rig.Ledger().Exec(u"DELETE FROM \"User\"");
    // Operator 3 never gets an account of its own, which is why only two records are expected
    // further down.
    rig.Ledger().Exec(u"INSERT INTO \"User\"(ID, UserName) VALUES(1, '老板'), (2, '小王'), (3, '小李')");

    // No account: no entry.
    ASSERT_TRUE(dlg.ImportOnlineAccount(rig.Old(), rig.List()));
    EXPECT_EQ(rig.List().GetSize(), 0);

    // LocUserID ties an account to an operator's ID. The first password contains a quote, so
    // protecting, storing and reading it back must all preserve it.
    rig.Ledger().Exec(u"INSERT INTO OnlineUser(UserName, Password, LocUserID) VALUES"
                      u"('boss@cloud', 'pw''1', '1'), ('wang@cloud', 'pw2', '2')");
    ASSERT_TRUE(dlg.ImportOnlineAccount(rig.Old(), rig.List()));
    ASSERT_EQ(rig.List().GetSize(), 1);
    const std::string statement = Utf8(rig.List()[0]);
    // Both passwords begin with "pw", so one search of the statement covers the two of them.
    EXPECT_EQ(statement.find("pw"), std::string::npos) << "no password in clear: " << statement;
    ASSERT_EQ(Utf8(rig.RunList()), "");
    // The entry is a single value: records separated by ";", each made of account, protected
    // password, operator name and operator id separated by "|".
    const CString entry = rig.CopyText(u"SELECT v FROM kvs WHERE k='OnlineUser'");
    CStringArray records;
    // Splits by hand and also adds what follows the last separator. A trailing ";" would therefore
    // give an extra empty record and fail the count below.
    for (int start = 0;;) {
        const int semi = entry.Find(u';', start);
        records.Add(semi < 0 ? entry.Mid(start) : entry.Mid(start, semi - start));
        if (semi < 0)
            break;
        start = semi + 1;
    }
    ASSERT_EQ(records.GetSize(), 2) << Utf8(entry);
    struct Expected {
        const char* account;
        const char* password;
        const char* operatorName;
        const char* id;
    } expected[] = {{"boss@cloud", "pw'1", "老板", "1"}, {"wang@cloud", "pw2", "小王", "2"}};
    for (int i = 0; i < 2; ++i) {
        CStringArray fields;
        // The same split within a record; empty fields are kept, so a missing value cannot shift
        // the ones after it unnoticed.
        for (int start = 0;;) {
            const int bar = records[i].Find(u'|', start);
            fields.Add(bar < 0 ? records[i].Mid(start) : records[i].Mid(start, bar - start));
            if (bar < 0)
                break;
            start = bar + 1;
        }
        ASSERT_EQ(fields.GetSize(), 4) << Utf8(records[i]);
        EXPECT_EQ(Utf8(fields[0]), expected[i].account);
        // Checked before unprotecting, so that a clear password cannot pass merely by coming back
        // unchanged.
        EXPECT_TRUE(protected_text::IsProtected(fields[1])) << Utf8(fields[1]);
        EXPECT_EQ(Utf8(protected_text::Unprotect(fields[1])), expected[i].password);
        EXPECT_EQ(Utf8(fields[2]), expected[i].operatorName);
        EXPECT_EQ(Utf8(fields[3]), expected[i].id);
    }
    EXPECT_EQ(Utf8(rig.CopyText(u"SELECT remark FROM kvs WHERE k='OnlineUser'")), "保存云平台账号");

    // An account kept for no operator in particular goes with each of them.
    rig.List().RemoveAll();
    rig.Ledger().Exec(u"DELETE FROM OnlineUser");
    // An empty LocUserID names no operator, so this account is expected once for each of the
    // three.
    rig.Ledger().Exec(u"INSERT INTO OnlineUser(UserName, Password, LocUserID) VALUES('shop@cloud', 'x9', '')");
    ASSERT_TRUE(dlg.ImportOnlineAccount(rig.Old(), rig.List()));
    ASSERT_EQ(Utf8(rig.RunList()), "");
    // Counts occurrences by length: removing every 'shop@cloud', 10 characters long, shortens the
    // value by 30 when it appears three times.
    EXPECT_EQ(rig.CopyScalar(u"SELECT length(v) - length(replace(v, 'shop@cloud', '')) FROM kvs WHERE k='OnlineUser'"),
              3 * 10);
}

TEST(OldDataConvert, StoreMarkOfRestoredOldDataIsOnTheCopy)
{
    ConversionRig rig;
    // The mark is written straight to the copy, not through the list.
    rig.Conversion().MarkOldDataRestored();
    EXPECT_EQ(Utf8(rig.CopyRows(u"SELECT v, remark FROM kvs WHERE k='mix.IsOldTLX'")), "1|恢复旧数据标识");
    // Without a copy there is nothing to mark, and nothing fails.
    rig.Conversion().m_pStore = nullptr;
    rig.Conversion().MarkOldDataRestored();
    // Gives the dialog its store back before the rig goes out of scope.
    rig.Conversion().m_pStore = &rig.Store();
}

TEST(OldDataConvert, StoreStepsFailWithTheirOwnTextsAndTheCostRunMarksTheLedger)
{
    ConversionRig rig;
    COXAUpdateDlg& dlg = rig.Conversion();
    // Starts with the mark at 0, so the check after the cost run can only hold if that run has set
    // it.
    rig.Ledger().Exec(u"INSERT INTO Stocks(ProductID, BillType, InCount, InPrice, IsCale2) VALUES(1, '期初', 5, 2, 0)");
    ASSERT_TRUE(dlg.RecalcOldStockCost(rig.Old()));
    EXPECT_EQ(rig.Ledger().Scalar(u"SELECT COUNT(*) FROM Stocks WHERE IsCale2 <> 1"), 0);

    // Each case drops a different table, so one rig serves all four: a table lost in one case is
    // not read by the steps that follow.
    struct Case {
        const char16_t* drop;
        std::function<BOOL()> step;
        const char* text;
    } cases[] = {
        {u"DROP TABLE BillCode", [&] { return dlg.ImportBillCodes(rig.Old(), rig.List()); }, "导入BillCode信息出错！错误："},
        {u"DROP TABLE SysSetting", [&] { return dlg.ImportSettings(rig.Old(), rig.List()); }, "导入系统设置信息出错！错误："},
        {u"DROP TABLE SystemInfo", [&] { return dlg.ImportStoreInfo(rig.Old()); }, "导入店铺信息出错！错误："},
        {u"DROP TABLE OnlineUser", [&] { return dlg.ImportOnlineAccount(rig.Old(), rig.List()); },
         "导入云平台账号信息出错！错误："},
    };
    // Empties the boxes shown so far; each case below expects exactly one of its own.
    ClientHarness::TakeBoxes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        rig.Ledger().Exec(c.drop);
        EXPECT_FALSE(c.step());
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        // Only the start of the text is compared, which tells the four steps apart; the database's
        // own message follows it.
        EXPECT_EQ(Utf8(boxes[0].text).rfind(c.text, 0), 0u) << Utf8(boxes[0].text);
        EXPECT_EQ(boxes[0].iconKind, 96);
    }
    // A step that fails on reading its table must leave no statement behind for a later run of the
    // list.
    EXPECT_EQ(rig.List().GetSize(), 0);
}

} // namespace
} // namespace oxa::test
