// The customer and supplier lists on a real store: both templates with the
// table's ids and texts, the first load, the search and its cue, the picker's
// restriction, zero balances hidden and the setting kept, the totals, the
// layout on the window, rights collapsing columns and buttons, and the keys.
#include "PartnerListRig.h"

#include <platform/Profile.h>

namespace oxa::test {

using namespace partners;

// GoogleTest names its suites after these classes, and each test gets a fresh rig with its own
// dialog.
class CustListScreen : public CustListRig {};
class SuppListScreen : public SuppListRig {};

// Each twin's template holds the controls its table names, with its own texts.
template <class Rig> void CheckTemplate(Rig& rig)
{
    // Needs an open page. The ids and the expected captions that differ between the twins come
    // from the kind's table, the shared captions are spelled out here.
    const PartnerListKind& k = rig.kind();
    const struct {
        int id;
        const char16_t* text;
    } named[] = {{k.ids.nFind, u"查找(&F)"},
                 {k.ids.nNew, k.pszNewCaption},
                 {k.ids.nImport, u"导入(&I)"},
                 {k.ids.nExport, u"导出(&E)"},
                 {k.ids.nPrint, u"打印(&P)"},
                 {k.ids.nPreview, u"预览"},
                 {k.ids.nHideZero, u"隐藏零欠款(&S)"},
                 {k.ids.nReportLink, k.pszReportTitle},
                 {k.ids.nStatementLink, k.pszStatementTitle},
                 {k.ids.nSave, u"保存(&O)"},
                 {k.ids.nCancel, u"取消(&C)"},
                 {k.ids.nSearchLabel, k.pszSearchLabel}};
    for (const auto& item : named) {
        SCOPED_TRACE(item.id);
        EXPECT_EQ(Utf8(rig.Text(item.id)), Utf8(item.text));
    }
    for (int f = 0; f < CARD_FIELD_COUNT; ++f)
        EXPECT_EQ(Utf8(rig.Text(k.ids.cardLabels[f])), Utf8(k.cardLabels[f]));
    // These controls have no fixed text to compare, so it is enough that the template holds them.
    for (int id : {k.ids.nTitle, k.ids.nSearch, k.ids.nDrop, k.ids.nProgress, k.ids.nListGrid, k.ids.nTotalGrid,
                   k.ids.nReportIcon, k.ids.nStatementIcon, k.ids.nBarUp, k.ids.nBar, k.ids.nBarDown})
        EXPECT_NE(rig.dlg.GetDlgItem(id), nullptr) << id;
    // Row 0 is the header row, where the code and balance columns carry the twin's own wording.
    EXPECT_EQ(Utf8(rig.Cell(PCOL_CODE, 0)), Utf8(k.pszCodeHeader));
    EXPECT_EQ(Utf8(rig.Cell(PCOL_BALANCE, 0)), Utf8(k.pszBalanceHeader));
    EXPECT_EQ(Utf8(CUtils::GetCellText(rig.dlg.TotalGrid(), 0, 1)), "合计");
    // The card's controls exist from the start and are merely hidden, which is why its labels
    // could be read above.
    EXPECT_FALSE(rig.Visible(k.ids.cardEdits[CARD_NAME])) << "the card starts closed";
}

TEST_F(CustListScreen, TemplateTextsAndTheFirstLoad)
{
    // Made before Open, because the first load runs inside it and nothing reloads the list before
    // the checks.
    const int owed = Make("欠款客户甲", 120.5);
    Make("供应商乙", 30, 2);
    Open();
    CheckTemplate(*this);
    const auto names = Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "欠款客户甲"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "供应商乙"), names.end()) << "only customers";
    EXPECT_EQ(std::find(names.begin(), names.end(), "零售客户"), names.end()) << "built-in partners never show";
    EXPECT_EQ(std::find(names.begin(), names.end(), "批发客户"), names.end());
    const long row = RowOf("欠款客户甲");
    ASSERT_GT(row, 0);
    EXPECT_EQ(Utf8(Cell(PCOL_BALANCE, row)), "120.50");
    // The id column has no width, but its cells are filled; this is how a grid row leads back to
    // its partner.
    EXPECT_EQ(_wtoi(Cell(PCOL_ID, row)), owed);
    EXPECT_EQ(Utf8(Cell(PCOL_STOP, row)), "0");
    // The supplier's 30 is not in it: the total covers the listed rows.
    EXPECT_EQ(Utf8(Total()), "120.50");
    // The first load ran at the initial size; a load after the layout fills the grid with blank rows.
    dlg.OnFind();
    EXPECT_GE(SSGetMaxRows(grid), dlg.m_nVisibleRows) << "blank rows fill the grid";
}

