// RunModalLoop and EndDialog.
#include "CoreTestSupport.h"

#include <atomic>
#include <thread>

using namespace coretest;

namespace {

// Checks that RunModalLoop blocks until its window is ended and then returns the result given to
// EndDialog. The end comes from a timer, from a posted message, from another thread, or before the
// loop has even started. Each end is arranged first, because the thread that calls RunModalLoop
// gets no further until the loop is over. A window that is destroyed instead of ended gives -1.
constexpr UINT kFinish = WM_APP + 20;

class ModalLoop : public WindowTest {};

} // namespace

TEST_F(ModalLoop, EndDialogFromATimerEndsTheLoopWithItsResult)
{
    Probe& owner = NewProbe();
    HWND ownerWnd = MakeTop(&owner);
    Probe& dialog = NewProbe();
    bool ownerDisabledMeanwhile = false;
    dialog.handle = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_TIMER) {
            // Sampled from inside the loop, because the owner is enabled again by the time
            // RunModalLoop has returned.
            ownerDisabledMeanwhile = !IsWindowEnabled(ownerWnd);
            KillTimer(h, 1);
            EndDialog(h, 42);
        }
        return false;
    };
    HWND dialogWnd = Make(&dialog, WS_POPUP, 10, 10, 50, 50, ownerWnd);
    SetTimer(dialogWnd, 1, 10, nullptr);
    EXPECT_EQ(platform::ui::RunModalLoop(dialogWnd), 42);
    EXPECT_TRUE(ownerDisabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(ownerWnd));
    EXPECT_TRUE(IsWindow(dialogWnd));       // ending is not destroying
    EXPECT_FALSE(IsWindowVisible(dialogWnd));  // but the dialog is hidden
    EXPECT_EQ(dialog.Count(WM_SHOWWINDOW), 1);  // it was shown for the loop
}

TEST_F(ModalLoop, APostedMessageCanEndTheLoop)
{
    Probe& dialog = NewProbe();
    dialog.handle = [](HWND h, UINT msg, WPARAM wp, LPARAM, LRESULT*) {
        if (msg == kFinish)
            EndDialog(h, static_cast<INT_PTR>(wp));
        return false;
    };
    HWND dialogWnd = Make(&dialog, WS_POPUP | WS_VISIBLE, 10, 10, 50, 50);
    PostMessageW(dialogWnd, kFinish, 7, 0);
    EXPECT_EQ(platform::ui::RunModalLoop(dialogWnd), 7);
}

TEST_F(ModalLoop, EndedBeforeItRunsOrDestroyedWhileRunning)
{
    HWND early = Make(nullptr, WS_POPUP, 0, 0, 10, 10);
    // Nothing is running yet, so the result 3 has to be kept with the window until the loop asks
    // for it.
    EndDialog(early, 3);
    EXPECT_EQ(platform::ui::RunModalLoop(early), 3);

    Probe& probe = NewProbe();
    probe.handle = [](HWND h, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == kFinish)
            DestroyWindow(h);
        return false;
    };
    HWND doomed = Make(&probe, WS_POPUP, 0, 0, 10, 10);
    PostMessageW(doomed, kFinish, 0, 0);
    EXPECT_EQ(platform::ui::RunModalLoop(doomed), -1);
    EXPECT_FALSE(IsWindow(doomed));

    EXPECT_EQ(platform::ui::RunModalLoop(doomed), -1);  // a stale handle
}

TEST_F(ModalLoop, TheLoopServesAWorkersCalls)
{
    Probe& dialog = NewProbe();
    HWND dialogWnd = Make(&dialog, WS_POPUP, 0, 0, 10, 10);
    std::atomic<LRESULT> answer{0};
    std::thread worker([&] {
        // The window belongs to the test's thread, so this call can return only once the loop
        // there handles sent messages. The text is empty and its length 0; the added 1 tells that
        // answer from the initial 0.
        answer = SendMessageW(dialogWnd, WM_GETTEXTLENGTH, 0, 0) + 1;
        EndDialog(dialogWnd, 9);
    });
    EXPECT_EQ(platform::ui::RunModalLoop(dialogWnd), 9);
    worker.join();
    EXPECT_EQ(answer.load(), 1);
}
