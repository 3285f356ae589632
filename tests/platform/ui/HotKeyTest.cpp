// Hot keys: registration rules, and a registered key taken from the input and
// posted to its window as WM_HOTKEY.
#include "CoreTestSupport.h"

#include <platform/LastError.h>

using namespace coretest;

namespace {

// Presses keys through Qt and checks whether a window gets WM_HOTKEY or the key itself, and which
// registrations are accepted or refused. PressKey sends the event to the window's host widget, the
// registration table decides who gets it, and a Probe records the messages that arrive. The
// fixture holds up to two window handles, so teardown can take the ids back before the base class
// runs its own teardown.
class HotKeys : public WindowTest {
  protected:
    void TearDown() override
    {
        // The results are ignored, so an id that a test never registered does no harm here. An id
        // outside this list has to be taken back by the test itself, as RegistrationRules does
        // with 9.
        for (HWND hwnd : {m_a, m_b})
            for (int id : {1, 2, 1811, 1812})
                UnregisterHotKey(hwnd, id);
        WindowTest::TearDown();
    }
    HWND m_a = nullptr;
    HWND m_b = nullptr;
};

// A key press as Qt delivers it, with the keypad flag where asked.
void PressKey(HWND hwnd, int key, Qt::KeyboardModifiers mods, bool repeat = false)
{
    QWidget* host = platform::ui::WidgetOfWindow(hwnd);
    // In a helper this assertion only leaves the helper, so the calling test goes on to its own
    // checks.
    ASSERT_NE(host, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, mods, QString(), repeat);
    QCoreApplication::sendEvent(host, &press);
    // The release carries no modifiers, as if Alt or Ctrl had been let go first.
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(host, &release);
    // WM_HOTKEY is posted, not sent, so it reaches the probe only once the queue has run.
    Pump();
}

} // namespace

TEST_F(HotKeys, ARegisteredKeyWithExactlyItsModifiersPostsWmHotKeyInPlaceOfTheKey)
{
    Probe& probe = NewProbe();
    m_a = MakeTop(&probe);
    SetFocus(m_a);
    ASSERT_TRUE(RegisterHotKey(m_a, 1811, MOD_ALT, VK_DELETE));
    ASSERT_TRUE(RegisterHotKey(m_a, 1812, MOD_ALT, VK_DECIMAL));
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        int id; // 0: no hot key, the window gets the key
        UINT vk;
    };
    // The keypad flag makes no difference to Delete but decides for the point: with it Key_Period
    // is VK_DECIMAL, without it another key. Modifiers must match exactly, so Ctrl+Alt+Delete does
    // not count as Alt+Delete.
    const Case cases[] = {
        {"Alt+Delete", Qt::Key_Delete, Qt::AltModifier, 1811, VK_DELETE},
        {"Alt+keypad Delete", Qt::Key_Delete, Qt::AltModifier | Qt::KeypadModifier, 1811, VK_DELETE},
        {"Alt+keypad point", Qt::Key_Period, Qt::AltModifier | Qt::KeypadModifier, 1812, VK_DECIMAL},
        {"Alt+point off the keypad", Qt::Key_Period, Qt::AltModifier, 0, 0},
        {"Delete alone", Qt::Key_Delete, Qt::NoModifier, 0, 0},
        {"Ctrl+Alt+Delete", Qt::Key_Delete, Qt::AltModifier | Qt::ControlModifier, 0, 0},
        {"Alt+Shift+Delete", Qt::Key_Delete, Qt::AltModifier | Qt::ShiftModifier, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe.Clear();
        PressKey(m_a, c.key, c.mods);
        // A key pressed with Alt may come as WM_SYSKEYDOWN and a plain one as WM_KEYDOWN, so both
        // are added up.
        const int keyDowns = probe.Count(WM_KEYDOWN) + probe.Count(WM_SYSKEYDOWN);
        if (c.id == 0) {
            EXPECT_EQ(probe.Count(WM_HOTKEY), 0);
            EXPECT_EQ(keyDowns, 1);
            continue;
        }
        // This has to stop the test on failure, because the lines below dereference the last
        // WM_HOTKEY.
        ASSERT_EQ(probe.Count(WM_HOTKEY), 1);
        EXPECT_EQ(probe.Last(WM_HOTKEY)->wParam, static_cast<WPARAM>(c.id));
        EXPECT_EQ(LOWORD(probe.Last(WM_HOTKEY)->lParam), MOD_ALT);
        EXPECT_EQ(HIWORD(probe.Last(WM_HOTKEY)->lParam), c.vk);
        EXPECT_EQ(keyDowns, 0) << "the key is the hot key's, not the window's";
    }
    // Unregistered, the key is the window's again.
    ASSERT_TRUE(UnregisterHotKey(m_a, 1811));
    probe.Clear();
    PressKey(m_a, Qt::Key_Delete, Qt::AltModifier);
    EXPECT_EQ(probe.Count(WM_HOTKEY), 0);
    EXPECT_EQ(probe.Count(WM_KEYDOWN) + probe.Count(WM_SYSKEYDOWN), 1);
}