TEST_F(SuppListScreen, TemplateTextsAndTheFirstLoad)
{
    Make("供应商丙", 8);
    // Type 1 is passed explicitly, since Make would otherwise take the supplier page's own type.
    Make("客户丁", 1, 1);
    Open();
    CheckTemplate(*this);
    const auto names = Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "供应商丙"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "客户丁"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "零散供应商"), names.end());
}

TEST_F(CustListScreen, AnEmptyStoreShowsBlankRowsZeroTotalAndTheScrollLook)
{
    Open();
    // A load after the layout is needed here too, or the grid would still have the row count of
    // the first one.
    dlg.OnFind();
    EXPECT_TRUE(Names().empty());
    EXPECT_EQ(SSGetMaxRows(grid), dlg.m_nVisibleRows);
    EXPECT_EQ(Utf8(Total()), "0.00");
    // The drawn scroll bar stands beside a grid whose rows all fit; the next test sees it go once
    // there are more.
    EXPECT_TRUE(Visible(kind().ids.nBarUp));
}

TEST_F(CustListScreen, MoreRowsThanFitGrowTheGridAndHideTheScrollLook)
{
    // Opened first, because the number of rows that fit is not known before the layout has run.
    // The partners made afterwards need OnFind to be listed.
    Open(1000, 400);
    for (int i = 0; i < dlg.m_nVisibleRows + 3; ++i)
        Make("客户" + std::to_string(100 + i), 1);
    dlg.OnFind();
    EXPECT_EQ(SSGetMaxRows(grid), dlg.m_nVisibleRows + 3);
    EXPECT_FALSE(Visible(kind().ids.nBarUp));
    // Each partner owes 1, so the total equals the number of rows and also covers those out of
    // sight.
    EXPECT_EQ(Utf8(Total()), Utf8(CUtils::FormatNumber(dlg.m_nVisibleRows + 3, 2)));
}

TEST_F(CustListScreen, CueOrAllTextSendsNoSearchAndDropsThePick)
{
    Make("北街客户", 1);
    Make("南街客户", 2);
    Open();
    for (const char16_t* none : {u"客户名称或联系人或联系电话", u"全部客户", u""}) {
        SCOPED_TRACE(Utf8(none));
        dlg.m_strFilter = none;
        // A pick that stayed in force would restrict the list to a single id, and the two partners
        // could not both be listed below.
        dlg.m_strSelId = u"5";
        dlg.LoadPartnerList();
        EXPECT_TRUE(dlg.m_strFilter.IsEmpty());
        EXPECT_TRUE(dlg.m_strSelId.IsEmpty());
        EXPECT_EQ(Names().size(), 2u);
    }
    // Part of a name is enough for a match.
    dlg.m_strFilter = u"北街";
    dlg.LoadPartnerList();
    EXPECT_EQ(Names(), std::vector<std::string>{"北街客户"});
}

TEST_F(CustListScreen, APickRestrictsTheNextFindUntilTheBoxChanges)
{
    const int north = Make("北街客户", 1);
    // Its name contains the searched text as well, so the text alone would find two partners.
    Make("北街客户二店", 2);
    Open();
    // The picker writes into the box, then answers 2327 with the id; the id, not the text, decides.
    dlg.m_editSearch.SetWindowText(u"北街");
    const CString id = Num(north);
    // The order matters: the box is written first, because a change of its text drops the pick.
    // The message carries a pointer into id, which is valid since SendMessage returns only after
    // the page has handled it.
    EXPECT_EQ(dlg.SendMessage(CPartnerListDlg::WM_PARTNER_PICKED, 0, reinterpret_cast<LPARAM>(id.GetString())), 1);
    dlg.OnFind();
    EXPECT_EQ(Names(), std::vector<std::string>{"北街客户"});
    // The new text still fits both names, so both come back as soon as the pick is gone.
    dlg.m_editSearch.SetWindowText(u"北街客");
    EXPECT_TRUE(dlg.m_strSelId.IsEmpty()) << "typing drops the restriction";
    dlg.OnFind();
    EXPECT_EQ(Names().size(), 2u);
}

