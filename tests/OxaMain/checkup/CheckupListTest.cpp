// The check-up's result list: rows under their headings with the problem counts,
// the scroll range and its steps, the fix buttons' rights and targets.
#include "CheckupRig.h"

#include "checkup/StoreTestRules.h"

#include <platform/kits/CoolScrollBar.h>

namespace oxa::test::checkup {
namespace {

using namespace storetest;

// Runs the check-up page against a scripted main window and checks what its result list draws,
// scrolls and opens. Most tests fill the script's rows and judgements first, then open the page,
// run a scan to its end and read the row windows. The scrolling and drawing tests use the list
// alone, without a scan. The fixture owns the page, the list and the scripted window, so a test
// that opens a second page first destroys the one before.
class CheckupList : public CheckupFixture {};

// Headings 10 and 20 over 11, 12 and 21; 11 and 21 have problems.
std::vector<Row> Groups()
{
    // Each text pair is the problem text, then the passed text. Headings have kind 0, no weight
    // and no fix. Replies are looked up by the first number, the id, while the sort number sets
    // the place in the list.
    return {
        {1, 10, "货品资料", "", 0, 0, 0, ""},
        {2, 11, "货品销售价格", "有货品未设置销售价格|所有货品均已设置销售价格", 5, 1, 2, "去设置||货品库存|0"},
        {3, 12, "负库存货品", "有负库存|没有库存为负数的货品", 10, 1, 2, "去查看||货品库存|0"},
        {6, 20, "往来账款", "", 0, 0, 0, ""},
        {7, 21, "客户欠款", "有客户欠款超过90天没有收回|没有", 10, 1, 2, "去收款||客户欠款|0"},
    };
}

TEST_F(CheckupList, HeadingsCountTheProblemsBelowThemAndItemsShowTheirTexts)
{
    main->rows = Groups();
    // Only id 3 is answered with "ret" 1, which passes. Ids 2 and 7 have no scripted reply, so
    // they get "ret" 0 and count as problems, one under each heading.
    main->exam = {{3, R"({"rst":1,"ret":1})"}};
    CStoreTestMain& dlg = Open();
    Scan();
    CStoreTestChild* rows = dlg.ResultList();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->RowCount(), 5);
    EXPECT_EQ(rows->HeadingCount(), 2);
    EXPECT_EQ(Drawn(rows->Row(0)), "货品资料（1）项-推荐修复");
    EXPECT_EQ(Drawn(rows->Row(1)), "有货品未设置销售价格");
    EXPECT_EQ(Drawn(rows->Row(2)), "没有库存为负数的货品");
    EXPECT_EQ(Drawn(rows->Row(3)), "往来账款（1）项-推荐修复");
    EXPECT_EQ(Drawn(rows->Row(4)), "有客户欠款超过90天没有收回");
    EXPECT_FALSE(rows->Row(1)->Project()->Passed);
    EXPECT_TRUE(rows->Row(2)->Project()->Passed);
    // A problem row shows its fix caption; a passed one (empty caption) no button.
    CWnd* fix = rows->Row(1)->GetDlgItem(CStoreTestItem::IDC_FIX);
    CString caption;
    fix->GetWindowText(caption);
    EXPECT_EQ(Utf8(caption), "去设置");
    EXPECT_TRUE(fix->IsWindowVisible());
    // The fixture signs in an administrator, so the button is enabled without any entry in the
    // rights list.
    EXPECT_TRUE(fix->IsWindowEnabled());
    EXPECT_FALSE(rows->Row(2)->GetDlgItem(CStoreTestItem::IDC_FIX)->IsWindowVisible());
    EXPECT_FALSE(rows->Row(0)->GetDlgItem(CStoreTestItem::IDC_FIX)->IsWindowVisible());
    // Rows stand one under the other, 28 pixels each.
    EXPECT_EQ(Placed(rows->Row(3)).top, 3 * kRowHeight);
    EXPECT_EQ(Placed(rows->Row(3)).Height(), kRowHeight);

