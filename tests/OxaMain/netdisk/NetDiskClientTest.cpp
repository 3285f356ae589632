// The cloud-disk client against the open API's stand-in: the sign-in and what
// it costs, the folders, the chunks, the picture calls behind the seam, the
// refusals and their log lines, and the session shared by two threads.
#include "ClientHarness.h"
#include "client/LocalService.h"
#include "cloud/netdisk/NetDiskClient.h"
#include "host/PortalSettings.h"
#include "shell/MVMainDlg.h"
#include "netdisk/NetDiskStandIn.h"

#include <platform/CodePage.h>
#include <platform/Paths.h>
#include <platform/SuperLog.h>

#include <ByteFiles.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;
using oxa::test::NetDiskStandIn;

namespace {

using oxa::test::PatternBytes;
const auto& ReadAll = oxa::test::ReadFileBytes;


constexpr const char* kGuid = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
// The blank is deliberate test data: this text becomes a folder name and a request parameter, so
// it must survive the encoding of the address.
constexpr const char* kNetId = "net 88";
// 4 * 1024 * 1024 bytes. The upload tests derive their file sizes and expected pieces from it, so
// it has to match the client's own chunk size.
constexpr ULONGLONG kChunk = 4194304;

CString Text(const std::string& utf8)
{
    return CString(platform::Utf8ToWide(utf8));
}

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

class NetDiskClient : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // A token or folder id left from an earlier test would shorten the sign-in and upset the
        // exact request lists below.
        NetDiskSession::Instance().Reset();
        SetNetDiskConfig({Text(m_disk.ApiBase()), Text(NetDiskStandIn::kClientId),
                          Text(NetDiskStandIn::kClientSecret), u"192.168.10.20"});
        // The lambda reads m_netId when it is called, not when it is set, so a test can still
        // change the net id after SetUp. The folder kind passed in is ignored.
        SetNetDiskIdentitySource([this](int) {
            return NetDiskIdentity{Text(NetDiskStandIn::kAccount), Text(NetDiskStandIn::kPassword), Text(kGuid),
                                   Text(m_netId)};
        });
        CSuperLog::SetLogFolder(Text((Dir() / "log").string()));
    }
    void TearDown() override
    {
        CSuperLog::SetLogFolder(CString());
        // The source holds a pointer to this fixture, so it has to go before the fixture does.
        SetNetDiskIdentitySource({});
        SetNetDiskConfig({});
        NetDiskSession::Instance().Reset();
    }

    fs::path Dir() const { return fs::path(m_dir.path().toStdString()); }
    CString PathText(const fs::path& path) const { return platform::FromNativePath(path.string()); }
    CString MakeFile(const std::string& name, const std::string& bytes) const
    {
        // Binary mode keeps the bytes as given, and an existing file of that name is replaced. The
        // temporary stream closes at the end of the statement, so the file is complete when its
        // path is returned.
        std::ofstream(Dir() / name, std::ios::binary | std::ios::trunc) << bytes;
        return PathText(Dir() / name);
    }
    std::string LogText() const
    {
        // Lines still waiting in the logger must reach the disk first, or a search for a missing
        // text could pass too early.
        CSuperLog::Flush();
        std::string text;
        if (fs::exists(Dir() / "log"))
            for (const auto& item : fs::directory_iterator(Dir() / "log"))
                text += ReadAll(item.path());
        return text;
    }
    std::vector<NetDiskStandIn::Request> Chunks() const
    {
        std::vector<NetDiskStandIn::Request> chunks;
        // The path must start with "/upload/". The query "/mvdrive/org/file/upload/query" merely
        // contains it and is not counted as a chunk.
        for (const auto& request : m_disk.Requests())
            if (request.path.rfind("/upload/", 0) == 0)
                chunks.push_back(request);
        return chunks;
    }
    // One upload into the data folder; answers the new file's id.
    std::string Upload(const CString& strPath, const CString& strName, CString& strError)
    {
        CString strFolder, strFileId;
        // EXPECT is used because the ASSERT macros need a function returning void. After a failure
        // the test goes on with whatever id was filled in.
        EXPECT_TRUE(NetDiskUploadFile(kNetDiskDataFolder, strPath, strName, strFolder, strFileId, strError))
            << Utf8(strError);
        return Utf8(strFileId);
    }

    QTemporaryDir m_dir;
    NetDiskStandIn m_disk;
    std::string m_netId = kNetId;
};

