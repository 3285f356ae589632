// The phone sync's rules, the version question, the full upload of the trimmed
// copy and the change files, against the phone-sync stand-in.
#include "PhoneSyncRig.h"

#include "cloud/PhoneSyncRules.h"

#include <algorithm>

namespace oxa::test {
namespace {

using phonesync::VersionAction;

TEST_F(PhoneSync, VersionAnswersOtherThanZeroOneTwoUploadNothing)
{
    const struct {
        const char16_t* answer;
        VersionAction action;
    } cases[] = {
        {u"1", VersionAction::Changes}, {u"2", VersionAction::Full},  {u"0", VersionAction::AskThenFull},
        {u"2\r\n", VersionAction::Full}, {u"Offline", VersionAction::Fail}, {u"Error", VersionAction::Fail},
        {u"", VersionAction::Fail},      {u"3", VersionAction::Fail},      {u"12", VersionAction::Fail},
        {u"01", VersionAction::Fail},
    };
    for (const auto& c : cases)
        EXPECT_EQ(phonesync::ActionForAnswer(c.answer), c.action) << U8(c.answer);
}

TEST_F(PhoneSync, TheLogAddressLeavesThePasswordOut)
{
    const struct {
        const char16_t* url;
        const char16_t* logged;
    } cases[] = {
        {u"http://h/pcUpload?userName=a&password=s%26x&isDb=1", u"http://h/pcUpload?userName=a&password=&isDb=1"},
        {u"http://h/pcUpload?password=s3cret", u"http://h/pcUpload?password="},
        {u"http://h/pcUpload?userName=a", u"http://h/pcUpload?userName=a"},
        // Only the key itself: a user named "password=" keeps its value.
        {u"http://h/p?userName=mypassword%3Dx&password=s", u"http://h/p?userName=mypassword%3Dx&password="},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U8(phonesync::UrlForLog(c.url)), U8(c.logged)) << U8(c.url);
}

TEST_F(PhoneSync, PageGeometryFollowsTheClientSize)
{
    const struct {
        int width;
        int column;
    } columns[] = {{530, 0}, {1000, 235}, {531, 0}, {529, 0}, {400, -65}, {401, -64}};
    for (const auto& c : columns)
        EXPECT_EQ(phonesync::PageColumn(c.width), c.column) << c.width;
    // A narrow page starts its column left of the edge.
    EXPECT_EQ(phonesync::PageControlRect(2431, 400, 300), CRect(-65 + 163, 60, -65 + 366, 135));
    EXPECT_EQ(phonesync::PageControlRect(1535, 1000, 600), CRect(235 + 462, 535, 235 + 522, 560));
    EXPECT_TRUE(phonesync::PageControlRect(1, 1000, 600).IsRectEmpty());

    const struct {
        int width, height;
        CPoint origin;
    } origins[] = {{660, 400, {0, 0}}, {1000, 600, {170, 100}}, {500, 300, {0, 0}}, {1000, 300, {170, 0}},
                   {661, 401, {0, 0}}};
    for (const auto& c : origins)
        EXPECT_EQ(phonesync::RemoteHelpOrigin(c.width, c.height), c.origin) << c.width << "x" << c.height;
    EXPECT_EQ(phonesync::RemoteHelpButtonRect({0, 0}), CRect(230, 310, 429, 352));
}

TEST_F(PhoneSync, PhoneNumbersNeedElevenCharacters)
{
    const struct {
        const char16_t* text;
        bool accepted;
    } cases[] = {{u"13800000000", true}, {u" 13800000000 ", true}, {u"1380000000", false},
                 {u" 1380000000  ", false}, {u"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(phonesync::PhoneNumberAccepted(c.text), c.accepted) << U8(c.text);
}

// The first question of an object sends an empty base version; after its full
// upload the same object asks with that upload's time. Every value is encoded.
TEST_F(PhoneSync, TheVersionQuestionCarriesTheBaseVersionOfTheLastFullUpload)
{
    MakeStore();
    COpearteData sync(u"local");
    m_standIn.AnswerVersion("2");
    EXPECT_EQ(U8(sync.CheckDbVersion()), "2");
    ASSERT_TRUE(sync.SendDBFile());
    EXPECT_EQ(U8(sync.CheckDbVersion()), "2");

    const auto checks = m_standIn.RequestsTo("/tlxService/pcDbVersionCheck");
    ASSERT_EQ(checks.size(), 2u);
    const std::vector<std::pair<std::string, std::string>> first(checks[0].params.begin(), checks[0].params.end());
    EXPECT_EQ(first, (std::vector<std::pair<std::string, std::string>>{
                         {"dbBaseVesion", ""}, {"prodType", "msb"}, {"userName", kAccount}, {"userType", "local"}}));
    const std::string base = checks[1].params.find("dbBaseVesion")->second;
    EXPECT_EQ(base, U8(sync.BaseVersion()));
    EXPECT_FALSE(base.empty());
    EXPECT_EQ(base.find_first_not_of("-0123456789"), std::string::npos) << base;

    // A new object (a new page) starts empty again.
    COpearteData fresh(u"local");
    fresh.CheckDbVersion();
    EXPECT_EQ(m_standIn.RequestsTo("/tlxService/pcDbVersionCheck").back().params.find("dbBaseVesion")->second, "");
}

TEST_F(PhoneSync, WithoutAnAddressNothingIsAskedAndTheQuestionFails)
{
    WriteServices("ftp://127.0.0.1:1");
    COpearteData sync(u"local");
    EXPECT_EQ(phonesync::ActionForAnswer(sync.CheckDbVersion()), VersionAction::Fail);
    EXPECT_TRUE(m_standIn.Requests().empty());
}

// The full upload sends the day's trimmed copy: only the 14 tables the phone
// reads, their rows as they were, with the upload's query and form parts.
TEST_F(PhoneSync, AFullUploadSendsOnlyTheKeptTablesAndWritesTheLastTime)
{
    MakeStore();
    Exec("INSERT INTO SaleBills (BillCode) VALUES ('XS-1'); INSERT INTO Stocks (BillCode) VALUES ('XS-1');");
    COpearteData sync(u"local");
    ASSERT_TRUE(sync.SendDBFile());

    const auto uploads = m_standIn.RequestsTo("/tlxService/pcUpload");
    ASSERT_EQ(uploads.size(), 1u);
    const auto& up = uploads[0];
    const std::vector<std::pair<std::string, std::string>> params(up.params.begin(), up.params.end());
    EXPECT_EQ(params, (std::vector<std::pair<std::string, std::string>>{{"dbBaseVesion", U8(sync.BaseVersion())},
                                                                        {"dbCurVesion", "0"},
                                                                        {"guid", kGuid},
                                                                        {"isDb", "1"},
                                                                        {"password", kPassword},
                                                                        {"prodType", "msb"},
                                                                        {"userName", kAccount},
                                                                        {"userType", "local"}}));
    EXPECT_EQ(up.submitted, "hello");
    std::vector<std::string> kept;
    for (const char16_t* name : phonesync::KeptTables())
        kept.push_back(U8(name));
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> tables = TablesOf(up.fileContent);
    std::sort(tables.begin(), tables.end());
    EXPECT_EQ(tables, kept);

    // The store itself keeps every table.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Stocks"), 1);
    const CString today = CTime::GetCurrentTime().Format(u"%Y-%m-%d");
    EXPECT_TRUE(std::filesystem::exists(Folder() / (U8(today) + "_data.db")));
    EXPECT_EQ(LastTime().substr(0, 10), U8(today));
    EXPECT_EQ(U8(sync.CurrentVersion()), "0");
}

// Names compare exactly: a lower-case "products" is not the kept "Products".
// Two uploads on one day write the same copy, the second over the first.
TEST_F(PhoneSync, OtherCaseTablesAreDroppedAndTheDaysCopyIsOverwritten)
{
    Exec("CREATE TABLE Account (ID INTEGER, Memo TEXT); INSERT INTO Account VALUES (1, 'first');"
         "CREATE TABLE products (ID INTEGER); CREATE TABLE Extra (ID INTEGER);");
    COpearteData sync(u"local");
    ASSERT_TRUE(sync.SendDBFile());
    Exec("INSERT INTO Account VALUES (2, 'second')");
    ASSERT_TRUE(sync.SendDBFile());

    const auto uploads = m_standIn.RequestsTo("/tlxService/pcUpload");
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(TablesOf(uploads[0].fileContent), std::vector<std::string>{"Account"});
    EXPECT_EQ(TablesOf(uploads[1].fileContent), std::vector<std::string>{"Account"});
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        copies += entry.path().extension() == ".db" ? 1 : 0;
    EXPECT_EQ(copies, 1);
    CppSQLite3DB copy;
    const CString today = CTime::GetCurrentTime().Format(u"%Y-%m-%d");
    copy.open(W((Folder() / (U8(today) + "_data.db")).string()));
    EXPECT_EQ(copy.execScalar(u"SELECT COUNT(*) FROM Account"), 2);
}

// Without "data.qor" nothing goes out, not even a copy of the same day that
// lies there from earlier.
TEST_F(PhoneSync, WithoutTheStoreFileTheFullUploadStopsBeforeSending)
{
    std::filesystem::create_directories(Folder());
    const CString today = CTime::GetCurrentTime().Format(u"%Y-%m-%d");
    std::ofstream(Folder() / (U8(today) + "_data.db")) << "stale";
    LogCapture log;
    COpearteData sync(u"local");
    EXPECT_FALSE(sync.SendDBFile());
    EXPECT_TRUE(m_standIn.RequestsTo("/tlxService/pcUpload").empty());
    EXPECT_NE(log.All().find("SendUpdateFiles Error:18"), std::string::npos) << log.All();
    EXPECT_EQ(LastTime(), "");
}

// Only a reply that begins with "000" counts; a refusal is logged without the
// password and leaves the last time alone.
TEST_F(PhoneSync, OnlyRepliesBeginningWithThreeZerosCount)
{
    MakeStore();
    const struct {
        const char* reply;
        bool accepted;
    } cases[] = {{"000", true}, {"000 whatever follows", true}, {"ok 000", false}, {"", false}, {"00", false},
                 {"999", false}};
    for (const auto& c : cases) {
        phonesync::WriteLastSyncTime(u"");
        m_standIn.AnswerUploads(c.reply);
        LogCapture log;
        COpearteData sync(u"local");
        EXPECT_EQ(sync.SendDBFile() != FALSE, c.accepted) << c.reply;
        EXPECT_EQ(LastTime().empty(), !c.accepted) << c.reply;
        if (!c.accepted) {
            EXPECT_NE(log.All().find("SendUpdateFiles Error:Url:"), std::string::npos) << log.All();
            EXPECT_NE(log.All().find("password=&"), std::string::npos) << log.All();
            EXPECT_EQ(log.All().find("secret"), std::string::npos) << log.All();
        }
    }
}

// ---- change files ----

// Only the bills give entries, with their item records unless deleted; the
// members stand in their order; the rows taken leave the log, and the file is
// recorded with the current version.
TEST_F(PhoneSync, AChangeFileHoldsTheBillEntriesInOrder)
{
    MakeStoreWithBills();
    Change("SaleBills", "BillCode", "XS-1", "A");
    Change("Products", "ProductName", "笔", "U");
    Change("PurBills", "BillCode", "JH-1", "D");
    COpearteData sync(u"local");
    ASSERT_TRUE(sync.WriteUpdateFiles());
    EXPECT_EQ(U8(sync.CurrentVersion()), "1");

    const auto files = Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name.size(), std::string("20260101120000_1.json").size()) << files[0].name;
    EXPECT_EQ(files[0].name.substr(14), "_1.json");
    const Json::Value& doc = files[0].json;
    EXPECT_EQ(doc["UserName"].asString(), kAccount);
    ASSERT_EQ(doc["Contents"].size(), 2u);
    const Json::Value& sale = doc["Contents"][0]["Items"];
    EXPECT_EQ(sale["TableName"].asString(), "SaleBillItems");
    EXPECT_EQ(sale["KeyName"].asString(), "BillCode");
    EXPECT_EQ(sale["KeyVal"].asString(), "XS-1");
    EXPECT_EQ(sale["OperateType"].asString(), "A");
    ASSERT_EQ(sale["Records"].size(), 2u);
    EXPECT_EQ(sale["Records"][1]["ItemCount"].asString().substr(0, 1), "3");
    const Json::Value& pur = doc["Contents"][1]["Items"];
    EXPECT_EQ(pur["TableName"].asString(), "PurBillItems");
    EXPECT_EQ(pur["OperateType"].asString(), "D");
    EXPECT_EQ(pur["Records"].size(), 0u);
    // The members in their order, and UTF-8 without a byte-order mark.
    const std::string& text = files[0].text;
    EXPECT_EQ(text.substr(0, 12), "{\"UserName\":");
    const size_t at = text.find("\"TableName\"");
    ASSERT_NE(at, std::string::npos);
    size_t last = at;
    for (const char* member : {"\"KeyName\"", "\"KeyVal\"", "\"OperateType\"", "\"DBVer\"", "\"Records\""}) {
        const size_t next = text.find(member, last);
        ASSERT_NE(next, std::string::npos) << member;
        EXPECT_GT(next, last) << member;
        last = next;
    }

    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OperateData"), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OperateFile WHERE FileName='" + files[0].name +
                     "' AND DBVersion='1' AND (Status IS NULL OR Status=0)"),
              1);
}

TEST_F(PhoneSync, AnEmptyLogGivesAnEmptyContentsArray)
{
    MakeStoreWithBills();
    COpearteData sync(u"local");
    ASSERT_TRUE(sync.WriteUpdateFiles());
    const auto files = Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].text, std::string("{\"UserName\":\"") + kAccount + "\",\"Contents\":[]}");
}

