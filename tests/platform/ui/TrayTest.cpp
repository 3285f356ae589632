// The notification-area icon: adding, changing and removing it, and the callback
// a click posts to its window (simulated where the desktop has no tray).
#include "CoreTestSupport.h"

#include <platform/ui/Shell.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

using namespace coretest;

namespace {

// From WM_USER up, message numbers are left to the window's own use, so this one does not collide
// with a system message.
constexpr UINT kCallback = WM_USER + 9;
constexpr UINT kIconId = 128;

// Fills the tip and the callback message whatever the flags say, so the flags alone decide what
// the shell takes over. The tip may have at most 127 characters, as its zero is copied into the
// 128 of szTip as well.
NOTIFYICONDATAW IconData(HWND hwnd, UINT flags, const char16_t* tip = u"")
{
    NOTIFYICONDATAW data;
    std::memset(&data, 0, sizeof data);
    data.cbSize = sizeof data;
    data.hWnd = hwnd;
    data.uID = kIconId;
    data.uFlags = flags;
    data.uCallbackMessage = kCallback;
    std::copy_n(tip, std::char_traits<char16_t>::length(tip) + 1, data.szTip);
    return data;
}

// Gives each test a window to own the icon and a probe that records what the window receives. All
// icons use the one id kIconId, so the window and that id together name the icon.
class TrayTest : public WindowTest {
  protected:
    void SetUp() override
    {
        m_window = Make(&m_probe, WS_POPUP, 0, 0, 100, 80);
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override
    {
        // Removes the icon while its window is still there, before the base class clears up. Tests
        // that leave no icon get FALSE here, which is ignored.
        NOTIFYICONDATAW data = IconData(m_window, 0);
        Shell_NotifyIconW(NIM_DELETE, &data);
        WindowTest::TearDown();
    }

    // The callbacks the window received, as (wParam, lParam) pairs.
    std::vector<std::pair<WPARAM, LPARAM>> Callbacks() const
    {
        std::vector<std::pair<WPARAM, LPARAM>> out;
        for (const Seen& s : m_probe.seen)
            if (s.msg == kCallback)
                out.emplace_back(s.wParam, s.lParam);
        return out;
    }

    // A member and not a local, because the window made in SetUp reports to it throughout the
    // test.
    Probe m_probe;
    HWND m_window = nullptr;
};

TEST_F(TrayTest, AddAnswersWhetherTheDesktopHasATrayAndKeepsTheIconEitherWay)
{
    NOTIFYICONDATAW data = IconData(m_window, NIF_MESSAGE | NIF_ICON | NIF_TIP, u"岚舟青禾门市版");
    // The return value tells whether a real tray showed the icon. Without one it is FALSE, yet the
    // icon is recorded and the checks below hold all the same.
    EXPECT_EQ(Shell_NotifyIconW(NIM_ADD, &data), platform::ui::TrayAvailable() ? TRUE : FALSE);
    EXPECT_TRUE(platform::ui::HasTrayIcon(m_window, kIconId));
    EXPECT_FALSE(platform::ui::HasTrayIcon(m_window, kIconId + 1));
    EXPECT_EQ(platform::ui::TrayIconTip(m_window, kIconId), CString(u"岚舟青禾门市版"));
}

TEST_F(TrayTest, ClicksArePostedWithTheIdAndTheMouseMessage)
{
    NOTIFYICONDATAW data = IconData(m_window, NIF_MESSAGE | NIF_TIP, u"tip");
    Shell_NotifyIconW(NIM_ADD, &data);
    const UINT clicks[] = {WM_RBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
    for (UINT click : clicks) {
        // Drops the previous click's callback, so the size check below sees the current one alone.
        m_probe.Clear();
        ASSERT_TRUE(platform::ui::SimulateTrayClick(m_window, kIconId, click));
        // Holds because no messages have been run since the click; a sent message would already be
        // in the probe.
        EXPECT_TRUE(Callbacks().empty()) << "posted, not sent";
        ASSERT_TRUE(RunUntil([&] { return !Callbacks().empty(); }));
        ASSERT_EQ(Callbacks().size(), 1u);
        // The callback carries the icon's id in wParam and the mouse message in lParam.
        EXPECT_EQ(Callbacks()[0].first, kIconId);
        EXPECT_EQ(Callbacks()[0].second, static_cast<LPARAM>(click));
    }
}

TEST_F(TrayTest, WithoutACallbackMessageAClickPostsNothing)
{
    NOTIFYICONDATAW data = IconData(m_window, NIF_TIP, u"tip");
    Shell_NotifyIconW(NIM_ADD, &data);
    // FALSE covers both cases: an icon without a callback message, and an id for which there is no
    // icon.
    EXPECT_FALSE(platform::ui::SimulateTrayClick(m_window, kIconId, WM_RBUTTONUP));
    EXPECT_FALSE(platform::ui::SimulateTrayClick(m_window, kIconId + 1, WM_RBUTTONUP)) << "no such icon";

    // A later NIF_MESSAGE gives it one.
    NOTIFYICONDATAW modify = IconData(m_window, NIF_MESSAGE);
    EXPECT_EQ(Shell_NotifyIconW(NIM_MODIFY, &modify), platform::ui::TrayAvailable() ? TRUE : FALSE);
    EXPECT_TRUE(platform::ui::SimulateTrayClick(m_window, kIconId, WM_RBUTTONUP));
}

TEST_F(TrayTest, ModifyChangesOnlyWhatItsFlagsName)
{
    NOTIFYICONDATAW data = IconData(m_window, NIF_MESSAGE | NIF_TIP, u"first");
    Shell_NotifyIconW(NIM_ADD, &data);

    // With no flags set, neither the new tip nor the changed callback number may be taken over.
    NOTIFYICONDATAW other = IconData(m_window, 0, u"ignored");
    // Callbacks() collects kCallback alone, so if this number were taken over, the wait at the end
    // of the test would fail.
    other.uCallbackMessage = kCallback + 1;
    Shell_NotifyIconW(NIM_MODIFY, &other);
    EXPECT_EQ(platform::ui::TrayIconTip(m_window, kIconId), CString(u"first"));

    NOTIFYICONDATAW tip = IconData(m_window, NIF_TIP, u"second");
    Shell_NotifyIconW(NIM_MODIFY, &tip);
    EXPECT_EQ(platform::ui::TrayIconTip(m_window, kIconId), CString(u"second"));

    ASSERT_TRUE(platform::ui::SimulateTrayClick(m_window, kIconId, WM_LBUTTONDBLCLK));
    ASSERT_TRUE(RunUntil([&] { return !Callbacks().empty(); })) << "the callback message stayed";
}

TEST_F(TrayTest, DeleteRemovesTheIconAndItsClicks)
{
    NOTIFYICONDATAW data = IconData(m_window, NIF_MESSAGE | NIF_TIP, u"tip");
    Shell_NotifyIconW(NIM_ADD, &data);
    NOTIFYICONDATAW del = IconData(m_window, 0);
    EXPECT_EQ(Shell_NotifyIconW(NIM_DELETE, &del), platform::ui::TrayAvailable() ? TRUE : FALSE);
    EXPECT_FALSE(platform::ui::HasTrayIcon(m_window, kIconId));
    EXPECT_FALSE(platform::ui::SimulateTrayClick(m_window, kIconId, WM_RBUTTONUP));
    // Unlike the first delete, this is FALSE with or without a tray, since there is no icon to act
    // on.
    EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, &del)) << "nothing left to delete";
    // Changing a missing icon is refused and does not add it.
    EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &del));

    // It can be added again.
    Shell_NotifyIconW(NIM_ADD, &data);
    EXPECT_TRUE(platform::ui::HasTrayIcon(m_window, kIconId));
}

