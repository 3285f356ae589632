// Menu templates and toolbar tables registered by number, read back as resources and menus.
#include <platform/LastError.h>
#include <platform/ui/Menus.h>
#include <platform/ui/Resources.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using platform::MenuTemplate;
using platform::MenuTemplateItem;
using platform::ToolBarTable;

// Has to agree with the text form "#30101" used below to find the same resource by name.
constexpr UINT kFileMenu = 30101;

// 文件 -> {新建 (10) checked, 打开 (11) grayed, separator, 最近 -> {文件一 (20)}, 退出 (12) in a new column}, 帮助
// (13).
MenuTemplate FileMenu()
{
    // The fields are flags, id, text and children. The flags are 0 here; having children is enough
    // to make the item a popup, as the byte test sees in the 0x10 written for 文件.
    MenuTemplateItem recent{0, 0, u"最近", {{MF_STRING, 20, u"文件一", {}}}};
    MenuTemplateItem file{0,
                          0,
                          u"文件",
                          {{MF_CHECKED, 10, u"新建\tCtrl+N", {}},
                           {MF_GRAYED, 11, u"打开", {}},
                           {MF_SEPARATOR, 0, u"", {}},
                           recent,
                           {MF_MENUBREAK, 12, u"退出", {}}}};
    // The menu bar itself has two items, 文件 and 帮助; everything else hangs below the first.
    return MenuTemplate{{file, {MF_STRING, 13, u"帮助", {}}}};
}

// The buffer starts zeroed, so a position without text reads as an empty string. Texts longer than
// 63 characters would be cut.
std::u16string TextOf(HMENU menu, int position)
{
    char16_t buffer[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), buffer, 64, MF_BYPOSITION);
    return buffer;
}

class MenuResources : public ::testing::Test {
  protected:
    // Registering before each test also undoes the test that replaces this menu, so the tests can
    // run in any order.
    void SetUp() override { platform::RegisterMenuTemplate(kFileMenu, FileMenu()); }
};

TEST_F(MenuResources, LoadMenuBuildsTheTreeByNumber)
{
    HMENU bar = LoadMenuW(nullptr, MAKEINTRESOURCE(kFileMenu));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(TextOf(bar, 0), u"文件");
    EXPECT_EQ(GetMenuItemID(bar, 1), 13u);
    HMENU file = GetSubMenu(bar, 0);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(GetMenuItemCount(file), 5);

    // Position 3 is not among the cases, because a popup has no command id; it is checked on its
    // own below.
    struct Case {
        int position;
        UINT id;
        const char16_t* text;
        UINT state; // the bits of GetMenuState to look at, set
    };
    const Case cases[] = {
        {0, 10, u"新建\tCtrl+N", MF_CHECKED},
        {1, 11, u"打开", MF_GRAYED},
        {2, 0, u"", MF_SEPARATOR},
        {4, 12, u"退出", MF_MENUBREAK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(GetMenuItemID(file, c.position), c.id);
        EXPECT_EQ(TextOf(file, c.position), c.text);
        // Masked, since the state may hold further bits; only the expected ones must all be set.
        EXPECT_EQ(GetMenuState(file, static_cast<UINT>(c.position), MF_BYPOSITION) & c.state, c.state);
    }
    EXPECT_EQ(GetMenuState(file, 0, MF_BYPOSITION) & MF_GRAYED, 0u);
    HMENU recent = GetSubMenu(file, 3);
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(TextOf(file, 3), u"最近");
    ASSERT_EQ(GetMenuItemCount(recent), 1);
    EXPECT_EQ(GetMenuItemID(recent, 0), 20u);
    // Destroying the bar reaches down two levels: 最近 hangs under 文件, which hangs under the bar.
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(recent));
}