TEST_F(NetDiskClient, FirstUploadSignsInFullyAndTheSecondCostsOneTokenCheck)
{
    const std::string bytes = PatternBytes(1000);
    const CString strPath = MakeFile("backup.zip", bytes);
    CString strFolder, strFileId, strError;
    ASSERT_TRUE(NetDiskUploadFile(kNetDiskDataFolder, strPath, u"data_20261218101010_g.zip", strFolder, strFileId,
                                  strError))
        << Utf8(strError);
    // The order matters: user token, organisation list, organisation token, then the folder check,
    // its creation and the upload query. The seventh request is the chunk itself, which is left
    // out of the comparison below.
    const std::vector<std::string> first = {"POST /auth/user/access_token",   "GET /passport/user/orgs",
                                            "GET /auth/org/access_token",     "GET /mvdrive/org/folder/existence",
                                            "POST /mvdrive/org/folder",       "GET /mvdrive/org/file/upload/query"};
    std::vector<std::string> paths = m_disk.Paths();
    ASSERT_EQ(paths.size(), first.size() + 1);
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.end() - 1), first);
    EXPECT_EQ(Utf8(strFolder), m_disk.FolderIdOf("data"));
    const auto files = m_disk.Files();
    ASSERT_EQ(files.count(Utf8(strFileId)), 1u);
    EXPECT_EQ(files.at(Utf8(strFileId)).bytes, bytes);
    EXPECT_EQ(files.at(Utf8(strFileId)).name, "data_20261218101010_g.zip");
    // Index 5 is the upload query, the last entry of the list above. An MD5 written in hexadecimal
    // has 32 digits.
    const auto query = m_disk.Requests()[5];
    EXPECT_EQ(query.Param("client_ip"), "192.168.10.20");
    EXPECT_EQ(query.Param("size"), "1000");
    EXPECT_EQ(query.Param("md5").size(), 32u);
    // The password's blank and "&" arrive as they were: the values are encoded.
    EXPECT_EQ(m_disk.Requests()[0].Param("password"), NetDiskStandIn::kPassword);
    const NetDiskSession::State state = NetDiskSession::Instance().Snapshot();
    EXPECT_EQ(state.nUserId, 4711);
    EXPECT_EQ(Utf8(state.strAccessToken), m_disk.OrgToken());

    // Token and folder id now come from the session, so the second upload needs three requests:
    // the token check, the query and one chunk. Another folder check here would mean that the id
    // was not remembered.
    m_disk.ClearRequests();
    Upload(strPath, u"data_2.zip", strError);
    paths = m_disk.Paths();
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0], "GET /passport/org");
    EXPECT_EQ(paths[1], "GET /mvdrive/org/file/upload/query");
    EXPECT_EQ(paths[2].rfind("POST /upload/", 0), 0u);
}

TEST_F(NetDiskClient, FailedTokenCheckSignsInAgainAndKeepsTheFolders)
{
    CString strError;
    // The login also finds or makes the data folder, which is why no folder request is expected
    // after the token is revoked.
    ASSERT_TRUE(NetDiskLogin(kNetDiskDataFolder, strError));
    const std::string oldToken = m_disk.OrgToken();
    m_disk.RevokeToken();
    m_disk.ClearRequests();
    const CString strPath = MakeFile("a.zip", "abc");
    Upload(strPath, u"a.zip", strError);
    // The rejected check is followed by the three sign-in steps and then directly by the upload
    // query. The folder ids outlive the token.
    const std::vector<std::string> expected = {"GET /passport/org", "POST /auth/user/access_token",
                                               "GET /passport/user/orgs", "GET /auth/org/access_token",
                                               "GET /mvdrive/org/file/upload/query"};
    std::vector<std::string> paths = m_disk.Paths();
    ASSERT_EQ(paths.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.end() - 1), expected);
    // Without a new token the upload could have gone on with the revoked one.
    EXPECT_NE(m_disk.OrgToken(), oldToken);
}

