// The library update window: 确定 waits for the first tick of its timer, the
// completion text, the close box at the top right, the frame and the body drag.
#include "LibraryDialogsRig.h"
#include "ModalScript.h"
#include "WindowShots.h"

#include "products/NetPriceCheck.h"

#include <QImage>

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using namespace library;
using N = CNetPriceCheck;

const char* const kWaiting = "根据网速估计可能需要花费您几分钟，请稍候...";
const char* const kDone = "行业产品库更新完成，您可以在报价中查询到最新参考价！";

HWND Item(const CWnd& dlg, int id)
{
    return GetDlgItem(dlg.m_hWnd, id);
}

class NetPriceCheck : public DialogSuite<N> {};
// The ticks are sent by hand: the window is made without running any events,
// so its own timer cannot come first.
TEST_F(NetPriceCheck, OkWaitsForTheFirstTickWhichRunsTheUpdateOnce)
{
    ASSERT_TRUE(dlg.Create(N::IDD, nullptr));
    EXPECT_EQ(WindowText(dlg.m_hWnd), "行业产品库更新");
    EXPECT_FALSE(IsWindowEnabled(Item(dlg, IDOK)));
    EXPECT_EQ(WindowText(Item(dlg, N::IDC_PROGRESS)), kWaiting);
    EXPECT_EQ(GetWindowLongW(Item(dlg, IDCANCEL), GWL_STYLE) & WS_VISIBLE, 0) << "取消 is hidden";
    EXPECT_NE(GetWindowLongW(dlg.m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

    dlg.SendMessage(WM_TIMER, 7, 0);
    EXPECT_FALSE(IsWindowEnabled(Item(dlg, IDOK))) << "another timer runs no update";

    dlg.SendMessage(WM_TIMER, N::kUpdateTimer, 0);
    EXPECT_TRUE(IsWindowEnabled(Item(dlg, IDOK)));
    EXPECT_EQ(WindowText(Item(dlg, N::IDC_PROGRESS)), kDone);
    EXPECT_FALSE(KillTimer(dlg.m_hWnd, N::kUpdateTimer)) << "the tick stopped its timer";
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

struct ModalRun {
    INT_PTR result = 0;
    std::string failure;
    bool enabledAtStart = true;
    std::string text;
};

// Opens the window modally; with waitForUpdate its own timer is waited for
// before `press` is clicked.
ModalRun RunModal(bool waitForUpdate, int press, bool shot = false)
{
    ModalRun run;
    N dlg;
    ModalScript script([&dlg] { dlg.EndDialog(IDABORT); });
    script.WaitFor("the window is up", [&dlg] { return dlg.m_hWnd != nullptr && IsWindowVisible(dlg.m_hWnd); })
        .Do([&] { run.enabledAtStart = IsWindowEnabled(Item(dlg, IDOK)) != FALSE; });
    if (waitForUpdate)
        script.WaitFor("the update ran", [&dlg] { return IsWindowEnabled(Item(dlg, IDOK)) != FALSE; });
    script.Do([&] {
        run.text = WindowText(Item(dlg, N::IDC_PROGRESS));
        if (shot) {
            EXPECT_TRUE(
                SaveShot(dlg.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("legacy-products-price-check")));
        }
        Click(dlg.m_hWnd, press);
    });
    script.Start();
    run.result = dlg.DoModal();
    run.failure = script.Failure();
    return run;
}

TEST_F(NetPriceCheck, ItsOwnTimerCompletesTheUpdateAndOkOrTheCloseBoxEndIt)
{
    const ModalRun done = RunModal(true, IDOK, true);
    EXPECT_EQ(done.failure, "");
    EXPECT_EQ(done.text, kDone);
    EXPECT_EQ(done.result, IDOK);

    // The close box needs no update first; a click on the disabled 确定 does nothing.
    const ModalRun closed = RunModal(false, N::IDC_CLOSE_BOX);
    EXPECT_EQ(closed.failure, "");
    EXPECT_EQ(closed.result, IDCANCEL);
}

TEST_F(NetPriceCheck, TheCloseBoxKeepsToTheTopRightAndTheCornersAreCut)
{
    Open();
    for (int width : {0, 400}) {
        if (width > 0) {
            dlg.SetWindowPos(nullptr, 0, 0, width, 260, SWP_NOMOVE | SWP_NOZORDER);
            Settle();
        }
        CRect client;
        dlg.GetClientRect(&client);
        SCOPED_TRACE(client.right);
        const RECT close = RectInParent(Item(dlg, N::IDC_CLOSE_BOX));
        EXPECT_EQ(close.left, client.right - 38);
        EXPECT_EQ(close.top, 0);
        GrabWindow(dlg.m_hWnd);
        CRgn region;
        region.CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(::GetWindowRgn(dlg.m_hWnd, region), ERROR);
        EXPECT_FALSE(region.PtInRegion(0, 0));
        EXPECT_FALSE(region.PtInRegion(client.right - 1, 0));
        EXPECT_TRUE(region.PtInRegion(client.CenterPoint()));
    }
}

TEST_F(NetPriceCheck, APressOnTheBodyDragsTheWindow)
{
    Open();
    const CRect before = WindowRectOf(dlg.m_hWnd);
    DragBody(dlg.m_hWnd, QPoint(150, 150), 30, 15);
    const CRect after = WindowRectOf(dlg.m_hWnd);
    EXPECT_EQ(after.left - before.left, 30);
    EXPECT_EQ(after.top - before.top, 15);
    EXPECT_EQ(after.Size(), before.Size());
}

} // namespace
} // namespace oxa::test
