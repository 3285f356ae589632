// The product grid's search: the texts that count as no search, a search by
// pinyin initials, by code and by a fragment of the name, its next page, the
// product picker under the search box, and the picture of a searched grid.
#include "ProdListGridRig.h"
#include "WindowShots.h"

#include "framework/SelectDlg.h"

namespace oxa::test {
namespace {

using D = CProdListDlg;

class ProdListGridSearch : public ProdListGridRig {
  protected:
    void AddShelf()
    {
        // The pinyin texts ascend from KQS to XYY, so the order of insertion is also the order in
        // which the grid lists the four. The codes do not ascend, and the last product has zero
        // stock, which the page still lists while it shows everything.
        AddProduct("矿泉水 550ml", "W001", "KQS550ML", 24);
        AddProduct("绿茶 500ml", "W002", "LC500ML", 15);
        AddProduct("苏打饼干 400g", "B001", "SDBG400G", 3);
        AddProduct("洗衣液 2kg", "R001", "XYY2KG", 0);
    }
    // Takes the way of a user who types and presses 查找. The names returned are those of the loaded
    // page only, so at most 1000.
    std::vector<std::string> Search(const CString& text)
    {
        SetText(D::IDC_SEARCH, text);
        m_dlg->OnFind();
        return Names();
    }
};

TEST_F(ProdListGridSearch, TheHintAndAllProductsCountAsNoSearch)
{
    struct Case {
        const char16_t* text;
        const char16_t* search;
    };
    // A hint counts as no search only when it is the whole text: 全部货品2 stays a search. Cleaning
    // also removes the ideographic space \x3000, not just the ordinary one.
    const Case cases[] = {
        {u"", u""},
        {u"货品代码或品名规格或拼音首字母", u""},
        {u"全部货品", u""},
        {u"  全部货品\x3000", u""}, // cleaned first
        {u" 矿泉水 ", u"矿泉水"},
        {u"全部货品2", u"全部货品2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.text));
        // SearchTextOrEmpty works on this member, so the case is set there without going through
        // the search box.
        m_dlg->m_strSearch = c.text;
        EXPECT_EQ(m_dlg->SearchTextOrEmpty(), CString(c.search));
    }
}

TEST_F(ProdListGridSearch, FindsByPinyinInitialsCodeAndNameFragment)
{
    AddShelf();
    struct Case {
        const char16_t* text;
        std::vector<std::string> names;
    };
    const std::vector<std::string> all = {"矿泉水 550ml", "绿茶 500ml", "苏打饼干 400g", "洗衣液 2kg"};
    // kqs in lower case finds the pinyin KQS550ML, and W00 finds two products by the start of
    // their codes. 500 finds only the tea, as the water is 550ml. A text that matches nothing
    // leaves an empty grid and raises no message box.
    const Case cases[] = {
        {u"kqs", {"矿泉水 550ml"}},
        {u"SDBG", {"苏打饼干 400g"}},
        {u"W00", {"矿泉水 550ml", "绿茶 500ml"}},
        {u"B001", {"苏打饼干 400g"}},
        {u"茶", {"绿茶 500ml"}},
        {u"500", {"绿茶 500ml"}},
        {u"货品代码或品名规格或拼音首字母", all},
        {u"全部货品", all},
        {u"", all},
        {u"没有", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.text));
        EXPECT_EQ(Search(c.text), c.names);
        EXPECT_EQ(m_dlg->m_nCurPage, 1);
    }
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(ProdListGridSearch, TheNextPageKeepsTheSearchAndFindStartsAgainAtPageOne)
{
    AddShelf();
    AddProducts(1500, "货品", "C", "HP");
    // None of the four shelf products has HP in its pinyin, so the total is 1500 and not 1504. A
    // page holds 1000, which leaves 500 for the second, numbered from 1001.
    EXPECT_EQ(Search(u"hp").size(), 1000u);
    EXPECT_EQ(Text(D::IDC_PAGE_TEXT), CString(u"总1500条，共2页"));
    m_dlg->OnNextPage();
    EXPECT_EQ(Names().size(), 500u);
    EXPECT_EQ(Cell(D::COL_ROW, 1), CString(u"1001"));
    EXPECT_EQ(Cell(D::COL_NAME, 1), CString(u"货品1001"));

    // This search starts while page 2 is shown. If the page were kept, the single hit would lie
    // before it and the grid would come out empty.
    EXPECT_EQ(Search(u"KQS"), (std::vector<std::string>{"矿泉水 550ml"}));
    EXPECT_EQ(m_dlg->m_nCurPage, 1);
    EXPECT_EQ(Text(D::IDC_PAGE_NUMBER), CString(u"1"));
    EXPECT_EQ(Text(D::IDC_PAGE_TEXT), CString(u"总1条，共1页"));
}

TEST_F(ProdListGridSearch, ThePickerDropsUnderTheBoxAndGoesWhenTheFocusLeaves)
{
    AddShelf();
    m_dlg->OnSearchDropDown();
    ASSERT_NE(m_dlg->m_pProductPicker, nullptr);
    EXPECT_TRUE(m_dlg->m_pProductPicker->IsWindowVisible());
    // The focus stays in the search box while the picker is open, so the operator can go on
    // typing.
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(m_dlg->GetSafeHwnd(), D::IDC_SEARCH));

    // A click on the screen hides it; the grid stays as it was.
    m_dlg->OnLButtonUp(0, CPoint(5, 5));
    // A click only hides the picker, whereas leaving the box, further down, also clears the
    // pointer; code using m_pProductPicker has to expect null, hidden and visible.
    EXPECT_FALSE(m_dlg->m_pProductPicker->IsWindowVisible());

    SetText(D::IDC_SEARCH, u"矿");
    m_dlg->OnSearchChange();
    EXPECT_EQ(m_dlg->m_strSearch, CString(u"矿"));
    ASSERT_NE(m_dlg->m_pProductPicker, nullptr);
    EXPECT_TRUE(m_dlg->m_pProductPicker->IsWindowVisible());
    EXPECT_TRUE(Names().empty()); // the grid changes only with 查找

    ::SetFocus(Grid());
    // The focus is moved to the grid first, so the handler runs with the focus already outside the
    // box, as after a real change of focus.
    m_dlg->OnSearchKillFocus();
    EXPECT_EQ(m_dlg->m_pProductPicker, nullptr);
}

// The change handler stores an empty search for both hint texts, so a hint never reaches
// m_strSearch as something to look for.
TEST_F(ProdListGridSearch, TheHintInTheBoxClearsTheSearchText)
{
    SetText(D::IDC_SEARCH, u"全部货品");
    m_dlg->OnSearchChange();
    EXPECT_TRUE(m_dlg->m_strSearch.IsEmpty());
    SetText(D::IDC_SEARCH, u"货品代码或品名规格或拼音首字母");
    m_dlg->OnSearchChange();
    EXPECT_TRUE(m_dlg->m_strSearch.IsEmpty());
}

TEST_F(ProdListGridSearch, TheHintWrittenBackOnLeavingTheBoxKeepsTheFocusWhereItWent)
{
    ::SetFocus(Grid());
    const HWND focus = ::GetFocus();
    ASSERT_NE(focus, ::GetDlgItem(m_dlg->GetSafeHwnd(), D::IDC_SEARCH));
    // Text written by the program goes through the same change handler as typed text. Dropping the
    // picker here would pull the focus back into the box the operator has just left, so the hint
    // must not open it.
    SetText(D::IDC_SEARCH, u"货品代码或品名规格或拼音首字母");
    m_dlg->OnSearchChange();
    EXPECT_TRUE(m_dlg->m_strSearch.IsEmpty());
    EXPECT_EQ(::GetFocus(), focus);
    EXPECT_TRUE(m_dlg->m_pProductPicker == nullptr || !m_dlg->m_pProductPicker->IsWindowVisible());
}

TEST_F(ProdListGridSearch, PictureOfAGridWithASearch)
{
    AddShelf();
    AddProducts(30, "矿泉水 箱装", "X", "KQSXZ", 2);
    // The 30 boxed products have pinyin from KQSXZ0001 on, and the shelf's KQS550ML matches as
    // well, which makes 31.
    EXPECT_EQ(Search(u"KQS").size(), 31u);
    // Row 1 is selected so that the picture also shows a highlighted row.
    m_dlg->SelectRow(1);
    EXPECT_TRUE(
        SaveShot(m_dlg->GetSafeHwnd(), QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("pages/prodlist-grid-search")));
}

} // namespace
} // namespace oxa::test