TEST_F(CustListScreen, HidingZerosKeepsNegativeAndStoresTheSetting)
{
    Make("负欠款客户", -5);
    Make("零欠款客户", 0);
    Make("正欠款客户", 7.25);
    Open();
    // Zeros are shown as long as no setting says otherwise.
    EXPECT_EQ(Names().size(), 3u);
    dlg.OnHideZeroBalance();
    // The caption names what the next click does, not the present state.
    EXPECT_EQ(Utf8(Text(kind().ids.nHideZero)), "显示全部(&S)");
    const long row = RowOf("负欠款客户");
    ASSERT_GT(row, 0);
    EXPECT_EQ(Utf8(Cell(PCOL_BALANCE, row)), "-5.00");
    EXPECT_EQ(RowOf("零欠款客户"), 0);
    // -5 + 7.25: a negative balance stays in the list and lowers the total.
    EXPECT_EQ(Utf8(Total()), "2.25");
    // Read from the file itself and not from the page. The buffer is longer than the value, so
    // c_str() below ends the text at the first null.
    std::u16string value(16, u'\0');
    ::GetPrivateProfileStringW(u"SysSetting", u"HideCustZeroMoney", u"", value.data(), 15,
                               g_strWorkPath + u"\\UserCfg\\SysSetting.ini");
    EXPECT_EQ(Utf8(CString(value.c_str())), "1");

    // A page opened later reads the setting.
    Close();
    Open();
    EXPECT_FALSE(dlg.m_bShowZeroBalance);
    EXPECT_EQ(RowOf("零欠款客户"), 0);
    dlg.OnHideZeroBalance();
    EXPECT_GT(RowOf("零欠款客户"), 0);
    EXPECT_EQ(Utf8(Text(kind().ids.nHideZero)), "隐藏零欠款(&S)");
}

TEST_F(SuppListScreen, TheWindowTakesTheLayoutsRectangles)
{
    Open(1000, 700);
    // The default rights fit here because SetUp made the operator an administrator.
    const PartnerListLayout at = ComputePartnerLayout(kind(), 1000, 700, false, {});
    EXPECT_EQ(Rect(kind().ids.nFind), at.find);
    EXPECT_EQ(Rect(kind().ids.nNew), at.newPartner);
    EXPECT_EQ(Rect(kind().ids.nListGrid), at.listGrid);
    EXPECT_EQ(Rect(kind().ids.nTotalGrid), at.totalGrid);
    EXPECT_EQ(dlg.m_nVisibleRows, at.nVisibleRows);
    dlg.OnNewPartner();
    // The card changes the layout, so the rectangles are read after the window has settled.
    Settle();
    const PartnerListLayout card = ComputePartnerLayout(kind(), 1000, 700, true, {});
    EXPECT_TRUE(Visible(kind().ids.cardEdits[CARD_NAME]));
    EXPECT_EQ(Rect(kind().ids.cardEdits[CARD_ADDR]), card.cardEdits[CARD_ADDR]);
    EXPECT_EQ(Rect(kind().ids.nSave), card.save);
    EXPECT_EQ(Rect(kind().ids.nListGrid), card.listGrid);
    // A resize keeps the card open.
    dlg.MoveWindow(0, 0, 900, 650);
    Settle();
    EXPECT_TRUE(dlg.m_bCardShown);
    // Computed with the card open at the new size, so a resize that laid the page out without the
    // card would fail here.
    EXPECT_EQ(Rect(kind().ids.nSave), ComputePartnerLayout(kind(), 900, 650, true, {}).save);
}

TEST_F(CustListScreen, WithoutRightsColumnsAndButtonsCollapse)
{
    Make("有权限客户", 3);
    // Before Open, so that the first layout already runs under these rights.
    GrantOnly({u"1100", u"1104"});
    Open();
    // The columns stay in the grid with no width, so the column numbers used elsewhere do not
    // shift.
    for (long col : {PCOL_DELETE, PCOL_EDIT, PCOL_MONEY})
        EXPECT_EQ(SSGetColWidthInPixels(grid, col), 0) << col;
    EXPECT_GT(SSGetColWidthInPixels(grid, PCOL_NAME), 0);
    EXPECT_FALSE(Visible(kind().ids.nNew));
    EXPECT_TRUE(Visible(kind().ids.nImport));
    // That is where the button for a new partner stands when the right is there.
    EXPECT_EQ(Rect(kind().ids.nImport).left, 10) << "the toolbar starts with the import button";
    EXPECT_FALSE(Visible(kind().ids.nExport));
    // The twins differ: on the supplier page the same button is hidden, as the next test checks.
    EXPECT_EQ(Rect(kind().ids.nPrint).Width(), 0) << "the customer's print only collapses";
    EXPECT_FALSE(Visible(kind().ids.nReportIcon));
    EXPECT_FALSE(Visible(kind().ids.nStatementLink));
}

TEST_F(SuppListScreen, WithoutThePrintRightPrintAndPreviewAreHidden)
{
    GrantOnly({u"1300", u"1302", u"0700"});
    Open();
    EXPECT_FALSE(Visible(kind().ids.nPrint));
    EXPECT_FALSE(Visible(kind().ids.nPreview));
    EXPECT_TRUE(Visible(kind().ids.nReportIcon));
    EXPECT_FALSE(Visible(kind().ids.nStatementIcon));
    // Each action column follows its own right: this operator may edit but not delete.
    EXPECT_GT(SSGetColWidthInPixels(grid, PCOL_EDIT), 0);
    EXPECT_EQ(SSGetColWidthInPixels(grid, PCOL_DELETE), 0);
}

