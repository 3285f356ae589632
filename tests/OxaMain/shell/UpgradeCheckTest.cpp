// The update check against loopback stand-ins: the version file is fetched and
// offered, an installer runs only with a good signature, a version file that
// names no plain newer installer offers nothing, and a login picture is kept
// only when its MD5 matches.
#include "ClientHarness.h"
#include "InstallerSigning.h"
#include "NoticesStandIn.h"
#include "ShellTestSupport.h"

#include "shell/MVMainDlg.h"
#include "shell/UpgradeCheck.h"

#include <platform/Profile.h>
#include <platform/SuperLog.h>
#include <platform/kits/MD5Checksum.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace oxa::test {
namespace {

namespace fs = std::filesystem;

class VersionedDlg : public CMVMainDlg {
  public:
    CString strOwn = u"4.9.0.0";
    CString OwnVersion() override { return strOwn; }
};

// A file appears within the bound (a started program writes it).
bool Appears(const fs::path& path)
{
    // At most 1000 tries 10 ms apart, so about ten seconds. The size is checked too because the
    // shell creates the redirected file before echo writes to it; a test that read on mere
    // existence could get an empty text.
    for (int i = 0; i < 1000; ++i) {
        if (fs::exists(path) && fs::file_size(path) > 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The arguments go into the XML without escaping, so they must hold no markup characters. An empty
// fileName leaves the element present but empty, which makes the installer name come from the
// link.
CString VersionFile(const char* newVersion, const char* fileName, const char* link = "")
{
    const std::string xml = std::string("<root><ver><old>1.0.0.0</old><new>") + newVersion + "</new><filename>" +
                            fileName + "</filename><link>" + link +
                            "</link><description>d</description></ver><msg/></root>";
    return CString(platform::Utf8ToWide(xml));
}

class UpgradeCheck : public ::testing::Test {
  protected:
    // The answer to message boxes is static in the harness, so each test starts with 2, which
    // declines an offer, and the destructor puts back 1, which accepts. Boxes recorded while
    // m_harness was constructed are dropped here, so a test counts just its own.
    UpgradeCheck()
    {
        ClientHarness::AnswerBoxesWith(2);
        ClientHarness::TakeBoxes();
        m_settings = m_root / "SysCfg" / "SysSetting.ini";
    }
    ~UpgradeCheck() override { ClientHarness::AnswerBoxesWith(1); }

    void Setting(const char16_t* section, const char16_t* key, const std::string& value)
    {
        WritePrivateProfileString(section, key, CString(platform::Utf8ToWide(value)),
                                  CString(platform::Utf8ToWide(m_settings.string())));
    }
    // A missing key and an empty one both come back as "", so a test can't tell them apart through
    // this.
    std::string SettingValue(const char16_t* section, const char16_t* key)
    {
        char16_t value[256] = {};
        GetPrivateProfileString(section, key, u"", value, 255, CString(platform::Utf8ToWide(m_settings.string())));
        return Utf8(CString(value));
    }
    // An executable that writes its arguments into the marker file.
    void WriteProgram(const fs::path& path, const fs::path& marker)
    {
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement. That must happen before the
        // program is started, since Linux refuses to execute a file that is still open for
        // writing. The marker path stands in single quotes, so it may hold spaces but no single
        // quote.
        std::ofstream(path) << "#!/bin/sh\necho \"started $*\" > '" << marker.string() << "'\n";
        fs::permissions(path, fs::perms::owner_all);
    }
    // The installer in "Zevedad" with a signature by the key of the settings (or another key).
    void WriteSignedInstaller(const std::string& name, bool goodKey)
    {
        const fs::path installer = m_root / "Zevedad" / name;
        WriteProgram(installer, m_root / "installer-ran");
        // The program has to be complete before it is signed. What SignInstaller returns becomes
        // the key in the settings, so every call also replaces the key of the case before.
        Setting(u"OnlineServices", u"UpdatePublicKey", SignInstaller(installer, goodKey));
    }
    // Calls the message handler directly, with the text as a heap string in WPARAM. The fixture
    // neither keeps nor deletes the string, so ownership passes to the handler.
    void Deliver(const CString& text) { m_main.OnUpGradeCheckDone(reinterpret_cast<WPARAM>(new CString(text)), 0); }

    // The order of these members matters: m_root is initialised from m_harness, and m_main is
    // destroyed before the harness it runs in.
    ClientHarness m_harness{ClientHarness::Options{false, false, {}}};
    VersionedDlg m_main;
    fs::path m_root{m_harness.NativeWorkPath()};
    fs::path m_settings;
};

TEST_F(UpgradeCheck, ANewerVersionFromTheVersionFileIsOffered)
{
    NoticesStandIn versionFile;
    versionFile.Answer(Utf8(VersionFile("4.10.0.0", "setup.exe")));
    // The setting holds just the base address, here with a trailing slash. The path requested
    // below must still start with a single slash.
    Setting(u"OnlineServices", u"VersionFileAddress", versionFile.Address() + "/");
    m_main.m_strVersionFileAddress = shell::ServiceFileAddress(u"VersionFileAddress", shell::kVersionFilePath);
    m_main.UpGradeCheckMT();
    ASSERT_EQ(versionFile.Requests().size(), 1u);
    EXPECT_EQ(versionFile.Requests()[0].path, "/zone/msb/version_mx.dat");

    // The fetch only leaves its text in m_strVersionText; the offer is made by the handler, which
    // the test runs itself.
    Deliver(m_main.m_strVersionText);
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].caption), "提示信息");
    EXPECT_EQ(Utf8(boxes[0].text),
              Utf8(CMVMainDlg::kProductName) + "最新版本:V4.10.0  \r\n升级不会影响当前数据,并让您享受更优越性能？");
    EXPECT_EQ(boxes[0].buttonMode, 1);
    EXPECT_EQ(Utf8(m_main.m_strOfferedVersionAddress), versionFile.Address() + "/zone/msb/version_mx.dat");
}

TEST_F(UpgradeCheck, AcceptingTheOfferStartsTheUpdaterOrSaysItIsMissing)
{
    // Set by hand because nothing is fetched in this test; the address only has to reach the
    // updater unchanged as its argument.
    m_main.m_strVersionFileAddress = u"http://127.0.0.1:9/zone/msb/version_mx.dat";
    ClientHarness::AnswerBoxesWith(1);
    Deliver(VersionFile("4.10.0.0", "setup.exe"));
    // The updater doesn't exist yet, so the accepted offer is followed by a second box that says
    // so.
    std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Utf8(boxes[1].text), "未找到升级程序，无法在线升级。");