TEST_F(TrayTest, BadRequestsAreRefused)
{
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, nullptr));

    // The handle belongs to no window, so there is nobody to receive the callback.
    NOTIFYICONDATAW noWindow = IconData(reinterpret_cast<HWND>(0x4321), NIF_MESSAGE);
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &noWindow));
    EXPECT_FALSE(platform::ui::HasTrayIcon(noWindow.hWnd, kIconId));

    NOTIFYICONDATAW data = IconData(m_window, NIF_MESSAGE);
    Shell_NotifyIconW(NIM_ADD, &data);
    // The structure is the one just accepted, which leaves the message number as the reason for
    // the refusal.
    EXPECT_FALSE(Shell_NotifyIconW(0x77, &data)) << "an unknown message";
    EXPECT_TRUE(platform::ui::HasTrayIcon(m_window, kIconId)) << "and it changed nothing";
}

TEST_F(TrayTest, AFullTipWithoutItsZeroIsReadOnlyToItsEnd)
{
    NOTIFYICONDATAW data = IconData(m_window, NIF_TIP);
    // Fills all 128 places and so overwrites the zero that IconData put there.
    std::fill(std::begin(data.szTip), std::end(data.szTip), u'x');
    data.dwState = 0x79797979; // what follows the tip in memory must not be read as text
    Shell_NotifyIconW(NIM_ADD, &data);
    EXPECT_EQ(platform::ui::TrayIconTip(m_window, kIconId), CString(std::u16string(128, u'x')));
}

TEST_F(TrayTest, AnIconGoesWithItsWindow)
{
    // A window of the test's own, because this one is destroyed midway while TearDown still uses
    // m_window. The probe is declared first and outlives it.
    Probe other;
    HWND window = CreateWindowExW(0, ProbeClass(), u"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, &other);
    ASSERT_NE(window, nullptr);
    NOTIFYICONDATAW data = IconData(window, NIF_MESSAGE);
    Shell_NotifyIconW(NIM_ADD, &data);
    ASSERT_TRUE(platform::ui::HasTrayIcon(window, kIconId));
    DestroyWindow(window);
    EXPECT_FALSE(platform::ui::HasTrayIcon(window, kIconId));
    EXPECT_FALSE(platform::ui::SimulateTrayClick(window, kIconId, WM_RBUTTONUP));
}

TEST_F(TrayTest, AWorkerThreadMayAddAndClick)
{
    // -1 is neither TRUE nor FALSE and marks an answer that has not come yet.
    std::atomic<BOOL> added = -1;
    std::atomic<BOOL> clicked = -1;
    std::thread worker([&] {
        NOTIFYICONDATAW data = IconData(m_window, NIF_MESSAGE);
        added = Shell_NotifyIconW(NIM_ADD, &data);
        clicked = platform::ui::SimulateTrayClick(m_window, kIconId, WM_RBUTTONUP);
    });
    // Messages keep running on this thread during the wait, so a worker call that depends on it
    // can finish. The worker sets clicked last, so added has its answer by then too.
    ASSERT_TRUE(RunUntil([&] { return clicked.load() != -1; }));
    worker.join();
    EXPECT_TRUE(clicked.load());
    EXPECT_EQ(added, platform::ui::TrayAvailable() ? TRUE : FALSE);
    // The click came from the worker, but its callback arrives through this thread's message loop,
    // where the window lives.
    EXPECT_TRUE(RunUntil([&] { return !Callbacks().empty(); }));
}

} // namespace
