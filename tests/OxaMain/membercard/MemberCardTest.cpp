// The member card against a real service, driven from inside its modal loop:
// the two modes, the lists, the save checks in order, the points steps, the
// birthday bounds, stepping through the page's list and the keys.
#include "MemberCardRig.h"
#include "WindowShots.h"

#include "framework/CompSelectDlg.h"
#include "members/DlgVipInsert.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/GrapChexBox.h>
#include <platform/ui/DateTimePicker.h>

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using D = CDlgVipInsert;

// Customers 张记便利店 and 阳光小学小卖部, a supplier, the level 金卡会员 (0.9).
struct CardStore {
    // Being a member, the rig is up before the constructor body calls it. The tests declare the
    // store ahead of the dialog, so at scope end the dialog is destroyed first.
    MemberCardRig rig;
    int zhang = 0;
    int sunny = 0;
    int gold = 0;
    // Keeps the ids that the tests compare with stored company_id and level_id; the supplier's id
    // is dropped because it is only looked up by name. 普通会员 is not made here: the tests count on
    // it being in the store already, as level 1 with a discount of 100%.
    CardStore()
    {
        zhang = rig.Customer("张记便利店", "zjbld");
        sunny = rig.Customer("阳光小学小卖部", "ygxxxmb");
        rig.Customer("利民食品", "lmsp", 2);
        gold = rig.Level("金卡会员", 0.9);
    }
};

// The cast is unchecked, so the id must belong to a CGrapChexBox. Any non-zero state counts as
// ticked.
bool Checked(CDlgVipInsert& dlg, int id)
{
    return static_cast<CGrapChexBox*>(dlg.GetDlgItem(id))->GetCheck() != 0;
}

// Goes through a real click, so the dialog's own handling runs, and clicks only when the state
// differs. Asking for a state the box already has therefore leaves it alone instead of toggling it
// back.
void Tick(CDlgVipInsert& dlg, int id, bool on)
{
    if (Checked(dlg, id) != on)
        Click(dlg, id);
}

// Reads the date out of the picker control itself, as yyyy-mm-dd. Kept reads the dialog's own
// copy; comparing both shows whether a correction reached the control as well as the value that
// will be saved.
std::string Picked(CDlgVipInsert& dlg)
{
    SYSTEMTIME st{};
    DateTime_GetSystemtime(Item(dlg, D::IDC_BIRTHDAY), &st);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", st.wYear, st.wMonth, st.wDay);
    return text;
}

// The date the dialog holds, as opposed to what the picker shows. It is formatted by the program's
// own date conversion and comes out in the same yyyy-mm-dd form as Picked.
std::string Kept(CDlgVipInsert& dlg)
{
    return Utf8(CSysBLL().COleDateTime2CString(dlg.Birthday()));
}

// As the operator picks a date: the picker's value, then its change notification.
void PickBirthday(CDlgVipInsert& dlg, int year, int month, int day)
{
    // Only year, month and day are filled in; the zeroed rest leaves the time at midnight.
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    const HWND picker = Item(dlg, D::IDC_BIRTHDAY);
    DateTime_SetSystemtime(picker, GDT_VALID, &st);
    NMDATETIMECHANGE change{};
    change.nmhdr.hwndFrom = picker;
    change.nmhdr.idFrom = D::IDC_BIRTHDAY;
    change.nmhdr.code = static_cast<UINT>(DTN_DATETIMECHANGE);
    change.dwFlags = GDT_VALID;
    change.st = st;
    // Sent, not posted: the dialog's handler has finished when this returns, so a test can read
    // Picked and Kept straight away and see any correction already made.
    SendMessageW(dlg.m_hWnd, WM_NOTIFY, D::IDC_BIRTHDAY, reinterpret_cast<LPARAM>(&change));
}

// The level chosen from its list, as a click on its row does.
void ChooseLevel(CDlgVipInsert& dlg, const char16_t* name)
{
    // Opening the list first is what fills it, so a level added a moment ago is found too. The
    // ASSERT and FAIL macros here return from this helper alone; the calling test runs on and is
    // marked as failed.
    dlg.ShowLevelList();
    CCompSelectDlg* list = dlg.LevelList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(CCompSelectDlg::IsShown(list));
    for (int row = 0; row < list->m_list.GetItemCount(); ++row) {
        if (list->m_list.GetItemText(row, 1) == name) {
            // The loop has no other way out than the highlight landing on the wanted row. When it
            // starts below that row, it gets there only by wrapping round from the end of the
            // list.
            while (list->m_nCurRow != row)
                list->MoveSelection(1);
            list->ReturnSelection(1);
            return;
        }
    }
    FAIL() << "no level " << Utf8(name);
}

// Leaves the level out on purpose: a card filled with just these two still stops at the level
// check, so a test that wants a save to go through must also call ChooseLevel.
void FillNew(CDlgVipInsert& dlg, const char16_t* customer, const char16_t* mobile)
{
    Put(dlg, D::IDC_CUSTOMER, customer);
    Put(dlg, D::IDC_MOBILE, mobile);
}