// One file covers the oldest 100 rows; the rest wait for the next one.
TEST_F(PhoneSync, AFileTakesAtMostTheOldestHundredRows)
{
    MakeStoreWithBills();
    std::string values;
    for (int i = 1; i <= 150; ++i)
        values += (i > 1 ? "," : "") + std::string("('SaleBills','BillCode','XS-") + std::to_string(i) + "','U')";
    Exec("INSERT INTO OperateData (TName, CName, CValue, OType) VALUES " + values);
    COpearteData sync(u"local");
    ASSERT_TRUE(sync.WriteUpdateFiles());
    const auto files = Files();
    ASSERT_EQ(files.size(), 1u);
    ASSERT_EQ(files[0].json["Contents"].size(), 100u);
    EXPECT_EQ(files[0].json["Contents"][0]["Items"]["KeyVal"].asString(), "XS-1");
    EXPECT_EQ(files[0].json["Contents"][99]["Items"]["KeyVal"].asString(), "XS-100");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OperateData"), 50);
    EXPECT_EQ(Scalar("SELECT MIN(CAST(substr(CValue, 4) AS INTEGER)) FROM OperateData"), 101);
}

TEST_F(PhoneSync, WithoutTheStoreFileNoChangeFileIsWritten)
{
    MakeStoreWithBills();
    std::filesystem::remove(StoreFile());
    COpearteData sync(u"local");
    EXPECT_FALSE(sync.WriteUpdateFiles());
    EXPECT_TRUE(Files().empty());
    EXPECT_FALSE(std::filesystem::exists(StoreFile())); // no empty store was made
}

