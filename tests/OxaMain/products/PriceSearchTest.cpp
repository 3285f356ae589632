// The price search page "报价" against a real store: the search and its records,
// the page order, the no-result block, the page buttons and resizing, the hot
// row with "修改" and the picture popup, the editor over the row, the re-read
// after a save, the double-click hint and the keys.
#include "PriceEntryRig.h"
#include "WindowShots.h"

#include "framework/ShowPicture.h"
#include "products/PriceSearchDlg.h"
#include "products/PriceSearchEditDlg.h"

#include "client/LocalService.h"

#include <platform/Profile.h>

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using oxa::test::ClientHarness;
using oxa::test::PageOwner;
using oxa::test::Settle;
using oxa::test::Utf8;

namespace {

using D = CPriceSearchDlg;
constexpr int kWidth = 800;
constexpr int kTenRows = 338; // (338 - 98) / 24 = 10 rows a page

// Fixture for the page tests. The harness with its store and main dialog lives for a whole suite,
// while the page window is opened anew for each test; whatever a test changes in the store or the
// main dialog must therefore be put back in SetUp.
class PriceSearchSuite : public ::testing::Test {
  protected:
    // GoogleTest runs this once per suite name. The aliases below the class give the same fixture
    // several names, so each of those groups gets its own harness and the teardown resets the
    // pointer between them.
    static void SetUpTestSuite() { harness = new ClientHarness(); }
    static void TearDownTestSuite()
    {
        delete harness;
        harness = nullptr;
    }
    // Empties the two tables and resets the rights and settings that tests here change, and opens
    // the page last so that it starts from these values.
    void SetUp() override
    {
        Exec("DELETE FROM pics");
        Exec("DELETE FROM products");
        CMVMainDlg& main = harness->Main();
        // An administrator passes the right checks. Tests of missing rights clear this flag after
        // the page is open and fill the rights list themselves.
        main.m_bIsAdmin = 1;
        main.m_arrRights.RemoveAll();
        main.m_nIsUsePicture = 0;
        main.m_nIsProdCode = 0;
        main.m_nPriceDecimals = 2;
        main.m_nCountDecimals = 2;
        // The value "0" keeps the double-click hint away, so it cannot come up in tests that are
        // not about it.
        SetTipKey(u"0");
        ClientHarness::AnswerBoxesWith(1);
        ClientHarness::TakeBoxes();
        ASSERT_TRUE(oxa::test::OpenPage(page, owner, kWidth, kTenRows));
    }
    void TearDown() override
    {
        // TearDown also runs when opening the page failed in SetUp, and then there may be no
        // window to destroy.
        if (page.GetSafeHwnd())
            page.DestroyWindow();
        Settle();
    }

