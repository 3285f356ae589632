// The member page against a real service: the grid or the import picture, the
// search order, the side panel from the store, the row operations, the export
// and the dispatcher's rows.
#include "VipMemberListRig.h"

#include "ExportRun.h"
#include "MainWithTabs.h"
#include "WindowShots.h"

#include "members/VipMemberRules.h"
#include "shell/MVMainDlg.h"

#include <platform/kits/WorkbookReader.h>

#include <algorithm>
#include <filesystem>

namespace oxa::test {
namespace {

using P = CDlgVIPMember;

// Adds nothing to the rig, it only names the suite. gtest builds a new fixture object for each
// test, and what Member, Level and Sql put into the store before Open is what the page's first
// load shows.
class VipMemberList : public MemberListRig {};

TEST_F(VipMemberList, AStoreWithoutMembersShowsTheImportPictureUntilAnImportMakesSome)
{
    ::ShowWindow(m_host, SW_SHOW);
    StoodInMemberPage& page = Open();
    EXPECT_TRUE(SaveShot(page.GetSafeHwnd(), QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("pages/vip-member-list-empty")));
    EXPECT_FALSE(Shown(P::IDC_GRID));
    EXPECT_TRUE(Shown(P::IDC_IMPORT_PICTURE));
    EXPECT_EQ(page.RowCount(), 0);
    // An empty answer from the store gives each list one placeholder line. That differs from a
    // failed read, which leaves the lists with no line at all.
    EXPECT_EQ(Lines(page.BirthdayLines()), (std::vector<std::string>{"一周内没有会员生日~"}));
    EXPECT_EQ(Lines(page.SilentLines()), (std::vector<std::string>{"无30天以上未到店的会员~"}));

    // The picture opens the import; members made there show the grid.
    page.inside = [this] {
        // The hook runs while the stood-in dialog counts as open, so these members exist by the
        // time the page loads again after the click.
        Member("张记便利店", "13800000001");
        Member("王芳", "13800000003");
    };
    Click(P::IDC_IMPORT_PICTURE);
    EXPECT_EQ(page.calls, (std::vector<std::string>{"import"}));
    EXPECT_TRUE(Shown(P::IDC_GRID));
    EXPECT_FALSE(Shown(P::IDC_IMPORT_PICTURE));
    EXPECT_EQ(page.RowCount(), 2);

    // A search that finds nothing leaves the grid empty and in view; an empty one lists all again.
    page.inside = nullptr;
    Search(u"没有这个人");
    EXPECT_EQ(page.RowCount(), 0);
    // No hits is not the same as no members: RowCount is 0 here as it was at the start, yet the
    // import picture must not come back.
    EXPECT_TRUE(Shown(P::IDC_GRID));
    EXPECT_EQ(Utf8(page.MemberIds()), "");
    Search(u"");
    EXPECT_EQ(page.RowCount(), 2);
}

TEST_F(VipMemberList, TheSearchListsNameMatchesFirstThenThoseFoundByMobile)
{
    // Made in an order that differs from every expected result below, so a page that merely kept
    // the service's order would fail.
    const int li = Member("李张", "13900000001");
    const int zsf = Member("张三丰", "13900000002");
    const int zs = Member("张三", "13900000003", "K003");
    const int ww = Member("王五", "13812340000");
    const int oy = Member("欧阳小明", "13812340001");
    const int xd = Member("小店1381234", "13900000004");
    StoodInMemberPage& page = Open();
    EXPECT_EQ(page.RowCount(), 6);
    // For a page 600 high this is 471 / 25 = 18 whole rows plus one, 19; the 13 is a floor for low
    // pages.
    EXPECT_EQ(page.RowCapacity(), std::max(13, (600 + 2 - 17 - 88 - 26) / 25 + 1));

    struct Case {
        const char16_t* search;
        std::vector<std::string> names;
        std::vector<int> ids;
    };
    // For 张 the two names that begin with it lead, the shorter first, and 李张 follows because its
    // match sits one character in. For 1381234 the name match leads although its own mobile does
    // not contain the text; the two mobile matches follow, the shorter name first.
    const Case cases[] = {
        {u"张", {"张三", "张三丰", "李张"}, {zs, zsf, li}},
        {u"1381234", {"小店1381234", "王五", "欧阳小明"}, {xd, ww, oy}},
        // Blanks around the text are the service's to drop, and the order's too.
        {u" 张 ", {"张三", "张三丰", "李张"}, {zs, zsf, li}},
        // The card number matches too, after the names.
        {u"K003", {"张三"}, {zs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.search));
        Search(c.search);
        EXPECT_EQ(Names(), c.names);
        // The ids are joined by "~" in grid order, so this checks the order a second time through
        // the string the page builds for the card dialog.
        std::string ids;
        for (int id : c.ids)
            ids += (ids.empty() ? "" : "~") + std::to_string(id);
        EXPECT_EQ(Utf8(page.MemberIds()), ids);
        // The page gives its search text back trimmed, so " 张 " reads as 张.
        EXPECT_EQ(Utf8(page.SearchText()), Utf8(CString(c.search).Trim()));
    }
    // The rows beyond the list lose their buttons with their texts.
    SS_CELLTYPE type;
    ASSERT_TRUE(SSGetCellType(page.Grid(), P::COL_DELETE, 1, &type));
    EXPECT_EQ(type.kind, SSCellKind::Button);
    // The K003 search left one member, while the searches before it filled three rows. Row 2
    // therefore had buttons that had to be taken away again.
    ASSERT_TRUE(SSGetCellType(page.Grid(), P::COL_DELETE, 2, &type));
    EXPECT_EQ(type.kind, SSCellKind::Static);
    EXPECT_EQ(Utf8(CUtils::GetCellText(page.Grid(), P::COL_NAME, 2)), "");
}

TEST_F(VipMemberList, TheGridShowsTheColumnsOfAMemberAndItsLevel)
{
    const int gold = Level("金卡会员", "0.9");
    // After the name come the mobile, the card number, the birthday, the level's id and the sex,
    // where 2 exports as 女 and 1 as 男.
    const int id = Member("王芳", "13800000003", "VIP0001", "1990-05-03", gold, 2);
    // Both values go straight into the table before Open; otherwise the row would show the rig's
    // contact 联系人 and 0 points.
    Sql("update members set cur_score = 37, linkman = '王小芳' where id = " + std::to_string(id));
    StoodInMemberPage& page = Open();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"王芳/王小芳/13800000003/金卡会员/37"}));
    const HWND grid = page.Grid();
    // The hidden columns still carry their texts: the card number and the id can be read from
    // cells that are zero pixels wide.
    EXPECT_EQ(Utf8(CUtils::GetCellText(grid, P::COL_CODE, 1)), "VIP0001");
    EXPECT_EQ(Utf8(CUtils::GetCellText(grid, P::COL_ID, 1)), std::to_string(id));
    EXPECT_EQ(Utf8(CUtils::GetCellText(grid, P::COL_VISIT, 1)), "");
    // Hidden: row header, check box, card number, last visit and id.
    for (long col : {P::COL_ROW, P::COL_CHOICE, P::COL_CODE, P::COL_VISIT, P::COL_ID})
        EXPECT_EQ(SSGetColWidthInPixels(grid, col), 0) << col;
    for (long col : {P::COL_NAME, P::COL_LINKMAN, P::COL_LEVEL, P::COL_EDIT})
        EXPECT_GT(SSGetColWidthInPixels(grid, col), 0) << col;
    // Row 0 is the header row; members start at row 1.
    EXPECT_EQ(Utf8(CUtils::GetCellText(grid, P::COL_EDIT, 0)), "操作");
    SS_CELLTYPE type;
    ASSERT_TRUE(SSGetCellType(grid, P::COL_EXCHANGE, 1, &type));
    EXPECT_EQ(type.kind, SSCellKind::Button);
    EXPECT_EQ(std::u16string(type.caption), u"兑换");
    EXPECT_EQ(type.text, RGB(0, 51, 153));
    // The grid grows with the page and never shrinks.
    const int grown = page.RowCapacity();
    // At 900 high the count is 771 / 25 = 30 plus one, 31. At 400 the same sum would give 11, but
    // the page stays at 31.
    page.MoveWindow(0, 0, 1000, 900, TRUE);
    EXPECT_EQ(page.RowCapacity(), (900 + 2 - 17 - 88 - 26) / 25 + 1);
    page.MoveWindow(0, 0, 1000, 400, TRUE);
    EXPECT_EQ(page.RowCapacity(), (900 + 2 - 17 - 88 - 26) / 25 + 1);
    EXPECT_GT(page.RowCapacity(), grown);
    // The control's own row limit has to follow the page's figure, or the added rows could not be
    // addressed.
    EXPECT_EQ(SSGetMaxRows(grid), page.RowCapacity());
}

