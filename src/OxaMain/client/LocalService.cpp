/*
 * Holds the process-wide settings of the local service and fills them from its configuration file.
 * The loader first sets the defaults, then lets the file's lines replace them, and builds the
 * service address last from the final port. The globals are plain objects without a lock, so
 * loading has to be finished before other threads read them.
 */
#include "client/LocalService.h"

#include "client/Marlow.h"

#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <fstream>
#include <string>

CMarlow g_Marlow;

CString g_strWorkPath;
CString g_strServiceExePath;
CString g_strServicePort = u"5168";
CString LocalServiceUrl = u"http://127.0.0.1:5168/tlxd";
CString g_strAdminSid = u"qlf#exicd#aks";
CString g_strPcSid = u"vdj#hx#mnbvtre7390";
CString g_strServicePhone = u"400-000-0000";

namespace {

CString Trimmed(const std::string& bytes)
{
    CString text(platform::Utf8ToWide(bytes).c_str());
    text.Trim();
    return text;
}

} // namespace

void LoadLocalServiceSettings(const CString& workPath)
{
    g_strWorkPath = workPath;
    // Trimmed so that the paths joined below get exactly one separator.
    g_strWorkPath.TrimRight(u"\\/");
    g_strServiceExePath = g_strWorkPath + u"\\tlxd\\msbd";
    g_strServicePort = u"5168";
    g_strAdminSid = u"qlf#exicd#aks";
    g_strPcSid = u"vdj#hx#mnbvtre7390";

    // If the file cannot be opened, the loop body never runs and the defaults stand.
    std::ifstream conf(platform::NativePath(g_strWorkPath + u"\\tlxd\\conf\\app.conf"));
    std::string line;
    for (int n = 0; std::getline(conf, line); ++n) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto eq = line.find('=');
        // The first line is taken as the port whatever its key: "x = 8080" gives "8080". It is
        // never matched against the id keys.
        if (n == 0) {
            // The text after the first "=", or the whole line when it has none.
            const CString port = Trimmed(eq == std::string::npos ? line : line.substr(eq + 1));
            if (!port.IsEmpty())
                g_strServicePort = port;
            continue;
        }
        if (eq == std::string::npos)
            continue;
        const CString key = Trimmed(line.substr(0, eq));
        // Split at the first "=", so a value may itself contain one.
        const CString value = Trimmed(line.substr(eq + 1));
        if (value.IsEmpty())
            continue;
        if (key == u"admin_sid")
            g_strAdminSid = value;
        else if (key == u"pc_sid")
            g_strPcSid = value;
    }
    LocalServiceUrl.Format(u"http://127.0.0.1:%s/tlxd", g_strServicePort.GetString());
}