TEST_F(MenuResources, TheResourceIsTheStandardTemplate)
{
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCE(kFileMenu), RT_MENU);
    ASSERT_NE(found, nullptr);
    // "#" with a decimal number names the same resource as the number itself, so the same handle
    // must come back.
    EXPECT_EQ(FindResourceExW(nullptr, RT_MENU, u"#30101", 0), found);
    HGLOBAL data = LoadResource(nullptr, found);
    const auto* bytes = static_cast<const BYTE*>(LockResource(data));
    ASSERT_NE(bytes, nullptr);
    const std::vector<BYTE> expected = platform::MenuTemplateBytes(FileMenu());
    // Asserted before the comparison, so that memcmp cannot read past the shorter block.
    ASSERT_EQ(SizeofResource(nullptr, found), expected.size());
    EXPECT_EQ(std::memcmp(bytes, expected.data(), expected.size()), 0);
    // The header, then 文件 as a popup that is not the last item: flags 0x10, no id.
    EXPECT_EQ(bytes[0] | bytes[1] | bytes[2] | bytes[3], 0);
    EXPECT_EQ(bytes[4], 0x10);
    // The text follows the two flag bytes directly, as a popup has no id; the low byte comes
    // first, so 0x87 0x65 reads as 0x6587.
    EXPECT_EQ(bytes[6] | (bytes[7] << 8), 0x6587); // 文
    // FALSE is what FreeResource gives on success. The bytes must still be readable afterwards, as
    // the next call builds a menu from them.
    EXPECT_FALSE(FreeResource(data));
    HMENU menu = LoadMenuIndirectW(bytes);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(menu, 0)), 5);
    DestroyMenu(menu);
}

TEST_F(MenuResources, MissingAndUnreadableResourcesGiveNull)
{
    // Reset, so the error code checked below can only come from this LoadMenuW.
    SetLastError(0);
    EXPECT_EQ(LoadMenuW(nullptr, MAKEINTRESOURCE(30199)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_EQ(FindResourceW(nullptr, u"FILEMENU", RT_MENU), nullptr);
    // The number exists, but under another type; a resource is found by type and number together.
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCE(kFileMenu), MAKEINTRESOURCE(99)), nullptr);
    // The address of a local is a handle no resource call has given out, so LoadResource must
    // refuse it.
    int notAResource = 0;
    EXPECT_EQ(LoadResource(nullptr, reinterpret_cast<HRSRC>(&notAResource)), nullptr);
    EXPECT_EQ(LockResource(nullptr), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
    EXPECT_EQ(LoadMenuIndirectW(nullptr), nullptr);

    // A toolbar table read as a menu template: version 1 does not read.
    platform::RegisterToolBarTable(30102, ToolBarTable{16, 15, {1, 2}});
    const void* table = LockResource(LoadResource(nullptr, FindResourceW(nullptr, MAKEINTRESOURCE(30102), RT_TOOLBAR)));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(LoadMenuIndirectW(table), nullptr);
    // An empty template is an empty menu.
    MenuTemplate empty;
    platform::RegisterMenuTemplate(30103, empty);
    HMENU none = LoadMenuW(nullptr, MAKEINTRESOURCE(30103));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(GetMenuItemCount(none), 0);
    DestroyMenu(none);
}

TEST_F(MenuResources, ARegistrationReplacesTheEarlierAndOldPointersStayGood)
{
    // The pointer is taken before the second registration and read after it: the old bytes still
    // give two items while a new load gives one.
    const void* before =
        LockResource(LoadResource(nullptr, FindResourceW(nullptr, MAKEINTRESOURCE(kFileMenu), RT_MENU)));
    ASSERT_NE(before, nullptr);
    platform::RegisterMenuTemplate(kFileMenu, MenuTemplate{{{MF_STRING, 7, u"只有一项", {}}}});
    HMENU after = LoadMenuW(nullptr, MAKEINTRESOURCE(kFileMenu));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(GetMenuItemCount(after), 1);
    EXPECT_EQ(GetMenuItemID(after, 0), 7u);
    DestroyMenu(after);
    HMENU old = LoadMenuIndirectW(before);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(GetMenuItemCount(old), 2);
    DestroyMenu(old);
}

TEST(ToolBarResources, TheTableIsVersionSizeCountAndIdsWithSeparators)
{
    platform::RegisterToolBarTable(30110, ToolBarTable{16, 15, {101, 0, 102, 103, 0}});
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCE(30110), RT_TOOLBAR);
    ASSERT_NE(found, nullptr);
    // Four leading words and five ids make nine words, 18 bytes.
    ASSERT_EQ(SizeofResource(nullptr, found), 18u);
    const auto* words = static_cast<const WORD*>(LockResource(LoadResource(nullptr, found)));
    ASSERT_NE(words, nullptr);
    // Version, width, height and count, then the ids; the separators are the zeros and count among
    // the five.
    const WORD expected[] = {1, 16, 15, 5, 101, 0, 102, 103, 0};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(words[i], expected[i]) << i;
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCE(30111), RT_TOOLBAR), nullptr);
    // Tables and menus of one number are different resources.
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCE(30110), RT_MENU), nullptr);
}

} // namespace
