// The points history on a real store: the rows of a member, the info line, the
// exchange with its checks and its toast, the exchange area, a member the name
// does not find, and the modal run with its picture.
#include "MemberPointsRig.h"
#include "ModalRun.h"
#include "WindowShots.h"

#include "members/DlgVIPHistory.h"
#include "members/MemberDialogs.h"

#include <Widgetry/VantorWTS.h>
#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <QImage>

namespace oxa::test {
namespace {

using D = CDlgVIPHistory;

class VipPointsHistory : public MemberPointsTest {
  protected:
    // 王芳 with 100 points and four movements, the second a purchase worth nothing.
    int WangFang()
    {
        const int id = NewMember("王芳", 100);
        NewScoreRow(id, 58.5, 58, 0, "销售单 XSD2026120001", "2026-12-05 10:00:00");
        NewScoreRow(id, 0.001, 0, 0, "销售单 XSD2026120002", "2026-12-04 10:00:00");
        NewScoreRow(id, 0, -20, 1, "换购毛巾", "2026-12-03 10:00:00");
        NewScoreRow(id, 0, 62, 2, "", "2026-12-02 10:00:00");
        return id;
    }
    std::vector<std::string> Rows(D& dlg)
    {
        std::vector<std::string> rows;
        const HWND grid = dlg.Grid();
        for (long r = 1; !CUtils::GetCellText(grid, D::COL_POINTS, r).IsEmpty(); ++r)
            rows.push_back(Cell8(grid, D::COL_AMOUNT, r) + "|" + Cell8(grid, D::COL_POINTS, r) + "|" +
                           Cell8(grid, D::COL_KIND, r) + "|" + Cell8(grid, D::COL_TIME, r) + "|" +
                           Cell8(grid, D::COL_REMARK, r));
        return rows;
    }
    void Exchange(D& dlg, const CString& points, const CString& remark)
    {
        Type(dlg, D::IDC_POINTS, points);
        Type(dlg, D::IDC_REMARK, remark);
        Press(dlg, D::IDC_SAVE);
    }
};

TEST_F(VipPointsHistory, ListsTheMovementsNewestFirstWithoutTheWorthlessPurchase)
{
    WangFang();
    Record();
    D dlg(u"王芳", u"VIP001", u"100");
    Open(dlg);
    EXPECT_EQ(WindowText(dlg.m_hWnd), "会员积分历史记录");
    EXPECT_EQ(Rows(dlg), (std::vector<std::string>{
                             "58.50|58|加|2026-12-05 10:00:00|销售单 XSD2026120001",
                             "|-20|减|2026-12-03 10:00:00|换购毛巾",
                             "|62|赠送/扣除|2026-12-02 10:00:00|积分调整",
                         }));
    EXPECT_EQ(Utf8(dlg.InfoLine()), "王芳~100");
    // The id was asked once by name, the history once by that id.
    EXPECT_EQ(CountSent("sele_sql"), 1);
    ASSERT_EQ(CountSent("member.score.q"), 1);
    EXPECT_GT(recorder->Request("member.score.q")["id"].asInt(), 0);
    dlg.DestroyWindow();
}

TEST_F(VipPointsHistory, AnExchangeIsCheckedAgainstThePointsHeldAndTheNewPointsCountForTheNext)
{
    const int id = WangFang();
    Record();
    D dlg(u"王芳", u"", u"100");
    Open(dlg);

    // Refused before anything is sent: too many points, then none.
    const struct {
        const char16_t* points;
        const char* box;
    } refused[] = {{u"150", "96:该会员的积分不够本次兑换"}, {u"", "96:兑换积分不可为0"}, {u"0", "96:兑换积分不可为0"}};
    for (const auto& c : refused) {
        Exchange(dlg, c.points, u"x");
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.box}) << Utf8(c.points);
    }
    EXPECT_EQ(CountSent("member.score.exchange"), 0);

