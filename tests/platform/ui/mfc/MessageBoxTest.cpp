// AfxMessageBox: the buttons of the type, the answer of each, and what the
// dialog keys do in it.
#include "MfcTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Answers AfxMessageBox by script, since the call blocks until the box ends. A timer started
// beforehand keeps ticking in the box's loop, and each tick that finds the box carries out one
// Step. The timer callback takes no context of its own, so it reaches the Driver through g_driver,
// which must be set before the timer starts and cleared after it is killed. The first step's tick
// also copies the caption, text and button labels, which cannot be read once the box has closed.
enum class Act { Click, Enter, Escape };

struct Step {
    Act act;
    int button;  // for Click
};

struct Driver {
    std::vector<Step> steps;
    // Index of the step to do; 0 also marks the tick that reads the box.
    std::size_t next = 0;
    CString caption;
    CString text;
    std::vector<CString> buttons;
    // The timer needs a window of its own, because it is set before the box exists.
    mfctest::TopWindow ticker{10, 10};
};
Driver* g_driver = nullptr;

CString TextOf(HWND hwnd)
{
    CString text;
    CWnd::FromHandle(hwnd)->GetWindowText(text);
    return text;
}

bool IsStatic(HWND hwnd)
{
    char16_t name[16] = {};
    ::GetClassNameW(hwnd, name, 16);
    return CString(name).CompareNoCase(u"STATIC") == 0;
}

// Each tick acts once on the box, once it is there.
void Tick(HWND, UINT, UINT_PTR, DWORD)
{
    Driver& d = *g_driver;
    HWND box = mfctest::FindDialog(AfxGetAppName());
    if (box == nullptr || d.next >= d.steps.size())
        return;
    if (d.next == 0) {
        d.caption = TextOf(box);
        // The buttons are noted in the order of the child windows, and the test compares that
        // order too.
        for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (IsStatic(child))
                d.text = TextOf(child);
            else
                d.buttons.push_back(TextOf(child));
        }
    }
    // Advanced before acting, so a tick that comes in while this step still runs takes the
    // following step and does not repeat it.
    const Step step = d.steps[d.next++];
    if (step.act == Act::Click) {
        ::SendMessageW(::GetDlgItem(box, step.button), BM_CLICK, 0, 0);
        return;
    }
    // A key on the text, which is no button: Enter means the default button.
    MSG msg{::GetWindow(box, GW_CHILD), WM_KEYDOWN, static_cast<WPARAM>(step.act == Act::Enter ? VK_RETURN : VK_ESCAPE),
            1, 0, 0, 0};
    // Goes through the pre-translation from the box, where dialog keys are handled, and not
    // straight to the text control.
    CWnd::WalkPreTranslateTree(box, &msg);
}

TEST(MessageBoxTest, AnswersTheButtonOrKeyThatEndsIt)
{
    struct Case {
        const char* name;
        UINT type;
        std::vector<Step> steps;
        int answer;
        std::vector<CString> buttons;
    };
    // In the MB_YESNO row Escape must leave the box open: only then does a second tick find it and
    // click No, which gives IDNO.
    const Case cases[] = {
        {"OK", MB_OK, {{Act::Click, IDOK}}, IDOK, {u"确定"}},
        {"Escape on a lone OK answers OK", MB_OK | MB_ICONEXCLAMATION, {{Act::Escape, 0}}, IDOK, {u"确定"}},
        {"Escape cancels", MB_OKCANCEL, {{Act::Escape, 0}}, IDCANCEL, {u"确定", u"取消"}},
        {"Escape does nothing without a cancel button", MB_YESNO, {{Act::Escape, 0}, {Act::Click, IDNO}}, IDNO,
         {u"是(&Y)", u"否(&N)"}},
        {"Enter presses the chosen default", MB_YESNOCANCEL | MB_DEFBUTTON2, {{Act::Enter, 0}}, IDNO,
         {u"是(&Y)", u"否(&N)", u"取消"}},
        {"retry", MB_RETRYCANCEL, {{Act::Click, IDRETRY}}, IDRETRY, {u"重试(&R)", u"取消"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Driver driver;
        driver.steps = c.steps;
        g_driver = &driver;
        driver.ticker.SetTimer(1, 10, &Tick);
        EXPECT_EQ(AfxMessageBox(u"保存失败!\n请重试。", c.type), c.answer);
        driver.ticker.KillTimer(1);
        g_driver = nullptr;
        EXPECT_EQ(driver.caption, AfxGetAppName());
        EXPECT_EQ(driver.text, u"保存失败!\n请重试。");
        EXPECT_EQ(driver.buttons, c.buttons);
        EXPECT_EQ(mfctest::FindDialog(AfxGetAppName()), nullptr);
    }
}

} // namespace