TEST_F(VipMemberList, ThePanelListsLiveMembersWithABirthdayThisWeekAndThoseSilentForAMonth)
{
    // Born in different years, so the lines come in the order of the full birth dates.
    Member("今天生日", "", "", DayFromToday(0, 20).c_str());
    // The second argument is the years back: 32, 24 and 20 put tomorrow's member first and today's
    // last, so the expected order cannot be mistaken for one by days left.
    Member("明天生日", "", "", DayFromToday(1, 32).c_str());
    Member("三天后生日", "", "", DayFromToday(3, 24).c_str());
    // The window covers today and the six days after it, so the seventh day is already outside.
    Member("七天后生日", "", "", DayFromToday(7, 28).c_str());
    Member("无生日");
    Member("一九零零", "", "", "1900-01-01");
    const int gone = Member("已删会员", "", "", DayFromToday(0, 20).c_str());
    // A member is live only while neither its own row nor its company's row is marked deleted.
    // These two have a birthday today and each fails one of the two marks.
    Member("已删客户", "", "", DayFromToday(0, 20).c_str());
    Sql("update members set is_del = 1 where id = " + std::to_string(gone));
    Sql("update companies set is_del = 1 where name = '已删客户'");

    const int month = Member("四十天未到");
    const int year = Member("四百天未到");
    Sql("update members set revise_at = '" + DayFromToday(-40) + " 09:00:00' where id = " + std::to_string(month));
    Sql("update members set revise_at = '" + DayFromToday(-400) + " 09:00:00' where id = " + std::to_string(year));
    // The cutoff is midnight 30 days back. The last second of the day 29 days back lies after it,
    // so this member must not be listed as silent.
    Sql("update members set revise_at = '" + DayFromToday(-29) + " 23:59:59' where id = " +
        std::to_string(Member("二十九天")));
    // Makes the deleted ones old enough for the silent list too, so that only their marks can keep
    // them out of it.
    Sql("update members set revise_at = '" + DayFromToday(-50) + "' where is_del = 1 or company_id in "
        "(select id from companies where is_del = 1)");

    StoodInMemberPage& page = Open();
    EXPECT_EQ(Lines(page.BirthdayLines()),
              (std::vector<std::string>{"明天生日~明天", "三天后生日~3天后", "今天生日~今天"}));
    // The longest silent comes first, and just the largest full unit is told: 400 days read as one
    // year, 40 days as one month.
    EXPECT_EQ(Lines(page.SilentLines()), (std::vector<std::string>{"四百天未到~1年前", "四十天未到~1月前"}));
}

