// Unregistering a window class: refused while a window of it lives and for the
// built-in classes; afterwards the name can be registered again.
#include "CoreTestSupport.h"

#include <platform/LastError.h>

using namespace coretest;

namespace {

// Takes one class name through registration, a refused second registration, unregistration and a
// new registration, each step building on the state the last one left. The two procedures differ
// only in their answer to WM_USER, 1 or 2, so a message shows which registration a window was made
// from.
LRESULT FirstProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    return m == WM_USER ? 1 : DefWindowProcW(h, m, w, l);
}
LRESULT SecondProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    return m == WM_USER ? 2 : DefWindowProcW(h, m, w, l);
}

ATOM Register(WNDPROC proc)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = u"CoreTestTransient";
    return RegisterClassW(&wc);
}

} // namespace

TEST(WindowClass, UnregisterWaitsForItsWindowsAndFreesTheName)
{
    ASSERT_NE(Register(FirstProc), 0);
    EXPECT_EQ(Register(FirstProc), 0) << "registered once";
    HWND hwnd =
        CreateWindowExW(0, u"CoreTestTransient", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    // The class must outlive its windows, so the call changes nothing here and the last error
    // names the cause.
    EXPECT_FALSE(UnregisterClassW(u"CoreTestTransient", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
    DestroyWindow(hwnd);
    // With the only window gone, the call refused above now succeeds.
    EXPECT_TRUE(UnregisterClassW(u"coretesttransient", nullptr)) << "names compare without case";
    EXPECT_EQ(CreateWindowExW(0, u"CoreTestTransient", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_FALSE(UnregisterClassW(u"CoreTestTransient", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);

    ASSERT_NE(Register(SecondProc), 0) << "the name is free again";
    hwnd = CreateWindowExW(0, u"CoreTestTransient", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    // An answer of 1 would mean the new window still ran FirstProc from the removed registration.
    EXPECT_EQ(SendMessageW(hwnd, WM_USER, 0, 0), 2) << "the new registration's procedure";
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClassW(u"CoreTestTransient", nullptr));
    EXPECT_FALSE(UnregisterClassW(u"Button", nullptr)) << "built-in";
}
