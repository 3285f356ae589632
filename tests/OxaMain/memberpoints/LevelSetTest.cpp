// The member levels and the points rule on a real store: the list, the level
// form's checks and saves with the badge, modifying from a row, deleting, the
// rule's edit mode, the row tint, the grid's growth and the modal run.
#include "MemberPointsRig.h"
#include "ModalRun.h"
#include "WindowShots.h"

#include "members/DlgVipLevelset.h"
#include "members/MemberDialogs.h"

namespace oxa::test {
namespace {

using D = CDlgVipLevelset;

// Drives the level dialog as a user would, by messages to its buttons and grid, and checks three
// things against each other: what the grid and controls show, which requests went out, and what
// the store holds afterwards. Tests seed the store first and call Record() next, so the counted
// requests are the dialog's own, then open the dialog. The Stored helpers read around the recorder
// and can be called at any point without changing those counts. Each test destroys its modeless
// dialog itself; the modal test leaves that to the running function.
class VipLevelSet : public MemberPointsTest {
  protected:
    // "id|name|rule|disc" per listed level, down to the first blank row.
    std::vector<std::string> Rows(D& dlg)
    {
        std::vector<std::string> rows;
        const HWND grid = dlg.Grid();
        // The first empty name ends the list, so the loop has no upper bound of its own. When
        // levels fill every row, it relies on a read past the last row giving empty text.
        for (long r = 1; !CUtils::GetCellText(grid, D::COL_NAME, r).IsEmpty(); ++r) {
            EXPECT_EQ(Cell8(grid, D::COL_LEVEL, r), Cell8(grid, D::COL_ID, r));
            rows.push_back(Cell8(grid, D::COL_ID, r) + "|" + Cell8(grid, D::COL_NAME, r) + "|" +
                           Cell8(grid, D::COL_RULE, r) + "|" + Cell8(grid, D::COL_DISC, r));
        }
        return rows;
    }
    long RowOf(D& dlg, const char* name)
    {
        // Rows count from 1, so 0 is free to mean that no row carries the name.
        for (long r = 1; r <= SSGetMaxRows(dlg.Grid()); ++r)
            if (Cell8(dlg.Grid(), D::COL_NAME, r) == name)
                return r;
        return 0;
    }
    bool IsButton(D& dlg, long col, long row)
    {
        SS_CELLTYPE type;
        // The type is read only after the call succeeded; before that its kind holds no set value.
        return SSGetCellType(dlg.Grid(), col, row, &type) && type.kind == SSCellKind::Button;
    }
    void Click(D& dlg, long col, long row)
    {
        // The active cell is set first because the notification goes straight to the dialog,
        // without a real mouse press in the grid that would move it. SendMessage returns after the
        // handler has run, so passing the address of a local is enough.
        SSSetActiveCell(dlg.Grid(), col, row);
        SS_CELLCOORD at{col, row};
        dlg.SendMessage(SSM_CLICK, D::IDC_GRID, reinterpret_cast<LPARAM>(&at));
        Settle();
    }
    void DoubleClick(D& dlg, long col, long row)
    {
        SSSetActiveCell(dlg.Grid(), col, row);
        SS_CELLCOORD at{col, row};
        dlg.SendMessage(SSM_DBLCLK, D::IDC_GRID, reinterpret_cast<LPARAM>(&at));
        Settle();
    }
    void Fill(D& dlg, const CString& name, const CString& disc)
    {
        // Both texts are set whole instead of being typed, so the digit filters of the boxes play
        // no part; TheBoxesTakeOnlyTheDigitsTheirNumbersMayHave covers those.
        Type(dlg, D::IDC_NAME, name);
        Type(dlg, D::IDC_DISC, disc);
    }
    double StoredDisc(const char* name)
    {
        const Json::Value levels = StoredLevels();
        for (Json::ArrayIndex r = 0; r < RowTotal(levels); ++r)
            if (Cell(levels, r, "name").asString() == name)
                return Cell(levels, r, "disc").asDouble();
        // A level that is not found gives -1, since 0 is a discount a level may really have.
        return -1;
    }
    // Enters the rule's edit mode (when not in it), types the text and presses 保存.
    void SaveRule(D& dlg, const CString& text)
    {
        // One button both opens the edit mode and saves. After a refusal the mode is still on, and
        // a press before the new text is in would save the old one.
        if (!dlg.RuleEditing())
            Press(dlg, D::IDC_RULE_EDIT);
        Type(dlg, D::IDC_RULE, text);
        Press(dlg, D::IDC_RULE_EDIT);
    }
};

TEST_F(VipLevelSet, ListsTheLevelsWithTheirDiscountsAndReadsTheRule)
{
    NewLevel("金卡会员", 0.9);
    NewLevel("银卡会员", 0.95);
    Json::Value rule;
    rule["cmd"] = "level.yuan";
    // 5 differs from the 1 that a failed read shows, so seeing 5 proves the rule was really read.
    rule["yuan"] = 5;
    ASSERT_EQ(Store(rule)["rst"].asInt(), 1);
    Record();
    D dlg;
    Open(dlg);
    EXPECT_EQ(WindowText(dlg.m_hWnd), "门市版会员级别设置");
    // The discount is shown as a percentage, 0.95 as 95%. The third field stays 1 although the
    // rule is now 5, so that column does not follow the yuan figure.
    EXPECT_EQ(Rows(dlg), (std::vector<std::string>{"1|普通会员|1|100%", "2|金卡会员|1|90%", "3|银卡会员|1|95%"}));
    for (long r = 1; r <= 3; ++r) {
        EXPECT_TRUE(IsButton(dlg, D::COL_EDIT, r));
        EXPECT_TRUE(IsButton(dlg, D::COL_DELETE, r));
    }
    EXPECT_FALSE(IsButton(dlg, D::COL_EDIT, 4)) << "blank rows stay below the levels";
    EXPECT_GE(SSGetMaxRows(dlg.Grid()), 4);
    EXPECT_EQ(Utf8(dlg.RuleText()), "5");
    EXPECT_EQ(Utf8(TextOf(dlg, D::IDC_RULE_LABEL)), "5");
    EXPECT_TRUE(Shown(dlg, D::IDC_RULE_LABEL));
    EXPECT_FALSE(Shown(dlg, D::IDC_RULE));
    EXPECT_FALSE(dlg.FormShown());
    EXPECT_TRUE(Shown(dlg, D::IDC_GRID));
    EXPECT_TRUE(Shown(dlg, D::IDC_OK));
    EXPECT_FALSE(Shown(dlg, D::IDC_NAME));
    // Opening costs exactly these two requests, in this order.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"level.q", "level.yuan.r"}));
    dlg.DestroyWindow();
}

TEST_F(VipLevelSet, AFailedListLeavesTheGridEmptyAndAFailedRuleReadShowsOne)
{
    NewLevel("金卡会员", 0.9);
    Json::Value rule;
    rule["cmd"] = "level.yuan";
    rule["yuan"] = 5;
    ASSERT_EQ(Store(rule)["rst"].asInt(), 1);
    Record();
    recorder->Refuse("level.q");
    {
        D dlg;
        Open(dlg);
        EXPECT_TRUE(Rows(dlg).empty());
        EXPECT_FALSE(IsButton(dlg, D::COL_EDIT, 1));
        // The two reads are independent: the list failed, yet the stored rule still arrives.
        EXPECT_EQ(Utf8(dlg.RuleText()), "5");
        dlg.DestroyWindow();
    }
    recorder->Refuse("level.yuan.r");
    D dlg;
    Open(dlg);
    // The list is answered again for this second dialog: the built-in level and 金卡会员.
    EXPECT_EQ(Rows(dlg).size(), 2u);
    // The store still holds 5; the 1 is what the dialog falls back to.
    EXPECT_EQ(Utf8(dlg.RuleText()), "1");
    EXPECT_EQ(Utf8(TextOf(dlg, D::IDC_RULE_LABEL)), "1");
    EXPECT_TRUE(Boxes().empty()) << "the dialog shows no message for either";
    dlg.DestroyWindow();
}

TEST_F(VipLevelSet, TheFormRefusesLocallyFirstThenShowsTheServicesWordsAtTheName)
{
    NewLevel("金卡会员", 0.9);
    Record();
    D dlg;
    Open(dlg);
    Press(dlg, D::IDC_NEW_LEVEL);
    ASSERT_TRUE(dlg.FormShown());
    EXPECT_FALSE(Shown(dlg, D::IDC_GRID));
    EXPECT_FALSE(Shown(dlg, D::IDC_OK));
    // Each case has one fault, with the tip it must raise and the box that must get the focus. A
    // name of blanks counts as empty, and 1.01 lies just above the upper limit.
    const struct {
        const char16_t *name, *disc;
        const char* tip;
        int focus;
    } refused[] = {
        {u"", u"0.9", "级别名称不可以为空", D::IDC_NAME},
        {u"   ", u"0.9", "级别名称不可以为空", D::IDC_NAME},
        {u"钻石卡", u"", "购买折扣率不可以为空", D::IDC_DISC},
        {u"钻石卡", u"1.01", "购买折扣率需大于等于0，小于等于1", D::IDC_DISC},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.tip);
        Fill(dlg, c.name, c.disc);
        Press(dlg, D::IDC_SAVE);
        EXPECT_EQ(Utf8(dlg.ShownTip()), c.tip);
        EXPECT_EQ(::GetFocus(), GetDlgItem(dlg.m_hWnd, c.focus));
    }
    // All four refusals were made in the dialog, without asking the service.
    EXPECT_EQ(CountSent("level.i"), 0);

