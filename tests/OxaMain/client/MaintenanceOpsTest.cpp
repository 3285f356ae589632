// Backup, restore, clearing and the end of the session against the real service.
#include "ClientHarness.h"
#include "ReportsOpsSupport.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

namespace oxa::test {
namespace {

// Reads in binary so that no byte is changed. A file that cannot be opened gives an empty text,
// which then fails the check for a store file.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Tests the 16 bytes that every SQLite 3 database file starts with. The length is given because
// the last of them is a zero byte, at which the string would otherwise end.
bool IsStoreFile(const fs::path& path)
{
    return ReadAll(path).rfind(std::string("SQLite format 3\0", 16), 0) == 0;
}

// Asks the service directly, without the client class under test, so the checks do not lean on the
// code they judge.
int Count(const ClientHarness& harness, const std::string& sql)
{
    return RawScalar(harness, sql).asInt();
}

void RawExec(const ClientHarness& harness, const std::string& sql)
{
    Json::Value request;
    request["cmd"] = "exec_sql";
    request["sql"] = sql;
    ASSERT_EQ(harness.Raw(request)["rst"].asInt(), 1) << sql;
}

class MaintenanceOps : public ::testing::Test {
protected:
    // Native and Path name the same folder in two forms: the first for the test's own file access,
    // the second with a backslash as the client is given it.
    fs::path Native(const char* name) const { return fs::path(m_harness.NativeWorkPath()) / name; }
    CString Path(const char16_t* name) const { return m_harness.WorkPath() + u"\\" + name; }

    ClientHarness m_harness;
};

TEST_F(MaintenanceOps, BackupCopiesTheStoreToTheDestinationReplacingAnOldFile)
{
    // The temporary stream is closed at the end of the statement, so the old file is fully written
    // before the backup replaces it.
    std::ofstream(Native("copy.db")) << "an older file";
    CMVGetJsonData data;
    Json::Value reply;
    ASSERT_TRUE(data.BackupData(Path(u"copy.db"), reply));
    EXPECT_TRUE(reply.empty()) << "the reply is emptied";
    EXPECT_TRUE(IsStoreFile(Native("copy.db")));
    EXPECT_EQ(ShownTexts(), "");
}

// The backup has two steps, the service's own file and then the copy to the chosen place. Only the
// second can fail here, so the first one's file must be there afterwards.
TEST_F(MaintenanceOps, BackupIntoAMissingFolderSaysTheCopyFailed)
{
    CMVGetJsonData data;
    Json::Value reply;
    EXPECT_FALSE(data.BackupData(Path(u"no-such-folder\\copy.db"), reply));
    EXPECT_TRUE(reply.empty());
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(u"拷贝备份数据失败 , 请更换目录重试！"));
    EXPECT_EQ(boxes[0].iconKind, 96);
    // The service's own backup stays where it made it.
    EXPECT_TRUE(IsStoreFile(Native("tlxd/baks/backup_tmp.bak")));
}

// One product is added before the backup and one after it. Once restored, the first must be there
// and the second gone, which tells a real restore from a store that was left alone or emptied.
TEST_F(MaintenanceOps, ABackupIsRestoredWithCopyAndUpdate)
{
    ASSERT_GT(AddProductRaw(m_harness, "备份前的货品", 1, 1, 0), 0);
    CMVGetJsonData data;
    Json::Value reply;
    ASSERT_TRUE(data.BackupData(Path(u"saved.db"), reply));
    ASSERT_GT(AddProductRaw(m_harness, "备份后的货品", 1, 1, 0), 0);

    // Copying comes first and updating second; the counts are taken only after both have
    // succeeded.
    EXPECT_TRUE(data.CopyBackupForRestore(Path(u"saved.db"), reply));
    EXPECT_TRUE(data.UpdateRestoredData(reply));
    EXPECT_EQ(Count(m_harness, "SELECT COUNT(*) FROM products WHERE name = '备份前的货品'"), 1);
    EXPECT_EQ(Count(m_harness, "SELECT COUNT(*) FROM products WHERE name = '备份后的货品'"), 0);
    EXPECT_EQ(ShownTexts(), "");
}

TEST_F(MaintenanceOps, AFileThatIsNoStoreIsRefusedAndTheStoreStays)
{
    ASSERT_GT(AddProductRaw(m_harness, "留下的货品", 1, 1, 0), 0);
    std::ofstream(Native("not-a-store.db")) << "plain text";
    CMVGetJsonData data;
    Json::Value reply;
    EXPECT_FALSE(data.CopyBackupForRestore(Path(u"not-a-store.db"), reply));
    // Taking the boxes also empties the collection, so the count of 1 further down belongs to the
    // text restore alone.
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.Find(u"备份文件无效"), -1) << Utf8(boxes[0].text);
    EXPECT_EQ(Count(m_harness, "SELECT COUNT(*) FROM products WHERE name = '留下的货品'"), 1);

    // A text restore has no format: the service refuses it and the refusal is shown.
    EXPECT_FALSE(data.RestoreData(u"anything", reply));
    EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u);
}