// EM_GETSEL writes the two ends through the pointers. The end is exclusive, so {0, 4} means the
// first four characters are selected.
std::pair<long, long> Selection(CDlgVipInsert& dlg, int id)
{
    DWORD from = 0;
    DWORD to = 0;
    SendMessageW(Item(dlg, id), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    return {static_cast<long>(from), static_cast<long>(to)};
}

TEST(VipCard, ANewCardStartsEmptyWithOnlyItsAddButtons)
{
    CardStore store;
    CDlgVipInsert dlg;
    // Filled inside the loop and compared after it, because the window can be measured only while
    // the dialog is up.
    CRect window;
    const ModalRun run = RunModal(
        dlg,
        [&] {
            dlg.GetWindowRect(&window);
            EXPECT_EQ(WindowText(dlg.m_hWnd), "门市版会员管理");
            EXPECT_EQ(Text(dlg, D::IDC_SEX), "男");
            // A new card starts at 1901-01-01, whereas a loaded member without a stored birthday
            // shows 1900-01-01. The two defaults differ, so one must not be used to test for the
            // other.
            EXPECT_EQ(Picked(dlg), "1901-01-01");
            EXPECT_EQ(Kept(dlg), "1901-01-01");
            EXPECT_EQ(Text(dlg, D::IDC_LEVEL), "");
            EXPECT_EQ(Text(dlg, D::IDC_DISCOUNT), "100%");
            EXPECT_EQ(Text(dlg, D::IDC_POINTS), "0");
            for (int id : {D::IDC_PREVIOUS, D::IDC_NEXT, D::IDC_SAVE, D::IDC_REFRESH})
                EXPECT_FALSE(Shown(dlg, id)) << id;
            for (int id : {D::IDC_SAVE_NEW, D::IDC_IMPORT, D::IDC_ADJUST, D::IDC_CLOSE_BTN})
                EXPECT_TRUE(Shown(dlg, id)) << id;
            EXPECT_TRUE(Enabled(dlg, D::IDC_CUSTOMER));
            EXPECT_TRUE(Enabled(dlg, D::IDC_CUSTOMER_DROP));
            for (int id : {D::IDC_ADJUST, D::IDC_IMPORT, D::IDC_REFRESH})
                EXPECT_FALSE(Checked(dlg, id));
            EXPECT_EQ(RectInParent(Item(dlg, D::IDC_CUSTOMER)).left, 252);
            // The buttons' top is counted up from the card's bottom edge: 400 - 35 = 365 for a new
            // card. The change card is 425 high, which puts its buttons at 390.
            EXPECT_EQ(RectInParent(Item(dlg, D::IDC_SAVE_NEW)).top, 400 - 35);
            SaveShot(dlg.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("pages/member-card"));
            // The body ends the dialog itself here, which is why RunModal gets false as its last
            // argument. The same holds for the other runs that pass it.
            Click(dlg, D::IDC_CLOSE_BOX);
        },
        false);
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_EQ(window.Width(), 630);
    EXPECT_EQ(window.Height(), 400);
}

TEST(VipCard, SaveChecksComeInOrderAndACustomerMustBeOneOfTheStore)
{
    CardStore store;
    CDlgVipInsert dlg;
    // Each row passes the checks before the one it is meant to hit, which pins their order. Row
    // three has neither mobile nor level and must complain about the mobile, so that comes before
    // the level. Rows five and six have everything filled in, so the look-up in the store comes
    // after the empty checks. 张记 is the beginning of a stored name and still refused: the whole
    // name has to match.
    struct Step {
        const char16_t *customer, *mobile, *level;
        const char* tip;
        int focus;
    } steps[] = {
        {u"", u"", u"", "客户名称不可为空", D::IDC_CUSTOMER},
        {u"  ", u"13800000001", u"普通会员", "客户名称不可为空", D::IDC_CUSTOMER}, // blanks are cleaned away
        {u"张记便利店", u"", u"", "手机号码不可为空", D::IDC_MOBILE},
        {u"张记便利店", u"13800000001", u"", "会员级别不可为空", D::IDC_LEVEL},
        {u"张记", u"13800000001", u"普通会员", "不存在此客户，请重新选择", D::IDC_CUSTOMER},
        {u"利民食品", u"13800000001", u"普通会员", "不存在此客户，请重新选择", D::IDC_CUSTOMER}, // a supplier
    };
    std::vector<std::string> tips;
    std::vector<bool> focused;
    std::pair<long, long> selection;
    const ModalRun run = RunModal(dlg, [&] {
        for (const Step& s : steps) {
            Put(dlg, D::IDC_CUSTOMER, s.customer);
            Put(dlg, D::IDC_MOBILE, s.mobile);
            Put(dlg, D::IDC_LEVEL, s.level);
            // Puts away any open list, so that each round presses the button on a bare card.
            dlg.HideLists();
            Click(dlg, D::IDC_SAVE_NEW);
            tips.push_back(Utf8(dlg.ShownTip()));
            // Read right after the click, since the next round writes into the edits again.
            // Results are gathered here and compared after the loop, where the index tells which
            // row went wrong.
            focused.push_back(GetFocus() == Item(dlg, s.focus));
        }
        // Taken after the last row, so it describes the refusal of the supplier: the rejected name
        // is selected, ready to be typed over.
        selection = Selection(dlg, D::IDC_CUSTOMER);
        EXPECT_FALSE(dlg.StatusShown());
    });
    EXPECT_EQ(run.failure, "");
    // Must be fatal: if the body broke off early, the loop below would compare an incomplete run.
    ASSERT_EQ(tips.size(), std::size(steps));
    for (std::size_t i = 0; i < tips.size(); ++i) {
        EXPECT_EQ(tips[i], steps[i].tip) << i;
        EXPECT_TRUE(focused[i]) << i;
    }
    EXPECT_EQ(selection, (std::pair<long, long>{0, 4})); // 利民食品 selected
    EXPECT_TRUE(store.rig.Members().empty());
    // These refusals appear as tips at the edit concerned; a message box would mean that the
    // request had got as far as the service or that a check reports in another way.
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// Two saves on one card without reopening it. The first fills every edit, the second only what is
// required, so whatever the first one left behind would show up in the second member.
TEST(VipCard, SaveAndAddStoresTheMemberAndEmptiesTheCardForTheNext)
{
    CardStore store;
    CDlgVipInsert dlg;
    std::string discount, status, secondTip;
    std::vector<std::string> afterSave;
    bool statusGone = false;
    const ModalRun run = RunModal(dlg, [&] {
        FillNew(dlg, u"张记便利店", u"13800000001");
        Put(dlg, D::IDC_SEX, u"女");
        Put(dlg, D::IDC_CODE, u"VIP-001");
        Put(dlg, D::IDC_LINKMAN, u"张老板");
        Put(dlg, D::IDC_TEL, u"0571-1234");
        Put(dlg, D::IDC_FAX, u"0571-5678");
        Put(dlg, D::IDC_QQ, u"12345");
        Put(dlg, D::IDC_MAIL, u"zj@example.com");
        Put(dlg, D::IDC_ADDR, u"东大街1号");
        PickBirthday(dlg, 1988, 3, 9);
        ChooseLevel(dlg, u"金卡会员");
        discount = Text(dlg, D::IDC_DISCOUNT);
        Click(dlg, D::IDC_SAVE_NEW);
        status = Utf8(dlg.StatusText());
        SaveShot(dlg.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("pages/member-card-saved"));
        // The order of these ids is the order of the expected vector below: thirteen texts, then
        // the kept birthday as the fourteenth entry. Adding an id means adding its value at the
        // same place there.
        for (int id : {D::IDC_CUSTOMER, D::IDC_SEX, D::IDC_CODE, D::IDC_LINKMAN, D::IDC_MOBILE, D::IDC_TEL, D::IDC_FAX,
                       D::IDC_QQ, D::IDC_MAIL, D::IDC_ADDR, D::IDC_LEVEL, D::IDC_DISCOUNT, D::IDC_POINTS})
            afterSave.push_back(Text(dlg, id));
        afterSave.push_back(Kept(dlg));
        // The next one without a level stops there; an empty sex is a man.
        FillNew(dlg, u"阳光小学小卖部", u"13900000002");
        Click(dlg, D::IDC_SAVE_NEW);
        secondTip = Utf8(dlg.ShownTip());
        // The refused attempt left customer and mobile in place, so choosing the level is enough
        // for the next save to go through.
        ChooseLevel(dlg, u"普通会员");
        Click(dlg, D::IDC_SAVE_NEW);
        // Nothing in the body hides the status, so it has to go away by itself. The wait runs
        // inside the modal loop, while the dialog is still alive.
        statusGone = WaitFor([&dlg] { return !dlg.StatusShown(); });
    });
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(discount, "90%");
    EXPECT_EQ(status, "保存成功");
    // The level edit is emptied but the discount still shows the 90% of 金卡会员, and the birthday
    // stays as well. The points are back at 0.
    EXPECT_EQ(afterSave,
              (std::vector<std::string>{"", "", "", "", "", "", "", "", "", "", "", "90%", "0", "1988-03-09"}));
    EXPECT_EQ(secondTip, "会员级别不可为空");
    EXPECT_TRUE(statusGone);
    EXPECT_TRUE(dlg.StatusText().IsEmpty());

    Json::Value query;
    query["cmd"] = "member.q";
    query["flds"] = "id,company_name";
    const Json::Value rows = store.rig.Harness().Raw(query)["rows"];
    ASSERT_EQ(rows.size(), 2u);
    // The query asks for no order, so the rows are told apart by name. If row 1 is 张记便利店 its id is
    // rows[1][0], otherwise rows[0][0]; the second look-up below makes the opposite choice.
    const Json::Value first =
        store.rig.StoredMember(rows[1][1].asString() == "张记便利店" ? rows[1][0].asInt() : rows[0][0].asInt());
    EXPECT_EQ(first["company_id"].asInt(), store.zhang);
    EXPECT_EQ(first["level_id"].asInt(), store.gold);
    // 女 is stored as 2 and 男 as 1. The second member was saved with the sex edit empty and must
    // come out as 1.
    EXPECT_EQ(first["sex"].asInt(), 2);
    EXPECT_EQ(first["code"].asString(), "VIP-001");
    EXPECT_EQ(first["linkman"].asString(), "张老板");
    EXPECT_EQ(first["mobile"].asString(), "13800000001");
    EXPECT_EQ(first["tel"].asString(), "0571-1234");
    EXPECT_EQ(first["birthday"].asString(), "1988-03-09");
    EXPECT_EQ(first["fax"].asString(), "0571-5678");
    EXPECT_EQ(first["qq"].asString(), "12345");
    EXPECT_EQ(first["mail"].asString(), "zj@example.com");
    EXPECT_EQ(first["addr"].asString(), "东大街1号");
    const Json::Value second =
        store.rig.StoredMember(rows[1][1].asString() == "张记便利店" ? rows[0][0].asInt() : rows[1][0].asInt());
    EXPECT_EQ(second["company_id"].asInt(), store.sunny);
    EXPECT_EQ(second["sex"].asInt(), 1);
    EXPECT_EQ(second["level_id"].asInt(), 1);
    EXPECT_EQ(second["birthday"].asString(), "1988-03-09"); // the birthday is kept for the next
}

// Loading, the state of the buttons at both ends of the list, and the way back. The two members
// differ in level, card number and birthday, so a field not replaced by a step would be noticed.
TEST(VipCard, AChangeCardLoadsTheMemberAtItsPositionAndStepsThroughTheList)
{
    CardStore store;
    const int first = store.rig.Member(store.zhang, store.gold, "13800000001", "VIP-001", "1990-05-06");
    const int second = store.rig.Member(store.sunny, 1, "13900000002", "", "");
    CDlgVipInsert dlg;
    // The ids are joined with ~ and positions count from 1, so the card opens on the first id. The
    // list has to be set before the modal run; a dialog that never gets one comes up as a new
    // card.
    dlg.SetMemberList(CString(std::to_string(first).c_str()) + u"~" + CString(std::to_string(second).c_str()), 1, 1);
    CRect window;
    const ModalRun run = RunModal(dlg, [&] {
        dlg.GetWindowRect(&window);
        EXPECT_EQ(Text(dlg, D::IDC_CUSTOMER), "张记便利店");
        EXPECT_EQ(Text(dlg, D::IDC_SEX), "女");
        EXPECT_EQ(Text(dlg, D::IDC_CODE), "VIP-001");
        EXPECT_EQ(Text(dlg, D::IDC_MOBILE), "13800000001");
        EXPECT_EQ(Text(dlg, D::IDC_LEVEL), "金卡会员");
        EXPECT_EQ(Text(dlg, D::IDC_DISCOUNT), "90%");
        EXPECT_EQ(Picked(dlg), "1990-05-06");
        // The customer is fixed once the member exists, so both the edit and its drop button are
        // off. On a new card both are on.
        EXPECT_FALSE(Enabled(dlg, D::IDC_CUSTOMER));
        EXPECT_FALSE(Enabled(dlg, D::IDC_CUSTOMER_DROP));
        for (int id : {D::IDC_PREVIOUS, D::IDC_NEXT, D::IDC_SAVE, D::IDC_IMPORT, D::IDC_REFRESH})
            EXPECT_TRUE(Shown(dlg, id)) << id;
        EXPECT_FALSE(Shown(dlg, D::IDC_SAVE_NEW));
        EXPECT_FALSE(Enabled(dlg, D::IDC_PREVIOUS));
        EXPECT_TRUE(Enabled(dlg, D::IDC_NEXT));
        EXPECT_EQ(RectInParent(Item(dlg, D::IDC_SAVE)).top, 425 - 35);
        EXPECT_EQ(dlg.SexList(), nullptr); // the focus starts in the card number, no list opens
        EXPECT_EQ(dlg.LevelList(), nullptr);

        // Ticked on the first member, so that the check after the step has a state that could be
        // lost.
        Tick(dlg, D::IDC_ADJUST, true);
        Click(dlg, D::IDC_NEXT);
        EXPECT_EQ(dlg.Position(), 2);
        EXPECT_EQ(Text(dlg, D::IDC_CUSTOMER), "阳光小学小卖部");
        EXPECT_EQ(Text(dlg, D::IDC_LEVEL), "普通会员");
        EXPECT_EQ(Text(dlg, D::IDC_DISCOUNT), "100%");
        // The first member had VIP-001 here. An empty value in the store must clear the edit, not
        // leave the previous member's number standing.
        EXPECT_EQ(Text(dlg, D::IDC_CODE), "");
        EXPECT_EQ(Picked(dlg), "1900-01-01"); // no birthday stored
        EXPECT_TRUE(Enabled(dlg, D::IDC_PREVIOUS));
        EXPECT_FALSE(Enabled(dlg, D::IDC_NEXT));
        EXPECT_TRUE(Checked(dlg, D::IDC_ADJUST)); // stepping leaves the points boxes
        SaveShot(dlg.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("pages/member-card-change"));

        // Back at position 1 the member is shown again and the two buttons swap their state once
        // more: at the first of two only next is on, at the last only previous.
        Click(dlg, D::IDC_PREVIOUS);
        EXPECT_EQ(dlg.Position(), 1);
        EXPECT_EQ(Text(dlg, D::IDC_CUSTOMER), "张记便利店");
        EXPECT_FALSE(Enabled(dlg, D::IDC_PREVIOUS));
        EXPECT_TRUE(Enabled(dlg, D::IDC_NEXT));
    });
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(window.Height(), 425);

    // A list of one member: no step either way.
    CDlgVipInsert single;
    single.SetMemberList(CString(std::to_string(second).c_str()), 1, 1);
    const ModalRun one = RunModal(single, [&] {
        EXPECT_FALSE(Enabled(single, D::IDC_PREVIOUS));
        EXPECT_FALSE(Enabled(single, D::IDC_NEXT));
        EXPECT_EQ(Text(single, D::IDC_CUSTOMER), "阳光小学小卖部");
    });
    EXPECT_EQ(one.failure, "");
}

// A member deleted meanwhile (or an id the store never had) loads nothing: the card keeps what it showed.
TEST(VipCard, AMemberThatCannotBeLoadedLeavesTheFieldsAsTheyWere)
{
    CardStore store;
    const int first = store.rig.Member(store.zhang, store.gold, "13800000001", "VIP-001");
    const int gone = store.rig.Member(store.sunny, 1, "13900000002");
    Json::Value remove;
    remove["cmd"] = "member.d";
    remove["id"] = gone;
    EXPECT_EQ(store.rig.Harness().Raw(remove)["rst"].asInt(), 1);
    CDlgVipInsert dlg;
    // Three positions: a member that loads, an id that was not handed out, and the deleted one.
    // The card must be able to step through the middle one to reach the third.
    dlg.SetMemberList(CString(std::to_string(first).c_str()) + u"~99999~" + CString(std::to_string(gone).c_str()), 1,
                      1);
    std::vector<std::vector<std::string>> shown;
    // Six texts in a fixed order, read the same way at each position, so two whole states can be
    // compared with one check.
    const auto fields = [&dlg] {
        std::vector<std::string> texts;
        for (int id : {D::IDC_CUSTOMER, D::IDC_SEX, D::IDC_CODE, D::IDC_MOBILE, D::IDC_LEVEL, D::IDC_DISCOUNT})
            texts.push_back(Text(dlg, id));
        return texts;
    };
    const ModalRun run = RunModal(dlg, [&] {
        shown.push_back(fields());
        Click(dlg, D::IDC_NEXT);
        shown.push_back(fields());
        // The position moves on although nothing was loaded. If it stayed at 1, the next click
        // would ask for 99999 again and the third member would be out of reach.
        EXPECT_EQ(dlg.Position(), 2);
        Click(dlg, D::IDC_NEXT);
        shown.push_back(fields());
        EXPECT_EQ(dlg.Position(), 3);
    });
    EXPECT_EQ(run.failure, "");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], (std::vector<std::string>{"张记便利店", "女", "VIP-001", "13800000001", "金卡会员", "90%"}));
    EXPECT_EQ(shown[1], shown[0]);
    // rec.r reads a deleted record by id: a member the page listed a moment ago still shows.
    EXPECT_EQ(shown[2][0], "阳光小学小卖部");
    // A failed load passes without a message box; the unchanged fields are its only effect.
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(VipCard, AChangeIsSavedWithoutTheCustomerAndThePointsStepsFollowIt)
{
    CardStore store;
    const int member = store.rig.Member(store.zhang, store.gold, "13800000001", "VIP-001");
    CDlgVipInsert dlg;
    dlg.SetMemberList(CString(std::to_string(member).c_str()), 1, 1);
    // The score starts at -1, a value that cannot be mistaken for the genuine 0 of the first save.
    struct Save {
        std::string status;
        int points = -1;
        bool adjustTicked = false;
        std::string box;
    };
    std::vector<Save> saves;
    // Records one save completely: the score is read from the store, not from the card, while the
    // tick and the points box are read from the card to see whether they were reset.
    const auto save = [&] {
        Click(dlg, D::IDC_SAVE);
        Save s;
        s.status = Utf8(dlg.StatusText());
        s.points = store.rig.StoredMember(member)["cur_score"].asInt();
        s.adjustTicked = Checked(dlg, D::IDC_ADJUST);
        s.box = Text(dlg, D::IDC_POINTS);
        saves.push_back(s);
    };
    const ModalRun run = RunModal(dlg, [&] {
        Put(dlg, D::IDC_MOBILE, u"13811112222");
        ChooseLevel(dlg, u"普通会员");
        Tick(dlg, D::IDC_ADJUST, true);
        Put(dlg, D::IDC_POINTS, u"");
        save(); // 0: an empty box adds nothing
        // Needed before each adjustment, because the save before it cleared the tick and put the
        // box back to 0.
        Tick(dlg, D::IDC_ADJUST, true);
        Put(dlg, D::IDC_POINTS, u"120");
        save(); // +120
        // Saved again without ticking. If the card still held the 120, the score would now be 240.
        save(); // the adjustment was applied: nothing more
        Tick(dlg, D::IDC_ADJUST, true);
        Put(dlg, D::IDC_POINTS, u"-50");
        save(); // -50
        Tick(dlg, D::IDC_IMPORT, true);
        Tick(dlg, D::IDC_REFRESH, true);
        save(); // no bills: the history adds nothing
    });
    EXPECT_EQ(run.failure, "");
    ASSERT_EQ(saves.size(), 5u);
    // The running score after each save: 0 for the empty box, 0 + 120 = 120, 120 again for the
    // save without an adjustment, 120 - 50 = 70, and 70 again because there are no bills to count.
    const int expected[] = {0, 120, 120, 70, 70};
    for (std::size_t i = 0; i < saves.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(saves[i].status, "修改成功");
        EXPECT_EQ(saves[i].points, expected[i]);
        EXPECT_FALSE(saves[i].adjustTicked);
        EXPECT_EQ(saves[i].box, "0");
    }
    const Json::Value stored = store.rig.StoredMember(member);
    EXPECT_EQ(stored["mobile"].asString(), "13811112222");
    EXPECT_EQ(stored["level_id"].asInt(), 1);
    // The customer is not part of a change, so the member still belongs to the one it was made
    // for, while mobile and level have taken their new values.
    EXPECT_EQ(stored["company_id"].asInt(), store.zhang);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// A new member has no id until it is saved, so the 30 points in the store show that the adjustment
// reached the member just made.
TEST(VipCard, ANewMemberGetsItsAdjustedPoints)
{
    CardStore store;
    CDlgVipInsert dlg;
    const ModalRun run = RunModal(dlg, [&] {
        FillNew(dlg, u"张记便利店", u"13800000001");
        ChooseLevel(dlg, u"金卡会员");
        Tick(dlg, D::IDC_ADJUST, true);
        Put(dlg, D::IDC_POINTS, u"30");
        Click(dlg, D::IDC_SAVE_NEW);
        EXPECT_EQ(Utf8(dlg.StatusText()), "保存成功");
    });
    EXPECT_EQ(run.failure, "");
    Json::Value query;
    query["cmd"] = "member.q";
    query["flds"] = "cur_score";
    const Json::Value rows = store.rig.Harness().Raw(query)["rows"];
    // Exactly one row: the store began without members, and the points must not have made a second
    // one. That is also why the query needs no condition to find it.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].asInt(), 30);
}

TEST(VipCard, TheServicesRefusalIsShownAndTheCardNumberIsSelected)
{
    CardStore store;
    // Takes VIP-001 for another customer, so that the number is already in use in both cases
    // below.
    store.rig.Member(store.sunny, 1, "13900000002", "VIP-001");
    const int member = store.rig.Member(store.zhang, store.gold, "13800000001", "VIP-002");
    // Mode 0 adds 张记便利店 again, with the number already in use. Both are wrong, and the answer
    // expected is the one about the customer. Mode 1 changes the existing member's number from
    // VIP-002 to VIP-001, which leaves the number as the only conflict.
    struct Case {
        int mode;
        const char* box;
    } cases[] = {{0, "该客户已是会员"}, {1, "该会员卡号已存在"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CDlgVipInsert dlg;
        if (c.mode == 1)
            dlg.SetMemberList(CString(std::to_string(member).c_str()), 1, 1);
        std::vector<ShownBox> boxes;
        std::pair<long, long> selection;
        bool focused = false;
        const ModalRun run = RunModal(dlg, [&] {
            if (c.mode == 0) {
                FillNew(dlg, u"张记便利店", u"13800000001");
                ChooseLevel(dlg, u"普通会员");
            }
            Put(dlg, D::IDC_CODE, u"VIP-001");
            // An adjustment of 10 is waiting, so that a points step wrongly run after the refusal
            // would show as a score of 10.
            Tick(dlg, D::IDC_ADJUST, true);
            Put(dlg, D::IDC_POINTS, u"10");
            Click(dlg, c.mode == 0 ? D::IDC_SAVE_NEW : D::IDC_SAVE);
            boxes = ClientHarness::TakeBoxes();
            focused = GetFocus() == Item(dlg, D::IDC_CODE);
            // Expected to be 0 to 7, the length of VIP-001. The number is selected in mode 0 too,
            // where the message speaks of the customer.
            selection = Selection(dlg, D::IDC_CODE);
            EXPECT_FALSE(dlg.StatusShown());
            EXPECT_EQ(Text(dlg, D::IDC_MOBILE), "13800000001"); // nothing emptied
        });
        EXPECT_EQ(run.failure, "");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Utf8(boxes[0].text), c.box);
        EXPECT_EQ(boxes[0].iconKind, 96);
        EXPECT_EQ(boxes[0].buttonMode, 0);
        EXPECT_TRUE(focused);
        EXPECT_EQ(selection, (std::pair<long, long>{0, 7}));
        // Holds for both cases: the existing member keeps its own number and score, whichever
        // button was refused.
        const Json::Value stored = store.rig.StoredMember(member);
        EXPECT_EQ(stored["code"].asString(), "VIP-002");
        EXPECT_EQ(stored["cur_score"].asInt(), 0); // no points step after a refused save
    }
}

// The level edit is read-only, but a level renamed in the levels dialog meanwhile
// is no level any more: refused at the level edit, the member left as it was.
TEST(VipCard, ALevelNoLongerInTheStoreIsRefusedAndNothingIsSent)
{
    CardStore store;
    const int member = store.rig.Member(store.zhang, store.gold, "13800000001");
    CDlgVipInsert dlg;
    dlg.SetMemberList(CString(std::to_string(member).c_str()), 1, 1);
    std::string tip;
    bool focused = false;
    const ModalRun run = RunModal(dlg, [&] {
        // Renamed from inside the body, after the card has loaded the member, so the level edit
        // still shows 金卡会员. The id stays the same and only the name changes: the refusal shows
        // that the save looks the level up by its name.
        Json::Value rename;
        rename["cmd"] = "level.u";
        rename["id"] = store.gold;
        rename["name"] = "钻石会员";
        rename["disc"] = 0.8;
        EXPECT_EQ(store.rig.Harness().Raw(rename)["rst"].asInt(), 1);
        // A marker: had anything been sent, this number would be found in the store instead of the
        // old one.
        Put(dlg, D::IDC_MOBILE, u"13899999999");
        Click(dlg, D::IDC_SAVE);
        tip = Utf8(dlg.ShownTip());
        focused = GetFocus() == Item(dlg, D::IDC_LEVEL);
        EXPECT_FALSE(dlg.StatusShown());
    });
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(tip, "不存在此会员类型，请重新选择");
    EXPECT_TRUE(focused);
    EXPECT_EQ(store.rig.StoredMember(member)["mobile"].asString(), "13800000001");
}

TEST(VipCard, TheBirthdayStaysWithinItsBoundsAndIsSavedAsCorrected)
{
    CardStore store;
    CDlgVipInsert dlg;
    // A year before 1900 becomes 1900-01-01 and a year after 2100 becomes 2099-12-31, while
    // 2100-06-01 is left as picked. The low case comes a second time at the end so that the
    // correction is also tried from the upper end, and so that the save below has a corrected date
    // to store.
    struct Case {
        int y, m, d;
        const char* shown;
    } cases[] = {
        {1850, 5, 1, "1900-01-01"}, {1900, 1, 1, "1900-01-01"}, {2100, 6, 1, "2100-06-01"},
        {2101, 1, 1, "2099-12-31"}, {1850, 5, 1, "1900-01-01"},
    };
    std::vector<std::pair<std::string, std::string>> seen;
    const ModalRun run = RunModal(dlg, [&] {
        for (const Case& c : cases) {
            PickBirthday(dlg, c.y, c.m, c.d);
            // Both are taken because a correction must change the control and the kept date
            // together; otherwise the operator would see one date and save another.
            seen.emplace_back(Picked(dlg), Kept(dlg));
        }
        FillNew(dlg, u"张记便利店", u"13800000001");
        ChooseLevel(dlg, u"普通会员");
        Click(dlg, D::IDC_SAVE_NEW);
    });
    EXPECT_EQ(run.failure, "");
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].first, cases[i].shown) << i;
        EXPECT_EQ(seen[i].second, cases[i].shown) << i;
    }
    Json::Value query;
    query["cmd"] = "member.q";
    query["flds"] = "birthday";
    const Json::Value rows = store.rig.Harness().Raw(query)["rows"];
    ASSERT_EQ(rows.size(), 1u);
    // The date of the last case after its correction, not the 1850 that was picked.
    EXPECT_EQ(rows[0][0].asString(), "1900-01-01");
}