    // This entry passes the local checks, as 0.8 is in range and the name is filled in. Only the
    // service knows the name is taken, so exactly one request goes out.
    Fill(dlg, u"金卡会员", u"0.8");
    Press(dlg, D::IDC_SAVE);
    EXPECT_EQ(CountSent("level.i"), 1);
    EXPECT_EQ(Utf8(dlg.ShownTip()), "该会员类型已存在");
    EXPECT_EQ(Utf8(TextOf(dlg, D::IDC_NAME)), "金卡会员") << "the form keeps its texts";
    EXPECT_EQ(Utf8(TextOf(dlg, D::IDC_DISC)), "0.8");
    EXPECT_TRUE(dlg.FormShown());
    EXPECT_FALSE(dlg.BadgeShown());
    dlg.DestroyWindow();
}

TEST_F(VipLevelSet, NewLevelsAreSavedOneAfterTheOtherWithTheBadge)
{
    Record();
    D dlg;
    Open(dlg);
    Press(dlg, D::IDC_NEW_LEVEL);
    // 1 and 0 are the two ends of the allowed range and must both be accepted; 0.85 checks that a
    // fraction survives the way to the store.
    const struct {
        const char16_t* name;
        const char16_t* disc;
        const char* wire;
        double stored;
    } levels[] = {{u"全价卡", u"1", "1", 1.0}, {u"员工卡", u"0", "0", 0.0}, {u"八五折", u"0.85", "0.85", 0.85}};
    for (const auto& c : levels) {
        SCOPED_TRACE(Utf8(c.name));
        Fill(dlg, c.name, c.disc);
        Press(dlg, D::IDC_SAVE);
        EXPECT_EQ(Utf8(dlg.ShownTip()), "");
        EXPECT_TRUE(dlg.FormShown()) << "the form stays open for the next level";
        EXPECT_EQ(Utf8(TextOf(dlg, D::IDC_NAME)), "");
        EXPECT_EQ(Utf8(TextOf(dlg, D::IDC_DISC)), "");
        EXPECT_TRUE(dlg.BadgeShown());
        EXPECT_EQ(Utf8(dlg.BadgeText()), "保存成功");
        EXPECT_DOUBLE_EQ(StoredDisc(platform::WideToUtf8(std::u16string(c.name)).c_str()), c.stored);
    }
    const std::vector<Json::Value> sent = recorder->RequestsOf("level.i");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2]["name"].asString(), "八五折");
    EXPECT_DOUBLE_EQ(sent[2]["disc"].asDouble(), 0.85);
    // A new level is sent without an id; a modification carries one, as the level.u request shows.
    EXPECT_FALSE(sent[0].isMember("id"));
    // The list is already reloaded while the form still covers the grid, so the rows can be read
    // here. Stored 0 becomes 0%, not a blank.
    EXPECT_EQ(Rows(dlg),
              (std::vector<std::string>{"1|普通会员|1|100%", "2|全价卡|1|100%", "3|员工卡|1|0%", "4|八五折|1|85%"}));
    // The badge's own timer ends it.
    dlg.SendMessage(WM_TIMER, D::kBadgeTimer, 0);
    EXPECT_FALSE(dlg.BadgeShown());
    // The new-level button again closes the form.
    Press(dlg, D::IDC_NEW_LEVEL);
    EXPECT_FALSE(dlg.FormShown());
    EXPECT_TRUE(Shown(dlg, D::IDC_GRID));
    dlg.DestroyWindow();
}

