// Attaching objects to windows: subclassing keeps the old procedure for what the
// object leaves alone, the handle map answers attached and temporary objects,
// and destruction runs OnDestroy, then PostNcDestroy with the object detached.
#include "MfcTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how a CWnd object is tied to a window and released again. A plain window class with its
// own procedure stands for a control made elsewhere, and Hooked is attached in front of it, so the
// answer to a message tells which side handled it. The fixture makes a new parent and legacy child
// for each test. The destruction tests use Lifetime instead, which writes its callbacks and its
// destructor to a log owned by the test, so their order can be compared as a whole.
constexpr UINT WM_OLD_ONLY = WM_APP + 5;
constexpr UINT WM_NEW_ONLY = WM_APP + 6;
constexpr int kLegacyId = 7;

int g_oldProcedureCalls = 0;

// A window class of the old kind: its procedure answers WM_OLD_ONLY itself.
LRESULT LegacyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Each side has its own answer: 42 or -1 comes from here, while 9 for WM_NEW_ONLY comes from
    // Hooked. The counter also catches a message that leaks through.
    if (msg == WM_OLD_ONLY || msg == WM_NEW_ONLY) {
        ++g_oldProcedureCalls;
        return msg == WM_OLD_ONLY ? 42 : -1;
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

const char16_t* LegacyClass()
{
    // A static initialiser registers the class once per process, because registering the same name
    // again would fail. A failed registration is remembered and gives null on each call.
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = &LegacyProc;
        wc.lpszClassName = u"MfcTestLegacy";
        return ::RegisterClassW(&wc) != 0;
    }();
    return registered ? u"MfcTestLegacy" : nullptr;
}

class Hooked : public CWnd {
public:
    int preSubclassCalls = 0;

protected:
    void PreSubclassWindow() override { ++preSubclassCalls; }
    afx_msg LRESULT OnNewOnly(WPARAM, LPARAM) { return 9; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Hooked, CWnd)
    ON_MESSAGE(WM_NEW_ONLY, &Hooked::OnNewOnly)
END_MESSAGE_MAP()

class SubclassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(LegacyClass(), nullptr);
        legacy = ::CreateWindowExW(0, LegacyClass(), u"", WS_CHILD, 0, 0, 20, 20, parent.m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLegacyId)), nullptr, nullptr);
        ASSERT_NE(legacy, nullptr);
        // The counter is global, so each test has to start it from zero.
        g_oldProcedureCalls = 0;
    }

    // Built before SetUp runs, so its handle is ready to be the parent of legacy, which is
    // destroyed along with it.
    mfctest::TopWindow parent;
    HWND legacy = nullptr;
};

TEST_F(SubclassTest, SubclassDlgItemPutsTheObjectInFrontOfTheOldProcedure)
{
    Hooked hooked;
    ASSERT_TRUE(hooked.SubclassDlgItem(kLegacyId, &parent));
    EXPECT_EQ(hooked.preSubclassCalls, 1);
    EXPECT_EQ(hooked.m_hWnd, legacy);
    EXPECT_EQ(CWnd::FromHandlePermanent(legacy), &hooked);

    EXPECT_EQ(hooked.SendMessage(WM_OLD_ONLY), 42);  // not in the map: the old procedure answers
    EXPECT_EQ(hooked.SendMessage(WM_NEW_ONLY), 9);   // the map takes it; the old procedure never sees it
    // Two messages were sent, but only WM_OLD_ONLY got as far as the old procedure.
    EXPECT_EQ(g_oldProcedureCalls, 1);

    EXPECT_EQ(hooked.UnsubclassWindow(), legacy);
    EXPECT_EQ(hooked.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(legacy), nullptr);
    // Detaching puts the original procedure back, so the same WM_NEW_ONLY that gave 9 now gives
    // -1.
    EXPECT_EQ(::GetWindowLongPtrW(legacy, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&LegacyProc));
    EXPECT_EQ(::SendMessageW(legacy, WM_NEW_ONLY, 0, 0), -1);
}

TEST_F(SubclassTest, SubclassingFailsWithoutTouchingTheObject)
{
    Hooked first;
    ASSERT_TRUE(first.SubclassWindow(legacy));
    struct Case {
        const char* name;
        HWND target;
    };
    const Case cases[] = {
        {"a window another object has", legacy},
        {"no window", nullptr},
        {"a destroyed window", [] {
             // Yields a handle that was valid once, unlike the null case, by destroying the window
             // before returning its value.
             HWND gone = ::CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
             ::DestroyWindow(gone);
             return gone;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hooked second;
        EXPECT_FALSE(second.SubclassWindow(c.target));
        EXPECT_EQ(second.preSubclassCalls, 0);
        EXPECT_EQ(second.m_hWnd, nullptr);
    }
    Hooked missing;
    EXPECT_FALSE(missing.SubclassDlgItem(999, &parent));
    // The failed attempts must also leave the first object attached to its window.
    EXPECT_EQ(CWnd::FromHandlePermanent(legacy), &first);
}

TEST_F(SubclassTest, FromHandleOfAnUnattachedWindowIsATemporaryObject)
{
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(legacy), nullptr);
    CWnd* temporary = CWnd::FromHandle(legacy);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, legacy);
    // A second lookup gives the same temporary object, not a new one.
    EXPECT_EQ(CWnd::FromHandle(legacy), temporary);
    EXPECT_EQ(temporary->GetDlgCtrlID(), kLegacyId);
    EXPECT_EQ(temporary->GetParent(), &parent);  // the parent's attached object
    EXPECT_EQ(CWnd::FromHandlePermanent(legacy), nullptr);

    Hooked attached;
    ASSERT_TRUE(attached.SubclassWindow(legacy));
    // Once an object is attached it takes precedence over the temporary one made earlier for this
    // window.
    EXPECT_EQ(CWnd::FromHandle(legacy), &attached);
    attached.UnsubclassWindow();

    // The pointer in temporary must not be used after this call.
    CWnd::DeleteTempMap();
    EXPECT_TRUE(::IsWindow(legacy));  // dropping a temporary object leaves its window alone
}