TEST(VipCard, TheListsOpenFromTheirEditsAndAClickInTheCardClosesThem)
{
    CardStore store;
    CDlgVipInsert dlg;
    const ModalRun run = RunModal(dlg, [&] {
        // The sex list on the sex edit's focus, "男" highlighted; a choice writes the edit.
        SetFocus(Item(dlg, D::IDC_SEX));
        // Gives the dialog a chance to work through the focus change before the list is asked for.
        Settle();
        CCompSelectDlg* sex = dlg.SexList();
        ASSERT_NE(sex, nullptr);
        EXPECT_TRUE(CCompSelectDlg::IsShown(sex));
        EXPECT_EQ(sex->m_list.GetItemCount(), 2);
        EXPECT_EQ(sex->m_nCurRow, 0);
        // From row 0, 男, one step down to row 1, 女. Returning the selection writes the edit and
        // hides the list.
        sex->MoveSelection(1);
        sex->ReturnSelection(1);
        EXPECT_EQ(Text(dlg, D::IDC_SEX), "女");
        EXPECT_FALSE(CCompSelectDlg::IsShown(sex));

        // The customer list: the customers, then the suppliers.
        Click(dlg, D::IDC_CUSTOMER_DROP);
        CCompSelectDlg* customers = dlg.CustomerList();
        ASSERT_NE(customers, nullptr);
        EXPECT_TRUE(CCompSelectDlg::IsShown(customers));
        std::vector<std::string> names;
        for (int row = 0; row < customers->m_list.GetItemCount(); ++row)
            names.push_back(Utf8(customers->m_list.GetItemText(row, 1)));
        // The three names the store was given are the minimum; built-in ones may add to them, so
        // the exact count is not fixed here.
        ASSERT_GE(names.size(), 3u);
        EXPECT_EQ(names.back(), "利民食品");
        EXPECT_NE(std::find(names.begin(), names.end(), "张记便利店"), names.end());
        // With the focus in the customer edit the arrows move the highlight, Enter takes it.
        SetFocus(Item(dlg, D::IDC_CUSTOMER));
        const int before = customers->m_nCurRow;
        // The keys are handed straight to PreTranslateMessage. TRUE means the dialog used up the
        // key, so the edit would not get it and its caret would not move.
        MSG down{Item(dlg, D::IDC_CUSTOMER), WM_KEYDOWN, VK_DOWN, 0};
        EXPECT_TRUE(dlg.PreTranslateMessage(&down));
        MSG right{Item(dlg, D::IDC_CUSTOMER), WM_KEYDOWN, VK_RIGHT, 0};
        EXPECT_TRUE(dlg.PreTranslateMessage(&right));
        MSG up{Item(dlg, D::IDC_CUSTOMER), WM_KEYDOWN, VK_UP, 0};
        EXPECT_TRUE(dlg.PreTranslateMessage(&up));
        // Down and right each go one row on and up goes one back, which makes one row in total.
        // The remainder covers a highlight that started on the last row and wrapped to the first.
        EXPECT_EQ(customers->m_nCurRow, (before + 1) % static_cast<int>(names.size()));
        // Looked up before Enter is sent; names was collected in row order, so the current row is
        // its index.
        const std::string chosen = names[customers->m_nCurRow];
        MSG enter{Item(dlg, D::IDC_CUSTOMER), WM_KEYDOWN, VK_RETURN, 0};
        EXPECT_TRUE(dlg.PreTranslateMessage(&enter));
        EXPECT_EQ(Text(dlg, D::IDC_CUSTOMER), chosen);
        EXPECT_FALSE(CCompSelectDlg::IsShown(customers));
        Click(dlg, D::IDC_CUSTOMER_DROP);
        EXPECT_TRUE(CCompSelectDlg::IsShown(customers));
        // A point on the card's own surface, sent to the dialog and not to one of its controls.
        SendMessageW(dlg.m_hWnd, WM_LBUTTONDOWN, 0, MAKELPARAM(40, 200));
        EXPECT_FALSE(CCompSelectDlg::IsShown(customers));

        // The level list asks the store each time.
        Click(dlg, D::IDC_LEVEL_DROP);
        CCompSelectDlg* levels = dlg.LevelList();
        ASSERT_NE(levels, nullptr);
        EXPECT_EQ(levels->m_list.GetItemCount(), 2);
        // Added while the card is up and the list has already been shown once. The count going
        // from 2 to 3 on the next drop shows that the rows are not kept from the first time,
        // although the list window is the same one.
        store.rig.Level("银卡会员", 0.95);
        Click(dlg, D::IDC_LEVEL_DROP);
        EXPECT_EQ(levels->m_list.GetItemCount(), 3);
        ChooseLevel(dlg, u"银卡会员");
        EXPECT_EQ(Text(dlg, D::IDC_LEVEL), "银卡会员");
        EXPECT_EQ(Text(dlg, D::IDC_DISCOUNT), "95%");
    });
    EXPECT_EQ(run.failure, "");
}