TEST_F(VipLevelSet, ARowIsModifiedThroughTheFormWhichThenCloses)
{
    const int gold = NewLevel("金卡会员", 0.85);
    Record();
    D dlg;
    Open(dlg);
    const long row = RowOf(dlg, "金卡会员");
    ASSERT_GT(row, 0);
    Click(dlg, D::COL_EDIT, row);
    ASSERT_TRUE(dlg.FormShown());
    // Flag and id together tell the save to send level.u for this level. After the save they must
    // be back at 0 and -1.
    EXPECT_EQ(dlg.ModifyFlag(), 1);
    EXPECT_EQ(dlg.ModifiedId(), gold);
    EXPECT_EQ(Utf8(TextOf(dlg, D::IDC_NAME)), "金卡会员");
    EXPECT_EQ(Utf8(TextOf(dlg, D::IDC_DISC)), "0.85") << "85% back as the form's number";
    Fill(dlg, u"金卡", u"0.8");
    Press(dlg, D::IDC_SAVE);
    EXPECT_EQ(Utf8(dlg.BadgeText()), "修改成功");
    // Unlike after a new level, the form closes, since there is no next entry to wait for.
    EXPECT_FALSE(dlg.FormShown());
    EXPECT_EQ(dlg.ModifyFlag(), 0);
    EXPECT_EQ(dlg.ModifiedId(), -1);
    EXPECT_TRUE(Shown(dlg, D::IDC_GRID));
    const Json::Value sent = recorder->Request("level.u");
    EXPECT_EQ(sent["id"].asInt(), gold);
    EXPECT_EQ(sent["name"].asString(), "金卡");
    EXPECT_DOUBLE_EQ(StoredDisc("金卡"), 0.8);
    EXPECT_EQ(Rows(dlg), (std::vector<std::string>{"1|普通会员|1|100%", std::to_string(gold) + "|金卡|1|80%"}));

    // A double-click modifies too; a blank row does nothing.
    DoubleClick(dlg, D::COL_NAME, RowOf(dlg, "金卡"));
    EXPECT_TRUE(dlg.FormShown());
    Press(dlg, D::IDC_CANCEL);
    EXPECT_FALSE(dlg.FormShown());
    // With two levels listed, row 4 is blank and has no level to load into the form.
    Click(dlg, D::COL_EDIT, 4);
    DoubleClick(dlg, D::COL_NAME, 4);
    EXPECT_FALSE(dlg.FormShown());
    dlg.DestroyWindow();
}