TEST_F(SubclassTest, SweepingTheTemporariesOfGoneWindowsKeepsLiveOnes)
{
    // Its window lives through the whole loop, so both the map entry and the pointer must survive
    // any sweep.
    CWnd* kept = CWnd::FromHandle(legacy);
    // Many short-lived windows looked up once each make the map sweep itself.
    for (int i = 0; i < 700; ++i) {
        HWND w = ::CreateWindowExW(0, u"STATIC", u"", WS_CHILD, 0, 0, 1, 1, parent.m_hWnd, nullptr, nullptr, nullptr);
        ASSERT_NE(CWnd::FromHandle(w), nullptr);
        ::DestroyWindow(w);
    }
    EXPECT_EQ(CWnd::FromHandle(legacy), kept);
    EXPECT_EQ(kept->m_hWnd, legacy);
}

class Lifetime : public CWnd {
public:
    explicit Lifetime(std::vector<std::string>& log, bool selfDeleting = false) : m_log(log), m_selfDeleting(selfDeleting) {}
    ~Lifetime() override { m_log.push_back("destructor"); }

protected:
    afx_msg void OnDestroy()
    {
        // The handle is tested at the moment of the call, so the log shows whether the object was
        // still attached as well as the order.
        m_log.push_back(m_hWnd != nullptr ? "OnDestroy attached" : "OnDestroy detached");
        CWnd::OnDestroy();
    }
    void PostNcDestroy() override
    {
        m_log.push_back(m_hWnd == nullptr ? "PostNcDestroy detached" : "PostNcDestroy attached");
        // Needs an object made with new, and nothing may touch a member after the delete.
        if (m_selfDeleting)
            delete this;
    }
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::string>& m_log;
    bool m_selfDeleting;
};

BEGIN_MESSAGE_MAP(Lifetime, CWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST(DestructionTest, OnDestroyThenPostNcDestroyWithTheObjectDetached)
{
    std::vector<std::string> log;
    {
        Lifetime wnd(log);
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        HWND hwnd = wnd.m_hWnd;
        EXPECT_TRUE(wnd.DestroyWindow());
        EXPECT_EQ(wnd.m_hWnd, nullptr);
        EXPECT_FALSE(::IsWindow(hwnd));
        EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
        // The object has no window any more, so a second call reports failure and adds nothing to
        // the log.
        EXPECT_FALSE(wnd.DestroyWindow());
    }
    EXPECT_EQ(log, (std::vector<std::string>{"OnDestroy attached", "PostNcDestroy detached", "destructor"}));
}

TEST(DestructionTest, SelfDeletingObjectGoesWithItsWindow)
{
    std::vector<std::string> log;
    // Never deleted here, since PostNcDestroy does it. The log is a local of the test and outlives
    // the object.
    auto* wnd = new Lifetime(log, true);
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ::DestroyWindow(wnd->m_hWnd);
    EXPECT_EQ(log, (std::vector<std::string>{"OnDestroy attached", "PostNcDestroy detached", "destructor"}));
}

TEST(DestructionTest, ObjectsOfChildrenAreDetachedWithTheParentAndTheDestructorDestroysTheWindow)
{
    std::vector<std::string> log;
    HWND childHandle = nullptr;
    HWND parentHandle = nullptr;
    {
        // Declared outside the parent's scope, so the object is still alive when the parent's
        // destructor takes both windows down.
        Lifetime child(log);
        {
            mfctest::TopWindow parent;
            parentHandle = parent.m_hWnd;
            ASSERT_TRUE(child.Create(nullptr, u"", WS_VISIBLE, RECT{0, 0, 10, 10}, &parent, 5));
            childHandle = child.m_hWnd;
            EXPECT_EQ(::GetParent(childHandle), parentHandle);
            EXPECT_EQ(child.GetDlgCtrlID(), 5);
        }
        EXPECT_FALSE(::IsWindow(parentHandle));
        EXPECT_FALSE(::IsWindow(childHandle));
        EXPECT_EQ(child.m_hWnd, nullptr);
    }
    // One set of entries: the child's destructor found no window left and ran no second
    // destruction.
    EXPECT_EQ(log, (std::vector<std::string>{"OnDestroy attached", "PostNcDestroy detached", "destructor"}));
}

TEST(DestructionTest, SafeHandleOfNoObjectIsNull)
{
    ASSERT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(AfxGetMainWnd()->GetSafeHwnd(), nullptr);
}

} // namespace