// Every waiting file goes once, in the order written; a sent one is marked. A
// refused one keeps waiting and the run reports failure without a last time.
TEST_F(PhoneSync, WaitingFilesAreSentInOrderAndARefusalKeepsOneWaiting)
{
    MakeStoreWithBills();
    MakeFileTable();
    std::filesystem::create_directories(Folder());
    for (const char* name : {"a_1.json", "b_1.json", "c_1.json"}) {
        std::ofstream(Folder() / name) << "{\"UserName\":\"x\",\"Contents\":[]}" << name;
        Exec(std::string("INSERT INTO  OperateFile (CreateTime,FileName,DBVersion)VALUES('t','") + name + "','1')");
    }
    Exec("UPDATE OperateFile SET Status=1 WHERE FileName='a_1.json'");
    m_standIn.AnswerNextUploads({"000", "refused"});
    COpearteData sync(u"local");
    EXPECT_FALSE(sync.SendUpdateFiles());
    auto uploads = m_standIn.RequestsTo("/tlxService/pcUpload");
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].fileContent.substr(uploads[0].fileContent.size() - 8), "b_1.json");
    EXPECT_EQ(uploads[1].fileContent.substr(uploads[1].fileContent.size() - 8), "c_1.json");
    for (const auto& up : uploads) {
        EXPECT_EQ(up.params.find("isDb")->second, "0");
        EXPECT_EQ(up.params.find("upload")->second, "1");
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OperateFile WHERE FileName='b_1.json' AND Status=1 AND UpTime IS NOT NULL"),
              1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OperateFile WHERE FileName='c_1.json' AND Status=0"), 1);
    EXPECT_EQ(LastTime(), "");

    // The next run sends only the one still waiting.
    m_standIn.Forget();
    EXPECT_TRUE(sync.SendUpdateFiles());
    uploads = m_standIn.RequestsTo("/tlxService/pcUpload");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].fileContent.substr(uploads[0].fileContent.size() - 8), "c_1.json");
    EXPECT_FALSE(LastTime().empty());
}

