// CToolBar loaded from a toolbar table, as a temporary bar made only to ask for its buttons.
#include <platform/mfc/ToolBar.h>
#include <platform/mfc/WinApp.h>

#include <gtest/gtest.h>

namespace {

// Registers a table of three commands split by two zeros and loads it into a new bar, once under a
// frame and once without a parent. Each pass tries an unregistered table before and after the good
// load, so a failure is seen on both an empty and a filled bar. In between, command ids, indexes
// and picture numbers are checked against each other.
TEST(ToolBarResources, ABarLoadsItsButtonsWithSeparatorsAndPictureNumbers)
{
    platform::RegisterToolBarTable(30120, platform::ToolBarTable{16, 15, {101, 0, 102, 0, 103}});
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, u"frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    struct Case {
        const char* name;
        CWnd* parent;
    };
    const Case cases[] = {{"child of a frame", &frame}, {"without a parent", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CToolBar bar;
        ASSERT_TRUE(bar.CreateEx(c.parent));
        EXPECT_EQ(::GetParent(bar.GetSafeHwnd()), c.parent ? frame.GetSafeHwnd() : nullptr);
        EXPECT_FALSE(bar.LoadToolBar(30121)) << "a missing table";
        EXPECT_EQ(bar.GetCount(), 0);
        ASSERT_TRUE(bar.LoadToolBar(30120));
        EXPECT_EQ(bar.GetCount(), 5);
        EXPECT_EQ(bar.GetButtonSize(), CSize(16, 15));

        struct Button {
            UINT id;
            int index;
            int image;
        };
        // Separators take up an index but no picture: 102 is third in the table, so its index is 2
        // and its picture 1.
        const Button buttons[] = {{101, 0, 0}, {102, 2, 1}, {103, 4, 2}};
        for (const Button& b : buttons) {
            EXPECT_EQ(bar.CommandToIndex(b.id), b.index);
            // Starting values that differ from the expected ones, so an output left unwritten is
            // noticed.
            UINT id = 0, style = 99;
            int image = -5;
            bar.GetButtonInfo(b.index, id, style, image);
            EXPECT_EQ(id, b.id);
            EXPECT_EQ(style, TBBS_BUTTON);
            EXPECT_EQ(image, b.image);
        }
        UINT id = 7, style = 0;
        int image = 0;
        bar.GetButtonInfo(1, id, style, image);
        EXPECT_EQ(id, 0u);
        EXPECT_EQ(style, TBBS_SEPARATOR);
        EXPECT_EQ(bar.CommandToIndex(104), -1);
        bar.GetButtonInfo(9, id, style, image);
        // Index 9 is past the five entries, and the picture number comes back as -1.
        EXPECT_EQ(image, -1);
        EXPECT_FALSE(bar.LoadToolBar(30121)) << "a failed load keeps the buttons";
        EXPECT_EQ(bar.GetCount(), 5);
    }
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(30120), RT_TOOLBAR), AfxGetResourceHandle());
    frame.DestroyWindow();
}

} // namespace