TEST_F(VipLevelSet, DeletingRefusesTheReservedLevelLocallyAndShowsTheServicesRefusal)
{
    const int used = NewLevel("金卡会员", 0.9);
    NewLevel("银卡会员", 0.95);
    // The member makes 金卡会员 a level in use, which the service refuses to delete; 银卡会员 stays
    // without members and can go.
    NewMember("王芳", 0, used);
    Record();
    D dlg;
    Open(dlg);
    Click(dlg, D::COL_DELETE, RowOf(dlg, "普通会员"));
    // Boxes() empties the list of shown boxes, so each check sees only what came after the
    // previous one.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"96:系统预留会员类型，请不要删除"});
    Click(dlg, D::COL_DELETE, 4); // a blank row
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(CountSent("level.d"), 0);

    Click(dlg, D::COL_DELETE, RowOf(dlg, "金卡会员"));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"96:该会员类型下还有会员，不能删除"});
    // Counted after the refused deletion, so the difference below is the reload that the
    // successful one causes.
    const int loads = CountSent("level.q");
    Click(dlg, D::COL_DELETE, RowOf(dlg, "银卡会员"));
    // The result is the only box: no question comes before the deletion.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"96:删除成功"});
    EXPECT_EQ(CountSent("level.q"), loads + 1);
    EXPECT_EQ(Rows(dlg), (std::vector<std::string>{"1|普通会员|1|100%", std::to_string(used) + "|金卡会员|1|90%"}));
    EXPECT_FALSE(IsButton(dlg, D::COL_DELETE, 3)) << "the deleted level's row keeps no buttons";
    dlg.DestroyWindow();
}