TEST_F(VipMemberList, DeleteAsksWithTwentyCharactersOfTheNameAndDeletesOnlyOnYes)
{
    const std::string longName = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    // The last argument is a sort key: wf stands before yi, so 王芳 gets row 1 and the long name row
    // 2 although it was made first.
    const int id = Member(longName.c_str(), "", "", "", 1, 1, "yi");
    Member("王芳", "", "", "", 1, 1, "wf");
    Open();
    ASSERT_EQ(Names(), (std::vector<std::string>{"王芳", longName}));

    // Of the answers tried here 1 alone deletes; after 2 and after 8 the mark in the store must
    // still be 0.
    for (int answer : {2, 8}) {
        ClientHarness::AnswerBoxesWith(answer);
        PressCell(P::COL_DELETE, 2);
        // Taking the boxes also empties the record, so each pass counts just the question it
        // raised itself.
        const auto boxes = ClientHarness::TakeBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Utf8(boxes[0].text), "是否确定删除会员:一二三四五六七八九十一二三四五六七八九十");
        EXPECT_EQ(Utf8(boxes[0].caption), Utf8(CString(CMainHost::kProductName) + u"提示"));
        EXPECT_EQ(boxes[0].iconKind, 32);
        EXPECT_EQ(boxes[0].buttonMode, 4);
        // Read from the store and not from the grid, since a grid left alone would look the same
        // after a wrong delete.
        EXPECT_EQ(Cell("select is_del from members where id = " + std::to_string(id)), "0");
    }
    ClientHarness::AnswerBoxesWith(1);
    PressCell(P::COL_DELETE, 2);
    EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u);
    EXPECT_EQ(Cell("select is_del from members where id = " + std::to_string(id)), "1");
    EXPECT_EQ(Names(), (std::vector<std::string>{"王芳"}));

    // Gone behind the page's back: the service refuses and the rows stay.
    Sql("update members set is_del = 1 where company_id = (select id from companies where name = '王芳')");
    // The answer 1 still stands, so the question is confirmed and the service's refusal brings the
    // second box.
    PressCell(P::COL_DELETE, 1);
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Utf8(boxes[1].text), "删除失败，请稍候重试");
    EXPECT_EQ(boxes[1].iconKind, 96);
    EXPECT_EQ(boxes[1].buttonMode, 0);
    // The member is marked deleted in the store, so a reload would have dropped the row. Its
    // staying shows that a failed delete does not reload.
    EXPECT_EQ(Names(), (std::vector<std::string>{"王芳"}));

    // A row without a member asks nothing.
    PressCell(P::COL_DELETE, 5);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(VipMemberList, RowButtonsOpenTheCardAndTheHistoryAndReloadAfterThem)
{
    // The keys wf and zjbld put 王芳 in row 1 and this member in row 2.
    const int a = Member("张记便利店", "13800000001", "K01", "", 1, 1, "zjbld");
    const int b = Member("王芳", "13800000003", "K02", "", 1, 1, "wf");
    StoodInMemberPage& page = Open();
    ASSERT_EQ(Names(), (std::vector<std::string>{"王芳", "张记便利店"}));
    // The card gets the ids of the whole list in grid order and a row counted from 1, so row 2
    // stands for the second id, here a.
    const std::string ids = std::to_string(b) + "~" + std::to_string(a);

    // The card closing with a result reloads; the points changed meanwhile show.
    page.inside = [&] { Sql("update members set cur_score = 12 where id = " + std::to_string(a)); };
    PressCell(P::COL_EDIT, 2);
    EXPECT_EQ(page.calls.back(), "card|" + ids + "|2");
    EXPECT_EQ(Rows()[1], "张记便利店/联系人/13800000001/普通会员/12");
    // Closing with 0 reloads nothing.
    page.cardResult = 0;
    page.inside = [&] { Sql("update members set cur_score = 15 where id = " + std::to_string(a)); };
    PressCell(P::COL_EDIT, 2);
    // The store holds 15 by now; the 12 still in the row proves that no reload took place.
    EXPECT_EQ(Rows()[1], "张记便利店/联系人/13800000001/普通会员/12");
    // IDCANCEL is not 0, so the double-click below reloads and brings the 15 into the grid, which
    // the history call further down is then given.
    page.cardResult = IDCANCEL;
    // A double-click edits too.
    SS_CELLCOORD cell{P::COL_MOBILE, 1};
    // The grid's notice goes to the page with the control's id and a pointer to the cell.
    // SendMessage returns after the page has handled it, so a local cell is enough.
    page.SendMessage(SSM_DBLCLK, P::IDC_GRID, reinterpret_cast<LPARAM>(&cell));
    EXPECT_EQ(page.calls.back(), "card|" + ids + "|1");

    // 兑换 hands over the name, the card number and the points, and reloads afterwards.
    page.inside = [&] { Sql("update members set cur_score = 2 where id = " + std::to_string(a)); };
    PressCell(P::COL_EXCHANGE, 2);
    EXPECT_EQ(page.calls.back(), "history|张记便利店|K01|15");
    // The history was handed 15 before the hook wrote 2, so the 2 can come only from the reload
    // after the dialog.
    EXPECT_EQ(Rows()[1], "张记便利店/联系人/13800000001/普通会员/2");

    // Rows without a member, or without points, open nothing; other columns neither.
    const size_t before = page.calls.size();
    PressCell(P::COL_EDIT, 6);
    PressCell(P::COL_EXCHANGE, 6);
    // Blanks the cell alone and not the store: the page judges by the points shown in the row, so
    // a member whose cell is empty opens nothing.
    SSSetData(page.Grid(), P::COL_POINTS, 1, u"");
    PressCell(P::COL_EXCHANGE, 1);
    PressCell(P::COL_NAME, 1);
    // One comparison covers all four presses, because every dialog opened would have added an
    // entry to the calls.
    EXPECT_EQ(page.calls.size(), before);
}

