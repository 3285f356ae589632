// GetMessagePos and GetMessageTime: where and when the last message taken from
// the queue came, packed as a screen point.
#include "CoreTestSupport.h"

#include <platform/Time.h>

using namespace coretest;

namespace {

constexpr UINT kPosted = WM_APP + 44;

struct Noted {
    DWORD pos = 0;
    LONG time = 0;
    int count = 0;
};
// Shared by the probe's handler, which captures nothing, and the test bodies; SetUp clears it
// before each test.
Noted g_noted;

class MessagePos : public WindowTest {
  protected:
    HWND MakeAt(int x, int y)
    {
        Probe& probe = NewProbe();
        // Both values are read while the message is being handled, since a later message would
        // replace them. Returning false leaves the message unhandled, so the probe only listens.
        probe.handle = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
            if (msg == WM_LBUTTONDOWN || msg == WM_KEYDOWN || msg == kPosted) {
                g_noted.pos = GetMessagePos();
                g_noted.time = GetMessageTime();
                ++g_noted.count;
            }
            return false;
        };
        HWND hwnd = Make(&probe, WS_POPUP | WS_VISIBLE, x, y, 100, 80);
        Pump();
        return hwnd;
    }
    void SetUp() override { g_noted = Noted{}; }
};

TEST_F(MessagePos, AClickNotesItsScreenPointPackedWithSignedWords)
{
    struct Case {
        int x, y;
    };
    // The second window starts left of the screen origin: client x 7 lands at -30 + 7 = -23,
    // packed as the low word 0xFFE9, which only a signed read turns back into -23.
    for (const Case c : {Case{40, 30}, Case{-30, 12}}) {
        g_noted = Noted{};
        HWND hwnd = MakeAt(c.x, c.y);
        POINT screen{7, 9};
        ClientToScreen(hwnd, &screen);
        Press(hwnd, {7, 9});
        Release(hwnd, {7, 9});
        // The release adds nothing, as the handler counts only the button's press.
        ASSERT_EQ(g_noted.count, 1) << c.x;
        EXPECT_EQ(GET_X_LPARAM(g_noted.pos), screen.x);
        EXPECT_EQ(GET_Y_LPARAM(g_noted.pos), screen.y);
        EXPECT_EQ(g_noted.pos, static_cast<DWORD>(MAKELONG(screen.x, screen.y)));
        DestroyWindow(hwnd);
    }
}

TEST_F(MessagePos, AKeyAndAPostedMessageNoteTheCursorAndTheirTime)
{
    HWND hwnd = MakeAt(40, 30);
    SetCursorPos(123, 45);
    POINT cursor{};
    GetCursorPos(&cursor);
    ASSERT_EQ(cursor.x, 123) << "the cursor is where a test puts it";
    const DWORD packed = static_cast<DWORD>(MAKELONG(cursor.x, cursor.y));

    SetFocus(hwnd);
    Type(hwnd, Qt::Key_A, "a");
    ASSERT_EQ(g_noted.count, 1);
    EXPECT_EQ(g_noted.pos, packed) << "a key comes where the cursor is";

    // Without this reset the count would still be 1 from the key, and the wait below would end
    // before the posted message came.
    g_noted = Noted{};
    const DWORD before = GetTickCount();
    PostMessageW(hwnd, kPosted, 0, 0);
    ASSERT_TRUE(RunUntil([] { return g_noted.count == 1; }));
    EXPECT_EQ(g_noted.pos, packed);
    // The LONG is compared as a DWORD because the tick count passes the signed range after about
    // 25 days of uptime.
    EXPECT_GE(static_cast<DWORD>(g_noted.time), before);
    EXPECT_LE(static_cast<DWORD>(g_noted.time), GetTickCount());

    // With pos back at zero, a match shows that the handler ran inside SendMessageW; no loop is
    // needed.
    g_noted = Noted{};
    SendMessageW(hwnd, kPosted, 0, 0);
    EXPECT_EQ(g_noted.pos, packed) << "a sent message changes nothing";
}

} // namespace