    Exchange(dlg, u"30", u"换购\"雨伞\"\\大号");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(dlg.ToastShown());
    EXPECT_EQ(Utf8(dlg.ToastText()), "兑换成功");
    EXPECT_EQ(StoredPoints(id), 70);
    EXPECT_EQ(Utf8(dlg.InfoLine()), "王芳~70") << "the points the service gives back";
    EXPECT_EQ(Utf8(TextOf(dlg, D::IDC_POINTS)), "");
    EXPECT_EQ(Utf8(TextOf(dlg, D::IDC_REMARK)), "");
    // The new movement heads the list; the remark reached the store as typed.
    const std::vector<std::string> rows = Rows(dlg);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].rfind("|-30|减|", 0), 0u) << rows[0];
    EXPECT_NE(rows[0].find("换购\"雨伞\"\\大号"), std::string::npos) << rows[0];
    const Json::Value history = StoredHistory(id);
    EXPECT_EQ(Cell(history, 0, "remark").asString(), "换购\"雨伞\"\\大号");

    // 80 was within the old 100 but not within 70.
    Exchange(dlg, u"80", u"");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"96:该会员的积分不够本次兑换"});
    // Exactly what is left goes.
    Exchange(dlg, u"70", u"");
    EXPECT_EQ(StoredPoints(id), 0);
    EXPECT_EQ(Utf8(dlg.InfoLine()), "王芳~0");
    EXPECT_EQ(CountSent("member.score.exchange"), 2);
    dlg.DestroyWindow();
}

// The member page's figure can be behind the store's (a sale on another tab, an
// exchange elsewhere): the dialog shows and checks the store's figure.
TEST_F(VipPointsHistory, TheExchangeIsCheckedAgainstThePointsTheStoreHoldsWhenItIsPressed)
{
    const int id = NewMember("佳美超市", 23);
    Record();
    D dlg(u"佳美超市", u"", u"18");
    Open(dlg);
    EXPECT_EQ(Utf8(dlg.InfoLine()), "佳美超市~23") << "the store's figure from the start";

    // The points rise after the dialog opened: all 25 held go, more than the 23 shown.
    Sql("UPDATE members SET cur_score = 25 WHERE id = " + std::to_string(id));
    Exchange(dlg, u"25", u"");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Utf8(dlg.ToastText()), "兑换成功");
    EXPECT_EQ(StoredPoints(id), 0);
    EXPECT_EQ(Utf8(dlg.InfoLine()), "佳美超市~0");

    // They fall behind the shown figure: refused before anything is sent, and the fresh figure shows.
    Sql("UPDATE members SET cur_score = 40 WHERE id = " + std::to_string(id));
    dlg.RefreshMemberPoints(1);
    EXPECT_EQ(Utf8(dlg.InfoLine()), "佳美超市~40");
    Sql("UPDATE members SET cur_score = 5 WHERE id = " + std::to_string(id));
    const int sent = CountSent("member.score.exchange");
    Exchange(dlg, u"30", u"");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"96:该会员的积分不够本次兑换"});
    EXPECT_EQ(CountSent("member.score.exchange"), sent);
    EXPECT_EQ(Utf8(dlg.InfoLine()), "佳美超市~5");
    EXPECT_EQ(StoredPoints(id), 5);

    // The store cannot be read: the figure last known stands for the check.
    recorder->Refuse("member.q");
    Exchange(dlg, u"6", u"");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"96:该会员的积分不够本次兑换"});
    EXPECT_EQ(StoredPoints(id), 5);
    dlg.DestroyWindow();
}

TEST_F(VipPointsHistory, AFailedExchangeKeepsTheEntriesAndTheToastGoesWhenItsTimerFires)
{
    const int id = WangFang();
    Record();
    D dlg(u"王芳", u"", u"100");
    Open(dlg);
    recorder->Refuse("member.score.exchange");
    const int loads = CountSent("member.score.q");
    Exchange(dlg, u"10", u"试试");
    EXPECT_EQ(Utf8(dlg.ToastText()), "兑换失败，请重试");
    EXPECT_EQ(Utf8(TextOf(dlg, D::IDC_POINTS)), "10");
    EXPECT_EQ(Utf8(TextOf(dlg, D::IDC_REMARK)), "试试");
    EXPECT_EQ(CountSent("member.score.q"), loads + 1) << "the history is read again";
    EXPECT_EQ(StoredPoints(id), 100);
    EXPECT_EQ(Utf8(dlg.InfoLine()), "王芳~100");

    // The toast's own timer ends it; the info line is back.
    dlg.SendMessage(WM_TIMER, D::kToastTimer, 0);
    EXPECT_FALSE(dlg.ToastShown());
    EXPECT_EQ(Utf8(dlg.ToastText()), "");
    dlg.DestroyWindow();
}