TEST_F(CustListScreen, ArrowsWrapDigitsNeverEditABalanceEscapeIsSwallowed)
{
    Make("键盘客户", 9);
    Open();
    // Includes the blank rows, since the arrow keys run over these as well.
    const long rows = SSGetMaxRows(grid);
    ::SetFocus(grid);
    SSSetActiveCell(grid, 2, rows);
    EXPECT_TRUE(Key(VK_DOWN));
    EXPECT_EQ(Active().second, 1);
    // The highlight has to move with the active cell, or the page would mark one row and act from
    // another.
    EXPECT_EQ(dlg.m_nHighlightRow, 1);
    EXPECT_TRUE(Key(VK_UP));
    EXPECT_EQ(Active().second, rows) << "up on row 1 goes to the last row, blank rows included";
    COLORREF back = 0, text = 0;
    // The colour is read from the grid, which shows that the highlight was painted and not just
    // noted in the page.
    SSGetColor(grid, 1, rows, &back, &text);
    EXPECT_EQ(back, dlg.m_crHighlightBack);

    SSSetActiveCell(grid, PCOL_BALANCE, 1);
    // The page takes the digit, so it never reaches the cell, where typing would start an edit.
    EXPECT_TRUE(Key('7'));
    // The active cell leaves the balance for column 0 of the same row.
    EXPECT_EQ(Active(), std::make_pair(0L, 1L));
    EXPECT_EQ(Utf8(Cell(PCOL_BALANCE, 1)), "9.00");
    // Taken as well: passed on, Escape would reach the dialog's cancel and could close the page.
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_TRUE(dlg.IsWindowVisible());
}

TEST_F(SuppListScreen, EnterInTheSearchBoxFinds)
{
    Make("回车供应商", 1);
    Make("别家供应商", 1);
    Open();
    dlg.m_editSearch.SetFocus();
    dlg.m_editSearch.SetWindowText(u"回车");
    // Sent to the edit control itself, because the page treats Enter there as a search with the
    // text in the box.
    EXPECT_TRUE(Key(VK_RETURN, dlg.m_editSearch.GetSafeHwnd()));
    EXPECT_EQ(Names(), std::vector<std::string>{"回车供应商"});
}

TEST_F(CustListScreen, NewPartnerRequestOpensTheCardAndFocusMessagesAnswer)
{
    Open();
    // A request from outside opens the card for a new partner just as the page's own button does.
    EXPECT_EQ(dlg.SendMessage(CPartnerListDlg::WM_NEW_PARTNER_REQUEST, 0, 0), 0);
    EXPECT_TRUE(dlg.m_bCardShown);
    EXPECT_TRUE(dlg.m_bNewMode);
    EXPECT_EQ(dlg.SendMessage(CPartnerListDlg::WM_FOCUS_SCREEN_CUSTOMER, 0, 0), 0);
    EXPECT_EQ(dlg.SendMessage(CPartnerListDlg::WM_FOCUS_SCREEN, 0, 0), 0);
}

} // namespace oxa::test

namespace oxa::test {

TEST_F(CustListScreen, AResizeKeepsTheRowCountUntilTheNextLoad)
{
    Open(1000, 700);
    // Loads once at the final size, so that the row count compared below belongs to this layout.
    dlg.OnFind();
    const long before = SSGetMaxRows(grid);
    dlg.MoveWindow(0, 0, 1000, 450);
    Settle();
    // Fewer rows fit now than the grid holds, and yet the count stays until OnFind loads again.
    EXPECT_LT(dlg.m_nVisibleRows, before);
    EXPECT_EQ(SSGetMaxRows(grid), before);
    dlg.OnFind();
    EXPECT_EQ(SSGetMaxRows(grid), dlg.m_nVisibleRows);
}

TEST_F(SuppListScreen, AResizeReloadsAtTheNewRowCount)
{
    Make("调整大小供应商", 2);
    Open(1000, 700);
    // The supplier page differs from its twin here: the resize itself loads the list, so no OnFind
    // is needed for the new row count.
    dlg.MoveWindow(0, 0, 1000, 450);
    Settle();
    EXPECT_EQ(SSGetMaxRows(grid), dlg.m_nVisibleRows);
    EXPECT_GT(RowOf("调整大小供应商"), 0);
    // The reload starts the selection over at the first cell.
    EXPECT_EQ(Active(), std::make_pair(1L, 1L));
}

} // namespace oxa::test
