// Print setup and staged print values, SystemInfo by column, the shop's industry
// and its chosen product types on older-layout files.
#include "SettingsRig.h"

#include <MVBLL/SysBLL.h>

#include <LogCapture.h>
#include <OlderLayoutStore.h>

#include <platform/Collections.h>
#include <platform/Time.h>

#include <gtest/gtest.h>

namespace {

using oxa::test::LogCapture;
using oxa::test::OlderLayoutStore;
using oxa::test::Presets;
using oxa::test::WriteKind;
using settingsrig::Column;
using settingsrig::SettingsFile;
using settingsrig::Utf8;

// Template type 销售单 (code 5) with keywords 客户 and @金额, and another type 进货单 (code 6)
// whose keyword 金额 shares the code.
void AddPrintKeywords(OlderLayoutStore& store)
{
    // The keywords go in with K2 before K1, so a list in K1, K2 order proves sorting. K2 is used
    // by both types, so a lookup by code alone would mix them.
    store.Exec(u"DELETE FROM NoteCitation; DELETE FROM NoteType;"
               u"INSERT INTO NoteType(FCode, FNoteTypeName, FPrintSetup) VALUES (5, '销售单', ''), (6, '进货单', 'x');"
               u"INSERT INTO NoteCitation(FID, FNoteType, FCode, FCitationName, FIsMoney) VALUES"
               u" (2, 5, 'K2', '@金额', 1), (1, 5, 'K1', '客户', 0), (3, 6, 'K2', '金额', 1)");
}

TEST(LegacySettings, PrintSetupTakesTheTypeNameThirdAndStoresEachValueInItsColumn)
{
    OlderLayoutStore store;
    AddPrintKeywords(store);
    CSysBLL bll;
    // The values are setup, entries per note, type name, left, top and other settings. The type
    // name sits between numbers that would be easy to shift, so each column is read back on its
    // own.
    EXPECT_EQ(bll.UpdatePrintSetup(store.db(), u"A4", 12, u"销售单", 3, 4, u"o'ther"), 1);
    CppSQLite3Query row = bll.GetPrintSetup(store.db(), u"销售单");
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(Utf8(row.getStringField(u"FPrintSetup")), "A4");
    EXPECT_EQ(row.getIntField(u"FEntrysPerNote"), 12);
    EXPECT_EQ(row.getIntField(u"FLeft"), 3);
    EXPECT_EQ(row.getIntField(u"FTop"), 4);
    EXPECT_EQ(Utf8(row.getStringField(u"OtherPrintSet")), "o'ther");
    // The other type keeps its 'x', so the update is limited to the named type.
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT FPrintSetup FROM NoteType WHERE FCode = 6")), "x");

    store.Exec(u"UPDATE NoteType SET FPrintSetup = NULL WHERE FCode = 6");
    struct Case {
        const char16_t* type;
        // The call answers true when a setup is stored, the reverse of what its name suggests. A
        // NULL setup and an unknown type both give false.
        bool stored;
    } cases[] = {{u"销售单", true}, {u"进货单", false}, {u"无此类", false}};
    for (const auto& c : cases)
        EXPECT_EQ(bll.ISPrintSetupNull(store.db(), c.type), c.stored) << Utf8(c.type);
}

TEST(LegacySettings, KeywordsOfATypeAreCountedAndListedInOrder)
{
    OlderLayoutStore store;
    AddPrintKeywords(store);
    CSysBLL bll;
    // Starts at a value no count can have, so the 2 below must have been set by the call.
    int count = -1;
    CString error;
    EXPECT_EQ(Column(bll.AddKeyWords(store.db(), u"销售单", count, error), u"FCode"),
              (std::vector<std::string>{"K1", "K2"}));
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(error.IsEmpty());

    // With the table gone the call does not throw: it gives an empty result and puts the database
    // message, which names the table, into error.
    store.Exec(u"DROP TABLE NoteCitation");
    EXPECT_TRUE(bll.AddKeyWords(store.db(), u"销售单", count, error).eof());
    EXPECT_NE(Utf8(error).find("NoteCitation"), std::string::npos) << Utf8(error);
}

TEST(LegacySettings, StagedValuesByLineAndByNameWithOrWithoutTheAtSign)
{
    OlderLayoutStore store;
    AddPrintKeywords(store);
    store.Exec(u"DELETE FROM SysPrintData; DELETE FROM SysPrintTestData;"
               u"INSERT INTO SysPrintData(RecordNo, EntryNo, KeyWordName, KeyWordValue, BillType, KeyWordType) VALUES"
               u" (1, -1, 'K1', '张三', '销售单', 'varchar'),"
               u" (1, 0, 'K2', '10.50', '销售单', 'varMoneyfloat'),"
               u" (1, 1, 'K2', '20.00', '销售单', 'varMoneyfloat'),"
               u" (1, 0, 'K2', '99.00', '进货单', 'varMoneyfloat');"
               u"INSERT INTO SysPrintTestData(RecordNo, EntryNo, KeyWordName, KeyWordValue, BillType, KeyWordType)"
               u" VALUES (1, 0, 'K2', '1.00', '销售单', 'varMoneyfloat')");
    CSysBLL bll;
    struct Case {
        const char* name;
        const char16_t* citation;
        // As an argument -1 means no limit by line, which is why a header value is found with -1
        // and not with 0.
        long entry;
        // 1 reads SysPrintTestData instead of SysPrintData: the same keyword gives 1.00 there and
        // 10.50 and 20.00 here.
        int test;
        // An empty list for 金 shows that the keyword must match as a whole, apart from the at
        // sign.
        std::vector<std::string> values;
    } cases[] = {
        {"every line", u"金额", -1, 0, {"10.50", "20.00"}},
        {"line 0 only", u"金额", 0, 0, {"10.50"}},
        {"line 1 only", u"金额", 1, 0, {"20.00"}},
        {"the stored name with its at sign", u"@金额", -1, 0, {"10.50", "20.00"}},
        {"a header value", u"客户", -1, 0, {"张三"}},
        {"the header is no line 0", u"客户", 0, 0, {}},
        {"test values", u"金额", -1, 1, {"1.00"}},
        {"no such keyword", u"金", -1, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString error;
        auto values = Column(bll.GetQueryData(store.db(), u"销售单", c.citation, 0, c.entry, c.test, error),
                             u"KeyWordValue");
        // Sorted because the cases state which values come back, not their order.
        std::sort(values.begin(), values.end());
        EXPECT_EQ(values, c.values);
        EXPECT_TRUE(error.IsEmpty());
    }
    CString error;
    // Asked without the at sign, the row still carries the stored name with it, along with the
    // money flag from the keyword table.
    CppSQLite3Query row = bll.GetQueryData(store.db(), u"销售单", u"金额", 0, 1, 0, error);
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row.getIntField(u"FIsMoney"), 1);
    EXPECT_EQ(Utf8(row.getStringField(u"FCitationName")), "@金额");
    EXPECT_EQ(Utf8(row.getStringField(u"KeyWordType")), "varMoneyfloat");
    // SQLite refuses to drop a table while a statement on the connection is still reading, so the
    // open row is closed first.
    row.finalize();

    store.Exec(u"DROP TABLE SysPrintTestData");
    EXPECT_TRUE(bll.GetQueryData(store.db(), u"销售单", u"金额", 0, -1, 1, error).eof());
    EXPECT_FALSE(error.IsEmpty());
}

TEST(LegacySettings, SystemInfoTakesOnlyItsOwnColumnsAndCleansTheValue)
{
    OlderLayoutStore store;
    // IsSend starts at 1 so that a save which resets it can be told from one that leaves it alone.
    store.Exec(u"UPDATE SystemInfo SET CompanyName = '旧店', IsSend = 1, Version = '2.0'");
    LogCapture log;
    CSysBLL bll;
    struct Case {
        const char* name;
        const char16_t* column;
        // 1 is a save, 0 a blank column name that is passed over, and -1 a name that is no column
        // of the table.
        int answer;
        // The refused cases come first because the store is shared and they expect the old name. A
        // saved value loses its outer spaces, and its quote becomes *, so " O'Brien 店 " is kept as
        // "O*Brien 店".
        const char* stored;
    } cases[] = {
        {"empty column", u"", 0, "旧店"},
        {"a blank column", u"  ", 0, "旧店"},
        {"no such column", u"NoSuchColumn", -1, "旧店"},
        {"a statement in the column", u"CompanyName = 'x', Version", -1, "旧店"},
        {"the column", u"CompanyName", 1, "O*Brien 店"},
        {"any letter case", u"companyname", 1, "O*Brien 店"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bll.SaveSystemInfo(store.db(), c.column, u" O'Brien 店 "), c.answer);
        EXPECT_EQ(Utf8(store.ScalarText(u"SELECT CompanyName FROM SystemInfo")), c.stored);
        // Guards the case that smuggles a second assignment into the column name: Version must
        // still be 2.0.
        EXPECT_EQ(Utf8(store.ScalarText(u"SELECT Version FROM SystemInfo")), "2.0");
        // Only a successful save sets IsSend to 0; a refused one leaves it at 1.
        EXPECT_EQ(store.Scalar(u"SELECT IsSend FROM SystemInfo"), c.answer == 1 ? 0 : 1);
        store.Exec(u"UPDATE SystemInfo SET IsSend = 1");
    }
    EXPECT_EQ(Utf8(bll.GetSystemInfo(store.db(), u"Version")), "2.0");
    EXPECT_EQ(Utf8(bll.GetSystemInfo(store.db(), u"NoSuchColumn")), "");
    const std::string lines = log.All();
    EXPECT_NE(lines.find("SaveSystemInfo Error:"), std::string::npos) << lines;
    EXPECT_NE(lines.find("GetSystemInfo Error:"), std::string::npos) << lines;
    // Two unknown columns on saving and one on reading make three lines; the two blank names log
    // nothing.
    EXPECT_EQ(log.Lines().size(), 3u) << lines;

    // With no row at all the read gives an empty text, the same answer as for an unknown column.
    store.Exec(u"DELETE FROM SystemInfo");
    EXPECT_EQ(Utf8(bll.GetSystemInfo(store.db(), u"Version")), "");
}

TEST(LegacySettings, FirstIndustryCreatesTheRowAndAChangeMovesTheChosenTypes)
{
    OlderLayoutStore store;
    // SystemInfo is emptied so that the first save has to insert its row instead of updating one.
    store.Exec(u"DELETE FROM SystemInfo; DELETE FROM UserSelProdType;"
               u"INSERT INTO SystemProdType(TypeName, SearchCode) VALUES ('服装', 'fz'), ('鞋帽', 'xm')");
    CSysBLL bll;
    EXPECT_FALSE(bll.IsSelectIndustry(store.db()));
    EXPECT_EQ(bll.SaveIndustryInfo(store.db(), u"服装", u"unused", u"零售", u"小店", u"0", u"一路", u"王"), 1);
    // Formatted by the class's own function, so both date columns can be compared as text.
    const CString today = bll.CTime2CString(CTime::GetCurrentTime());
    CppSQLite3Query row = store.db().execQuery(u"SELECT * FROM SystemInfo");
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(Utf8(row.getStringField(u"Version")), "1.0.0.1");
    EXPECT_EQ(Utf8(row.getStringField(u"Industry")), "服装");
    EXPECT_EQ(Utf8(row.getStringField(u"CompanyName")), "小店");
    EXPECT_EQ(Utf8(row.getStringField(u"Field1")), "0");
    EXPECT_EQ(row.getStringField(u"CreateDate"), today);
    EXPECT_EQ(row.getStringField(u"LastUpdateDate"), today);
    row.finalize();
    EXPECT_TRUE(bll.IsSelectIndustry(store.db()));

    // One type under the current industry and one already under the next. After the change T恤
    // joins 童鞋 under 鞋帽, which makes 2.
    store.Exec(u"INSERT INTO UserSelProdType(TypeName, Industry, IsImport) VALUES ('T恤', '服装', 0),"
               u" ('童鞋', '鞋帽', 0)");
    EXPECT_EQ(bll.SaveIndustryInfo(store.db(), u"鞋帽", u"", u"批发", u"大店", u"1", u"二路", u"李"), 1);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UserSelProdType WHERE Industry = '鞋帽'"), 2);
    // Joins the five columns in argument order, so two swapped values would show in the text.
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT OperMode || CompanyName || Field1 || StoreAddress || Contact FROM "
                                    u"SystemInfo")),
              "批发大店1二路李");
    CStringArray names;
    bll.GetIndustryInfo(store.db(), names);
    EXPECT_EQ(names.GetSize(), 2);
}