    // The fix opens its page through the main window.
    rows->Row(1)->SendMessage(WM_COMMAND, MAKEWPARAM(CStoreTestItem::IDC_FIX, BN_CLICKED), 0);
    Settle();
    // The page is asked for with parameter 1, although the row's fix text ends in 0.
    EXPECT_EQ(main->pages, (std::vector<std::string>{"货品库存|1"}));
}

TEST_F(CheckupList, AHeadingWithoutProblemsShowsItsNameAndAnUnreadableJudgementIsAProblem)
{
    main->rows = Groups();
    // Items 2 and 3 pass, so the first heading has nothing to count and drops its suffix. Item 7's
    // reply cannot be parsed and must not be taken for a pass.
    main->exam = {{2, R"({"rst":1,"ret":1})"}, {3, R"({"rst":1,"ret":1})"}, {7, "not json"}};
    CStoreTestMain& dlg = Open();
    Scan();
    CStoreTestChild* rows = dlg.ResultList();
    EXPECT_EQ(Drawn(rows->Row(0)), "货品资料");
    // The judgement that is no JSON: counted, shown with the problem text, under its heading.
    EXPECT_EQ(Drawn(rows->Row(4)), "有客户欠款超过90天没有收回");
    EXPECT_TRUE(rows->Row(4)->IsWindowVisible());
    EXPECT_EQ(Drawn(rows->Row(3)), "往来账款（1）项-推荐修复");
    // Item 7 is the one problem and weighs 10, so the score stands 10 below 100; the passed items
    // with weights 5 and 10 take nothing off.
    EXPECT_EQ(dlg.Score(), 90);
}

TEST_F(CheckupList, TheScrollRangeAndItsSteps)
{
    // Ten rows of 28 pixels are 280 high, 80 more than the view. Whole steps of 60 give 80 / 60 =
    // 1, and one more step reaches the rest. Three rows are 84 high and fit, so their highest
    // position is 0.
    EXPECT_EQ(HighestScrollPosition(10, 200), 2) << "(280 - 200) / 60 + 1";
    EXPECT_EQ(HighestScrollPosition(3, 200), 0);
    struct Case {
        const char* name;
        UINT code;
        int thumb, from, highest;
        int to, pixels;
    };
    // Pixels are (from - to) * 60: going from 2 to 1 moves the rows down by 60, and a thumb drag
    // from 0 to 2 moves them up by 120. A page counts as one step, like a line. Requests past
    // either end keep the position and move nothing.
    const Case cases[] = {
        {"line up at the top", SB_LINEUP, 0, 0, 2, 0, 0}, {"line up", SB_LINEUP, 0, 2, 2, 1, 60},
        {"line down", SB_LINEDOWN, 0, 1, 2, 2, -60},      {"line down at the end", SB_LINEDOWN, 0, 2, 2, 2, 0},
        {"page down", SB_PAGEDOWN, 0, 0, 2, 1, -60},      {"page up at the top", SB_PAGEUP, 0, 0, 2, 0, 0},
        {"thumb", SB_THUMBTRACK, 2, 0, 2, 2, -120},       {"end", SB_ENDSCROLL, 0, 1, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScrollMove move = ScrollRequest(c.code, c.thumb, c.from, c.highest);
        EXPECT_EQ(move.nPosition, c.to);
        EXPECT_EQ(move.nPixels, c.pixels);
    }

    // Ten rows in a list 200 pixels high.
    CStoreTestChild& rows = OpenList(600, 200);
    std::vector<Row> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back({i + 1, 11 + i, "项", "有|无", 1, 1, 2, "a||b|0"});
    StoreTestProjectMap map = Projects(ten);
    rows.ResetRows(map);
    for (int i = 0; i < 10; ++i)
        rows.ShowJudgedRow(i, 1);
    // The size message is sent by hand, with the width in the low word and the height in the high
    // word, and the range is read after it.
    rows.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(600 - 15, 200));
    EXPECT_EQ(rows.HighestPosition(), 2);
    SCROLLINFO si{};
    si.fMask = SIF_ALL;
    ASSERT_TRUE(CoolSB_GetScrollInfo(rows.GetSafeHwnd(), SB_VERT, &si));
    // The bar counts steps, not pixels. With a page of 1 its last reachable position is nMax -
    // nPage + 1 = 2, the same as the list's own highest position.
    EXPECT_EQ(si.nMax, 2);
    EXPECT_EQ(si.nPage, 1u);
    // A wheel turn up at the top moves nothing; one towards the user moves a step.
    rows.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(Placed(rows.Row(0)).top, 0);
    EXPECT_EQ(rows.ScrollPosition(), 0);
    // The turn is a signed value in the high word, so the negative delta is cut to 16 bits before
    // it is packed.
    rows.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(Placed(rows.Row(0)).top, -60);
    EXPECT_EQ(rows.ScrollPosition(), 1);
    EXPECT_EQ(CoolSB_GetScrollPos(rows.GetSafeHwnd(), SB_VERT), 1);
    // The bar's line-down press moves the rows by the next step.
    rows.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(Placed(rows.Row(0)).top, -120);
    // Nothing scrolls while a scan runs.
    rows.SetBusy(TRUE);
    // From position 2 either message would otherwise bring the rows back towards the top, so an
    // unchanged -120 shows that both were ignored.
    rows.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), 0);
    rows.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(Placed(rows.Row(0)).top, -120);
}

