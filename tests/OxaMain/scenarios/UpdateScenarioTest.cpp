// The update check against loopback stand-ins of the maker's version file and ad
// list: a newer version is offered, an installer whose signature does not verify
// is refused while the program runs on, a well signed one is started before the
// program ends (with the day's backup), and a login picture is kept only when its MD5 is the list's.
#include "InstallerSigning.h"
#include "ScenarioHarness.h"

#include "maintenance/BackUpBeforExit.h"
#include "shell/MVMainDlg.h"

#include <platform/CodePage.h>
#include <platform/FileSystem.h>
#include <platform/Profile.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace oxa::scenario {
namespace {

namespace fs = std::filesystem;

const CString kSysSettings = u"\\SysCfg\\SysSetting.ini";
constexpr const char* kNewVersion = "99.0.0.0";
// The version file's "filename" with the new version before its last four characters.
constexpr const char* kInstallerName = "OxaSetup99.0.0.0.exe";

using oxa::test::ReadAll;

std::string PngOf(QColor colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::string Md5Of(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5).toHex().toStdString();
}

// The maker's hosts on a loopback port: the version file, the ad list with two
// pictures (the second listed with a wrong MD5) and the operations file.
class MakerHost {
public:
    MakerHost()
    {
        m_good = PngOf(Qt::darkGreen);
        m_altered = PngOf(Qt::red);
        const std::string version = std::string("<root><ver><old>1.0.0.0</old><new>") + kNewVersion +
                                    "</new><filename>OxaSetup.exe</filename><link></link>"
                                    "<description>d</description></ver><msg/></root>";
        const auto serve = [](const std::string& body, const char* type) {
            return [body, type](const httplib::Request&, httplib::Response& reply) { reply.set_content(body, type); };
        };
        m_server.Get("/zone/msb/version_mx.dat", serve(version, "text/xml"));
        m_server.Post("/zone/msb/version_mx.dat", serve(version, "text/xml"));
        m_server.Get("/tlx/MVOperate.ini", serve("[Operate]\n", "text/plain"));
        m_server.Get("/pics/good.png", serve(m_good, "image/png"));
        m_server.Get("/pics/altered.png", serve(m_altered, "image/png"));
        m_port = m_server.bind_to_any_port("127.0.0.1");
        const std::string base = "http://127.0.0.1:" + std::to_string(m_port);
        const std::string ads = "<root><adcount>2</adcount><YHName>yh</YHName><adlist>"
                                "<adItem><filever>2.0.0.0</filever><md5code>" +
                                Md5Of(m_good) + "</md5code><adlink>" + base +
                                "/ad/1</adlink><downlink>" + base +
                                "/pics/good.png</downlink></adItem>"
                                "<adItem><filever>2.0.0.0</filever><md5code>" +
                                Md5Of(m_good) + "</md5code><adlink>" + base +
                                "/ad/2</adlink><downlink>" + base +
                                "/pics/altered.png</downlink></adItem>"
                                "</adlist></root>";
        m_server.Get("/tlx/MXMSBAdNew.xml", serve(ads, "text/xml"));
        // Bound and listening already: requests wait for the loop.
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~MakerHost()
    {
        m_server.stop();
        m_thread.join();
    }
    CString Address() const { return CString(platform::Utf8ToWide("http://127.0.0.1:" + std::to_string(m_port))); }
    const std::string& GoodPicture() const { return m_good; }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::string m_good;
    std::string m_altered;
};

// The skin folder is the build's, shared by every test; the login pictures land
// in a folder of this test's own.
void OwnLoginPictures(const ScenarioHarness& harness)
{
    const fs::path root(harness.Folder());
    const fs::path shared = fs::canonical(root / "Skin2");
    fs::remove(root / "Skin2");
    fs::create_directories(root / "Skin2" / "login");
    for (const auto& entry : fs::directory_iterator(shared)) {
        if (entry.path().filename() == "login")
            continue;
        if (entry.is_directory())
            fs::create_directory_symlink(entry.path(), root / "Skin2" / entry.path().filename());
        else
            fs::create_symlink(entry.path(), root / "Skin2" / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(shared / "login"))
        fs::copy(entry.path(), root / "Skin2" / "login" / entry.path().filename(), fs::copy_options::recursive);
}

// An installer stand-in that leaves a marker, signed by a key of the test's own;
// the settings name that key, or another when the signature must fail.
void WriteSignedInstaller(const ScenarioHarness& harness, const fs::path& marker, bool settingsNameTheKey)
{
    const fs::path installer = fs::path(harness.Folder()) / "Zevedad" / kInstallerName;
    fs::create_directories(installer.parent_path());
    std::ofstream(installer) << "#!/bin/sh\necho started > '" << marker.string() << "'\n";
    fs::permissions(installer, fs::perms::owner_all);
    const std::string hex = oxa::test::SignInstaller(installer, settingsNameTheKey);
    harness.WriteSetting(kSysSettings, u"OnlineServices", u"UpdatePublicKey", CString(platform::Utf8ToWide(hex)));
}

// Timer 2 fires, as it does half a minute after the start.
void FireUpdateTimer(Driver& person, HWND main)
{
    person.OnGui([&] { ::PostMessageW(main, WM_TIMER, CMVMainDlg::ID_TIMER_UPGRADE, 0); });
}

bool CheckDone()
{
    return g_pMainDlg != nullptr && !MainWindow()->m_bUpgradeCheckBusy.load();
}

TEST(UpdateScenario, OfferRefusedInstallerSignedInstallerAndThePicturesMd5)
{
    MakerHost host;
    ScenarioHarness harness;
    OwnLoginPictures(harness);
    // The program's own default, which the harness turns off: the exit backs up.
    harness.WriteSetting(u"\\UserCfg\\SysSetting.ini", u"SYSCONFIG", u"IsBackupDB", u"1");
    for (const char16_t* key : {u"VersionFileAddress", u"AdListAddress", u"OperationsFileAddress"})
        harness.WriteSetting(kSysSettings, u"OnlineServices", key, host.Address());
    // The second picture is there already, with its version: an altered download keeps it.
    const fs::path login = fs::path(harness.Folder()) / "Skin2" / "login";
    const std::string oldPicture = PngOf(Qt::blue);
    std::ofstream(login / "login_L2.png", std::ios::binary) << oldPicture;
    harness.WriteSetting(kSysSettings, u"ADCONFIG", u"login_L2", u"1.5.0.0");
    const fs::path marker = fs::path(harness.Folder()) / "installer-ran";

    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);

        // No installer yet: the offer of the new version.
        FireUpdateTimer(person, main);
        HWND offer = person.WaitMessageBox(u"最新版本:V99.0.0");
        ASSERT_NE(offer, nullptr) << person.DescribeWindows();
        person.Shot(offer, QStringLiteral("update-offer"));
        person.Click(person.Item(offer, IDCANCEL));
        EXPECT_TRUE(person.WaitGone(offer));
        EXPECT_TRUE(person.WaitFor(CheckDone)) << "the check never ended";

        // The ad list: the first picture's MD5 matched, the second's did not.
        EXPECT_EQ(ReadAll(login / "login_L1.png"), host.GoodPicture());
        EXPECT_EQ(harness.ReadSetting(kSysSettings, u"ADCONFIG", u"login_L1"), CString(u"2.0.0.0"));
        EXPECT_EQ(ReadAll(login / "login_L2.png"), oldPicture) << "an altered picture replaced the old one";
        EXPECT_EQ(harness.ReadSetting(kSysSettings, u"ADCONFIG", u"login_L2"), CString(u"1.5.0.0"));
        EXPECT_EQ(harness.ReadSetting(kSysSettings, u"SYSCONFIG", u"ADCount"), CString(u"1"));
        EXPECT_FALSE(fs::exists(login / "login_L1_temp.png"));
        EXPECT_FALSE(fs::exists(login / "login_L2_temp.png"));

        // An installer signed by another key than the settings': refused, the program runs on.
        WriteSignedInstaller(harness, marker, false);
        FireUpdateTimer(person, main);
        HWND question = person.WaitMessageBox(u"软件需要更新");
        ASSERT_NE(question, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(question);
        HWND refused = person.WaitMessageBox(u"升级文件未通过校验，已拒绝运行。");
        ASSERT_NE(refused, nullptr) << person.DescribeWindows();
        person.Shot(refused, QStringLiteral("update-refused"));
        person.AnswerMessageBox(refused);
        EXPECT_TRUE(person.WaitGone(refused));
        EXPECT_TRUE(person.WaitFor(CheckDone));
        EXPECT_TRUE(person.IsVisible(main)) << "the refusal ended the program";
        EXPECT_FALSE(fs::exists(marker)) << "a badly signed installer ran";

        // Well signed: the installer starts, then the program ends.
        WriteSignedInstaller(harness, marker, true);
        FireUpdateTimer(person, main);
        question = person.WaitMessageBox(u"软件需要更新");
        ASSERT_NE(question, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(question);
        EXPECT_TRUE(person.WaitGone(main)) << person.DescribeWindows();
        EXPECT_TRUE(person.WaitFor([&] { return fs::exists(marker) && fs::file_size(marker) > 0; }))
            << "the installer never ran";
        EXPECT_TRUE(harness.WaitServiceGone(Driver::kTimeoutMs));
    });
    EXPECT_EQ(ReadAll(marker), "started\n");
    // The update's close asks nothing, but the day's backup is made before the new version installs.
    EXPECT_TRUE(::PathFileExistsW(
        CBackUpBeforExit::BackupFileName(CBackUpBeforExit::BackupFolder(), CTime::GetCurrentTime(), FALSE)));
}

} // namespace
} // namespace oxa::scenario