TEST_F(VipLevelSet, TheRuleIsCheckedSentOnlyWhenChangedAndSavedAtItsLimit)
{
    Record();
    D dlg;
    Open(dlg);
    ASSERT_EQ(Utf8(dlg.RuleText()), "1");
    Press(dlg, D::IDC_RULE_EDIT);
    EXPECT_TRUE(dlg.RuleEditing());
    EXPECT_TRUE(Shown(dlg, D::IDC_RULE));
    EXPECT_FALSE(Shown(dlg, D::IDC_RULE_LABEL));
    EXPECT_EQ(Utf8(TextOf(dlg, D::IDC_RULE_EDIT)), "保存");

    const struct {
        const char16_t* text;
        const char* tip;
    } refused[] = {{u"", "积分兑换额不可以为空"}, {u"0", "积分兑换额需大于0"}};
    for (const auto& c : refused) {
        SaveRule(dlg, c.text);
        EXPECT_EQ(Utf8(dlg.ShownTip()), c.tip);
        EXPECT_TRUE(dlg.RuleEditing()) << "the box stays open";
    }
    EXPECT_EQ(CountSent("level.yuan"), 0);

    // Unchanged: nothing is sent and the edit mode ends.
    SaveRule(dlg, u"1");
    EXPECT_FALSE(dlg.RuleEditing());
    EXPECT_EQ(Utf8(TextOf(dlg, D::IDC_RULE_EDIT)), "修改");
    EXPECT_EQ(CountSent("level.yuan"), 0);

    // 1 → 5 → 1 sends both changes.
    SaveRule(dlg, u"5");
    EXPECT_EQ(StoredRule(), 5);
    EXPECT_EQ(Utf8(TextOf(dlg, D::IDC_RULE_LABEL)), "5");
    SaveRule(dlg, u"1");
    EXPECT_EQ(StoredRule(), 1);
    // The comparison is with the rule last saved, not with the one read at opening. Otherwise the
    // return to 1 would look unchanged and the count would be 1.
    EXPECT_EQ(CountSent("level.yuan"), 2);
    EXPECT_FALSE(dlg.RuleEditing());

    // Past the integer range: the limit goes and is what the label shows.
    SaveRule(dlg, u"9999999999");
    // The box takes ten digits, so a user can type more than an int holds; 9999999999 is cut to
    // 2147483647 instead of wrapping round.
    EXPECT_EQ(recorder->RequestsOf("level.yuan").back()["yuan"].asInt(), 2147483647);
    EXPECT_EQ(StoredRule(), 2147483647);
    EXPECT_EQ(Utf8(dlg.RuleText()), "2147483647");
    dlg.DestroyWindow();
}