TEST_F(CheckupList, TheScrollBarIsDrawnFromItsSkinSheet)
{
    CStoreTestChild& rows = OpenList(300, 200);
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // The bitmap is made for the screen DC because a new memory DC holds a monochrome bitmap, and
    // one made to match it would have no colours.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 40, 40);
    // The old bitmap is kept so that it can be selected back at the end; a bitmap still selected
    // into a DC cannot be deleted.
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    NMCSBCUSTOMDRAW nm{};
    nm.hdc = dc;
    nm.nBar = SB_VERT;
    nm.dwDrawStage = CDDS_PREPAINT;
    EXPECT_EQ(rows.DrawScrollPart(nm), CDRF_SKIPDEFAULT) << "the list draws every part itself";
    nm.dwDrawStage = CDDS_ITEMPREPAINT;
    for (UINT item : {HTSCROLL_UP, HTSCROLL_DOWN, HTSCROLL_PAGEUP, HTSCROLL_PAGEDOWN, HTSCROLL_THUMB}) {
        nm.uItem = item;
        nm.rect = RECT{0, 0, 15, 30};
        // No flag, hot and pressed are tried for each part, and each must be reported as drawn.
        for (UINT state : {0u, CDIS_HOT, CDIS_SELECTED}) {
            nm.uState = state;
            EXPECT_EQ(rows.DrawScrollPart(nm), CDRF_SKIPDEFAULT);
        }
    }
    nm.nBar = SB_BOTH;
    EXPECT_EQ(rows.DrawScrollPart(nm), CDRF_SKIPDEFAULT);
    // The up arrow's pressed picture is the sheet's (75, 0) square: not white.
    nm.nBar = SB_VERT;
    nm.uItem = HTSCROLL_UP;
    nm.uState = CDIS_SELECTED;
    nm.rect = RECT{0, 0, 15, 15};
    ::PatBlt(dc, 0, 0, 40, 40, WHITENESS);
    rows.DrawScrollPart(nm);
    // The square was painted white just before, so another colour at its middle proves that the
    // picture was really drawn and not merely reported.
    EXPECT_NE(::GetPixel(dc, 7, 7), RGB(255, 255, 255));
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
}

TEST_F(CheckupList, AnOperatorWithoutTheRightSeesTheFixButtonsDisabled)
{
    // Both the administrator flag and the rights list have to be cleared, since the fixture starts
    // with an administrator.
    main->m_bIsAdmin = 0;
    main->m_arrRights.RemoveAll();
    main->rows = Groups();
    CStoreTestMain& dlg = Open();
    Scan();
    CWnd* fix = dlg.ResultList()->Row(1)->GetDlgItem(CStoreTestItem::IDC_FIX);
    EXPECT_TRUE(fix->IsWindowVisible());
    EXPECT_FALSE(fix->IsWindowEnabled());
    // The first page goes before the right is added, so the second one is built and scanned with
    // the new right in place.
    page->DestroyWindow();
    page.reset();
    main->m_arrRights.Add(u"2001");
    CStoreTestMain& allowed = Open();
    Scan();
    EXPECT_TRUE(allowed.ResultList()->Row(1)->GetDlgItem(CStoreTestItem::IDC_FIX)->IsWindowEnabled());
}

TEST_F(CheckupList, FixTargetsAndAShortFixText)
{
    struct Case {
        const char* name;
        int kind;
        const char* spec;
        std::vector<std::string> pages;
        std::vector<std::string> operates;
        const char* tip;
    };
    // The fix text is split at "|": caption first, target third, parameter fourth. Kind 2 names a
    // page by its title; kind 3 names a dialog class, which is turned into a settings or backup
    // page and a counted function number. A class that is not known does nothing and shows no tip,
    // while a missing part shows a tip that names the target if there is one.
    const Case cases[] = {
        {"a page", 2, "去补货||库存预警报告|0", {"库存预警报告|1"}, {}, ""},
        {"backup, whatever its page", 3, "立即备份||CBackupDlg|7", {"数据备份恢复|4"}, {"313"}, ""},
        {"password", 3, "设置密码||CModifyPswDlg|2", {"系统设置|2"}, {"302"}, ""},
        {"shop information", 3, "立即完善||CSystemInfoDlg|0", {"系统设置|0"}, {"311"}, ""},
        {"an unknown class", 3, "看||CNoSuchDlg|1", {}, {}, ""},
        {"no target", 2, "去设置|", {}, {}, "打开结果处理出现错误"},
        {"no parameter", 3, "立即备份||CBackupDlg", {}, {}, "打开结果处理CBackupDlg出现错误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one scripted main window, so what it noted for the last case is emptied
        // first.
        main->pages.clear();
        main->operates.clear();
        main->rows = {{2, 11, "项", "有问题|正常", 5, 1, c.kind, c.spec}};
        CStoreTestMain& dlg = Open();
        Scan();
        // There is no heading in this catalogue, so the item itself is row 0. No judgement is
        // scripted, which makes it a problem with a fix button.
        CStoreTestItem* row = dlg.ResultList()->Row(0);
        row->SendMessage(WM_COMMAND, MAKEWPARAM(CStoreTestItem::IDC_FIX, BN_CLICKED), 0);
        Settle();
        EXPECT_EQ(main->pages, c.pages);
        EXPECT_EQ(main->operates, c.operates);
        EXPECT_EQ(Utf8(row->Tooltip().GetShownText()), c.tip);
        row->Tooltip().HideTooltip();
        page->DestroyWindow();
        page.reset();
    }
    // The backup page is 4 for parameter 0 as well as for the 7 used above, so the parameter plays
    // no part.
    EXPECT_EQ(FixDialogFor(u"CBackupDlg", 0).nPage, 4);
    EXPECT_EQ(FixDialogFor(u"CUserRegDlg", 3).what, FixDialog::Account);
}

} // namespace
} // namespace oxa::test::checkup
