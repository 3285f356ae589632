/*
 * Builds the settings by laying conf/app.conf over the struct's defaults, and finds the
 * executable's folder through /proc. The first line of the file yields only the port; later lines
 * are matched by key, and unknown keys are passed over. A file that cannot be opened gives no
 * lines, so the defaults stand.
 */
#include "server/ServiceConfig.h"

#include "server/CloudSyncAddress.h"
#include "store/SqlText.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>

namespace msbd {

namespace {
// The digits are checked first because strtol would accept a sign, leading blanks or trailing
// text. Both 0 and 65536 give the fallback.
int ParsePort(const std::string& text, int fallback)
{
    if (text.empty())
        return fallback;
    for (char c : text)
        if (c < '0' || c > '9')
            return fallback;
    long port = std::strtol(text.c_str(), nullptr, 10);
    return port > 0 && port < 65536 ? static_cast<int>(port) : fallback;
}
}  // namespace

ServiceConfig ServiceConfig::Load(const std::string& home)
{
    ServiceConfig config;
    config.home = home;
    std::ifstream in(config.ConfFile());
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        size_t eq = line.find('=');
        std::string key = Trim(eq == std::string::npos ? line : line.substr(0, eq));
        std::string value = eq == std::string::npos ? std::string() : Trim(line.substr(eq + 1));
        if (first) {
            // The program reads the port the same way: the text after "=" on the first line.
            config.port = ParsePort(value, 5168);
            first = false;
            continue;
        }
        if (key == "admin_sid" && !value.empty())
            config.adminSid = value;
        else if (key == "pc_sid" && !value.empty())
            config.pcSid = value;
        else if (key == "cloud_sync") {
            // Both fields are reset so that the last of several cloud_sync lines decides.
            config.cloudSync.clear();
            config.cloudSyncProblem.clear();
            if (!value.empty() && !CheckCloudSyncAddress(value, &config.cloudSync))
                config.cloudSyncProblem = "cloud_sync " + value + " is neither an https address nor http on 127.0.0.1";
        } else if (key == "pbkdf2_iterations") {
            long n = std::strtol(value.c_str(), nullptr, 10);
            // Text without a leading number reads as 0, falls outside the range and leaves the
            // earlier value in place.
            if (n >= 1000 && n <= 10'000'000)
                config.pbkdf2Iterations = static_cast<int>(n);
        }
    }
    return config;
}

std::string ExecutableFolder()
{
    char path[PATH_MAX];
    ssize_t size = readlink("/proc/self/exe", path, sizeof path - 1);
    if (size <= 0)
        return ".";
    // readlink writes no terminating NUL, so the length has to come from its result.
    std::string full(path, static_cast<size_t>(size));
    size_t slash = full.rfind('/');
    return slash == std::string::npos ? std::string(".") : full.substr(0, slash);
}

}  // namespace msbd
