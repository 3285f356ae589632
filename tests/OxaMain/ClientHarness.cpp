#include "ClientHarness.h"

#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "client/Marlow.h"

#include <Widgetry/MessageBox.h>
#include <platform/CodePage.h>
#include <platform/Paths.h>
#include <platform/Process.h>
#include <platform/Profile.h>

#include <gtest/gtest.h>
#include <httplib.h>
#include <json/reader.h>
#include <json/writer.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

namespace fs = std::filesystem;

namespace oxa::test {
namespace {

std::mutex g_boxLock;
std::vector<ShownBox> g_boxes;
int g_answer = 1;

int RecordBox(const char16_t* caption, const char16_t* text, int iconKind, int buttonMode)
{
    std::lock_guard<std::mutex> lock(g_boxLock);
    g_boxes.push_back({CString(caption), CString(text), iconKind, buttonMode});
    return g_answer;
}

std::string Native(const CString& text)
{
    return platform::WideToUtf8(std::u16string_view(text.GetString(), text.GetLength()));
}

std::string NewFolderName()
{
    std::random_device random;
    return "client-" + std::to_string(::getpid()) + "-" + std::to_string(random());
}

} // namespace

namespace {
bool PortIsFree(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    // As the service binds: a port whose last connections wait out their close
    // (an earlier test's service) is free for it; a listening one is not.
    const int reuse = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return free;
}

} // namespace

// The ports the kernel hands to outgoing connections; a service port among them
// can be taken by some test's client between our check and the service's bind.
std::pair<int, int> EphemeralPorts()
{
    int low = 32768;
    int high = 60999;
    std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
    range >> low >> high;
    return {low, high};
}

// The service binds the port only when it starts, so two tests that each took
// "a free port" could take the same one, and one test's client would then talk
// to the other test's service. A port of its own per test process (processes
// running side by side have distinct ids) keeps them apart; the ports lie
// outside the kernel's range for outgoing connections.
int FreeServicePort()
{
    const auto [low, high] = EphemeralPorts();
    constexpr int kBelowFirst = 10000;
    const bool below = low - kBelowFirst >= 8000;
    const int first = below ? kBelowFirst : high + 1;
    const int count = below ? low - kBelowFirst : 65535 - high;
    if (count <= 0)
        return 0;
    const int own = static_cast<int>(::getpid() % count);
    for (int step = 0; step < 64; ++step) {
        const int port = first + (own + step * 997) % count;
        if (PortIsFree(port))
            return port;
    }
    return 0;
}

ClientHarness::ClientHarness() : ClientHarness(Options()) {}

ClientHarness::ClientHarness(Options options) : m_options(std::move(options))
{
    const fs::path root = fs::path(TEST_WORK_ROOT) / NewFolderName();
    fs::create_directories(root / "tlxd" / "conf");
    fs::create_directories(root / "UserCfg");
    fs::create_directories(root / "SysCfg");
    std::error_code error;
    fs::create_hard_link(MSBD_EXE, root / "tlxd" / "msbd", error);
    if (error)
        fs::copy_file(MSBD_EXE, root / "tlxd" / "msbd", fs::copy_options::overwrite_existing);
    m_port = FreeServicePort();
    {
        std::ofstream conf(root / "tlxd" / "conf" / "app.conf");
        conf << "port=" << m_port << "\n" << m_options.extraConf;
    }
    m_workPath = CString(platform::Utf8ToWide(root.string()).c_str());
    LoadLocalServiceSettings(m_workPath);
    // The backups of an exit and the registry store stay inside the test's folder.
    fs::create_directories(root / "home");
    platform::SetBackupRootOverride(platform::FromNativePath((root / "home").string()).GetString());
    if (const char* old = std::getenv("OXA_CONFIG_DIR"))
        m_oldConfigDir = old, m_hadConfigDir = true;
    ::setenv("OXA_CONFIG_DIR", (root / "config").string().c_str(), 1);
    // A loaded two-core machine can take some seconds to bring a store up.
    g_Marlow.m_nPingRetries = 75;
    g_Marlow.m_dwPingInterval = 200;

    {
        std::lock_guard<std::mutex> lock(g_boxLock);
        g_boxes.clear();
        g_answer = 1;
    }
    SetMessageBoxHook(&RecordBox);
    m_main = std::make_unique<CMVMainDlg>();
    // Before the first request: a name holding one of the listed characters
    // would not survive the sign-in without it.
    m_main->LoadBackslashCharList();
    if (m_options.start) {
        EXPECT_TRUE(g_Marlow.StartAtLaunch()) << "the service did not start in " << root;
        if (m_options.signIn) {
            EXPECT_TRUE(SignIn());
        }
    }
}

ClientHarness::~ClientHarness()
{
    m_main.reset();
    // Also what this process started: a test may have removed the executable, and
    // then the service is no longer found by its path.
    for (DWORD pid : platform::FindProcessesByPath(g_strServiceExePath))
        platform::KillProcess(pid, 4);
    for (DWORD pid : platform::StartedProcessIds())
        platform::KillProcess(pid, 4);
    SetMessageBoxHook(nullptr);
    platform::SetBackupRootOverride(nullptr);
    if (m_hadConfigDir)
        ::setenv("OXA_CONFIG_DIR", m_oldConfigDir.c_str(), 1);
    else
        ::unsetenv("OXA_CONFIG_DIR");
    std::error_code error;
    fs::remove_all(NativeWorkPath(), error);
}

std::string ClientHarness::NativeWorkPath() const
{
    return Native(m_workPath);
}

bool ClientHarness::SignIn(const CString& user, const CString& pwd)
{
    CMVGetJsonData data;
    int id = 0;
    int admin = 0;
    CString sid;
    if (!data.Login(user, pwd, id, admin, nullptr, sid, 1))
        return false;
    m_main->SetSid(sid);
    m_main->m_strUserName = user;
    m_main->m_strUserId.Format(u"%d", id);
    m_main->m_bIsAdmin = admin;

    const CString ini = m_workPath + u"\\UserCfg\\UserInfo.ini";
    char16_t names[512] = {};
    GetPrivateProfileString(u"UserInfo", u"UserName", u"", names, 500, ini);
    CString list(names);
    const CString wrapped = u"," + list + u",";
    if (wrapped.Find(u"," + user + u",") < 0) {
        list = list.IsEmpty() ? user : list + u"," + user;
        WritePrivateProfileString(u"UserInfo", u"UserName", list, ini);
    }
    WritePrivateProfileString(u"UserInfo", u"LASTUSER", user, ini);
    data.SaveRememberedLogin(user, u"", u"Password", pwd, m_workPath);
    data.SaveRememberedLogin(user, u"", u"IsRemberPsw", u"0", m_workPath);
    if (m_options.shopSetUp && !m_shopDone) {
        Json::Value exec;
        exec["cmd"] = "exec_sql";
        exec["sql"] = "update sysinfo set industry = '日用百货' where id = 1 and industry = ''";
        m_shopDone = Raw(exec)["rst"].asInt() == 1;
        EXPECT_TRUE(m_shopDone) << "the shop record took no industry";
    }
    return true;
}

std::vector<ShownBox> ClientHarness::TakeBoxes()
{
    std::lock_guard<std::mutex> lock(g_boxLock);
    std::vector<ShownBox> taken;
    taken.swap(g_boxes);
    return taken;
}

void ClientHarness::AnswerBoxesWith(int answer)
{
    std::lock_guard<std::mutex> lock(g_boxLock);
    g_answer = answer;
}

DWORD ClientHarness::ServicePid() const
{
    const auto pids = platform::FindProcessesByPath(g_strServiceExePath);
    return pids.empty() ? 0 : pids.front();
}

void ClientHarness::KillService()
{
    for (DWORD pid : platform::FindProcessesByPath(g_strServiceExePath)) {
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        for (int i = 0; i < 500 && ServicePid() == pid; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void ClientHarness::BreakServiceExecutable()
{
    const fs::path exe = fs::path(NativeWorkPath()) / "tlxd" / "msbd";
    fs::remove(exe);
    std::ofstream(exe) << "not a program\n";
    fs::permissions(exe, fs::perms::owner_read | fs::perms::owner_write);
}

void ClientHarness::RemoveServiceExecutable()
{
    fs::remove(fs::path(NativeWorkPath()) / "tlxd" / "msbd");
}

std::pair<int, std::string> ClientHarness::RawPost(const std::string& body) const
{
    httplib::Client client("127.0.0.1", m_port);
    client.set_connection_timeout(5);
    client.set_read_timeout(60);
    auto answer = client.Post("/tlxd", body, "application/x-www-form-urlencoded; charset=UTF-8");
    if (!answer)
        return {0, std::string()};
    return {answer->status, answer->body};
}

Json::Value ClientHarness::Raw(Json::Value request) const
{
    if (!request.isMember("sid") && m_main && !m_main->GetSid().IsEmpty())
        request["sid"] = Native(m_main->GetSid());
    if (!request.isMember("ver"))
        request["ver"] = 1;
    Json::StreamWriterBuilder writer;
    writer["emitUTF8"] = true;
    writer["indentation"] = "";
    const auto [status, body] = RawPost(Json::writeString(writer, request));
    Json::Value reply;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::istringstream in(body);
    if (status != 200 || !Json::parseFromStream(reader, in, &reply, &errors))
        return Json::Value();
    return reply;
}

} // namespace oxa::test

namespace oxa::test {

CString ClientHarness::BackupRoot() const
{
    return platform::FromNativePath(NativeWorkPath() + "/home") + u"\\";
}

} // namespace oxa::test