TEST(VipCard, EscapeAndEnterNeverEndTheCardButEnterOnCloseDoes)
{
    CardStore store;
    CDlgVipInsert dlg;
    bool upAfterKeys = false;
    // Focus first, then the key, since what Enter does depends on the control it is pressed in.
    // Returns whether the dialog used the key up.
    const auto key = [&dlg](int id, WPARAM vk) {
        SetFocus(Item(dlg, id));
        MSG msg{Item(dlg, id), WM_KEYDOWN, vk, 0};
        return dlg.PreTranslateMessage(&msg) != FALSE;
    };
    const ModalRun run = RunModal(
        dlg,
        [&] {
            EXPECT_TRUE(key(D::IDC_MOBILE, VK_ESCAPE));
            Put(dlg, D::IDC_MOBILE, u"13800000001");
            EXPECT_TRUE(key(D::IDC_MOBILE, VK_RETURN));
            EXPECT_EQ(Text(dlg, D::IDC_MOBILE), "13800000001");
            // The customer is still empty, so a save started by Enter would have left the tip
            // about the customer name.
            EXPECT_TRUE(dlg.ShownTip().IsEmpty()); // no save
            // Lets a wrongly requested end take effect before the window is looked at.
            Settle();
            upAfterKeys = IsWindowVisible(dlg.m_hWnd) != FALSE;
            // The key is used up here as well, but this time the dialog ends, with IDCANCEL and
            // without a member made.
            EXPECT_TRUE(key(D::IDC_CLOSE_BTN, VK_RETURN));
        },
        false);
    EXPECT_EQ(run.failure, "");
    EXPECT_TRUE(upAfterKeys);
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_TRUE(store.rig.Members().empty());
}

} // namespace
} // namespace oxa::test
