// The import of customers as members against a real service, driven from
// inside its modal loop: the boxes as clicked, the kind asked and the members made.
#include "MemberCardRig.h"
#include "WindowShots.h"

#include "members/DlgVipImport.h"

#include <Widgetry/GrapChexBox.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace oxa::test {
namespace {

using D = CDlgVipImport;

// Two customers owing money, one without debts, one stopped, a supplier.
struct ImportStore {
    MemberCardRig rig;
    // The last argument is what the customer owes: 120 and 35.5 put two of them on the side with
    // debts, 0 the others on the side without. The stopped one owes nothing, so it would turn up
    // among those without debts if the import did not leave it out.
    ImportStore()
    {
        rig.Customer("张记便利店", "zjbld", 1, 120);
        rig.Customer("阳光小学小卖部", "ygxxxmb", 1, 35.5);
        rig.Customer("王芳", "wf", 1, 0);
        const int stopped = rig.Customer("停业小店", "tyxd", 1, 0);
        Json::Value stop;
        stop["cmd"] = "company.p";
        stop["id"] = stopped;
        stop["is_stop"] = 1;
        // The stop is a separate command that needs the id, which is why this is the one id kept.
        rig.Harness().Raw(stop);
        rig.Customer("利民食品", "lmsp", 2, 0);
    }
};

// The order is all, with debts, without debts, so {0, 0, 1} means only the last is ticked.
std::vector<int> Ticks(CDlgVipImport& dlg)
{
    std::vector<int> ticks;
    for (int id : {D::IDC_ALL, D::IDC_WITH_DEBTS, D::IDC_WITHOUT_DEBTS})
        ticks.push_back(static_cast<CGrapChexBox*>(dlg.GetDlgItem(id))->GetCheck());
    return ticks;
}

// The order in which members come back is not relied on. Strings sort by their UTF-8 bytes, so the
// expected lists must be written that way too: 张, then 王, then 阳.
std::vector<std::string> Sorted(std::vector<std::string> rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST(VipImport, AtTheStartAllIsTickedAndTheImportMakesMembersOfEveryCustomer)
{
    ImportStore store;
    CDlgVipImport dlg;
    std::vector<int> ticks;
    CRect window;
    std::string title;
    std::vector<ShownBox> boxes;
    const ModalRun run = RunModal(
        dlg,
        [&] {
            ticks = Ticks(dlg);
            dlg.GetWindowRect(&window);
            title = WindowText(dlg.m_hWnd);
            SaveShot(dlg.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("pages/member-import"));
            Click(dlg, D::IDC_IMPORT);
            // Taken inside the body, right after the click that produced it; the click also ends
            // the dialog, so nothing else is pressed here.
            boxes = ClientHarness::TakeBoxes();
        },
        false);
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.result, IDCANCEL); // a successful import ends it
    EXPECT_EQ(ticks, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(window.Width(), 200);
    EXPECT_EQ(window.Height(), 160);
    EXPECT_EQ(title, "门市版会员导入");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "导入完成");
    EXPECT_EQ(boxes[0].iconKind, 96);
    EXPECT_EQ(Utf8(boxes[0].caption), "岚舟青禾门市版提示");
    // The stopped customer, the supplier and the built-in ones are not made members.
    EXPECT_EQ(Sorted(store.rig.Members()), (std::vector<std::string>{"张记便利店/", "王芳/", "阳光小学小卖部/"}));
}

TEST(VipImport, TheBoxesClickedDecideWhichCustomersBecomeMembers)
{
    // Each case starts with the three boxes ticked. Clearing one kind also clears all, giving {0,
    // 0, 1} or {0, 1, 0}. Clicking all while it is ticked clears the three, and ticking one kind
    // then leaves just that one. Clicking the same kind twice brings both kinds back, and all is
    // ticked again with them.
    struct Case {
        std::vector<int> clicks;
        std::vector<int> ticks;
        std::vector<std::string> members;
    } cases[] = {
        {{D::IDC_WITH_DEBTS}, {0, 0, 1}, {"王芳/"}},
        {{D::IDC_WITHOUT_DEBTS}, {0, 1, 0}, {"张记便利店/", "阳光小学小卖部/"}},
        {{D::IDC_ALL, D::IDC_WITH_DEBTS}, {0, 1, 0}, {"张记便利店/", "阳光小学小卖部/"}},
        {{D::IDC_WITHOUT_DEBTS, D::IDC_WITHOUT_DEBTS}, {1, 1, 1}, {"张记便利店/", "王芳/", "阳光小学小卖部/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members.size());
        // A store of its own for each case, because members made by one case would otherwise be
        // counted in the next.
        ImportStore store;
        CDlgVipImport dlg;
        std::vector<int> ticks;
        const ModalRun run = RunModal(
            dlg,
            [&] {
                for (int id : c.clicks)
                    Click(dlg, id);
                ticks = Ticks(dlg);
                Click(dlg, D::IDC_IMPORT);
                ClientHarness::TakeBoxes();
            },
            false);
        EXPECT_EQ(run.failure, "");
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(Sorted(store.rig.Members()), c.members);
    }
}

TEST(VipImport, NothingTickedIsRefusedAndTheDialogStaysUntilCancelled)
{
    ImportStore store;
    CDlgVipImport dlg;
    std::vector<ShownBox> boxes;
    bool upAfterImport = false;
    std::vector<int> ticks;
    const ModalRun run = RunModal(
        dlg,
        [&] {
            // All is ticked at the start, so one click empties the three boxes.
            Click(dlg, D::IDC_ALL);
            ticks = Ticks(dlg);
            Click(dlg, D::IDC_IMPORT);
            boxes = ClientHarness::TakeBoxes();
            // Gives a wrongly requested end the time to happen, so that the visible window really
            // means the dialog stayed.
            Settle();
            upAfterImport = IsWindowVisible(dlg.m_hWnd) != FALSE;
            // Enter and Esc are swallowed.
            for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
                MSG msg{Item(dlg, D::IDC_ALL), WM_KEYDOWN, key, 0};
                EXPECT_TRUE(dlg.PreTranslateMessage(&msg));
            }
            Click(dlg, D::IDC_CANCEL_BTN);
        },
        false);
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_EQ(ticks, (std::vector<int>{0, 0, 0}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "请选择需要导入客户类型");
    EXPECT_TRUE(upAfterImport);
    // The refusal comes before any member is made, and cancelling afterwards makes none either.
    EXPECT_TRUE(store.rig.Members().empty());
}

TEST(VipImport, ARefusalShowsTheServicesTextAndTheDialogStaysForAnotherTry)
{
    ImportStore store;
    CDlgVipImport dlg;
    std::vector<ShownBox> boxes;
    bool upAfterImport = false;
    const ModalRun run = RunModal(
        dlg,
        [&] {
            // A session the service does not know: refused.
            const CString sid = store.rig.Harness().Main().GetSid();
            store.rig.Harness().Main().SetSid(u"no-such-session");
            Click(dlg, D::IDC_IMPORT);
            // Put back straight after the click, so that the unknown session covers the import
            // alone and later calls through the rig have the real one.
            store.rig.Harness().Main().SetSid(sid);
            boxes = ClientHarness::TakeBoxes();
            Settle();
            // Unlike a successful import, which ends the dialog, a refused one leaves it up; the
            // close box then ends it.
            upAfterImport = IsWindowVisible(dlg.m_hWnd) != FALSE;
            Click(dlg, D::IDC_CLOSE_BOX);
        },
        false);
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.result, IDCANCEL);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].text.IsEmpty());
    // The wording belongs to the service, so the test asks only for some text that is not the
    // success message.
    EXPECT_NE(Utf8(boxes[0].text), "导入完成");
    EXPECT_TRUE(upAfterImport);
}

} // namespace
} // namespace oxa::test
