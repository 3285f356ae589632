// The product picker (CSelectDlg): its row filter and records, and the popup
// against a test store: loading, placing, keys, choices and registration.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "PickerTestSupport.h"

#include "framework/SelectDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using oxa::test::TextOf;
using oxa::test::WindowRectOf;

// ---- the filter over plain rows ----

std::vector<ProductPickRow> Catalogue()
{
    // The position of a row is the index the filter cases expect. Fields run category, name, code,
    // unit, pinyin, id. Row 1 holds "abc" only in its pinyin and row 2 only in a lower-case code,
    // so a case shows which field matched.
    return {
        {u"饮料", u"可乐瓶装", u"ABC01", u"瓶", u"klpz", u"1"}, {u"饮料", u"雪碧", u"X2", u"瓶", u"abcxb", u"2"},
        {u"零食", u"薯片", u"abc9", u"袋", u"sp", u"3"},        {u"零食", u"饼干", u"B7", u"盒", u"bg", u"4"},
        {u"饮料类", u"果汁", u"G1", u"瓶", u"gz", u"5"},
    };
}

// ---- the popup against a test store ----

struct Picked {
    // The window that received the message, so a test can tell which window the popup chose to
    // answer.
    HWND to;
    std::u16string records;
};

std::vector<Picked>& Inbox()
{
    // A function-local static, because OwnerProc is a free function with no fixture to write to.
    // It outlives each test, so SetUp empties it.
    static std::vector<Picked> inbox;
    return inbox;
}

// Stands in for the window that uses the picker. It copies the text behind lParam into the inbox,
// so a test can read it after the sender has returned; a null lParam is stored as an empty string,
// which still counts as one message.
LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == CSelectDlg::WM_PRODUCTS_PICKED) {
        const auto* text = reinterpret_cast<const CString*>(lParam);
        Inbox().push_back({hwnd, text ? std::u16string(text->GetString()) : std::u16string()});
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const char16_t* OwnerClass()
{
    // The static initializer registers the class on the first call only; later calls just hand
    // back the name.
    static const char16_t* const name = oxa::test::RegisterOwnerClass(u"ProductPickerOwner", OwnerProc);
    return name;
}

// The harness and its store serve the whole suite, while owner, edit box and dialog are made anew
// for each test. Rows a test adds therefore stay for the next one unless the test takes them out
// again.
class ProductPicker : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        // Must come before the first Exec, which dereferences the harness.
        harness = new oxa::test::ClientHarness();
        Exec("insert into ptypes(id,name) values(101,'饮料'),(102,'零食')");
        // Pinyin order: bg, kl, sp, xb; the stopped and the deleted ones stay out.
        Exec("insert into products(name,code,pinyin,unit,ptype_id,is_stop,is_del) values"
             "('雪碧','X2','xb','瓶',101,0,0),('可乐','ABC01','kl','瓶',101,0,0),"
             "('薯片','S3','sp','袋',102,0,0),('饼干','B7','bg','盒',102,0,0),"
             "('停售','T1','ts','个',101,1,0),('删除','D1','sc','个',101,0,1)");
    }
    static void TearDownTestSuite()
    {
        delete harness;
        harness = nullptr;
    }
    static void Exec(const std::string& sql) { oxa::test::ExecSql(*harness, sql); }

    void SetUp() override
    {
        // The inbox still holds what the previous test received.
        Inbox().clear();
        owner = CreateWindowExW(0, OwnerClass(), u"owner", WS_POPUP | WS_VISIBLE, 100, 100, 700, 300, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        MakeEdit(300);
        dlg = std::make_unique<CSelectDlg>();
        // Create already loads the catalogue into the dialog's cache, so rows inserted after this
        // point are unknown to it until a reload.
        ASSERT_TRUE(dlg->Create(CSelectDlg::IDD, CWnd::FromHandle(owner)));
        oxa::test::Settle();
    }
    // The dialog window goes first, then its C++ object, then the owner, which takes the edit box
    // down with it. A test may have reset dlg itself, hence the null check.
    void TearDown() override
    {
        if (dlg && dlg->m_hWnd)
            dlg->DestroyWindow();
        dlg.reset();
        if (IsWindow(owner))
            DestroyWindow(owner);
        oxa::test::Settle();
    }
    // Replaces the edit box, so only one ever stands in the owner. Position and height stay fixed
    // and only the width varies; the owner must exist already, as it is the parent.
    void MakeEdit(int width)
    {
        if (edit)
            DestroyWindow(edit);
        edit = CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE, 10, 10, width, 24, owner, nullptr, nullptr,
                               nullptr);
    }
    CMVMainDlg* Main() { return &harness->Main(); }
    // Reads column 1, the product name, from the list control itself, so it reports what is shown
    // and not what is cached.
    std::vector<std::u16string> Names()
    {
        std::vector<std::u16string> names;
        for (int i = 0; i < dlg->m_list.GetItemCount(); ++i)
            names.push_back(std::u16string(dlg->m_list.GetItemText(i, 1).GetString()));
        return names;
    }
    // GetNextSelectedItem returns the row at pos and moves pos on, turning it null after the last
    // one. The rows come out in ascending order, whatever order they were clicked in.
    std::vector<int> Selected()
    {
        std::vector<int> rows;
        POSITION pos = dlg->m_list.GetFirstSelectedItemPosition();
        while (pos)
            rows.push_back(dlg->m_list.GetNextSelectedItem(pos));
        return rows;
    }
    // Sends the button messages straight to the list, so the handlers have run when this returns.
    // The point lies 40 pixels in from the row's left edge at half its height. With dbl set only
    // the double-click message is sent, with no single press before it; keys adds modifiers such
    // as MK_CONTROL.
    void ClickRow(int row, bool dbl = false, WPARAM keys = 0)
    {
        CRect rc;
        dlg->m_list.GetItemRect(row, &rc, LVIR_BOUNDS);
        const LPARAM at = MAKELPARAM(rc.left + 40, rc.top + rc.Height() / 2);
        ::SendMessageW(dlg->m_list.m_hWnd, dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
        ::SendMessageW(dlg->m_list.m_hWnd, WM_LBUTTONUP, keys, at);
    }
    static oxa::test::ClientHarness* harness;
    HWND owner = nullptr;
    HWND edit = nullptr;
    std::unique_ptr<CSelectDlg> dlg;
};