TEST_F(VipPointsHistory, TheNewPointsAreTheMembersOwnWhenOthersMatchTheName)
{
    const int zhang = NewMember("张三", 40);
    NewMember("张三丰", 900);
    NewMember("李四", 7, 1, "13800张三"); // matched by the text in its mobile, listed after by pinyin
    Record();
    D dlg(u"张三", u"", u"40");
    Open(dlg);
    Exchange(dlg, u"15", u"");
    EXPECT_EQ(StoredPoints(zhang), 25);
    EXPECT_EQ(Utf8(dlg.InfoLine()), "张三~25");
    EXPECT_EQ(recorder->Request("member.score.exchange")["id"].asInt(), zhang);
    dlg.DestroyWindow();
}

TEST_F(VipPointsHistory, AMemberTheNameDoesNotFindIsRefusedAndNothingIsAskedForIdZero)
{
    NewPartner(1, "赵六"); // a customer, but no member
    Record();
    D dlg(u"赵六", u"", u"50");
    Open(dlg);
    EXPECT_EQ(CountSent("member.score.q"), 0);
    Exchange(dlg, u"10", u"");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"96:该会员不存在"});
    EXPECT_EQ(CountSent("member.score.exchange"), 0);
    EXPECT_EQ(CountSent("member.score.q"), 0);
    EXPECT_FALSE(dlg.ToastShown());
    dlg.DestroyWindow();
}

TEST_F(VipPointsHistory, AFailedHistoryReadLeavesTheGridAsItWas)
{
    WangFang();
    Record();
    recorder->Refuse("member.score.q");
    D dlg(u"王芳", u"", u"100");
    Open(dlg);
    EXPECT_TRUE(Rows(dlg).empty());
    EXPECT_EQ(Utf8(dlg.InfoLine()), "王芳~100");
    EXPECT_TRUE(Boxes().empty());
    dlg.DestroyWindow();
}

TEST_F(VipPointsHistory, ALongNameIsShortenedInTheInfoLine)
{
    const std::string name = "一二三四五六七八九十一二三四五六七八九十";
    NewMember(name, 5);
    D dlg(CString(platform::Utf8ToWide(name).c_str()), u"", u"5");
    Open(dlg);
    EXPECT_EQ(Utf8(dlg.InfoLine()), "一二三四五六七八九十一二三四五...~5");
    dlg.DestroyWindow();
}

TEST_F(VipPointsHistory, ThePointsBoxTakesTenDigitsAndNoPointOrSign)
{
    D dlg(u"王芳", u"", u"100");
    Open(dlg);
    const HWND box = GetDlgItem(dlg.m_hWnd, D::IDC_POINTS);
    const struct {
        const char16_t* typed;
        const char* kept;
    } cases[] = {{u"12345678901", "1234567890"}, {u"12.5", "125"}, {u"-3", "3"}};
    for (const auto& c : cases) {
        SetWindowTextW(box, u"");
        TypeText(box, c.typed);
        EXPECT_EQ(Utf8(TextOf(dlg, D::IDC_POINTS)), c.kept) << Utf8(c.typed);
    }
    dlg.DestroyWindow();
}

// The close box's pictures are made at the size the member dialogs place the box,
// so its cross is drawn as it is and not stretched out of shape.
TEST_F(VipPointsHistory, TheCloseBoxPicturesFitTheBoxUnstretched)
{
    WangFang();
    D dlg(u"王芳", u"", u"100");
    Open(dlg);
    Settle();
    CRect box;
    ::GetWindowRect(GetDlgItem(dlg.m_hWnd, D::IDC_CLOSE_BOX), &box);
    ASSERT_EQ(box.Size(), CSize(40, 20));
    for (const char* state : {"normal", "on", "press"}) {
        const CString file = CVantorWTS().GetWorkPath(0) + u"\\Skin2\\Member\\close_" +
                             CString(platform::Utf8ToWide(state).c_str()) + u".png";
        const QImage picture(QString::fromStdString(platform::NativePath(file)));
        ASSERT_FALSE(picture.isNull()) << state;
        EXPECT_EQ(picture.width(), box.Width()) << state;
        EXPECT_EQ(picture.height(), box.Height()) << state;
    }
    dlg.DestroyWindow();
}

