// The start-up's settings: the data service's port from the first line of
// tlxd/conf/app.conf, and the program folder from the module's name.
#include "client/LocalService.h"
#include "shell/MVMainApp.h"

#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

// The address is spelled out in each row rather than built from the port, so a fault in joining
// the two would be seen.
struct PortCase {
    const char* conf;  // the file's text; nullptr: no file
    const char16_t* port;
    const char16_t* url;
};

class ServicePort : public ::testing::TestWithParam<PortCase> {};

TEST_P(ServicePort, ComesFromTheFirstLine)
{
    std::random_device random;
    // The random number keeps runs at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("oxa-port-" + std::to_string(random()));
    fs::create_directories(root / "tlxd" / "conf");
    // Binary mode keeps the line ends exactly as the row gives them, which matters for the row
    // with \r\n.
    if (GetParam().conf != nullptr)
        std::ofstream(root / "tlxd" / "conf" / "app.conf", std::ios::binary) << GetParam().conf;
    LoadLocalServiceSettings(CString(platform::Utf8ToWide(root.string()).c_str()));
    EXPECT_EQ(g_strServicePort, CString(GetParam().port));
    EXPECT_EQ(LocalServiceUrl, CString(GetParam().url));
    fs::remove_all(root);
}

// The value is what follows the first '=', without surrounding blanks: "a=b=7003" gives "b=7003",
// with no check for digits. A line without '=' counts whole, so " 7002 " gives 7002. An empty
// value, an empty first line and a missing file all give 5168.
INSTANTIATE_TEST_SUITE_P(
    StartUp, ServicePort,
    ::testing::Values(PortCase{"port = 6001\n", u"6001", u"http://127.0.0.1:6001/tlxd"},
                      PortCase{"port=6001\r\nadmin_sid=x\n", u"6001", u"http://127.0.0.1:6001/tlxd"},
                      PortCase{"port=\n", u"5168", u"http://127.0.0.1:5168/tlxd"},
                      PortCase{"\nport=6001\n", u"5168", u"http://127.0.0.1:5168/tlxd"},
                      PortCase{" 7002 \n", u"7002", u"http://127.0.0.1:7002/tlxd"},
                      PortCase{"a=b=7003\n", u"b=7003", u"http://127.0.0.1:b=7003/tlxd"},
                      PortCase{"", u"5168", u"http://127.0.0.1:5168/tlxd"},
                      PortCase{nullptr, u"5168", u"http://127.0.0.1:5168/tlxd"}));

TEST(StartUp, ModuleFolderKeepsItsTrailingBackslash)
{
    // The override holds for the whole process, so it is taken back before the check.
    platform::SetModuleFileNameOverride(u"/opt/shop/bin/OxaMain");
    CMVMainApp app;
    CString folder;
    app.GetModuleFolder(folder);
    platform::SetModuleFileNameOverride(nullptr);
    EXPECT_EQ(folder, CString(u"\\opt\\shop\\bin\\"));
}

} // namespace