// Bills go with every flag, memos only with 1. The case with -1 shows that a negative flag does
// not count as a request for everything.
TEST_F(MaintenanceOps, ClearingRemovesTheBooksAndTheMemosOnlyWhenAllIsAsked)
{
    const struct {
        const char* name;
        int flag;
        int memosLeft;
    } cases[] = {
        {"plain clear (flag 0)", 0, 1},
        {"negative flag sends no clear_all", -1, 1},
        {"clear all (flag 1)", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two cases leave their memo behind, so the table is emptied to start each pass
        // with exactly one.
        RawExec(m_harness, "DELETE FROM x_ActiveNotes");
        RawExec(m_harness, "INSERT INTO x_ActiveNotes(ActiveContent, UserName) VALUES('备忘', '老板')");
        const int keep = AddProductRaw(m_harness, std::string("货品") + c.name, 10, 6, 5);
        // Without a bill to remove, the count of 0 after clearing would prove nothing.
        ASSERT_GT(SaveSaleRaw(m_harness, keep, 1, 10, 0, Today()), 0);

        CMVGetJsonData data;
        Json::Value reply;
        EXPECT_TRUE(data.ClearData(c.flag, reply));
        EXPECT_EQ(Count(m_harness, "SELECT COUNT(*) FROM sales WHERE is_del = 0"), 0);
        EXPECT_EQ(Count(m_harness, "SELECT COUNT(*) FROM x_ActiveNotes"), c.memosLeft);
    }
    EXPECT_EQ(ShownTexts(), "");
}

// The stock starts at 20 and 3 are sold, so 20 - 3 = 17 must become the new opening stock.
// Dropping the bill without carrying the result over would leave it at 20.
TEST_F(MaintenanceOps, CarryingForwardKeepsTheStockAsOpeningAndDropsTheBills)
{
    const int product = AddProductRaw(m_harness, "结转的货品", 10, 6, 20);
    ASSERT_GT(product, 0);
    ASSERT_GT(SaveSaleRaw(m_harness, product, 3, 10, 0, Today()), 0);
    CMVGetJsonData data;
    Json::Value reply;
    EXPECT_TRUE(data.CarryForwardData(reply));
    EXPECT_EQ(Count(m_harness, "SELECT COUNT(*) FROM sales WHERE is_del = 0"), 0);
    EXPECT_EQ(Count(m_harness, "SELECT init_stock FROM products WHERE name = '结转的货品'"), 17);
    EXPECT_EQ(ShownTexts(), "");
}

// Keeps the given order, which matters because the statements are run one after the other as one
// restore.
CStringArray Statements(std::initializer_list<const char16_t*> texts)
{
    CStringArray list;
    for (const char16_t* text : texts)
        list.Add(text);
    return list;
}

TEST_F(MaintenanceOps, AStatementListRestoresAsPackedAndAFailureUndoesIt)
{
    m_harness.Main().LoadBackslashCharList();  // as the program's start-up does
    CMVGetJsonData data;
    Json::Value reply;
    // "運" and "錦" end in the byte 0x5C in code page 936; they must arrive whole.
    EXPECT_TRUE(data.RestoreDataFromSqls(Statements({u"INSERT INTO punits(name) VALUES('運費箱')",
                                                     u"INSERT INTO punits(name) VALUES('錦盒')"}),
                                         reply));
    // Counts by the full names, so a character damaged on the way would make the count fall short
    // of 2.
    EXPECT_EQ(Count(m_harness, "SELECT COUNT(*) FROM punits WHERE name IN ('運費箱', '錦盒')"), 2);
    EXPECT_EQ(ShownTexts(), "");

    EXPECT_TRUE(data.RestoreDataFromSqls(CStringArray(), reply)) << "an empty list packs the text null";
    EXPECT_EQ(ShownTexts(), "");

    // The first statement is valid and the second names a table that does not exist. The count of
    // 0 below shows that the first was undone as well, so a restore takes effect as a whole or not
    // at all.
    EXPECT_FALSE(data.RestoreDataFromSqls(
        Statements({u"INSERT INTO punits(name) VALUES('半途')", u"INSERT INTO no_such_table VALUES(1)"}), reply));
    EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u);
    EXPECT_EQ(Count(m_harness, "SELECT COUNT(*) FROM punits WHERE name = '半途'"), 0);
}

// The service ends in its own time after the request, so this polls its process id up to 1000
// times at 20 ms, about 20 seconds, and stops as soon as it is 0.
bool ServiceEnds(const ClientHarness& harness)
{
    for (int wait = 0; wait < 1000 && harness.ServicePid() != 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return harness.ServicePid() == 0;
}

TEST_F(MaintenanceOps, LogoutThenQuitEndsTheService)
{
    // The service must be running at this point, or the wait for its end would succeed without the
    // call having done anything.
    ASSERT_NE(m_harness.ServicePid(), 0u);
    CMVGetJsonData data;
    EXPECT_TRUE(data.LogoutOrQuit());
    EXPECT_TRUE(ServiceEnds(m_harness));
    EXPECT_EQ(ShownTexts(), "");
}

TEST_F(MaintenanceOps, LogoutThatCannotBePostedStartsNothing)
{
    // With the service already gone the logout cannot be delivered. The call must return false and
    // must not start the service again just to sign out.
    m_harness.KillService();
    CMVGetJsonData data;
    EXPECT_FALSE(data.LogoutOrQuit());
    EXPECT_EQ(m_harness.ServicePid(), 0u) << "no start, no check at exit";
    EXPECT_EQ(ShownTexts(), "");
}

TEST_F(MaintenanceOps, AnAddressThatCannotBeSplitIsToldAndNothingIsPosted)
{
    // Replaced only after the fixture has started the service, so the failure lies in the address
    // and not in a missing service.
    LocalServiceUrl = u"no address";
    CMVGetJsonData data;
    EXPECT_FALSE(data.LogoutOrQuit());
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, CString(u"温馨提示"));
    EXPECT_EQ(boxes[0].text, CString(u"亲！主服务器URL分析失败，请重新启动程序^_^！\n"));
    EXPECT_EQ(boxes[0].iconKind, 48);
    // The service is still running, so no quit request reached it.
    EXPECT_NE(m_harness.ServicePid(), 0u);
}

} // namespace
} // namespace oxa::test