TEST(LegacySettings, IndustryMoveIsUndoneWhenTheRowCannotBeWritten)
{
    OlderLayoutStore store;
    store.Exec(u"UPDATE SystemInfo SET Industry = '服装'; DELETE FROM UserSelProdType;"
               u"INSERT INTO UserSelProdType(TypeName, Industry) VALUES ('T恤', '服装')");
    // Planted after the setup's own update, so it hits the one made by SaveIndustryInfo.
    store.FailNthWrite(u"SystemInfo", 1, WriteKind::Update);
    // Unlike a failed UpdateFunc, which answers 0, this failure reaches the caller as an
    // exception.
    EXPECT_THROW(CSysBLL().SaveIndustryInfo(store.db(), u"鞋帽", u"", u"", u"", u"", u"", u""), CppSQLite3Exception);
    // The chosen type and the shop row must still name the same industry; a move that stayed
    // without its row would leave the shop with no chosen types.
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT Industry FROM UserSelProdType")), "服装");
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT Industry FROM SystemInfo")), "服装");
}

TEST(LegacySettings, ChosenTypesOnceEachAndListedWithTheirSearchCodes)
{
    OlderLayoutStore store;
    store.Exec(u"UPDATE SystemInfo SET Industry = '服装'; DELETE FROM UserSelProdType; DELETE FROM SystemProdType;"
               u"INSERT INTO SystemProdType(TypeName, SearchCode) VALUES ('T恤', 'tx'), ('裤子', 'kz')");
    CSysBLL bll;
    // Industry and type together make a choice unique: the repeat answers 0, the same type under
    // another industry is accepted, and so is 无库, which the system list does not know. That leaves
    // 3 rows.
    EXPECT_EQ(bll.SaveSysProdInfo(store.db(), u"服装", u"T恤"), 1);
    EXPECT_EQ(bll.SaveSysProdInfo(store.db(), u"服装", u"T恤"), 0);
    EXPECT_EQ(bll.SaveSysProdInfo(store.db(), u"鞋帽", u"T恤"), 1);
    EXPECT_EQ(bll.SaveSysProdInfo(store.db(), u"服装", u"无库"), 1);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UserSelProdType"), 3);
    // A new choice starts with this early date until an update replaces it.
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT LastUpdateDate FROM UserSelProdType LIMIT 1")), "2000-01-01");

    CStringArray chosen;
    bll.GetIndustryInfo(store.db(), chosen);
    EXPECT_EQ(chosen.GetSize(), 2) << "the current industry's types";

    // The type missing from the system list is left out.
    CStringArray entries;
    // An assertion, because the entry is read by index next. Of the two types of 服装 only T恤 has a
    // search code to list; its fields are industry, type, code and date, parted by semicolons.
    ASSERT_EQ(bll.GetUserSelProdTypeInfo(store.db(), entries), 1);
    EXPECT_EQ(Utf8(entries[0]), "服装;T恤;tx;2000-01-01");

    // 裤子 is in the system list but was never chosen, so no row changes. The next call names
    // industry and type and reaches one row.
    EXPECT_EQ(bll.UpdateSysProdNetPriceDate(store.db(), u"服装", u"裤子", u"2024-05-01"), 0);
    EXPECT_EQ(bll.UpdateSysProdNetPriceDate(store.db(), u"服装", u"T恤", u"2024-05-01"), 1);
    // Matches by type name alone, so the rows under 服装 and 鞋帽 both change. Afterwards
    // GetIndustryInfo no longer lists T恤.
    EXPECT_EQ(bll.UpDateSysProdTypeFlag(store.db(), u"T恤", u""), 2) << "of every industry";
    // The array still holds two names from before; size 1 shows that the call replaces its content
    // and does not append.
    bll.GetIndustryInfo(store.db(), chosen);
    EXPECT_EQ(chosen.GetSize(), 1);
    EXPECT_EQ(Utf8(chosen[0]), "无库");
    // With a date given, the same call also stores it in LastUpdateDate, again in both rows.
    EXPECT_EQ(bll.UpDateSysProdTypeFlag(store.db(), u"T恤", u"2024-06-01"), 2);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UserSelProdType WHERE LastUpdateDate = '2024-06-01'"), 2);
    EXPECT_EQ(bll.UpdateSysDownLaodFlag(store.db(), u"0"), 1);
}