TEST_F(VipLevelSet, ARefusedRuleShowsTheServicesMessageAndStaysInEditMode)
{
    Record();
    D dlg;
    Open(dlg);
    // The canned answer replaces the service's, so the store keeps 1 and the test can tell the
    // typed 8 from the rule in force.
    recorder->AnswerWith("level.yuan", R"({"rst":-1,"msg":"积分规则暂不能修改"})");
    SaveRule(dlg, u"8");
    EXPECT_EQ(Utf8(dlg.ShownTip()), "积分规则暂不能修改");
    EXPECT_TRUE(dlg.RuleEditing());
    EXPECT_EQ(Utf8(TextOf(dlg, D::IDC_RULE)), "8");
    EXPECT_EQ(Utf8(dlg.RuleText()), "1");
    EXPECT_EQ(StoredRule(), 1);

    // An answer that is no JSON has no words: no tip, the rule still in edit mode with its text.
    recorder->AnswerWith("level.yuan", "not json");
    SaveRule(dlg, u"9");
    // The empty tip also shows that the first refusal's words do not linger after the second
    // attempt.
    EXPECT_EQ(Utf8(dlg.ShownTip()), "");
    EXPECT_TRUE(dlg.RuleEditing());
    EXPECT_EQ(Utf8(TextOf(dlg, D::IDC_RULE)), "9");
    EXPECT_EQ(Utf8(dlg.RuleText()), "1");
    dlg.DestroyWindow();
}

TEST_F(VipLevelSet, AClickTintsItsRowAndTheGridGrowsByARowPerExtraLevel)
{
    D dlg;
    Open(dlg);
    const long capacity = SSGetMaxRows(dlg.Grid());
    Click(dlg, D::COL_NAME, 1);
    EXPECT_EQ(dlg.TintedRow(), 1);
    COLORREF back = 0, fore = 0;
    SSGetColor(dlg.Grid(), D::COL_NAME, 1, &back, &fore);
    EXPECT_EQ(back, RGB(230, 239, 248));
    SSGetColor(dlg.Grid(), D::COL_NAME, 2, &back, &fore);
    EXPECT_EQ(back, RGB(240, 240, 240));
    long col = -1, row = -1;
    SSGetActiveCell(dlg.Grid(), &col, &row);
    // The click was on the name column, but the active cell must end in column 0 of the clicked
    // row.
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 1);
    dlg.DestroyWindow();

    // One more than the capacity, plus the built-in level, makes capacity + 2 levels: with room
    // for 10 rows, 11 new ones give 12.
    for (long i = 0; i < capacity + 1; ++i)
        NewLevel("等级" + std::to_string(i), 0.9);
    D more;
    Open(more);
    EXPECT_EQ(SSGetMaxRows(more.Grid()), capacity + 2) << "every level has its row";
    EXPECT_EQ(Rows(more).size(), static_cast<size_t>(capacity + 2));
    more.DestroyWindow();
}