    // Runs one statement through the harness and fails the test unless the reply's "rst" is 1. The
    // assertion leaves only this helper: the calling test is marked as failed but goes on with its
    // next line.
    static void Exec(const std::string& sql)
    {
        Json::Value exec;
        exec["cmd"] = "exec_sql";
        exec["sql"] = sql;
        ASSERT_EQ(harness->Raw(exec)["rst"].asInt(), 1) << sql;
    }
    // Reads the first cell of the first row as a number, or -1 when the query gives no row.
    // ProductId therefore returns -1 for a name that is not in the store.
    static int Int(const std::string& sql)
    {
        Json::Value select;
        select["cmd"] = "sele_sql";
        select["sql"] = sql;
        const Json::Value rows = harness->Raw(select)["rows"];
        return rows.isArray() && !rows.empty() ? rows[0][0].asInt() : -1;
    }
    // Products "价查货品001" ... with codes "JC001" ..., listed in that order (pinyin).
    static void AddNumbered(int count)
    {
        // All rows go into one INSERT. Product i gets the sale price i and the stock 2 * i, so a
        // record tells which product it came from; the numbers are padded to three digits so that
        // text order equals number order, with 010 after 009.
        std::string sql =
            "INSERT INTO products(name, code, pinyin, unit, pur_prc, sale_prc, trade_prc, cur_stock, ptype_id) VALUES";
        for (int i = 1; i <= count; ++i) {
            char row[160];
            std::snprintf(row, sizeof row, "%s('价查货品%03d', 'JC%03d', 'jchp%03d', '个', 1.5, %d, 2.5, %d, 1)",
                          i == 1 ? " " : ", ", i, i, i, i, i * 2);
            sql += row;
        }
        Exec(sql);
    }
    static int ProductId(const std::string& name)
    {
        return Int("SELECT id FROM products WHERE name = '" + name + "'");
    }
    // Writes the hint's setting to the same ini file and section that TipKey reads, so a test can
    // set the state and check what the page stored.
    static void SetTipKey(const char16_t* value)
    {
        ::WritePrivateProfileStringW(u"SHOWTOOLTIP", D::kTipKey, value, g_strWorkPath + u"\\UserCfg\\SysSetting.ini");
    }
    static CString TipKey()
    {
        // The call is told of 15 characters while the buffer holds 16, so a terminator is left in
        // any case. A missing key reads as an empty string.
        std::u16string buffer(16, u'\0');
        ::GetPrivateProfileStringW(u"SHOWTOOLTIP", D::kTipKey, u"", buffer.data(), 15,
                                   g_strWorkPath + u"\\UserCfg\\SysSetting.ini");
        return CString(buffer.c_str());
    }