TEST_F(NetDiskClient, MissingOrganisationIsCreatedOnceAndSignsIn)
{
    m_disk.SetOrganisationExists(false);
    CString strError;
    ASSERT_TRUE(NetDiskLogin(kNetDiskDataFolder, strError)) << Utf8(strError);
    // The creations are counted over the whole login, so a second attempt to create the
    // organisation would show up even though the login succeeds.
    int nCreations = 0;
    for (const auto& request : m_disk.Requests())
        if (request.path == "/passport/user/org") {
            ++nCreations;
            EXPECT_EQ(request.Param("name"), NetDiskStandIn::kOrgName);
        }
    EXPECT_EQ(nCreations, 1);
    EXPECT_FALSE(m_disk.OrgToken().empty());
}

TEST_F(NetDiskClient, PictureFolderIsMadeLevelByLevelAndThePictureGetsItsAddress)
{
    const CString strPath = MakeFile("p.jpg", PatternBytes(300));
    CString strFolder, strFileId, strUrl, strError;
    ASSERT_TRUE(NetDiskUploadPicture(kNetDiskPictureFolder, strPath, u"p1.jpg", strFolder, strFileId, strUrl,
                                     strError) == FALSE);  // the seam has no disk yet
    InstallNetDiskClient(GetNetDiskConfig());
    ASSERT_TRUE(NetDiskUploadPicture(kNetDiskPictureFolder, strPath, u"p1.jpg", strFolder, strFileId, strUrl,
                                     strError))
        << Utf8(strError);
    InstallNetDiskClient({});
    const std::string picture = m_disk.FolderIdOf("picture");
    const std::string netid = m_disk.FolderIdOf(std::string("picture/") + kNetId);
    // The picture goes into the third level: "picture", then the net id, then the shop's GUID. The
    // id handed back has to be that of the deepest folder, not of "picture".
    const std::string shop = m_disk.FolderIdOf(std::string("picture/") + kNetId + "/" + kGuid);
    ASSERT_FALSE(shop.empty());
    EXPECT_EQ(Utf8(strFolder), shop);
    EXPECT_EQ(Utf8(strUrl), m_disk.Base() + "/public/" + Utf8(strFileId));
    // Each level is checked below the one made before it.
    std::vector<std::pair<std::string, std::string>> checks;
    for (const auto& request : m_disk.Requests())
        if (request.path == "/mvdrive/org/folder/existence")
            checks.emplace_back(request.Param("pfolder_id"), request.Param("name"));
    // Each pair is the parent's id and the name looked for. The first parent is empty, which means
    // the top level; the later ones are the ids of the folders just made.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"", "picture"}, {picture, kNetId}, {netid, kGuid}};
    EXPECT_EQ(checks, expected);
}

TEST_F(NetDiskClient, EmptyNetIdFailsEveryPictureCallWithoutARequest)
{
    // This works after SetUp because the identity source reads the member at each call.
    m_netId.clear();
    const CString strPath = MakeFile("p.jpg", "x");
    const CString strBefore = u"earlier text";
    // The error text starts filled so that the test can tell "left alone" from "emptied": these
    // calls fail without giving a reason of their own.
    CString strFolder, strFileId, strUrl, strError = strBefore;
    // The client's functions are called directly here, since no disk is installed behind the seam
    // in this test.
    EXPECT_FALSE(NetDiskClientUploadPicture(kNetDiskPictureFolder, strPath, u"p.jpg", strFolder, strFileId, strUrl,
                                            strError));
    EXPECT_EQ(strError, strBefore);
    EXPECT_FALSE(NetDiskClientGetPublicUrl(u"f1", strUrl, strError));
    EXPECT_EQ(strError, strBefore);
    EXPECT_FALSE(NetDiskClientDeleteFile(kNetDiskPictureFolder, u"f1", strError));
    EXPECT_EQ(strError, strBefore);
    EXPECT_TRUE(m_disk.Requests().empty());
}