TEST_F(VipMemberList, TheToolbarAndTheLinksOpenTheirDialogs)
{
    Member("王芳");
    StoodInMemberPage& page = Open();
    page.inside = [this] { Sql("update levels set name = '基本会员' where id = 1"); };
    Click(P::IDC_POINTS_RULE);
    // The rig's members have level 1 unless told otherwise. The new level name in the row shows
    // that the page reloads after this dialog.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"王芳/联系人//基本会员/0"}));
    page.inside = nullptr;
    Click(P::IDC_SMS);
    Click(P::IDC_BIRTHDAY_LINK);
    Click(P::IDC_SILENT_LINK);
    // One dialog serves three controls and is told which by a number: -1 from the toolbar, 0 from
    // the birthday link, 1 from the silent link.
    EXPECT_EQ(page.calls, (std::vector<std::string>{"levels", "care|-1", "care|0", "care|1"}));
    // The fourth button sits 5 pixels after 导出会员, all four 70 by 25.
    CRect exportRect, ruleRect;
    ::GetWindowRect(::GetDlgItem(page.GetSafeHwnd(), P::IDC_EXPORT), &exportRect);
    ::GetWindowRect(::GetDlgItem(page.GetSafeHwnd(), P::IDC_POINTS_RULE), &ruleRect);
    EXPECT_EQ(ruleRect.left, exportRect.right + 5);
    EXPECT_EQ(ruleRect.Width(), 70);
    EXPECT_EQ(ruleRect.Height(), 25);
    EXPECT_EQ(ruleRect.top, exportRect.top);
    EXPECT_EQ(Utf8(CUtils::GetCellText(page.Grid(), 0, 0)), "行号");
    EXPECT_FALSE(Shown(P::IDC_MOBILE));
    EXPECT_FALSE(Shown(P::IDC_MOBILE_LABEL));
}