oxa::test::ClientHarness* ProductPicker::harness = nullptr;

} // namespace

TEST_F(ProductPicker, FilterMatchesNameCodeOrPinyinWithinTheCategory)
{
    struct Case {
        const char16_t* keyword;
        const char16_t* category;
        // Asks for kAllProductsIndex ahead of the matches. That entry stays even when the keyword
        // matches nothing.
        bool allRow;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {u"", u"", false, {0, 1, 2, 3, 4}}, // everything, in catalogue order
        {u"ABC", u"", false, {0, 1, 2}},    // code "ABC01", pinyin "abcxb", code "abc9"
        {u"abc", u"", false, {1, 2}},       // case-sensitive: not "ABC01"
        {u"薯", u"", false, {2}},           // the name
        {u"BG", u"", false, {3}},           // "bg" as the lower-case copy
        {u"", u"饮料", false, {0, 1}},      // exact category: not "饮料类"
        {u"ABC", u"零食", false, {2}},
        {u"", u"", true, {kAllProductsIndex, 0, 1, 2, 3, 4}},
        {u"无此货", u"", true, {kAllProductsIndex}}, // nothing matches: only the all row
        {u"无此货", u"", false, {}},
    };
    const std::vector<ProductPickRow> rows = Catalogue();
    for (const Case& c : cases) {
        // Names the failing case as keyword/category, since the loop checks them all on the same
        // line.
        SCOPED_TRACE(std::string(CStringA(c.keyword)) + "/" + std::string(CStringA(c.category)));
        EXPECT_EQ(FilterProductRows(rows, c.keyword, c.category, c.allRow), c.shown);
    }
}

