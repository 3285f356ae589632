// The desktop's per-user autostart entry: written, read and removed under
// $XDG_CONFIG_HOME, with the program's path quoted as the Exec key needs.
#include <platform/AutoStart.h>

#include "TestFolder.h"

#include <gtest/gtest.h>

namespace {

// Points the configuration folder into the test's own folder, so the entries are written there and
// not into the user's real autostart folder.
class AutoStartTest : public ::testing::Test {
protected:
    TestFolder folder;
    // Has to follow folder, because members are initialised in order of declaration and this one
    // takes its path from it.
    EnvironmentGuard config{"XDG_CONFIG_HOME", folder.Native("xdg")};
};

// Returns the value of the Exec key. The leading line break in the search ties the match to the
// start of a line, and the 6 skips that break and "Exec=". With no line break after the value,
// substr runs to the end of the text.
std::string ExecLine(const std::string& entry)
{
    const std::size_t start = entry.find("\nExec=");
    if (start == std::string::npos)
        return "<none>";
    return entry.substr(start + 6, entry.find('\n', start + 1) - start - 6);
}

TEST_F(AutoStartTest, WrittenReadAndRemoved)
{
    EXPECT_EQ(platform::AutoStartEntryPath(u"OxaMain"), folder.Path("xdg/autostart/OxaMain.desktop"));
    EXPECT_FALSE(platform::HasAutoStartEntry(u"OxaMain"));
    EXPECT_TRUE(platform::RemoveAutoStartEntry(u"OxaMain")) << "nothing to remove is no failure";

    // The path is given with backslashes, and the entry must hold it with forward slashes.
    ASSERT_TRUE(platform::WriteAutoStartEntry(u"OxaMain", u"\\opt\\oxa\\bin\\OxaMain"));
    EXPECT_TRUE(platform::HasAutoStartEntry(u"OxaMain"));
    const std::string entry = folder.Read("xdg/autostart/OxaMain.desktop");
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
    EXPECT_NE(entry.find("\nType=Application\n"), std::string::npos) << entry;
    EXPECT_EQ(ExecLine(entry), "\"/opt/oxa/bin/OxaMain\"");

    ASSERT_TRUE(platform::WriteAutoStartEntry(u"OxaMain", u"/srv/shop/OxaMain")) << "an older entry is replaced";
    EXPECT_EQ(ExecLine(folder.Read("xdg/autostart/OxaMain.desktop")), "\"/srv/shop/OxaMain\"");

    EXPECT_TRUE(platform::RemoveAutoStartEntry(u"OxaMain"));
    EXPECT_FALSE(platform::HasAutoStartEntry(u"OxaMain"));
    EXPECT_FALSE(folder.Exists("xdg/autostart/OxaMain.desktop"));
}

TEST_F(AutoStartTest, ReservedCharactersOfThePathAreEscaped)
{
    // The quote before "off" is first escaped as \" and then stored as \\", which the expected
    // literal has to spell with every backslash doubled again.
    ASSERT_TRUE(platform::WriteAutoStartEntry(u"OxaMain", u"/opt/50% \"off\" $x/OxaMain"));
    // Quoting escapes '"' and '$'; the value's own escaping doubles each backslash, and '%' becomes "%%".
    EXPECT_EQ(ExecLine(folder.Read("xdg/autostart/OxaMain.desktop")),
              "\"/opt/50%% \\\\\"off\\\\\" \\\\$x/OxaMain\"");
}

TEST_F(AutoStartTest, RefusedPathsAndNamesWriteNothing)
{
    // A raw line break would end the Exec line in the middle of the path.
    EXPECT_FALSE(platform::WriteAutoStartEntry(u"OxaMain", u"/opt/oxa\n/OxaMain")) << "a line break";
    EXPECT_FALSE(platform::WriteAutoStartEntry(u"OxaMain", u""));
    EXPECT_FALSE(platform::HasAutoStartEntry(u"OxaMain"));
    EXPECT_FALSE(platform::WriteAutoStartEntry(u"../OxaMain", u"/opt/OxaMain")) << "a name is never a folder";
    // This is where "../OxaMain" would land if the name were joined to the autostart folder
    // unchecked.
    EXPECT_FALSE(folder.Exists("xdg/OxaMain.desktop"));
}

TEST_F(AutoStartTest, WithoutTheVariableTheHomeConfigFolderServes)
{
    // An empty value must count like an unset one, and it overrides the fixture's setting for this
    // test.
    EnvironmentGuard unset{"XDG_CONFIG_HOME", ""};
    EnvironmentGuard home{"HOME", folder.Native("home")};
    EXPECT_EQ(platform::AutoStartEntryPath(u"OxaMain"), folder.Path("home/.config/autostart/OxaMain.desktop"));
    ASSERT_TRUE(platform::WriteAutoStartEntry(u"OxaMain", u"/opt/OxaMain"));
    EXPECT_TRUE(folder.Exists("home/.config/autostart/OxaMain.desktop"));
}

} // namespace