TEST_F(VipMemberList, AClickTintsItsRowAndGivesTheLastRowItsColoursBack)
{
    Member("甲");
    Member("乙");
    StoodInMemberPage& page = Open();
    const HWND grid = page.Grid();
    // Gives the back colour alone; the text colour is fetched because the call fills both.
    const auto back = [grid](long col, long row) {
        COLORREF b = 0, f = 0;
        SSGetColor(grid, col, row, &b, &f);
        return b;
    };
    EXPECT_EQ(back(P::COL_NAME, 1), P::kBaseBack);
    SS_CELLCOORD cell{P::COL_LEVEL, 2};
    page.SendMessage(SSM_CLICK, P::IDC_GRID, reinterpret_cast<LPARAM>(&cell));
    EXPECT_EQ(back(P::COL_NAME, 2), P::kHighlightBack);
    // The tint runs over the whole row, the hidden id column included.
    EXPECT_EQ(back(P::COL_ID, 2), P::kHighlightBack);
    long col = -1, row = -1;
    SSGetActiveCell(grid, &col, &row);
    // The click was on the level column, but the active cell goes to column 0 of the clicked row.
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 2);
    cell = {P::COL_NAME, 1};
    page.SendMessage(SSM_CLICK, P::IDC_GRID, reinterpret_cast<LPARAM>(&cell));
    EXPECT_EQ(back(P::COL_NAME, 1), P::kHighlightBack);
    // One row is tinted at a time: the page must remember the last one in order to give its
    // colours back.
    EXPECT_EQ(back(P::COL_NAME, 2), P::kBaseBack);
    EXPECT_EQ(page.HighlightedRow(), 1);
    // The header row and column 0 tint nothing.
    for (SS_CELLCOORD none : {SS_CELLCOORD{0, 2}, SS_CELLCOORD{P::COL_NAME, 0}}) {
        page.SendMessage(SSM_CLICK, P::IDC_GRID, reinterpret_cast<LPARAM>(&none));
        EXPECT_EQ(page.HighlightedRow(), 1);
    }
    // Enter and Escape do not close the page.
    for (WPARAM key : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
        MSG msg{page.GetSafeHwnd(), WM_KEYDOWN, key, 0};
        // TRUE tells MFC that the message is dealt with. It is then not passed on to the dialog
        // handling, which would turn Enter into OK and Escape into Cancel.
        EXPECT_TRUE(page.PreTranslateMessage(&msg));
    }
    EXPECT_TRUE(::IsWindow(page.GetSafeHwnd()));
}