    // Puts the text straight into the page's member and starts the search, without going through
    // an input box.
    void Search(const CString& text)
    {
        page.m_strSearch = text;
        page.SearchText();
        page.UpdateWindow(); // the paint brings the page bar and the result line up to date
        Settle();
    }
    // Reads one field of the record in a list slot, both counted from 0. The tests below use field
    // 0 for the name, 1 for the stock, 5 for the sale price and 18 for the length of the name.
    std::string Field(int slot, int field) const
    {
        return Utf8(pricesearch::RecordField(page.m_arrRecords[slot], field));
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (INT_PTR i = 0; i < page.m_arrRecords.GetSize(); ++i)
            names.push_back(Field(static_cast<int>(i), 0));
        return names;
    }
    std::string ItemText(int id) { return Utf8(oxa::test::ProdListWindow::Text(*page.GetDlgItem(id))); }
    // Looks at the control's own style bit. IsWindowVisible would also depend on the parent
    // windows being shown.
    bool Shown(int id) { return (page.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
    std::vector<std::string> ShownPageCaptions()
    {
        std::vector<std::string> captions;
        for (int id : D::kPageButtonIds)
            if (Shown(id))
                captions.push_back(ItemText(id));
        return captions;
    }
    // A client point in the middle of a list row. The list starts at 58 and a row is 24 high, so
    // slot 1 covers 82 to 106 and its centre is at 58 + 12 + 24 = 94.
    static CPoint SlotCentre(int slot) { return CPoint(300, pricesearch::kListTop + 12 + pricesearch::kRowHeight * slot); }
    void Mouse(UINT message, CPoint point)
    {
        page.SendMessage(message, message == WM_MOUSEMOVE ? 0 : MK_LBUTTON, MAKELPARAM(point.x, point.y));
        Settle();
    }
    // Sends press and release before the double click, as Windows does, so the page runs its
    // single-click handling on the row first.
    void DoubleClick(int slot)
    {
        Mouse(WM_LBUTTONDOWN, SlotCentre(slot));
        Mouse(WM_LBUTTONUP, SlotCentre(slot));
        Mouse(WM_LBUTTONDBLCLK, SlotCentre(slot));
    }
    CRect ScreenRect(CWnd& wnd)
    {
        CRect rc;
        wnd.GetWindowRect(&rc);
        return rc;
    }

    inline static ClientHarness* harness = nullptr;
    // Members are destroyed in reverse order, so the page goes before its owner; keep this order
    // of declaration.
    PageOwner owner;
    CPriceSearchDlg page;
};

using PriceSearchPage = PriceSearchSuite;
using PriceSearchPaging = PriceSearchSuite;
using PriceSearchHover = PriceSearchSuite;
using PriceSearchEditing = PriceSearchSuite;
using PriceSearchTips = PriceSearchSuite;

TEST_F(PriceSearchPage, ASearchListsTheFirstPageOfTheLiveMatches)
{
    AddNumbered(31);
    Exec("INSERT INTO products(name, pinyin, unit, is_stop) VALUES ('价查停用的', 'jctyd', '个', 1)");
    Exec("INSERT INTO products(name, pinyin, unit, is_del) VALUES ('价查删除的', 'jcscd', '个', 1)");
    Search(u"价查");
    EXPECT_EQ(page.m_nTotal, 31) << "stopped and deleted products are not offered";
    EXPECT_EQ(page.m_nRowsPerPage, 10);
    EXPECT_EQ(page.m_paging.count, 4);
    ASSERT_EQ(page.m_arrRecords.GetSize(), 10);
    // The tail of the record holds the sort values: the text stands at 0 in the name, is not in
    // the code (-1), and the name has 7 characters. Stock 2.00 and sale price 1.00 are those of
    // product 1.
    EXPECT_EQ(Utf8(page.m_arrRecords[0]), "价查货品001~2.00~个~1.50~2.50~1.00~" + std::to_string(ProductId("价查货品001")) +
                                              "~1~~JC001~~0.00~0.00~0.00~JC001~~0~-1~7");
    EXPECT_EQ(ItemText(D::IDC_RESULT_LINE), "\"价查\" 共搜到 31 条结果， 页数 1 / 4");
    EXPECT_FALSE(Shown(D::IDC_RESULT_LINE)) << "the page paints the line itself";
    EXPECT_EQ(ShownPageCaptions(), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_FALSE(Shown(D::IDC_PREV_GROUP));
    EXPECT_FALSE(Shown(D::IDC_NEXT_GROUP));
    EXPECT_FALSE(Shown(D::IDC_NONE_LINE1));
    EXPECT_FALSE(Shown(D::IDC_EDIT_ROW));
    // Four buttons, an even count: centred at 400 - 2 * 25 - 5 - 14, their top 32 above the bottom.
    CRect first;
    page.GetDlgItem(D::kPageButtonIds[0])->GetWindowRect(&first);
    page.ScreenToClient(&first);
    EXPECT_EQ(first, CRect(331, kTenRows - 32, 356, kTenRows - 8));
}

TEST_F(PriceSearchPage, ThePageIsOrderedByWhereTheTextStandsThenByLength)
{
    // Listed by pinyin: a, b, c, d.
    Exec("INSERT INTO products(name, code, pinyin, unit) VALUES ('价查甲乙丙', '', 'a', '个'), ('价查甲', '', 'b', '个'),"
         " ('甲价查', '', 'c', '个'), ('乙', 'X价查', 'd', '个')");
    Search(u"价查");
    // Names with the text at position 0 come first, the shorter one ahead: 3 characters before 5.
    // "甲价查" has it at position 1. "乙" matches by its code alone, and its -1 for the name sorts
    // last, not first.
    EXPECT_EQ(Names(), (std::vector<std::string>{"价查甲", "价查甲乙丙", "甲价查", "乙"}));
    // Without a text the reply's order stands.
    Search(u"");
    EXPECT_EQ(Names(), (std::vector<std::string>{"价查甲乙丙", "价查甲", "甲价查", "乙"}));
    EXPECT_EQ(ItemText(D::IDC_RESULT_LINE), "共搜到 4 条结果， 页数 1 / 1");
    Search(D::kSearchHint);
    EXPECT_TRUE(page.m_strSearch.IsEmpty()) << "the hint counts as no text";
    EXPECT_EQ(page.m_nTotal, 4);
}

TEST_F(PriceSearchPage, NothingFoundShowsTheNoResultBlock)
{
    // The store must hold products here, so that the search fails for its text and the block does
    // not advise on an empty store.
    AddNumbered(3);
    Search(u"一二三四五六七八九十甲乙丙");
    EXPECT_EQ(page.m_nTotal, 0);
    EXPECT_EQ(page.m_arrRecords.GetSize(), 0);
    // No rows still make one page, yet no page button is shown for it.
    EXPECT_EQ(page.m_paging.count, 1);
    EXPECT_TRUE(Shown(D::IDC_NONE_TITLE));
    EXPECT_EQ(ItemText(D::IDC_NONE_TITLE), "很抱歉，没有查到“一二三四五六七八九十...”的价格");
    EXPECT_EQ(ItemText(D::IDC_NONE_LINE1), "建议：1、请检查您录入的货品名称是否正确；");
    EXPECT_EQ(ItemText(D::IDC_NONE_LINE2), "\u3000\u3000\u30002、请先把 “一二三四五六七八九十...” 添加到货品资料。");
    EXPECT_TRUE(Shown(D::IDC_NONE_LINE2));
    EXPECT_TRUE(Shown(D::IDC_NONE_PICTURE));
    EXPECT_EQ(ItemText(D::IDC_RESULT_LINE), "");
    EXPECT_TRUE(ShownPageCaptions().empty());
    CRect title;
    page.GetDlgItem(D::IDC_NONE_TITLE)->GetWindowRect(&title);
    page.ScreenToClient(&title);
    // The title starts 125 left of the middle and is 750 wide, so at this page width its right
    // edge, 1025, lies beyond the page.
    EXPECT_EQ(title, CRect(kWidth / 2 - 125, 224, kWidth / 2 + 625, 249));

    // A store without products, searched with no text: the one line alone.
    Exec("DELETE FROM products");
    Search(u"");
    EXPECT_EQ(ItemText(D::IDC_NONE_LINE1), "您还没有录入货品,请先新增货品！");
    EXPECT_TRUE(Shown(D::IDC_NONE_LINE1));
    EXPECT_FALSE(Shown(D::IDC_NONE_TITLE)) << "the earlier search's lines do not stay";
    EXPECT_FALSE(Shown(D::IDC_NONE_LINE2));

    // Found again: the block goes.
    AddNumbered(2);
    Search(u"价查");
    EXPECT_FALSE(Shown(D::IDC_NONE_LINE1));
    EXPECT_FALSE(Shown(D::IDC_NONE_PICTURE));
}

// The painted list: the purchase prices read "***" without the right "0100"; the other columns stay.
TEST_F(PriceSearchPage, PurchasePricesAreMaskedWithoutTheRight)
{
    AddNumbered(2);
    Search(u"价查");
    // Cuts one column out of a grabbed image over the first two rows, leaving out one pixel at the
    // top and at the bottom.
    const auto column = [](const QImage& image, const pricesearch::Column& c) {
        return image.copy(QRect(c.left, pricesearch::kListTop + 1, c.right - c.left, 2 * pricesearch::kRowHeight - 2));
    };
    const auto columns = pricesearch::RowColumns(false);
    const QImage seen = oxa::test::GrabWindow(page.GetSafeHwnd());
    harness->Main().m_bIsAdmin = 0;
    harness->Main().m_arrRights.Add(u"1002");
    // Only a repaint is asked for, with no new search between the images. The prices are masked
    // while painting, from the rights held at that moment, and not in the records.
    page.Invalidate(FALSE);
    const QImage masked = oxa::test::GrabWindow(page.GetSafeHwnd());
    // A failed grab would give an empty image, and comparing empty cut-outs would say nothing
    // about the columns.
    ASSERT_FALSE(seen.isNull());
    for (const pricesearch::Column& c : columns) {
        // The number is the record's field and not the place of the column, so the check does not
        // depend on the order of the columns.
        if (c.field == 3)
            EXPECT_NE(column(seen, c), column(masked, c)) << "the purchase price column";
        else
            EXPECT_EQ(column(seen, c), column(masked, c)) << "field " << c.field;
    }
    harness->Main().m_arrRights.Add(u"0100");
    page.Invalidate(FALSE);
    EXPECT_EQ(column(oxa::test::GrabWindow(page.GetSafeHwnd()), columns[3]), column(seen, columns[3]));
}

TEST_F(PriceSearchPaging, TheButtonsFetchTheirPageOfTwentyFive)
{
    AddNumbered(250);
    Search(u"价查");
    ASSERT_EQ(page.m_paging.count, 25);
    EXPECT_TRUE(Shown(D::IDC_NEXT_GROUP));
    EXPECT_FALSE(Shown(D::IDC_PREV_GROUP));
    // From page 1 the next-group button opens page 12, the second of the window 11 to 20. Its rows
    // begin after 11 * 10 = 110 products, hence number 111 in slot 0.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_NEXT_GROUP, BN_CLICKED), 0);
    page.UpdateWindow();
    EXPECT_EQ(page.m_paging.current, 12);
    EXPECT_EQ(page.m_nHighlightedButton, 2);
    EXPECT_EQ(Field(0, 0), "价查货品111");
    EXPECT_EQ(ShownPageCaptions().front(), "11");
    EXPECT_TRUE(Shown(D::IDC_PREV_GROUP));
    // The page buttons have consecutive ids, so 1612 is the tenth. Page 20 opens, the window moves
    // to 12 to 21, and page 20 is then under button 9.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(1612, BN_CLICKED), 0); // "20": the window moves on by one page
    page.UpdateWindow();
    EXPECT_EQ(page.m_paging.current, 20);
    EXPECT_EQ(page.m_nHighlightedButton, 9);
    EXPECT_EQ(ShownPageCaptions().front(), "12");
    EXPECT_EQ(ItemText(D::IDC_RESULT_LINE), "\"价查\" 共搜到 250 条结果， 页数 20 / 25");
    // The shift of one page is kept when the group changes: the third group's base becomes 20 + 1
    // = 21, so its second page is 23 and the window 22 to 31 is cut at page 25.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_NEXT_GROUP, BN_CLICKED), 0);
    page.UpdateWindow();
    EXPECT_EQ(page.m_paging.current, 23);
    EXPECT_EQ(ShownPageCaptions(), (std::vector<std::string>{"22", "23", "24", "25"}));
    EXPECT_FALSE(Shown(D::IDC_NEXT_GROUP));
    // Page 23 holds products 221 to 230, and slot 9 is the last of them.
    EXPECT_EQ(Field(9, 0), "价查货品230");
}

TEST_F(PriceSearchPaging, ResizingFetchesAgainAndLowersThePage)
{
    AddNumbered(31);
    Search(u"价查");
    page.SendMessage(WM_COMMAND, MAKEWPARAM(1606, BN_CLICKED), 0); // "4"
    ASSERT_EQ(page.m_paging.current, 4);
    ASSERT_EQ(page.m_arrRecords.GetSize(), 1);
    // (626 - 98) / 24 = 22 rows make two pages of the 31 matches. Page 4 no longer exists and is
    // lowered to 2, which holds the remaining 31 - 22 = 9 products from number 23 on.
    page.MoveWindow(0, 0, kWidth, 626); // 22 rows a page: two pages
    Settle();
    EXPECT_EQ(page.m_nRowsPerPage, 22);
    EXPECT_EQ(page.m_paging.count, 2);
    EXPECT_EQ(page.m_paging.current, 2);
    ASSERT_EQ(page.m_arrRecords.GetSize(), 9);
    EXPECT_EQ(Field(0, 0), "价查货品023");
    // (194 - 98) / 24 = 4 rows give 8 pages. The page stays at 2: the earlier page 4 is not
    // remembered once it has been lowered.
    page.MoveWindow(0, 0, kWidth, 194); // 4 rows a page: page 2 holds rows 5 to 8
    Settle();
    EXPECT_EQ(page.m_paging.count, 8);
    EXPECT_EQ(Names(), (std::vector<std::string>{"价查货品005", "价查货品006", "价查货品007", "价查货品008"}));
}

TEST_F(PriceSearchHover, TheHotRowShowsItsButtonAndThePicture)
{
    AddNumbered(3);
    const int id = ProductId("价查货品002");
    const std::string folder = Utf8(g_strWorkPath) + "/pic";
    // The popup needs a picture that can be loaded, so a small JPEG is written to disk first and
    // its path is stored for the second product.
    const std::string path = folder + "/price-search-test.jpg";
    std::filesystem::create_directories(folder);
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(path), "JPG"));
    Exec("INSERT INTO pics(product_id, local_path) VALUES (" + std::to_string(id) + ", '" + path + "')");
    // SetUp switches pictures off, so the popup has to be enabled here before the row is hovered.
    harness->Main().m_nIsUsePicture = 1;
    Search(u"价查");

    Mouse(WM_MOUSEMOVE, SlotCentre(1));
    EXPECT_EQ(page.m_nHotRow, 1);
    ASSERT_TRUE(Shown(D::IDC_EDIT_ROW));
    EXPECT_EQ(ItemText(D::IDC_EDIT_ROW), "修改");
    CRect button;
    page.GetDlgItem(D::IDC_EDIT_ROW)->GetWindowRect(&button);
    page.ScreenToClient(&button);
    // The button is 50 wide and ends 5 from the right edge. It starts at the row's top and, being
    // 25 high, reaches one pixel below the 24 of the row.
    EXPECT_EQ(button, CRect(kWidth - 55, 82, kWidth - 5, 107));
    ASSERT_NE(page.m_pPicture, nullptr);
    EXPECT_TRUE(page.m_pPicture->IsWindowVisible());
    CRect slot(0, 82, kWidth, 106);
    page.ClientToScreen(&slot);
    // The popup stands 200 to the right of the row's left edge and 30 above its bottom, which is 6
    // above the top of the row.
    EXPECT_EQ(ScreenRect(*page.m_pPicture).TopLeft(), CPoint(slot.left + 200, slot.bottom - 30));

    // An empty slot below the records: hot, but no button.
    Mouse(WM_MOUSEMOVE, SlotCentre(6));
    // The page has ten slots but three records. A hot slot is therefore not proof of a record, and
    // code that uses the hot row has to check it against the record count.
    EXPECT_EQ(page.m_nHotRow, 6);
    EXPECT_FALSE(Shown(D::IDC_EDIT_ROW));
    // Leaving the rows keeps the hot row.
    Mouse(WM_MOUSEMOVE, CPoint(300, 10));
    // The point at y = 10 lies above the list, which starts at 58.
    EXPECT_EQ(page.m_nHotRow, 6);
}

TEST_F(PriceSearchEditing, ADoubleClickLaysTheEditorOverTheRow)
{
    AddNumbered(3);
    Search(u"价查");
    // Slot 5 is inside the list but past the three records, so the double click has no product to
    // edit.
    DoubleClick(5);
    EXPECT_EQ(page.m_pEditDlg, nullptr) << "an empty slot opens nothing";
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    DoubleClick(2);
    ASSERT_NE(page.m_pEditDlg, nullptr);
    EXPECT_TRUE(page.m_pEditDlg->IsWindowVisible());
    EXPECT_EQ(page.m_pEditDlg->GetProductId(), ProductId("价查货品003"));
    CRect rcPage = ScreenRect(page);
    // The editor covers exactly slot 2 over the full page width: from 58 + 2 * 24 = 106 to 58 + 3
    // * 24 = 130, in screen coordinates.
    EXPECT_EQ(ScreenRect(*page.m_pEditDlg), CRect(rcPage.left, rcPage.top + 58 + 48, rcPage.left + kWidth, rcPage.top + 58 + 72));
    EXPECT_EQ(::GetFocus(), page.m_pEditDlg->m_editName.GetSafeHwnd());
    // Hovering while the editor is there changes nothing.
    Mouse(WM_MOUSEMOVE, SlotCentre(0));
    // The hot row stays on the row being edited. If hovering moved it, it would no longer tell
    // which row the editor covers.
    EXPECT_EQ(page.m_nHotRow, 2);
    // A click in the page closes it.
    Mouse(WM_LBUTTONDOWN, SlotCentre(0));
    // One press does two things: it closes the editor and makes the row under the mouse hot, so
    // the edit button shows there again.
    EXPECT_EQ(page.m_pEditDlg, nullptr);
    EXPECT_EQ(page.m_nHotRow, 0);
    EXPECT_TRUE(Shown(D::IDC_EDIT_ROW));
    // "修改" itself (and Enter on it) opens the editor for the hot row.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_EDIT_ROW, BN_CLICKED), 0);
    ASSERT_NE(page.m_pEditDlg, nullptr);
    EXPECT_EQ(page.m_pEditDlg->GetProductId(), ProductId("价查货品001"));
}

TEST_F(PriceSearchEditing, WithoutTheRightOrAProductNoEditorOpens)
{
    AddNumbered(2);
    Search(u"价查");
    harness->Main().m_bIsAdmin = 0;
    // The right "0100" uncovers the purchase prices but does not allow a product to be changed, so
    // the double click ends in a message.
    harness->Main().m_arrRights.Add(u"0100");
    DoubleClick(0);
    EXPECT_EQ(page.m_pEditDlg, nullptr);
    EXPECT_EQ(Utf8(page.m_tipMessage.GetShownText()), "您没有货品资料的修改权限！");

    harness->Main().m_bIsAdmin = 1;
    // Hides the first message before the next case, whose text is read from the same tooltip.
    page.m_tipMessage.HideTooltip();
    // The product is marked as deleted after the search, so the page still lists it. The loss is
    // noticed when the editor is opened, and the editor is then removed in favour of the message.
    Exec("UPDATE products SET is_del = 1 WHERE name = '价查货品002'");
    DoubleClick(1);
    EXPECT_EQ(page.m_pEditDlg, nullptr) << "the editor of a deleted product goes again";
    EXPECT_NE(Utf8(page.m_tipMessage.GetShownText()).find("记录不存在，或已被删除！"), std::string::npos);
}

TEST_F(PriceSearchEditing, ASavedProductIsReadAgainInItsPlace)
{
    AddNumbered(3);
    Search(u"价查");
    DoubleClick(2);
    ASSERT_NE(page.m_pEditDlg, nullptr);
    const int id = ProductId("价查货品003");
    // Renamed to what would sort first, repriced: the row changes where it stands.
    Exec("UPDATE products SET name = '价查', sale_prc = 9.5, cur_stock = 7 WHERE id = " + std::to_string(id));
    // Called directly in place of a save in the editor, after the store was changed behind the
    // page. It closes the editor and fetches that one product again.
    page.OnProductSaved(id);
    EXPECT_EQ(page.m_pEditDlg, nullptr);
    EXPECT_FALSE(Shown(D::IDC_EDIT_ROW));
    // With the text at position 0 and a length of 2 the new name would sort to the front in a new
    // search. The page is not sorted again, so the row does not jump away after a save.
    EXPECT_EQ(Names(), (std::vector<std::string>{"价查货品001", "价查货品002", "价查"}));
    EXPECT_EQ(Field(2, 1), "7.00");
    EXPECT_EQ(Field(2, 5), "9.50");
    // The length is computed anew with the rest of the record: 2 for "价查", where the old name gave
    // 7.
    EXPECT_EQ(Field(2, 18), "2");
    // An id the page does not list adds nothing.
    page.OnProductSaved(id + 1000);
    EXPECT_EQ(page.m_arrRecords.GetSize(), 3);
}

TEST_F(PriceSearchTips, TheDoubleClickHintComesUntilItsLinkIsClicked)
{
    AddNumbered(2);
    ::WritePrivateProfileStringW(u"SHOWTOOLTIP", D::kTipKey, nullptr, g_strWorkPath + u"\\UserCfg\\SysSetting.ini");
    Search(u"价查");
    // The timer message is sent by hand, so the test does not wait for the real timer.
    page.SendMessage(WM_TIMER, D::TIMER_TIP, 0); // the search's timer
    const std::string tip = Utf8(page.m_tipDoubleClick.GetShownText());
    EXPECT_NE(tip.find("双击可修改！"), std::string::npos) << tip;
    EXPECT_NE(tip.find("我知道了"), std::string::npos) << tip;
    CRect anchor;
    page.GetDlgItem(D::IDC_ADD_PRODUCT)->GetWindowRect(&anchor);
    // The hint's anchor is 80 wide and 25 high. The expected rectangle is built in a lambda
    // because ClientToScreen changes its argument in place.
    EXPECT_EQ(anchor, [&] {
        CRect rc(kWidth - 457, 5, kWidth - 377, 30);
        page.ClientToScreen(&rc);
        return rc;
    }());

    // The message carries a bare pointer to the text. SendMessage returns after the handler has
    // run, so the local string outlives its use; a posted message would not give that guarantee.
    const std::u16string link = D::kTipLink;
    EXPECT_EQ(page.SendMessage(D::WM_TIP_LINK, reinterpret_cast<WPARAM>(link.c_str()), 0), 1);
    // Clicking the link stores "0", and from then on the timer brings no hint, as the next search
    // shows.
    EXPECT_EQ(Utf8(TipKey()), "0");
    page.m_tipDoubleClick.HideTooltip();
    Search(u"价查");
    page.SendMessage(WM_TIMER, D::TIMER_TIP, 0);
    EXPECT_EQ(Utf8(page.m_tipDoubleClick.GetShownText()), "");

    // Without the right to change products the hint is not offered.
    SetTipKey(u"1");
    // The key no longer holds "0", so it is the missing right, and not the earlier click on the
    // link, that keeps the hint away.
    harness->Main().m_bIsAdmin = 0;
    Search(u"价查");
    page.SendMessage(WM_TIMER, D::TIMER_TIP, 0);
    EXPECT_EQ(Utf8(page.m_tipDoubleClick.GetShownText()), "");
}

TEST_F(PriceSearchTips, EscapeIsKeptAndEnterRepeatsAButton)
{
    AddNumbered(250);
    Search(u"价查");
    // Builds a key press for a given window, to be handed straight to PreTranslateMessage; the
    // focus and the message queue play no part.
    const auto key = [](HWND hwnd, WPARAM code) {
        MSG msg{};
        msg.hwnd = hwnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = code;
        return msg;
    };
    MSG escape = key(page.GetSafeHwnd(), VK_ESCAPE);
    // TRUE means the message is used up. Passed on, Escape would by default cancel a dialog and so
    // close the page.
    EXPECT_TRUE(page.PreTranslateMessage(&escape));
    MSG enter = key(page.GetDlgItem(D::IDC_NEXT_GROUP)->GetSafeHwnd(), VK_RETURN);
    EXPECT_TRUE(page.PreTranslateMessage(&enter));
    // Enter on the focused next-group button acts like a click on it and leads from page 1 to page
    // 12.
    EXPECT_EQ(page.m_paging.current, 12);
    MSG onPage = key(page.GetSafeHwnd(), VK_RETURN);
    EXPECT_TRUE(page.PreTranslateMessage(&onPage)) << "Enter never reaches the dialog";
    // Enter on the page itself is used up without pressing a button, so the current page stays
    // where it was.
    EXPECT_EQ(page.m_paging.current, 12);
}

} // namespace