TEST_F(VipLevelSet, RunsModallyFromTheMemberPageUntilItsButtons)
{
    NewLevel("金卡会员", 0.9);
    NewLevel("银卡会员", 0.95);
    // Both buttons end the modal run with IDCANCEL, so the caller cannot tell them apart by the
    // result.
    for (int closer : {D::IDC_OK, D::IDC_CLOSE_BOX}) {
        ModalScript script([] {});
        HWND hDlg = nullptr;
        bool stillUp = false;
        script
            .WaitFor("the levels are up",
                     [&] {
                         // The dialog object lives inside RunMemberLevels, so the script has to
                         // find the window by its title.
                         hDlg = FindWindowW(nullptr, u"门市版会员级别设置");
                         return hDlg != nullptr && IsWindowVisible(hDlg);
                     })
            .Do([&] {
                for (UINT key : {VK_RETURN, VK_ESCAPE})
                    ::SendMessageW(hDlg, WM_KEYDOWN, key, 0);
                Settle();
                // Noted before the closing click: Enter and Escape must not have ended the dialog
                // by themselves.
                stillUp = IsWindowVisible(hDlg) != FALSE;
                if (closer == D::IDC_OK) {
                    EXPECT_TRUE(SaveShot(hDlg, OXA_SHOTS_DIR, "members-levels"));
                }
                ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(closer, BN_CLICKED),
                               reinterpret_cast<LPARAM>(GetDlgItem(hDlg, closer)));
            });
        // The script must be started first, because RunMemberLevels does not return until the
        // script has closed the dialog.
        script.Start();
        EXPECT_EQ(RunMemberLevels(nullptr), IDCANCEL) << closer;
        EXPECT_EQ(script.Failure(), "");
        EXPECT_TRUE(stillUp);
    }
}

TEST_F(VipLevelSet, TheBoxesTakeOnlyTheDigitsTheirNumbersMayHave)
{
    D dlg;
    Open(dlg);
    Press(dlg, D::IDC_NEW_LEVEL);
    // Characters that do not fit are dropped one by one and the rest stays: 0.857 loses its 7,
    // while 2.5 loses only the point and becomes 25.
    const struct {
        int box;
        const char16_t* typed;
        const char* kept;
    } cases[] = {
        {D::IDC_DISC, u"0.857", "0.85"},             // two decimals
        {D::IDC_DISC, u"12", "1"},                   // one integer digit
        {D::IDC_DISC, u"-1", "1"},                   // no sign
        {D::IDC_RULE, u"12345678901", "1234567890"}, // ten digits
        {D::IDC_RULE, u"2.5", "25"},                 // no decimals
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.typed));
        // The rule box is hidden here, as the edit mode is off; the typing goes to its handle and
        // is filtered all the same.
        const HWND box = GetDlgItem(dlg.m_hWnd, c.box);
        SetWindowTextW(box, u"");
        TypeText(box, c.typed);
        EXPECT_EQ(Utf8(TextOf(dlg, c.box)), c.kept);
    }
    const HWND name = GetDlgItem(dlg.m_hWnd, D::IDC_NAME);
    // Twenty-one characters are typed and the last, 多, is dropped. The limit counts characters,
    // not UTF-8 bytes, of which each of these takes three.
    TypeText(name, u"一二三四五六七八九十一二三四五六七八九十多");
    EXPECT_EQ(Utf8(TextOf(dlg, D::IDC_NAME)), "一二三四五六七八九十一二三四五六七八九十") << "twenty characters";
    dlg.DestroyWindow();
}

TEST_F(VipLevelSet, TheFormsPictureWithARefusal)
{
    D dlg;
    Open(dlg);
    Press(dlg, D::IDC_NEW_LEVEL);
    Fill(dlg, u"钻石卡", u"1.01");
    Press(dlg, D::IDC_SAVE);
    Settle();
    // The tip is a window of its own, so it is passed along to get into the picture with the form.
    EXPECT_TRUE(SaveShotWithPopups(dlg.m_hWnd, {dlg.TipWindow()}, OXA_SHOTS_DIR, "members-levels-form"));
    dlg.DestroyWindow();
}

} // namespace
} // namespace oxa::test