TEST(LegacySettings, LibraryAddressComesOnlyFromTheConfiguredService)
{
    OlderLayoutStore store;
    store.Exec(u"DELETE FROM SystemProdType; INSERT INTO SystemProdType(TypeName, SearchCode) VALUES ('T恤', 'tx')");
    CSysBLL bll;
    struct Case {
        const char* name;
        // A null pointer stands for having no settings file at all, which is a different case from
        // a file whose key is empty.
        const char* ini;
        const char16_t* type;
        // Built from the address without outer spaces or a closing slash, then /net/tlx/, the
        // search code and .rar. A type without a code uses its own name, in which / ? # are
        // percent-encoded so that it stays one path segment.
        const char* url;
    } cases[] = {
        {"no settings file", nullptr, u"T恤", ""},
        {"the shipped empty key", "[OnlineServices]\nIndustryLibraryAddress=\n", u"T恤", ""},
        {"not a web address", "[OnlineServices]\nIndustryLibraryAddress=ftp://127.0.0.1\n", u"T恤", ""},
        {"a known type", "[OnlineServices]\nIndustryLibraryAddress= http://127.0.0.1:8/ \n", u"T恤",
         "http://127.0.0.1:8/net/tlx/tx.rar"},
        {"a type without a code", "[OnlineServices]\nIndustryLibraryAddress=http://127.0.0.1:8\n", u"新类",
         "http://127.0.0.1:8/net/tlx/新类.rar"},
        {"a name that would leave its segment", "[OnlineServices]\nIndustryLibraryAddress=http://127.0.0.1:8\n",
         u"../a?b#c", "http://127.0.0.1:8/net/tlx/..%2Fa%3Fb%23c.rar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be in place before the call. One CSysBLL serves all cases, so the address has to be
        // read anew each time and not kept from the first.
        SettingsFile settings(c.ini);
        EXPECT_EQ(Utf8(bll.GetIndustryURL(store.db(), c.type)), c.url);
    }
    // Without a search code the name itself is returned, which is where the file name for a new
    // type comes from.
    EXPECT_EQ(Utf8(bll.GetSearchCodeByName(store.db(), u"新类")), "新类");
    EXPECT_EQ(Utf8(bll.GetSearchCodeByName(store.db(), u"T恤")), "tx");
}

} // namespace