TEST_F(ProductPicker, RecordHoldsCodeNameUnitAnEmptyFieldAndTheId)
{
    // Row 0 gives code, name, unit, an empty field and id, joined by commas and closed by a tilde.
    // The category and pinyin are not part of the record.
    EXPECT_EQ(ProductPickRecordOf(Catalogue()[0]), CString(u"ABC01,可乐瓶装,瓶,,1~"));
    const ProductPickRow all{kAllProductsRow, u"", u"", u"", u"", u""};
    // The label of the all row sits in the category field, which the record leaves out, so only
    // the four separators and the closing tilde remain.
    EXPECT_EQ(ProductPickRecordOf(all), CString(u",,,,~"));
}

TEST_F(ProductPicker, LoadsTheActiveCatalogueOnceInPinyinOrder)
{
    // Six products were inserted; the stopped one and the deleted one are left out, which makes 4.
    // The count is right before anything is shown, so loading does not wait for the first show.
    EXPECT_EQ(dlg->m_nCacheCount, 4);
    // -1 stands for no current row until a show highlights one.
    EXPECT_EQ(dlg->m_nCurRow, -1);
    EXPECT_FALSE(dlg->IsWindowVisible());
    dlg->ShowForEdit(u"", edit, Main(), u"", false);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"饼干", u"可乐", u"薯片", u"雪碧"}));
    // Row 1 is 可乐, so these checks pin the columns: 0 category, 2 code, 3 unit.
    EXPECT_EQ(dlg->m_list.GetItemText(1, 0), CString(u"饮料"));
    EXPECT_EQ(dlg->m_list.GetItemText(1, 2), CString(u"ABC01"));
    EXPECT_EQ(dlg->m_list.GetItemText(1, 3), CString(u"瓶"));
    EXPECT_FALSE(dlg->m_list.GetItemText(1, 4).IsEmpty()); // the id
    EXPECT_TRUE(dlg->m_list.GetItemText(1, 5).IsEmpty());
    EXPECT_EQ(dlg->m_nCurRow, 0);
    EXPECT_EQ(Selected(), std::vector<int>{0});
    EXPECT_TRUE(dlg->IsWindowVisible());

    // The category narrows the cached rows and keeps their order: bg comes before sp.
    dlg->ShowForEdit(u"", edit, Main(), u"零食", false);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"饼干", u"薯片"}));
    // Nothing left: the popup hides.
    dlg->ShowForEdit(u"无此货", edit, Main(), u"", false);
    EXPECT_EQ(dlg->m_list.GetItemCount(), 0);
    EXPECT_FALSE(dlg->IsWindowVisible());
}

TEST_F(ProductPicker, WithoutAnOwnerOrAMainWindowNothingOpens)
{
    // Each call lacks either the window to answer or the main window. All return 0 and leave the
    // mode at 0, as if never called.
    EXPECT_EQ(dlg->ShowForEdit(u"", nullptr, Main(), u"", false), 0);
    EXPECT_EQ(dlg->ShowForEdit(u"", edit, nullptr, u"", false), 0);
    EXPECT_EQ(dlg->ShowForGridCell(u"", nullptr, 1, Main(), 0), 0);
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_EQ(dlg->m_nMode, 0);
}

// An owner on a page behind another gets no drop-down and gives no focus.
TEST_F(ProductPicker, AHiddenOwnerGetsNoDropDown)
{
    ::ShowWindow(edit, SW_HIDE);
    ::SetFocus(owner);
    // The edit box is hidden while its parent is still visible, so the popup must look at the edit
    // box itself.
    dlg->ShowForEdit(u"", edit, Main(), u"", false);
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), owner);
    ::ShowWindow(edit, SW_SHOW);
    dlg->ShowForEdit(u"", edit, Main(), u"", false);
    EXPECT_TRUE(dlg->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), edit);
}