TEST_F(HotKeys, AKeyHeldDownRepeatsUnlessRegisteredWithoutRepeat)
{
    Probe& probe = NewProbe();
    m_a = MakeTop(&probe);
    ASSERT_TRUE(RegisterHotKey(m_a, 1, MOD_CONTROL, 'K'));
    ASSERT_TRUE(RegisterHotKey(m_a, 2, MOD_CONTROL | MOD_NOREPEAT, 'J'));
    PressKey(m_a, Qt::Key_K, Qt::ControlModifier, true);
    PressKey(m_a, Qt::Key_J, Qt::ControlModifier, false);
    PressKey(m_a, Qt::Key_J, Qt::ControlModifier, true);
    // K fires although its press is marked as a repeat, J fires on its first press and not on its
    // repeat: 1 + 1 + 0 = 2.
    ASSERT_EQ(probe.Count(WM_HOTKEY), 2);
    EXPECT_EQ(probe.Count(WM_KEYDOWN), 0) << "the repeat is swallowed all the same";
}

TEST_F(HotKeys, RegistrationRules)
{
    m_a = MakeTop(&NewProbe());
    m_b = MakeTop(&NewProbe());
    ASSERT_TRUE(RegisterHotKey(m_a, 1, MOD_ALT, VK_DELETE));

    SetLastError(0);
    EXPECT_FALSE(RegisterHotKey(m_b, 1, MOD_ALT, VK_DELETE)) << "the keys are taken";
    EXPECT_EQ(GetLastError(), ERROR_HOTKEY_ALREADY_REGISTERED);
    EXPECT_FALSE(RegisterHotKey(m_a, 2, MOD_ALT | MOD_NOREPEAT, VK_DELETE)) << "the repeat flag makes no other key";
    EXPECT_TRUE(RegisterHotKey(m_b, 1, MOD_ALT | MOD_SHIFT, VK_DELETE)) << "other modifiers are another key";

    // Id 1 moves from Alt+Delete to Alt+Insert, which is what lets the next line succeed.
    EXPECT_TRUE(RegisterHotKey(m_a, 1, MOD_ALT, VK_INSERT)) << "the same window and id take the new keys";
    EXPECT_TRUE(RegisterHotKey(m_b, 2, MOD_ALT, VK_DELETE)) << "the old keys are free again";

    EXPECT_FALSE(RegisterHotKey(m_a, 3, 0x0100, VK_DELETE));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(RegisterHotKey(m_a, 3, MOD_ALT, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(RegisterHotKey(nullptr, 3, MOD_ALT, VK_F5));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);

    EXPECT_TRUE(UnregisterHotKey(m_a, 1));
    EXPECT_FALSE(UnregisterHotKey(m_a, 1));
    EXPECT_EQ(GetLastError(), ERROR_HOTKEY_NOT_REGISTERED);

    // A window that goes takes its keys along.
    DestroyWindow(m_b);
    m_b = MakeTop(&NewProbe());
    // The destroyed window held Alt+Delete under id 2, so this succeeds only if the destruction
    // released it.
    EXPECT_TRUE(RegisterHotKey(m_b, 9, MOD_ALT, VK_DELETE));
    UnregisterHotKey(m_b, 9);
}