    WriteProgram(m_root / "Zevedad.exe", m_root / "updater-ran");
    Deliver(VersionFile("4.10.0.0", "setup.exe"));
    // The updater is a process of its own and writes its marker some time after Deliver has
    // returned, hence the wait.
    ASSERT_TRUE(Appears(m_root / "updater-ran"));
    EXPECT_EQ(ReadAll(m_root / "updater-ran"), "started http://127.0.0.1:9/zone/msb/version_mx.dat\n");

    // The notices' upgrade link hands the same address; another link does nothing.
    fs::remove(m_root / "updater-ran");
    // The handler gets a bare pointer to the characters, so the string must stay alive as a local
    // until the call is over.
    const CString other = u"详情";
    m_main.OnUpgradeLinkClicked(reinterpret_cast<WPARAM>(other.GetString()), 0);
    const CString link = u"升级提示";
    m_main.OnUpgradeLinkClicked(reinterpret_cast<WPARAM>(link.GetString()), 0);
    ASSERT_TRUE(Appears(m_root / "updater-ran"));
    EXPECT_EQ(ReadAll(m_root / "updater-ran"), "started http://127.0.0.1:9/zone/msb/version_mx.dat\n");
}

TEST_F(UpgradeCheck, NoOfferWithoutAPlainNewerInstaller)
{
    struct Case {
        const char* what;
        CString text;
    };
    const std::vector<Case> cases = {
        {"the same version", VersionFile("4.9.0.0", "setup.exe")},
        {"an older one", VersionFile("4.8.99.0", "setup.exe")},
        {"a new that does not read", VersionFile("9", "setup.exe")},
        {"no new", VersionFile("", "setup.exe")},
        {"no XML", u"Offline"},
        {"a path as the name", VersionFile("4.10.0.0", "../setup.exe")},
        {"a folder in the name", VersionFile("4.10.0.0", "sub/setup.exe")},
        {"a link ending in a slash", VersionFile("4.10.0.0", "", "http://h/files/")},
        {"a separator in the version", VersionFile("4.10.0.0/../../x", "setup.exe")},
    };
    for (const Case& c : cases) {
        Deliver(c.text);
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << c.what;
    }
}

TEST_F(UpgradeCheck, TheInstallerNameTakesTheVersionBeforeItsEnding)
{
    shell::VersionNotice notice;
    notice.strNew = u"4.10.0.0";
    notice.strLink = u"http://h/files/setup.exe";
    EXPECT_EQ(Utf8(shell::InstallerFileName(notice)), "setup4.10.0.0.exe");
    notice.strFileName = u"mv.exe";
    EXPECT_EQ(Utf8(shell::InstallerFileName(notice)), "mv4.10.0.0.exe");
}

