#pragma once
// A program folder of the test's own, with the local data service in tlxd/ (a
// link of the built msbd), a free loopback port in tlxd/conf/app.conf, the
// process-wide service values pointing at it and a main window object. The
// transport starts the service itself (StartAtLaunch), as the program does.
// Message boxes never show: they are recorded and answered. The exit backups'
// root and the registry store (OXA_CONFIG_DIR) are folders inside it.
#include "shell/MVMainDlg.h"

#include <platform/CString.h>

#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

namespace oxa::test {

struct ShownBox {
    CString caption;
    CString text;
    int iconKind = 0;
    int buttonMode = 0;
};

// A loopback port for a test's own service, distinct between test processes.
int FreeServicePort();

class ClientHarness {
public:
    struct Options {
        bool start = true;      // StartAtLaunch in the constructor
        bool signIn = true;     // then sign in as 老板 without a password
        std::string extraConf{};  // more lines for tlxd/conf/app.conf
        // At the first sign-in the shop gets an industry, as a store past its
        // first run: otherwise the main window would stop in the first-run wizard.
        bool shopSetUp = true;
    };
    ClientHarness();
    explicit ClientHarness(Options options);
    // Ends the service found at the folder's path and removes the folder.
    ~ClientHarness();
    ClientHarness(const ClientHarness&) = delete;
    ClientHarness& operator=(const ClientHarness&) = delete;

    const CString& WorkPath() const { return m_workPath; }
    // What stands for the drive root of the exit backups ("home" in the folder), with a trailing "\\".
    CString BackupRoot() const;
    std::string NativeWorkPath() const;
    int Port() const { return m_port; }
    CMVMainDlg& Main() { return *m_main; }

    // What the login screen does: Login with "$flag" 1, the session into the main
    // window, UserName/LASTUSER and the protected password into UserInfo.ini.
    bool SignIn(const CString& user = u"老板", const CString& pwd = u"");

    // Boxes shown since the last call, in order; every box is answered with answer.
    static std::vector<ShownBox> TakeBoxes();
    static void AnswerBoxesWith(int answer);

    // The service process at the folder's path (0 when none runs).
    DWORD ServicePid() const;
    // Ends it at once (SIGKILL) and waits until it is gone.
    void KillService();
    // Makes the executable unstartable (a file without execute permission).
    void BreakServiceExecutable();
    void RemoveServiceExecutable();

    // A request posted straight to the service, around the client (for checks):
    // the parsed reply, null when there is none. "sid" is added when absent and a
    // session is known.
    Json::Value Raw(Json::Value request) const;
    // The HTTP status and body of one raw POST.
    std::pair<int, std::string> RawPost(const std::string& body) const;

private:
    Options m_options;
    CString m_workPath;
    int m_port = 0;
    std::unique_ptr<CMVMainDlg> m_main;
    bool m_shopDone = false;
    std::string m_oldConfigDir;
    bool m_hadConfigDir = false;
};

} // namespace oxa::test