TEST_F(ProductPicker, PopupDropsUnderTheEditBoxAtLeast450Wide)
{
    struct Case {
        int editWidth;
        int popupWidth;
    };
    // A box narrower than 450 gets a popup of 450; from 450 on the popup is 18 wider than the box.
    // So 449 gives 450, but 450 gives 468, and the two middle cases pin that step.
    for (const Case c : {Case{300, 450}, Case{449, 450}, Case{450, 468}, Case{500, 518}}) {
        SCOPED_TRACE(c.editWidth);
        MakeEdit(c.editWidth);
        // From the second turn on, the popup is still open from the previous width and its edit
        // box has been destroyed, so it has to take its place from the new one.
        dlg->ReshowForEdit(u"", edit, Main(), u"", false);
        const CRect popup = WindowRectOf(dlg->m_hWnd);
        const CRect anchor = WindowRectOf(edit);
        EXPECT_EQ(popup.left, anchor.left);
        EXPECT_EQ(popup.top, anchor.bottom);
        EXPECT_EQ(popup.Width(), c.popupWidth);
        EXPECT_EQ(popup.Height(), 200);
        EXPECT_EQ(GetFocus(), edit); // typing goes on in the edit box
    }
    // Under an edit box the list fills the popup, button and hint hidden.
    EXPECT_FALSE(dlg->m_btnOk.IsWindowVisible());
    EXPECT_FALSE(dlg->m_hint.IsWindowVisible());
    EXPECT_FALSE(dlg->m_chkIndustry.IsWindowVisible());
}