TEST_F(UpgradeCheck, AWaitingInstallerRunsOnlyWithAGoodSignature)
{
    const std::string name = "setup4.10.0.0.exe";
    struct Case {
        const char* what;
        bool sign;
        bool goodKey;
        bool tamper;
        bool runs;
    };
    // The case that runs has to stay last: all cases share m_main, and a started installer sets
    // m_bAskOnClose to 0, while the refused cases expect it still to be 1.
    const std::vector<Case> cases = {
        {"signed by another key", true, false, false, false},
        {"altered after signing", true, true, true, false},
        {"no signature", false, true, false, false},
        {"well signed", true, true, false, true},
    };
    for (const Case& c : cases) {
        fs::remove_all(m_root / "Zevedad");
        fs::remove(m_root / "installer-ran");
        WriteSignedInstaller(name, c.goodKey);
        if (!c.sign)
            fs::remove(m_root / "Zevedad" / (name + ".sig"));
        // The appended line leaves a valid script that would still run and write the marker, so
        // only the signature check can stop it.
        if (c.tamper)
            std::ofstream(m_root / "Zevedad" / name, std::ios::app) << "echo more\n";
        ClientHarness::AnswerBoxesWith(1);
        Deliver(VersionFile("4.10.0.0", "setup.exe"));
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        ASSERT_FALSE(boxes.empty()) << c.what;
        EXPECT_EQ(Utf8(boxes[0].caption), "更新软件提示") << c.what;
        EXPECT_EQ(boxes[0].buttonMode, 4) << c.what;
        if (c.runs) {
            EXPECT_EQ(boxes.size(), 1u) << c.what;
            EXPECT_TRUE(Appears(m_root / "installer-ran")) << c.what;
            EXPECT_EQ(m_main.m_bAskOnClose, 0) << "the close asks nothing";
            EXPECT_EQ(m_main.m_bQuietClose, 0) << "the close still backs up";
        } else {
            ASSERT_EQ(boxes.size(), 2u) << c.what;
            EXPECT_EQ(Utf8(boxes[1].text), "升级文件未通过校验，已拒绝运行。") << c.what;
            EXPECT_EQ(m_main.m_bAskOnClose, 1) << c.what;
            EXPECT_NE(ReadAll(Utf8(CSuperLog::GetLogFilePath())).find("升级文件未通过校验"), std::string::npos);
            EXPECT_FALSE(fs::exists(m_root / "installer-ran")) << c.what;
        }
    }
}

TEST_F(UpgradeCheck, APictureIsKeptOnlyWhenItsMd5Matches)
{
    NoticesStandIn pictures;
    const std::string bytes = "picture bytes";
    pictures.Answer(bytes);
    const std::string md5 =
        Utf8(CMD5Checksum::GetMD5(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
    const auto item = [&](const std::string& ver, const std::string& sum, bool download) {
        return "<adItem><filever>" + ver + "</filever><md5code>" + sum + "</md5code><adlink>https://shop/" + ver +
               "</adlink>" + (download ? "<downlink>" + pictures.Base() + "/p.png</downlink>" : "") + "</adItem>";
    };
    // The adcount of 3 is written whatever the number of items, while the tests expect ADCount 1:
    // the stored count comes from the pictures that are current, not from this element.
    const auto writeList = [&](const std::string& items) {
        fs::create_directories(m_root / "upgrade");
        std::ofstream(m_root / "upgrade" / "AdXml_new.xml")
            << "<root><adcount>3</adcount><YHName>yh</YHName><adlist>" << items << "</adlist></root>";
    };
    writeList(item("2.0.0.0", md5, true) + item("2.0.0.0", "0123456789abcdef0123456789abcdef", true) +
              item("2.0.0.0", md5, false));
    // An item's place in the list picks its file: first login_L1, then login_L2 and login_L3. Only
    // the first is kept, hence 1.
    EXPECT_EQ(m_main.GetAdXmlAndPicture(u"/upgrade/AdXml_new.xml"), 1);
    const fs::path login = m_root / "skin2" / "login";
    EXPECT_EQ(ReadAll(login / "login_L1.png"), bytes);
    EXPECT_FALSE(fs::exists(login / "login_L2.png")) << "a wrong MD5 keeps nothing";
    EXPECT_FALSE(fs::exists(login / "login_L3.png")) << "no download link fetches nothing";
    // A download goes to a temporary name first, and neither a kept nor a rejected picture may
    // leave that file behind.
    EXPECT_FALSE(fs::exists(login / "login_L1_temp.png"));
    EXPECT_FALSE(fs::exists(login / "login_L2_temp.png"));
    EXPECT_EQ(SettingValue(u"ADCONFIG", u"login_L1"), "2.0.0.0");
    EXPECT_EQ(SettingValue(u"ADCONFIG", u"login_L1link"), "https://shop/2.0.0.0");
    EXPECT_EQ(SettingValue(u"ADCONFIG", u"login_L2"), "") << "the old version key stays";
    EXPECT_EQ(SettingValue(u"SYSCONFIG", u"ADCount"), "1");
    EXPECT_EQ(SettingValue(u"YHCONFIG", u"ReportYH"), "yh");
    EXPECT_FALSE(fs::exists(m_root / "upgrade" / "AdXml_new.xml"));
    // One request each for the first two items; the third has no download link.
    EXPECT_EQ(pictures.Requests().size(), 2u);

    // A current picture counts without a download.
    writeList(item("2.0.0.0", md5, true));
    m_main.GetAdXmlAndPicture(u"/upgrade/AdXml_new.xml");
    EXPECT_EQ(pictures.Requests().size(), 2u);
    EXPECT_EQ(SettingValue(u"SYSCONFIG", u"ADCount"), "1");
}

} // namespace
} // namespace oxa::test