TEST_F(PhoneSync, NoWaitingFileStillWritesTheLastTime)
{
    MakeStoreWithBills();
    COpearteData sync(u"local");
    EXPECT_TRUE(sync.SendUpdateFiles());
    EXPECT_TRUE(m_standIn.Requests().empty());
    EXPECT_FALSE(LastTime().empty());
}

// A recorded name that leaves the folder is never read, and stops waiting.
TEST_F(PhoneSync, ARecordedNameOutsideTheFolderIsNeverSent)
{
    MakeStoreWithBills();
    std::ofstream(Work() / "secret.txt") << "not for the service";
    MakeFileTable();
    Exec("INSERT INTO OperateFile (FileName) VALUES ('..\\secret.txt'), ('gone.json')");
    COpearteData sync(u"local");
    EXPECT_FALSE(sync.SendUpdateFiles());
    EXPECT_TRUE(m_standIn.RequestsTo("/tlxService/pcUpload").empty());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OperateFile WHERE Status=2"), 2);
    EXPECT_TRUE(sync.SendUpdateFiles());
}

// Changes written and then sent: the file the run wrote is what the service gets.
TEST_F(PhoneSync, AWrittenFileIsTheOneSent)
{
    MakeStoreWithBills();
    Change("SaleBills", "BillCode", "XS-1", "U");
    COpearteData sync(u"local");
    ASSERT_TRUE(sync.WriteUpdateFiles());
    ASSERT_TRUE(sync.SendUpdateFiles());
    const auto uploads = m_standIn.RequestsTo("/tlxService/pcUpload");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].fileContent, Files()[0].text);
    EXPECT_EQ(uploads[0].params.find("dbCurVesion")->second, "1");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM OperateFile WHERE Status=1"), 1);
}

} // namespace
} // namespace oxa::test