TEST_F(VipPointsHistory, TheExchangeAreaTogglesAndCancelClearsItsEntries)
{
    WangFang();
    D dlg(u"王芳", u"", u"100");
    Open(dlg);
    const int ids[] = {D::IDC_POINTS_LABEL, D::IDC_POINTS, D::IDC_REMARK_LABEL,
                       D::IDC_REMARK,       D::IDC_SAVE,   D::IDC_CANCEL};
    EXPECT_TRUE(dlg.ExchangeAreaShown());
    EXPECT_EQ(dlg.GridTop(), 163);
    Type(dlg, D::IDC_POINTS, u"12");
    Press(dlg, D::IDC_TOGGLE);
    EXPECT_FALSE(dlg.ExchangeAreaShown());
    for (int id : ids)
        EXPECT_FALSE(Shown(dlg, id)) << id;
    Settle();
    EXPECT_EQ(dlg.GridTop(), 73) << "the grid moves up at the next paint";
    Press(dlg, D::IDC_TOGGLE);
    for (int id : ids)
        EXPECT_TRUE(Shown(dlg, id)) << id;
    EXPECT_EQ(Utf8(TextOf(dlg, D::IDC_POINTS)), "12") << "the toggle keeps the entries";
    Press(dlg, D::IDC_CANCEL);
    EXPECT_FALSE(dlg.ExchangeAreaShown());
    EXPECT_EQ(Utf8(TextOf(dlg, D::IDC_POINTS)), "");
    dlg.DestroyWindow();
}

TEST_F(VipPointsHistory, RunsModallyUntilItsCloseBoxAndTheKeysEndNothing)
{
    const int id = WangFang();
    for (int i = 0; i < 8; ++i)
        NewScoreRow(id, 10 + i, 10 + i, 0, "销售单 XSD20261100" + std::to_string(10 + i),
                    "2026-11-0" + std::to_string(1 + i) + " 09:00:00");
    D dlg(u"王芳", u"VIP001", u"100");
    bool stillUp = false;
    ModalScript script = ScriptFor(dlg);
    WaitUp(script, dlg).Do([&] {
        for (UINT key : {VK_RETURN, VK_ESCAPE}) {
            MSG msg{GetDlgItem(dlg.m_hWnd, D::IDC_POINTS), WM_KEYDOWN, key, 0, 0, {}};
            EXPECT_TRUE(dlg.PreTranslateMessage(&msg)) << key;
        }
        Settle();
        stillUp = IsWindowVisible(dlg.m_hWnd) != FALSE;
        EXPECT_GE(dlg.RowCapacity(), 11) << "the grid grew to the rows";
        EXPECT_TRUE(SaveShot(dlg.m_hWnd, OXA_SHOTS_DIR, "members-history"));
        Press(dlg, D::IDC_CLOSE_BOX);
    });
    EXPECT_EQ(RunScripted(dlg, script), IDCANCEL);
    EXPECT_TRUE(stillUp) << "Enter and Escape leave the dialog open";
}

TEST_F(VipPointsHistory, TheMemberPageOpensItModally)
{
    WangFang();
    ModalScript script([] {});
    HWND hDlg = nullptr;
    script
        .WaitFor("the history is up",
                 [&] {
                     hDlg = FindWindowW(nullptr, u"会员积分历史记录");
                     return hDlg != nullptr && IsWindowVisible(hDlg);
                 })
        .Do([&] {
            ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(D::IDC_CLOSE_BOX, BN_CLICKED),
                           reinterpret_cast<LPARAM>(GetDlgItem(hDlg, D::IDC_CLOSE_BOX)));
        });
    script.Start();
    EXPECT_EQ(RunPointsHistory(nullptr, u"王芳", u"VIP001", u"100"), IDCANCEL);
    EXPECT_EQ(script.Failure(), "");
}

} // namespace
} // namespace oxa::test