TEST_F(VipMemberList, ExportWritesEveryMemberAndTheBoxsTextBecomesTheSearch)
{
    const int gold = Level("金卡会员", "0.9");
    const int id = Member("王芳", "13800000003", "VIP0001", "1990-05-03", gold, 2, "wf");
    Sql("update members set cur_score = 37, mail = 'wf@example.com', addr = '建设路' where id = " + std::to_string(id));
    Member("张记便利店", "13800000001", "", "", 1, 1, "zjbld");
    StoodInMemberPage& page = Open();
    ::SetWindowTextW(::GetDlgItem(page.GetSafeHwnd(), P::IDC_SEARCH), u"王");

    const std::filesystem::path file = ExportFolder("vip-members") / "members.xlsx";
    // Removes what an earlier run left, or the read below could succeed on an old file although
    // the export wrote nothing.
    std::filesystem::remove(file);
    const CString path = Wide(file.string());
    // The box holds 王 but no search has run, so the grid still lists both members when the export
    // starts.
    const ExportRun run = RunExport(path, [this] { Click(P::IDC_EXPORT); });
    ASSERT_EQ(run.requests.size(), 1u);
    // "会员信息导出_<time>.xlsx", the time without its blank and colons.
    const std::string proposed = Utf8(run.requests[0].fileName);
    EXPECT_EQ(proposed.rfind("会员信息导出_", 0), 0u) << proposed;
    // The sample has lost its blank already, and the 2 stands for its two colons. Both sizes are
    // UTF-8 bytes, so the Chinese prefix counts alike on either side.
    EXPECT_EQ(proposed.size(), std::string("会员信息导出_2026-12-1807:30:00.xlsx").size() - 2) << proposed;
    EXPECT_EQ(proposed.substr(proposed.size() - 5), ".xlsx");
    EXPECT_EQ(proposed.find_first_of(": "), std::string::npos) << proposed;
    EXPECT_EQ(run.opened.size(), 1u);
    platform::kits::WorkbookSheet sheet;
    ASSERT_TRUE(CUtils::OpenExcelSheet(path, sheet));
    std::vector<std::string> rows;
    // Row 1 holds the titles and rows 2 and 3 the two members, in ten columns.
    for (long row = 1; row <= 3; ++row) {
        std::string text;
        for (long col = 1; col <= 10; ++col)
            text += (col > 1 ? "|" : "") + Utf8(CUtils::GetExcelCellText(sheet, row, col, 0, TRUE));
        rows.push_back(text);
    }
    // The titles stay first and the members are put in byte order, so the test does not depend on
    // the order in which they were exported. In UTF-8 张 sorts before 王.
    std::sort(rows.begin() + 1, rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "会员名称|性别|会员卡号|联系人|手机号码|会员生日|邮箱|地址|会员类型|积分",
                        "张记便利店|男||联系人|13800000001||||普通会员|0",
                        "王芳|女|VIP0001|联系人|13800000003|1990-05-03|wf@example.com|建设路|金卡会员|37",
                    }));
    // The export ignored the text; the next reload takes it.
    EXPECT_EQ(Utf8(page.SearchText()), "王");
    // The text has become the page's search, but the export itself loads nothing anew, so both
    // rows are still there.
    EXPECT_EQ(page.RowCount(), 2);
    // 王芳 is in row 1, and the history closing causes a reload. It uses the search 王, which one of
    // the two members matches.
    PressCell(P::COL_EXCHANGE, 1);
    EXPECT_EQ(page.RowCount(), 1);
    std::filesystem::remove(file);
}