TEST_F(NetDiskClient, FilesAreSentInChunksOf4MiBWithTheLastMarked)
{
    struct Case {
        ULONGLONG size;
        std::vector<size_t> chunks;
    };
    // The sizes lie around the chunk border. A file of exactly one chunk must not be followed by
    // an empty one, and one byte more needs a second chunk. 2 * 4194304 + 5 bytes give two full
    // chunks and one of 5 bytes.
    const std::vector<Case> cases = {
        {1, {1}},
        {kChunk, {kChunk}},
        {kChunk + 1, {kChunk, 1}},
        {2 * kChunk + 5, {kChunk, kChunk, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string bytes = PatternBytes(static_cast<size_t>(c.size));
        const CString strPath = MakeFile("chunks.zip", bytes);
        // The requests of the previous size are dropped, or Chunks() would return those as well.
        m_disk.ClearRequests();
        CString strError;
        const std::string id = Upload(strPath, u"chunks.zip", strError);
        const auto chunks = Chunks();
        ASSERT_EQ(chunks.size(), c.chunks.size());
        for (size_t i = 0; i < chunks.size(); ++i) {
            EXPECT_EQ(chunks[i].number, std::to_string(i + 1));
            EXPECT_EQ(chunks[i].chunkBytes, c.chunks[i]);
            // Chunk numbers start at 1. Status "2" marks the last chunk and "1" the ones before
            // it, so a file of a single chunk is sent with "2" at once.
            EXPECT_EQ(chunks[i].status, i + 1 == chunks.size() ? "2" : "1");
            EXPECT_EQ(chunks[i].fileName, "chunks.zip");
        }
        EXPECT_EQ(m_disk.Files().at(id).bytes, bytes);
    }
}

TEST_F(NetDiskClient, ServerWantingChunkThreeGetsTheBytesFrom8MiBOn)
{
    const std::string bytes = PatternBytes(static_cast<size_t>(2 * kChunk + 1000));
    const CString strPath = MakeFile("resume.zip", bytes);
    // The upload query will now ask for chunk 3. That chunk starts at (3 - 1) * 4194304 = 8388608,
    // which leaves 1000 of the file's 8389608 bytes to send.
    m_disk.SetUploadNumber(3);
    CString strError;
    const std::string id = Upload(strPath, u"resume.zip", strError);
    const auto chunks = Chunks();
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(chunks[0].number, "3");
    EXPECT_EQ(chunks[0].status, "2");
    EXPECT_EQ(chunks[0].chunkBytes, 1000u);
    EXPECT_EQ(m_disk.Files().at(id).bytes, bytes.substr(static_cast<size_t>(2 * kChunk)));

    // A chunk past the end would give no file id: refused, not reported done.
    m_disk.SetUploadNumber(5);
    CString strFolder, strFileId;
    // Chunk 5 would start at byte 16777216, far behind the end of the file, so there is nothing to
    // send and the upload has to fail with an empty file id.
    EXPECT_FALSE(NetDiskUploadFile(kNetDiskDataFolder, strPath, u"resume.zip", strFolder, strFileId, strError));
    EXPECT_TRUE(strFileId.IsEmpty());
}

TEST_F(NetDiskClient, UploadRefusesEmptyMissingAndTooLargeFilesBeforeAnyChunk)
{
    const CString strEmpty = MakeFile("empty.zip", "");
    CString strFolder, strFileId, strError;
    // An empty file is noticed after the sign-in and the folder lookup, so the folder id is
    // already filled when the refusal comes.
    EXPECT_FALSE(NetDiskUploadFile(kNetDiskDataFolder, strEmpty, u"empty.zip", strFolder, strFileId, strError));
    EXPECT_EQ(strError, CString(u"文件内容为空\r\n"));
    EXPECT_FALSE(strFolder.IsEmpty()); // the folder is known by then

    // A file that cannot be found gives FALSE but no text of its own; the caller's earlier text
    // stays.
    strError = u"unchanged";
    EXPECT_FALSE(NetDiskUploadFile(kNetDiskDataFolder, PathText(Dir() / "missing.zip"), u"m.zip", strFolder,
                                   strFileId, strError));
    EXPECT_EQ(strError, CString(u"unchanged"));

    // 2 GiB, sparse: the size alone refuses it, nothing is read or sent.
    const fs::path large = Dir() / "large.zip";
    std::ofstream(large, std::ios::binary).put('x');
    // Growing the file sets its length without writing the content. 2147483648 bytes, exactly 2
    // GiB, is already too large, so the limit itself is not allowed.
    fs::resize_file(large, 2ull * 1024 * 1024 * 1024);
    m_disk.ClearRequests();
    EXPECT_FALSE(NetDiskUploadFile(kNetDiskDataFolder, PathText(large), u"large.zip", strFolder, strFileId,
                                   strError));
    EXPECT_NE(Utf8(strError).find("2GB"), std::string::npos);
    // The search for "upload" anywhere in the path covers the upload query as well as the chunks:
    // the refusal comes before both.
    for (const std::string& path : m_disk.Paths())
        EXPECT_EQ(path.find("upload"), std::string::npos) << path;
    EXPECT_TRUE(Chunks().empty());
}

TEST_F(NetDiskClient, ChunkIsSentUpToThreeTimes)
{
    const CString strPath = MakeFile("retry.zip", PatternBytes(100));
    CString strError;
    // Two failures leave the third try to succeed. Chunks() counts the failed tries too, hence 3
    // for a file of one chunk.
    m_disk.FailNext("/upload/", 2);
    const std::string id = Upload(strPath, u"retry.zip", strError);
    EXPECT_EQ(Chunks().size(), 3u);
    EXPECT_EQ(m_disk.Files().count(id), 1u);

    m_disk.ClearRequests();
    // Three failures use up the tries. The count of 3 below shows that no fourth one follows.
    m_disk.FailNext("/upload/", 3);
    CString strFolder, strFileId;
    EXPECT_FALSE(NetDiskUploadFile(kNetDiskDataFolder, strPath, u"retry.zip", strFolder, strFileId, strError));
    EXPECT_EQ(strError, CString(u"服务器返回错误信息\r\n"));
    EXPECT_EQ(Chunks().size(), 3u);

    // A chunk answered with no JSON, or refused.
    m_disk.FailNext("/upload/", 1, 200, "not json");
    // One bad answer is queued, and yet the upload fails. An answer that arrives but cannot be
    // read is therefore not tried again; a second try would have gone through.
    EXPECT_FALSE(NetDiskUploadFile(kNetDiskDataFolder, strPath, u"retry.zip", strFolder, strFileId, strError));
    EXPECT_EQ(strError, CString(u"返回的数据解析失败"));
    // The same holds for a refusal: one is enough to end the upload, and the server's own
    // description becomes the error text.
    m_disk.RefuseNext("/upload/", 3005, "空间不足");
    EXPECT_FALSE(NetDiskUploadFile(kNetDiskDataFolder, strPath, u"retry.zip", strFolder, strFileId, strError));
    EXPECT_EQ(strError, CString(u"空间不足"));
}

TEST_F(NetDiskClient, DownloadAndDeletion)
{
    const std::string bytes = PatternBytes(70000);
    const std::string id = m_disk.AddFile("data", "data_1_g.zip", bytes, "2026-12-01 10:00:00");
    CString strError;
    ASSERT_TRUE(NetDiskDownloadFile(kNetDiskDataFolder, Text(id), PathText(Dir() / "down.zip"), strError))
        << Utf8(strError);
    EXPECT_EQ(ReadAll(Dir() / "down.zip"), bytes);
    EXPECT_FALSE(NetDiskDownloadFile(kNetDiskDataFolder, u"f-none", PathText(Dir() / "none.zip"), strError));
    EXPECT_EQ(strError, CString(u"服务器返回错误，错误码：404"));
    // A failed download must not leave a file behind that could later be taken for a real one.
    EXPECT_FALSE(fs::exists(Dir() / "none.zip"));

    EXPECT_TRUE(NetDiskClientDeleteFile(kNetDiskDataFolder, Text(id), strError));
    EXPECT_EQ(m_disk.Files().count(id), 0u);
    // Gone already ("errcode" 404): still a success.
    EXPECT_TRUE(NetDiskClientDeleteFile(kNetDiskDataFolder, Text(id), strError));
    m_disk.RefuseNext("/mvdrive/org/file", 7, "无权删除");
    EXPECT_FALSE(NetDiskClientDeleteFile(kNetDiskDataFolder, Text(id), strError));
    EXPECT_EQ(strError, CString(u"无权删除"));
    // The request succeeds here, but a body holding nothing except a text "0" as its errcode does
    // not count as a deletion. With no description to show, the general text is used.
    m_disk.FailNext("/mvdrive/org/file", 1, 200, R"({"errcode":"0"})");
    EXPECT_FALSE(NetDiskClientDeleteFile(kNetDiskDataFolder, Text(id), strError));
    EXPECT_EQ(strError, CString(u"删除文件失败\n"));
    // A failed request gets the text about the network, which keeps it apart from an answer that
    // refuses the deletion.
    m_disk.FailNext("/mvdrive/org/file", 1, 502);
    EXPECT_FALSE(NetDiskClientDeleteFile(kNetDiskDataFolder, Text(id), strError));
    EXPECT_EQ(strError, CString(u"删除文件失败，请检查网络是否畅通！\n"));
}

TEST_F(NetDiskClient, EachSignInStepFailsWithItsTextAndLogsNoSecret)
{
    // A null log means that no log line is checked for that case. createOrg hides the organisation
    // so that the creation step is reached at all, and picture asks for a public address instead
    // of a plain login.
    struct Case {
        const char* path;
        bool refuse; // true: "errcode" 5 with a description; false: a failed request
        const char16_t* error;
        const char* log;
        bool createOrg = false;
        bool picture = false;
    };
    const std::vector<Case> cases = {
        {"/auth/user/access_token", false, u"登陆岚舟云盘失败，请检查网络是否畅通！\n", nullptr},
        {"/auth/user/access_token", true, u"拒绝：原因", "登录云盘失败！拒绝：原因"},
        {"/passport/user/orgs", false, u"读取企业云盘失败，请检查网络是否畅通！\n", nullptr},
        {"/passport/user/orgs", true, u"拒绝：原因", "读取企业云盘失败！拒绝：原因"},
        {"/passport/user/org", false, u"创建企业云盘失败，请检查网络是否畅通！\n", nullptr, true},
        {"/passport/user/org", true, u"拒绝：原因", "创建企业云盘失败！拒绝：原因", true},
        {"/auth/org/access_token", false, u"登陆岚舟云盘失败，请检查网络是否畅通！\n", nullptr},
        {"/auth/org/access_token", true, u"拒绝：原因", "登录云盘失败！拒绝：原因"},
        {"/mvdrive/org/folder/existence", false, u"检查企业云盘文件夹存在性失败，请检查网络是否畅通！\n", nullptr},
        {"/mvdrive/org/folder/existence", true, u"拒绝：原因", "检查企业云盘文件夹存在性失败！拒绝：原因"},
        {"/mvdrive/org/folder", false, u"创建企业云盘文件夹失败，请检查网络是否畅通！\n", nullptr},
        {"/mvdrive/org/folder", true, u"拒绝：原因", "创建企业云盘文件夹失败！拒绝：原因"},
        {"/mvdrive/org/file/public/url", false, u"获取图片公共URL失败，请检查网络是否畅通！\n", nullptr, false, true},
        {"/mvdrive/org/file/public/url", true, u"拒绝：原因", "获取图片公共URL失败！拒绝：原因", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.refuse ? " refused" : " failed"));
        // Without a fresh session the token or folder id of the previous case would be used again,
        // and the step meant to fail might not be called.
        NetDiskSession::Instance().Reset();
        m_disk.SetOrganisationExists(!c.createOrg);
        if (c.refuse)
            m_disk.RefuseNext(c.path, 5, "拒绝：原因");
        else
            m_disk.FailNext(c.path, 1, 503);
        // The folder is emptied for each case, so that a line found in the log was written by this
        // case.
        fs::remove_all(Dir() / "log");
        fs::create_directories(Dir() / "log");
        CString strError;
        if (c.picture) {
            CString strUrl;
            // The public address is asked for after the sign-in steps, so these must succeed
            // before the planned failure is met.
            EXPECT_FALSE(NetDiskClientGetPublicUrl(u"f1", strUrl, strError));
        } else {
            EXPECT_FALSE(NetDiskLogin(kNetDiskDataFolder, strError));
        }
        EXPECT_EQ(strError, CString(c.error));
        const std::string log = LogText();
        if (c.log != nullptr) {
            EXPECT_NE(log.find(c.log), std::string::npos) << log;
            // The line has to name the address as well, so that a reader of the log can see which
            // call was refused.
            EXPECT_NE(log.find(c.path), std::string::npos) << log;
        }
        // The password is looked for with its blank as "+" and as a plain blank, because an
        // address may carry it in encoded form.
        for (const std::string& secret : {std::string(NetDiskStandIn::kClientSecret), std::string("org-secret-1"),
                                          std::string("pass+word"), std::string("pass word"), m_disk.OrgToken()})
            if (!secret.empty()) {
                // The organisation token can be empty when the sign-in failed early. An empty text
                // is found in every string, so it is skipped rather than reported as a leak.
                EXPECT_EQ(log.find(secret), std::string::npos) << secret;
            }
    }
}

TEST_F(NetDiskClient, LoggableAddressLeavesTheSecretsOut)
{
    // The parameter names stay and their values are cut, so the log still shows what was sent.
    // Other values, such as client_id, tid and file_id, remain readable, and an address without
    // parameters is unchanged.
    const std::vector<std::pair<CString, CString>> cases = {
        {u"http://h/a?client_id=1&client_secret=s&username=u&password=p",
         u"http://h/a?client_id=1&client_secret=&username=u&password="},
        {u"http://h/a?access_token=t&uid=3&file_id=f", u"http://h/a?access_token=&uid=3&file_id=f"},
        {u"http://h/a?tid=4&secret=x", u"http://h/a?tid=4&secret="},
        {u"http://h/a", u"http://h/a"},
    };
    for (const auto& [strUrl, strLogged] : cases)
        EXPECT_EQ(NetDiskLoggableAddress(strUrl), strLogged);
}

TEST_F(NetDiskClient, TwoThreadsShareOneSignIn)
{
    const CString strData = MakeFile("d.zip", PatternBytes(5000));
    const CString strPicture = MakeFile("p.jpg", PatternBytes(800));
    BOOL bData = FALSE, bPicture = FALSE;
    CString strDataError, strPictureError;
    // Both threads start with an empty session, so each finds no token. Each one writes its own
    // result and error variables, which are read after the joins.
    std::thread data([&] {
        CString strFolder, strFileId;
        bData = NetDiskUploadFile(kNetDiskDataFolder, strData, u"d.zip", strFolder, strFileId, strDataError);
    });
    std::thread picture([&] {
        CString strFolder, strFileId, strUrl;
        bPicture = NetDiskClientUploadPicture(kNetDiskPictureFolder, strPicture, u"p.jpg", strFolder, strFileId,
                                              strUrl, strPictureError);
    });
    data.join();
    picture.join();
    EXPECT_TRUE(bData) << Utf8(strDataError);
    EXPECT_TRUE(bPicture) << Utf8(strPictureError);
    // A second user token request would mean that both threads signed in side by side. The
    // comparison adds 1 for each match and 0 otherwise.
    int nSignIns = 0;
    for (const std::string& path : m_disk.Paths())
        nSignIns += path == "POST /auth/user/access_token";
    EXPECT_EQ(nSignIns, 1);
    const NetDiskSession::State state = NetDiskSession::Instance().Snapshot();
    EXPECT_EQ(Utf8(state.strDataFolderId), m_disk.FolderIdOf("data"));
    EXPECT_FALSE(state.strPictureFolderId.IsEmpty());

    // Dropping the folder ids leaves the token alone, so the folders can be looked up again
    // without a new sign-in.
    NetDiskSession::Instance().ClearFolderIds();
    EXPECT_TRUE(NetDiskSession::Instance().FolderId(kNetDiskDataFolder).IsEmpty());
    EXPECT_FALSE(NetDiskSession::Instance().AccessToken().IsEmpty());
}

TEST_F(NetDiskClient, SettingsGiveTheBaseWithOneSlashOrNoDiskAtAll)
{
    fs::create_directories(Dir() / "SysCfg");
    // The work path is global, so it is saved here and put back at the end. The checks in between
    // use EXPECT, which does not leave the test early and skip that step.
    const CString strSaved = g_strWorkPath;
    g_strWorkPath = PathText(Dir());
    struct Case {
        const char* address;
        const char16_t* base;
    };
    // Two closing slashes shrink to one, a missing one is added, and blanks around the address are
    // removed. An address that does not start with http or https, even a bare host name, gives an
    // empty base.
    for (const Case& c : {Case{"https://disk.example.com:8443/open//", u"https://disk.example.com:8443/open/"},
                          Case{"  http://127.0.0.1:81  ", u"http://127.0.0.1:81/"}, Case{"ftp://disk/", u""},
                          Case{"disk.example.com", u""}, Case{"", u""}}) {
        SCOPED_TRACE(c.address);
        // The file is rewritten for each case and closed at the end of the statement, so the
        // settings must be read anew at each call.
        std::ofstream(Dir() / "SysCfg" / "SysSetting.ini", std::ios::trunc)
            << "[OnlineServices]\nNetDiskApiAddress=" << c.address
            << "\nNetDiskClientId=10086\nNetDiskClientSecret=abc\nNetDiskClientIp=10.0.0.9\nNetDiskWebPage=javascript:x\n";
        const NetDiskConfig config = NetDiskConfigFromSettings();
        EXPECT_EQ(config.strApiBase, CString(c.base));
        // A rejected address does not stop the other values: they are read in every case,
        // including those with an empty base.
        EXPECT_EQ(config.strClientId, CString(u"10086"));
        EXPECT_EQ(config.strClientSecret, CString(u"abc"));
        EXPECT_EQ(config.strClientIp, CString(u"10.0.0.9"));
        // The web page has its own check: a "javascript:" address is treated as if none were set.
        EXPECT_TRUE(host::NetDiskWebPage().IsEmpty());
    }
    g_strWorkPath = strSaved;
}

// A disk that only counts the calls that reach it.
class CountingDisk final : public INetDisk {
  public:
    BOOL GetPublicUrl(const CString&, CString&, CString&) override { return ++m_nCalls, FALSE; }
    BOOL UploadPicture(int, const CString&, const CString&, CString&, CString&, CString&, CString&) override
    {
        return ++m_nCalls, FALSE;
    }
    // This call answers TRUE while the other two answer FALSE, so a deletion that succeeds below
    // has reached this disk.
    BOOL DeleteFile(int, const CString&, CString&) override { return ++m_nCalls, TRUE; }
    int m_nCalls = 0;
};

TEST_F(NetDiskClient, MainWindowInstallsTheClientOnlyWithAnAddress)
{
    // The fixture's identity and configuration are removed first. If the login below works, its
    // values came from the settings file and the main window.
    SetNetDiskIdentitySource({});
    SetNetDiskConfig({});
    oxa::test::ClientHarness harness(oxa::test::ClientHarness::Options{false, false, {}, false});
    const fs::path settings = fs::path(harness.NativeWorkPath()) / "SysCfg" / "SysSetting.ini";
    CountingDisk disk;
    // The previous disk is kept because this one lives on the stack and must not stay installed
    // after the test.
    INetDisk* pBefore = SetNetDisk(&disk);

    // No address: the installed disk stays, nothing else is asked.
    std::ofstream(settings, std::ios::trunc) << "[OnlineServices]\nNetDiskApiAddress=\n";
    harness.Main().InstallCloudDisk();
    CString strError;
    EXPECT_TRUE(NetDiskDeleteFile(kNetDiskPictureFolder, u"f1", strError));
    EXPECT_EQ(disk.m_nCalls, 1);

    // With it the client signs in with the main window's account.
    std::ofstream(settings, std::ios::trunc) << "[OnlineServices]\nNetDiskApiAddress=" << m_disk.Base()
                                             << "\nNetDiskClientId=" << NetDiskStandIn::kClientId
                                             << "\nNetDiskClientSecret=" << NetDiskStandIn::kClientSecret
                                             << "\nNetDiskClientIp=10.1.2.3\n";
    harness.Main().m_strCloudAccount = Text(NetDiskStandIn::kAccount);
    harness.Main().m_strCloudPassword = Text(NetDiskStandIn::kPassword);
    harness.Main().m_strShopGuid = Text(kGuid);
    harness.Main().InstallCloudDisk();
    // The settings hold the address without a closing slash; the installed configuration has it
    // with one, as ApiBase() gives it.
    EXPECT_EQ(GetNetDiskConfig().strApiBase, Text(m_disk.ApiBase()));
    EXPECT_TRUE(NetDiskLogin(kNetDiskDataFolder, strError)) << Utf8(strError);
    EXPECT_FALSE(m_disk.FolderIdOf("data").empty());
    // The seam now reaches the client: a call of a picture folder goes on to the sign-in.
    m_disk.ClearRequests();
    CString strUrl;
    // The result does not matter. What counts is that the counter stays at 1, which shows that the
    // call no longer goes to the counting disk.
    NetDiskGetPublicUrl(u"f-none", strUrl, strError);
    EXPECT_EQ(disk.m_nCalls, 1);
    oxa::test::ClientHarness::TakeBoxes();

    SetNetDisk(pBefore);
    SetNetDiskIdentitySource({});
}

} // namespace