TEST_F(ProductPicker, APopupThatWouldLeaveTheScreenIsPulledBackOntoIt)
{
    // An edit box near the screen's right edge (the product list's search box on a small screen).
    MakeEdit(190);
    // The owner starts 250 pixels before the screen's edge and the edit box 10 further in, at
    // screenWidth - 240. A popup 450 wide would end 210 pixels past the edge, so it must move left
    // by 210. Only the horizontal place changes; the top stays under the edit box.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    CRect ownerRect = WindowRectOf(owner);
    ::SetWindowPos(owner, nullptr, screenWidth - 250, ownerRect.top, ownerRect.Width(), ownerRect.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    dlg->ReshowForEdit(u"", edit, Main(), u"", false);
    const CRect popup = WindowRectOf(dlg->m_hWnd);
    const CRect anchor = WindowRectOf(edit);
    EXPECT_EQ(popup.right, screenWidth);
    EXPECT_EQ(popup.top, anchor.bottom);
    EXPECT_EQ(popup.Width(), 450);
}

TEST_F(ProductPicker, ClickUnderAnEditBoxHandsOverThatRowAndFillsTheName)
{
    // "kl" is found in the pinyin only, which leaves a single row to click.
    dlg->ShowForEdit(u"kl", edit, Main(), u"", false);
    ASSERT_EQ(Names(), std::vector<std::u16string>{u"可乐"});
    // The insert names no id, so the store chose it and the test reads it from column 4. It is
    // read before the click, while the row is still on show.
    const CString id = dlg->m_list.GetItemText(0, 4);
    ClickRow(0);
    ASSERT_EQ(Inbox().size(), 1u);
    EXPECT_EQ(Inbox()[0].to, owner); // the edit box's parent
    EXPECT_EQ(Inbox()[0].records, std::u16string(u"ABC01,可乐,瓶,," + std::u16string(id.GetString()) + u"~"));
    EXPECT_EQ(TextOf(edit), u"可乐");
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_FALSE(dlg->IsWindowVisible());
    // Once the result is delivered the owner handle is cleared, and that is what keeps the direct
    // SendResult call below from sending anything.
    EXPECT_EQ(dlg->m_hOwner, nullptr);

    // Nothing more is sent once the owner is forgotten.
    dlg->SendResult(u"x,y,z,,1~");
    EXPECT_EQ(Inbox().size(), 1u);
}

TEST_F(ProductPicker, TheAllProductsRowEmptiesTheEditBoxAndSendsEmptyFields)
{
    // Text is put in first, so that the empty box at the end shows it was really overwritten.
    SetWindowTextW(edit, u"旧");
    dlg->ShowForEdit(u"", edit, Main(), u"", true);
    // Four products plus the all row at index 0, which shifts each product down by one.
    ASSERT_EQ(dlg->m_list.GetItemCount(), 5);
    EXPECT_EQ(dlg->m_list.GetItemText(0, 0), CString(u"全部货品"));
    EXPECT_EQ(dlg->m_nCurRow, 1); // the first product row is highlighted
    EXPECT_EQ(Selected(), std::vector<int>{1});
    dlg->ShowForEdit(u"无此货", edit, Main(), u"", true);
    EXPECT_EQ(dlg->m_list.GetItemCount(), 1); // only the all row, nothing highlighted
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(dlg->IsWindowVisible());
    ClickRow(0, true);
    ASSERT_EQ(Inbox().size(), 1u);
    EXPECT_EQ(Inbox()[0].records, u",,,,~");
    EXPECT_EQ(TextOf(edit), u"");
}

TEST_F(ProductPicker, GridModeSendsEverySelectedRowInListOrder)
{
    HWND grid =
        CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE, 10, 50, 600, 200, owner, nullptr, nullptr, nullptr);
    // A plain static control plays the grid here. Column 2 is kept in m_nGridColumn, and the OK
    // button and the hint appear, which stay hidden under an edit box.
    dlg->ShowForGridCell(u"", grid, 2, Main(), 0);
    ASSERT_EQ(dlg->m_list.GetItemCount(), 4);
    EXPECT_TRUE(dlg->m_btnOk.IsWindowVisible());
    EXPECT_TRUE(dlg->m_hint.IsWindowVisible());
    EXPECT_EQ(dlg->m_nGridColumn, 2);

    // A click only moves the highlight; Ctrl adds rows.
    ClickRow(3);
    EXPECT_TRUE(Inbox().empty());
    EXPECT_EQ(dlg->m_nCurRow, 3);
    ClickRow(0, false, MK_CONTROL);
    ClickRow(2, false, MK_CONTROL);
    // The clicks came in the order 3, 0, 2; the selection is read back in list order.
    EXPECT_EQ(Selected(), (std::vector<int>{0, 2, 3}));
    ::SendMessageW(dlg->m_hWnd, WM_COMMAND, MAKEWPARAM(CSelectDlg::IDC_PICK_OK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(dlg->m_btnOk.m_hWnd));
    // All chosen rows travel in one message, with one tilde closing each record, so three rows
    // make three tildes.
    ASSERT_EQ(Inbox().size(), 1u);
    const std::u16string& records = Inbox()[0].records;
    EXPECT_EQ(std::count(records.begin(), records.end(), u'~'), 3);
    EXPECT_EQ(records.back(), u'~');
    EXPECT_EQ(records.find(u"B7,饼干,盒,,"), 0u);
    // Row 2 stands before row 3 in the text although row 3 was clicked first.
    EXPECT_LT(records.find(u"S3,薯片"), records.find(u"X2,雪碧"));
    EXPECT_EQ(TextOf(grid), u""); // the grid's text is the owner's business
    EXPECT_FALSE(dlg->IsWindowVisible());
    DestroyWindow(grid);
}

TEST_F(ProductPicker, EnterWithoutASelectionSendsNothing)
{
    dlg->ShowForEdit(u"", edit, Main(), u"", false);
    // Index -1 addresses all items at once, so this clears the selected state of the whole list.
    dlg->m_list.SetItemState(-1, 0, LVIS_SELECTED);
    dlg->ReturnSelection();
    EXPECT_TRUE(Inbox().empty());
    EXPECT_TRUE(dlg->IsWindowVisible());
}

TEST_F(ProductPicker, UpAndDownWrapAtTheEndsOfTheRowsShown)
{
    dlg->ShowForEdit(u"", edit, Main(), u"零食", false); // 2 of 4 rows
    ASSERT_EQ(dlg->m_list.GetItemCount(), 2);
    // 1 moves down and 0 moves up. The wrap goes by the rows shown, not by the cache: with 2 of 4
    // rows on show, the step down from row 1 lands on row 0 and not on row 2.
    EXPECT_EQ(dlg->MoveSelection(1), 1);
    EXPECT_EQ(dlg->m_nCurRow, 1);
    dlg->MoveSelection(1);
    EXPECT_EQ(dlg->m_nCurRow, 0); // past the last: row 0
    dlg->MoveSelection(0);
    EXPECT_EQ(dlg->m_nCurRow, 1); // above row 0: the last
    EXPECT_EQ(Selected(), std::vector<int>{1});
    // Focus and selection mark must follow the highlight, because the list control takes its own
    // keyboard moves and Shift ranges from them.
    EXPECT_EQ(dlg->m_list.GetNextItem(-1, LVNI_FOCUSED), 1);
    EXPECT_EQ(dlg->m_list.GetSelectionMark(), 1);

    // The keys in the picker's own list do the same, Enter hands the row over.
    ::PostMessageW(dlg->m_list.m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
    // The key was posted, not sent, so the queue has to run before the row can be checked.
    oxa::test::Settle();
    EXPECT_EQ(dlg->m_nCurRow, 0);
    ::PostMessageW(dlg->m_list.m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(oxa::test::WaitFor([] { return !Inbox().empty(); }));
    EXPECT_EQ(Inbox()[0].records.find(u"B7,饼干"), 0u);

    // Escape closes the popup.
    dlg->ShowForEdit(u"", edit, Main(), u"", false);
    ::PostMessageW(dlg->m_list.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(oxa::test::WaitFor([&] { return !dlg->IsWindowVisible(); }));

    // With no rows nothing moves.
    dlg->ShowForEdit(u"无此货", edit, Main(), u"", false);
    // Sets a known row by hand, since an empty list leaves no row to wrap to; the step must leave
    // this value as it is.
    dlg->m_nCurRow = 0;
    dlg->MoveSelection(1);
    EXPECT_EQ(dlg->m_nCurRow, 0);
}

TEST_F(ProductPicker, ReloadsOnlyWhenTheMainWindowSaysProductsChanged)
{
    Exec("insert into products(name,code,pinyin,unit,ptype_id) values('矿泉水','K9','aqs','瓶',101)");
    dlg->ShowForEdit(u"K9", edit, Main(), u"", false);
    EXPECT_EQ(dlg->m_list.GetItemCount(), 0); // the cache is from before
    // The flag on the main window is what makes the next show read the store again; the picker
    // sets it back to 0 once it has reloaded.
    Main()->m_bProductsChanged = 1;
    dlg->ShowForEdit(u"K9", edit, Main(), u"", false);
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"矿泉水"});
    EXPECT_EQ(dlg->m_nCacheCount, 5);
    EXPECT_EQ(Main()->m_bProductsChanged, 0);
    // The store is shared by the suite, so the extra product is marked deleted to keep the count
    // of 4 true for the other tests.
    Exec("update products set is_del=1 where code='K9'");
}

TEST_F(ProductPicker, RegistersWithTheMainWindowAndRemovesOnlyItsOwnEntry)
{
    CPtrArray& popups = Main()->m_arrPopups;
    // Compares addresses only and never follows them, so it also works for an entry whose object
    // is already gone.
    const auto count = [&](const void* p) {
        int n = 0;
        for (int i = 0; i < static_cast<int>(popups.GetSize()); ++i)
            n += popups.GetAt(i) == p;
        return n;
    };
    EXPECT_EQ(count(dlg.get()), 1);
    // This one is never given a window, yet it is listed at once: the constructor registers the
    // picker and the destructor removes it.
    auto second = std::make_unique<CSelectDlg>();
    EXPECT_EQ(count(second.get()), 1);
    int other = 0;
    // An entry of some other kind, which must survive when the second picker removes its own.
    popups.Add(&other);
    second.reset();
    EXPECT_EQ(count(dlg.get()), 1);
    EXPECT_EQ(count(&other), 1);
    // Takes the foreign entry out again, as it points to a local variable. Running backwards keeps
    // the indexes still to be visited valid after RemoveAt.
    for (int i = static_cast<int>(popups.GetSize()) - 1; i >= 0; --i)
        if (popups.GetAt(i) == &other)
            popups.RemoveAt(i);
    // Kept only as an address to look for after the object is deleted.
    CSelectDlg* raw = dlg.get();
    dlg->DestroyWindow();
    dlg.reset();
    EXPECT_EQ(count(raw), 0);
}