TEST_F(VipMemberList, WithoutTheServiceThePageKeepsItsRowsAndThePanelStaysEmpty)
{
    Member("王芳", "13800000003", "", DayFromToday(1, 32).c_str());
    StoodInMemberPage& page = Open();
    ASSERT_EQ(page.RowCount(), 1);
    // Checked while all still works, so that the empty lists further down can come only from the
    // failure.
    ASSERT_EQ(Lines(page.BirthdayLines()), (std::vector<std::string>{"王芳~明天"}));
    h.KillService();
    h.BreakServiceExecutable();
    // Drops the boxes raised so far; the check after the panel's read must see just its own.
    ClientHarness::TakeBoxes();
    // A failed read says nothing of birthdays: both lists empty, without their placeholders,
    // and nothing shown (the panel's reads are quiet).
    page.LoadCareLists();
    EXPECT_EQ(page.BirthdayLines().GetSize(), 0);
    EXPECT_EQ(page.SilentLines().GetSize(), 0);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    // A failed search keeps the rows there were.
    Search(u"王");
    // A search that fails differs from one that finds nothing: the latter empties the grid, this
    // one leaves it as it was.
    EXPECT_EQ(page.RowCount(), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"王芳"}));
    EXPECT_FALSE(ClientHarness::TakeBoxes().empty()) << "the request's failure is shown";
}

// The store refusing the panel's statements (here the session ended under the page) is no
// week without birthdays either: the lists stay empty rather than showing their placeholders.
TEST_F(VipMemberList, ARefusedPanelReadLeavesBothListsEmpty)
{
    Member("王芳", "13800000003", "", DayFromToday(1, 32).c_str());
    StoodInMemberPage& page = Open();
    ASSERT_EQ(Lines(page.BirthdayLines()), (std::vector<std::string>{"王芳~明天"}));
    Json::Value logout;
    logout["cmd"] = "sys.logout";
    // Without a confirmed logout the store would still answer and the rest would prove nothing.
    // The request goes past the page, which learns of it at its next read.
    ASSERT_EQ(JsonInt(JsonMember(h.Raw(logout), "rst")), 1);
    page.LoadCareLists();
    EXPECT_EQ(page.BirthdayLines().GetSize(), 0);
    EXPECT_EQ(page.SilentLines().GetSize(), 0);
}

// Gives the panel two birthdays and one silent member, then checks just that the picture could be
// saved; the look itself is not compared.
TEST_F(VipMemberList, APictureOfThePage)
{
    const int gold = Level("金卡会员", "0.9");
    Member("王芳", "13800000003", "VIP0001", DayFromToday(2, 32).c_str(), gold, 2);
    Member("张记便利店", "13800000001", "", DayFromToday(0, 20).c_str());
    const int silent = Member("阳光小学小卖部", "13800000002");
    Sql("update members set revise_at = '" + DayFromToday(-40) + " 10:00:00', cur_score = 120 where id = " +
        std::to_string(silent));
    ::ShowWindow(m_host, SW_SHOW);
    StoodInMemberPage& page = Open(1000, 560);
    EXPECT_TRUE(SaveShot(page.GetSafeHwnd(), QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("pages/vip-member-list")));
}

// The dispatcher makes the page for both rows, each title its own tab, counting 463 each time.
TEST(VipMemberListDispatch, BothRowsOpenTheMemberPage)
{
    ClientHarness h;
    g_pMainDlg = &h.Main();
    ASSERT_TRUE(ShowMainWithTabs(h.Main()));
    // The first title comes again at the end: it must find its tab and not make another, so three
    // openings give two tabs.
    for (const char16_t* title : {u"会员管理", u"客户积分管理", u"会员管理"}) {
        SCOPED_TRACE(Utf8(title));
        h.Main().OpenPageByTitle(title);
        // The cast yields null both for a missing page and for one of another class, so this
        // covers both.
        EXPECT_NE(dynamic_cast<CDlgVIPMember*>(h.Main().m_tabCtrl.FindPage(title)), nullptr);
        EXPECT_EQ(Utf8(h.Main().m_tabCtrl.GetActiveTitle()), Utf8(title));
    }
    EXPECT_EQ(h.Main().m_tabCtrl.GetTabCount(), 2);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    Json::Value reply;
    CMVGetJsonData().SelectSql(u"select cast(sum(UseTimes) as integer) from x_OperateInfo where FunNo = '463'", reply);
    ASSERT_EQ(ReplyRows(reply).size(), 1u);
    // The sum runs over all rows of the function number, so it does not matter how the uses are
    // spread. Going back to an open tab counts as well, hence 3 and not 2.
    EXPECT_EQ(Plain(RowCell(ReplyRows(reply)[0], 0)), "3");
    CloseMainWindow(h.Main());
}

} // namespace
} // namespace oxa::test
