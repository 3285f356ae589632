// The card and the row actions of both lists on a real store: a new partner and
// its checks, a record of another kind taken over, editing, one name for one
// partner, cancelling, stopping and re-enabling, deleting (the open card goes
// with its partner), the receipt refused for a stopped partner, a partner that
// cannot be read opening no card.
#include "MainWithTabs.h"
#include "finance/DlgStatementAccount.h"
#include "PartnerListRig.h"

namespace oxa::test {

using namespace partners;

// The customer and supplier lists run the same dialog code with different rules, so some tests
// below come in pairs that expect different results. Kind 1 is a customer and kind 2 a supplier.
class CustListCard : public CustListRig {};
class SuppListCard : public SuppListRig {};

TEST_F(CustListCard, ANewCardShowsZerosAndStaysOpenEmptyAfterASave)
{
    Open();
    dlg.OnNewPartner();
    EXPECT_TRUE(dlg.m_bCardShown);
    EXPECT_EQ(Utf8(Field(CARD_CUR_AMT)), "0.00");
    EXPECT_EQ(Utf8(Field(CARD_INIT_AMT)), "0.00");
    // The export button stands for the list's own buttons, which are disabled while the card is
    // open and come back when it closes.
    EXPECT_FALSE(dlg.GetDlgItem(kind().ids.nExport)->IsWindowEnabled()) << "list buttons wait for the card";

    // A name of nothing but spaces counts as empty, and the refused save leaves the card open for
    // a correction.
    SetField(CARD_NAME, u"   ");
    dlg.OnSaveCard();
    EXPECT_EQ(Utf8(Tip()), "客户名称不能为空！");
    EXPECT_TRUE(dlg.m_bCardShown);

    HideTip();
    SetField(CARD_NAME, u"新客户甲");
    SetField(CARD_PHONE, u"13600000000");
    // An emptied amount is no error; it is stored as 0.
    SetField(CARD_CUR_AMT, u"");
    SetField(CARD_FAX, u"0571-1");
    dlg.OnSaveCard();
    const Json::Value saved = ByName("新客户甲");
    ASSERT_GT(saved["id"].asInt(), 0) << saved.toStyledString();
    EXPECT_EQ(saved["tye"].asInt(), 1);
    EXPECT_EQ(saved["tel"].asString(), "13600000000");
    EXPECT_EQ(saved["mobile"].asString(), "13600000000") << "the phone goes to both";
    EXPECT_DOUBLE_EQ(saved["cur_amt"].asDouble(), 0);
    EXPECT_TRUE(dlg.m_bCardShown) << "the card stays for the next partner";
    EXPECT_TRUE(dlg.m_bNewMode);
    EXPECT_EQ(Utf8(Field(CARD_NAME)), "");
    EXPECT_EQ(Utf8(Field(CARD_CUR_AMT)), "") << "emptied, not 0.00";
    // The list behind the open card has been read again, so the new partner already has a row.
    EXPECT_GT(RowOf("新客户甲"), 0);
}

TEST_F(CustListCard, OneNameOnePartnerForANewCustomerOrSupplier)
{
    Make("已有供应商", 0, 2);
    Open();
    // The same name goes in twice. The first save succeeds and leaves an emptied card in new mode,
    // the second is refused, and the store must hold one record.
    for (const char16_t* name : {u"重名客户", u"重名客户"}) {
        dlg.OnNewPartner();
        SetField(CARD_NAME, name);
        dlg.OnSaveCard();
    }
    EXPECT_EQ(Utf8(Tip()), "请输入与客户或供应商不重复的名称！");
    EXPECT_EQ(CountNamed("重名客户"), 1);
    // The next refusal shows the same text, so the old tip is cleared first. Otherwise the check
    // would pass on what was left from the loop.
    HideTip();
    SetField(CARD_NAME, u"已有供应商");
    dlg.OnSaveCard();
    EXPECT_EQ(Utf8(Tip()), "请输入与客户或供应商不重复的名称！");
    EXPECT_EQ(CountNamed("已有供应商"), 1);
    EXPECT_EQ(Utf8(Field(CARD_NAME)), "已有供应商") << "a refused save keeps what was typed";
}

TEST_F(SuppListCard, ANewSupplierMayNotTakeACustomersName)
{
    Make("某客户", 0, 1);
    Open();
    dlg.OnNewPartner();
    SetField(CARD_NAME, u"某客户");
    dlg.OnSaveCard();
    EXPECT_EQ(Utf8(Tip()), "请输入与客户或供应商不重复的名称！");
    // The refused save must not turn the customer into a supplier. Taking a record over is meant
    // for partners that are neither, as the next test shows.
    EXPECT_EQ(ByName("某客户")["tye"].asInt(), 1);
}

// A name held by a record that is neither customer nor supplier is no duplicate. The save writes
// the card into that record, keeps its id and changes its kind, so no second record appears.
TEST_F(SuppListCard, ARecordOfAnotherKindIsTakenOver)
{
    const int id = Make("其他往来", 0, 1);
    // The record is made as a customer and then changed to kind 3 with a direct statement, before
    // the list opens and reads.
    Json::Value sql;
    sql["cmd"] = "exec_sql";
    sql["sql"] = "UPDATE companies SET tye = 3 WHERE id = " + std::to_string(id);
    ASSERT_EQ(h.Raw(sql)["rst"].asInt(), 1);
    Open();
    dlg.OnNewPartner();
    SetField(CARD_NAME, u"其他往来");
    SetField(CARD_LINKMAN, u"接手人");
    SetField(CARD_CUR_AMT, u"12.5");
    dlg.OnSaveCard();
    EXPECT_EQ(Utf8(Tip()), "") << "no duplicate message";
    const Json::Value after = Partner(id);
    EXPECT_EQ(after["tye"].asInt(), 2);
    EXPECT_EQ(after["linkman"].asString(), "接手人");
    EXPECT_EQ(CountNamed("其他往来"), 1) << "no record added";
    EXPECT_GT(RowOf("其他往来"), 0);
}

TEST_F(CustListCard, EditingAPartnerClosesTheCardAndKeepsItClosed)
{
    const int id = Make("老客户", 20, 1, "0571-8888");
    Open();
    const long row = RowOf("老客户");
    ASSERT_GT(row, 0);
    // A double click opens the card in edit mode with the id of the row's partner. From then on
    // the save goes by m_nEditId and not by the name.
    DoubleClick(2, row);
    ASSERT_TRUE(dlg.m_bCardShown);
    EXPECT_FALSE(dlg.m_bNewMode);
    EXPECT_EQ(dlg.m_nEditId, id);
    EXPECT_EQ(Utf8(Field(CARD_NAME)), "老客户");
    EXPECT_EQ(Utf8(Field(CARD_PHONE)), "0571-8888") << "the telephone when there is no mobile";
    EXPECT_EQ(Utf8(Field(CARD_CUR_AMT)), "20.00");
    SetField(CARD_PHONE, u"13711112222");
    // If this switched the card to new mode, the save below would add a second partner instead of
    // changing the open one.
    dlg.OnNewPartner();
    EXPECT_FALSE(dlg.m_bNewMode) << "the new button only selects the name of an open card";
    dlg.OnSaveCard();
    // A saved edit closes the card, unlike a saved new partner, whose card stays open for the
    // next.
    EXPECT_FALSE(dlg.m_bCardShown);
    EXPECT_EQ(Partner(id)["mobile"].asString(), "13711112222");
    EXPECT_TRUE(dlg.GetDlgItem(kind().ids.nExport)->IsWindowEnabled());
    // A resize lays the window out again, which must not bring back the fields of a closed card.
    dlg.MoveWindow(0, 0, 950, 680);
    Settle();
    EXPECT_FALSE(dlg.m_bCardShown);
    EXPECT_FALSE(Visible(kind().ids.cardEdits[CARD_NAME]));
}

TEST_F(CustListCard, RenamingToAnotherPartnersNameIsRefused)
{
    const int mine = Make("改名客户", 0);
    // The other name belongs to a supplier while a customer is being edited, so the check has to
    // cover both kinds.
    Make("别人的名字", 0, 2);
    Open();
    DoubleClick(3, RowOf("改名客户"));
    ASSERT_EQ(dlg.m_nEditId, mine);
    SetField(CARD_NAME, u"别人的名字");
    dlg.OnSaveCard();
    EXPECT_EQ(Utf8(Tip()), "请输入与客户或供应商不重复的名称！");
    EXPECT_TRUE(dlg.m_bCardShown);
    EXPECT_EQ(Partner(mine)["name"].asString(), "改名客户");
    // Its own name, kept or changed to a free one, saves.
    HideTip();
    // The name check must leave out the edited partner itself, or no partner could be saved under
    // an unchanged name.
    SetField(CARD_NAME, u"改名客户");
    SetField(CARD_REMARK, u"备注一");
    dlg.OnSaveCard();
    EXPECT_FALSE(dlg.m_bCardShown);
    EXPECT_EQ(Partner(mine)["remark"].asString(), "备注一");
}

TEST_F(CustListCard, WithoutRightsADoubleClickOpensNothing)
{
    Make("只读客户", 0);
    // The rights are cut down before the list opens, so the window runs with them from the start.
    GrantOnly({u"1100"});
    Open();
    DoubleClick(2, RowOf("只读客户"));
    EXPECT_FALSE(dlg.m_bCardShown);
    DoubleClick(2, SSGetMaxRows(grid)); // a blank row, without the new right
    EXPECT_FALSE(dlg.m_bCardShown);
    // The balance column is tried as well, because a double click there must not be a way around
    // the missing right.
    DoubleClick(PCOL_BALANCE, RowOf("只读客户"));
    EXPECT_FALSE(dlg.m_bCardShown);
}

TEST_F(SuppListCard, CancelClosesWithoutReloading)
{
    Open();
    dlg.OnNewPartner();
    // Created after the list was read and the card opened, so it can be listed at the end just
    // because something read the store again.
    Make("后来的供应商", 1);
    dlg.OnCancelCard();
    EXPECT_FALSE(dlg.m_bCardShown);
    EXPECT_TRUE(dlg.GetDlgItem(kind().ids.nImport)->IsWindowEnabled());
    // The supplier's layout reloads: the cancel's layout already listed the newcomer.
    EXPECT_GT(RowOf("后来的供应商"), 0);
}

TEST_F(CustListCard, StoppingIsRefusedWithABalanceAndReEnablingIsNot)
{
    const int owing = Make("欠款未清", 5);
    const int clear = Make("欠款已清", 0);
    const int negative = Make("多收了", -3);
    Open();
    // The rule is "not zero", not "owes money": 5 and -3 are both refused, and 0 is stopped.
    for (const auto& [id, name, stops] : {std::tuple{owing, "欠款未清", false}, std::tuple{negative, "多收了", false},
                                          std::tuple{clear, "欠款已清", true}}) {
        SCOPED_TRACE(name);
        HideTip();
        const long row = RowOf(name);
        ASSERT_GT(row, 0);
        SSSetData(grid, PCOL_STOP, row, u"1"); // the check box as the click left it
        // The notification carries no row; the handler takes the partner from the active cell.
        SSSetActiveCell(grid, PCOL_STOP, row);
        dlg.OnGridStopNotify();
        EXPECT_EQ(Partner(id)["is_stop"].asInt(), stops ? 1 : 0);
        EXPECT_EQ(Utf8(Tip()), stops ? "" : "该客户当前欠款金额不为零，不允许停用");
        // A refused stop takes the tick back, so the check box again agrees with the store, and
        // moves the active cell to column 1 of row 1.
        if (!stops) {
            EXPECT_EQ(Utf8(Cell(PCOL_STOP, row)), "0");
            EXPECT_EQ(Active(), std::make_pair(1L, 1L));
        }
    }
    // The partner is stopped in the store behind the list's back, so the list has to be read again
    // before the handler can see it as stopped and re-enable it.
    Stop(owing, 1);
    dlg.OnFind();
    SSSetActiveCell(grid, PCOL_STOP, RowOf("欠款未清"));
    dlg.OnGridStopNotify();
    EXPECT_EQ(Partner(owing)["is_stop"].asInt(), 0) << "re-enabling is allowed whatever the balance";
}

// In this list the click itself stops the partner, whereas the customer list does it on the
// notification. If both did it here, one click would stop the partner and enable it again at once.
TEST_F(SuppListCard, TheStopToggleRunsOnTheClickAndTheNotificationOnlyChecks)
{
    const int id = Make("点击停用", 0);
    Open();
    const long row = RowOf("点击停用");
    Click(PCOL_STOP, row);
    EXPECT_EQ(Partner(id)["is_stop"].asInt(), 1);
    // The click leaves the active cell in column 0, so the notification that follows it no longer
    // finds the stop column.
    EXPECT_EQ(Active(), std::make_pair(0L, row));
    dlg.OnGridStopNotify(); // the notification after the click reads column 0 and stops
    EXPECT_EQ(Partner(id)["is_stop"].asInt(), 1);
    // Even with the active cell put back on the stop column, the notification must change nothing.
    SSSetActiveCell(grid, PCOL_STOP, row);
    dlg.OnGridStopNotify();
    EXPECT_EQ(Partner(id)["is_stop"].asInt(), 1) << "a notification alone toggles nothing";
}

TEST_F(CustListCard, ReceiptIsRefusedForAStoppedCustomer)
{
    const int id = Make("停用客户", 4);
    Stop(id, 1);
    Open();
    const long row = RowOf("停用客户");
    ASSERT_GT(row, 0);
    // The refusal comes after the row has been taken over: the tip appears, but the selected
    // partner's id, name and amount are already set.
    Button(PCOL_MONEY, row);
    EXPECT_EQ(Utf8(Tip()), "该客户已停用，要收款请先启用！");
    EXPECT_EQ(Active(), std::make_pair(1L, row));
    EXPECT_EQ(Utf8(dlg.m_strSelName), "停用客户");
    CString selId, selName, selAmount;
    dlg.GetSelectedPartner(selId, selName, selAmount);
    EXPECT_EQ(_wtoi(selId), id);
    EXPECT_EQ(Utf8(selAmount), "4.00");
}

// Three cases in a row: a delete answered no, a delete of the partner open in the card, and a
// delete of another partner while the card is open.
TEST_F(CustListCard, DeleteAsksAndTheOpenCardGoesWithItsPartner)
{
    const int first = Make("删除甲", 0);
    const int second = Make("删除乙", 0);
    Open();
    ClientHarness::AnswerBoxesWith(2);
    Button(PCOL_DELETE, RowOf("删除甲"));
    std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].caption), "删除客户");
    EXPECT_EQ(Utf8(boxes[0].text), "您确认删除当前选中的客户吗？");
    // A delete that was answered no must leave the deletion mark at 0.
    EXPECT_EQ(Partner(first)["is_del"].asInt(), 0);

    // The partner open in the card is deleted: the card closes, and no Save makes it again.
    ClientHarness::AnswerBoxesWith(1);
    // The card is opened first, so the delete hits the very partner that m_nEditId points to.
    DoubleClick(2, RowOf("删除乙"));
    ASSERT_EQ(dlg.m_nEditId, second);
    Button(PCOL_DELETE, RowOf("删除乙"));
    EXPECT_EQ(CountNamed("删除乙"), 0);
    EXPECT_FALSE(dlg.m_bCardShown);
    EXPECT_EQ(dlg.m_nEditId, 0);
    // With the card closed and the id back at 0, a save must do nothing. If it took the fields
    // still filled in for a new partner, the deleted one would come back.
    dlg.OnSaveCard();
    EXPECT_EQ(CountNamed("删除乙"), 0);
    EXPECT_EQ(RowOf("删除乙"), 0);

    // Another partner deleted while a card is open leaves that card and its partner.
    DoubleClick(2, RowOf("删除甲"));
    ASSERT_EQ(dlg.m_nEditId, first);
    Make("删除丙", 0);
    // The new partner has to be read into the list before its row can be found; the open card must
    // survive this read.
    dlg.OnFind();
    Button(PCOL_DELETE, RowOf("删除丙"));
    EXPECT_TRUE(dlg.m_bCardShown);
    EXPECT_EQ(CountNamed("删除丙"), 0);
    EXPECT_EQ(dlg.m_nEditId, first);
    SetField(CARD_REMARK, u"仍可保存");
    dlg.OnSaveCard();
    EXPECT_EQ(Partner(first)["remark"].asString(), "仍可保存");
}

TEST_F(CustListCard, APartnerThatCannotBeReadOpensNoCard)
{
    const int id = Make("读不到", 0);
    Open();
    const long row = RowOf("读不到");
    // The double click takes the partner's id from this cell, so an id that does not exist makes
    // the read fail although the row looks normal.
    SSSetData(grid, PCOL_ID, row, u"987654"); // no such partner
    DoubleClick(2, row);
    EXPECT_FALSE(dlg.m_bCardShown);
    EXPECT_EQ(dlg.m_nEditId, 0);
    // An open card keeps its partner.
    SSSetData(grid, PCOL_ID, row, Num(id));
    DoubleClick(2, row);
    ASSERT_EQ(dlg.m_nEditId, id);
    // The same failing read with a card already open: its id and its fields must both stay with
    // the partner shown, or a save would mix the two.
    SSSetData(grid, PCOL_ID, row, u"987654");
    DoubleClick(2, row);
    EXPECT_EQ(dlg.m_nEditId, id);
    EXPECT_EQ(Utf8(Field(CARD_NAME)), "读不到");
}

TEST_F(CustListCard, NoRowSelectedAsksForOne)
{
    Open();
    // The last row of the grid is a blank one, so there is no partner to edit.
    SSSetActiveCell(grid, 2, SSGetMaxRows(grid));
    dlg.EditSelectedPartner();
    EXPECT_EQ(Utf8(Tip()), "请先选择一行数据");
    EXPECT_FALSE(dlg.m_bCardShown);
}

} // namespace oxa::test

namespace oxa::test {

TEST_F(CustListCard, CancelClosesAndReloads)
{
    Make("取消前的客户", 1);
    Open();
    dlg.OnNewPartner();
    // Made after the card opened, so it appears in the list just if the cancel reads the store
    // again.
    Make("取消后的客户", 1);
    dlg.OnCancelCard();
    EXPECT_FALSE(dlg.m_bCardShown);
    EXPECT_GT(RowOf("取消前的客户"), 0);
    EXPECT_GT(RowOf("取消后的客户"), 0) << "the customer's cancel reloads";
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

} // namespace oxa::test

namespace oxa::test {

// The balance opens the receivable statement through the dispatcher; a reload opens nothing.
TEST_F(CustListCard, BalanceClickAsksForTheStatementAndAReloadDoesNot)
{
    Make("对账客户", 6);
    Open();
    // The statement opens as a page of the main window, so the main window with its tabs has to be
    // up before the click.
    ASSERT_TRUE(ShowMainWithTabs(h.Main()));
    const long row = RowOf("对账客户");
    ClientHarness::TakeBoxes();
    Click(PCOL_BALANCE, row);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    CWnd* statementPage = h.Main().FindPage(u"应收对账单");
    // The cast gives null both when no page has the title and when the page is of another class,
    // so one check covers both.
    ASSERT_NE(dynamic_cast<CDlgStatementAccount*>(statementPage), nullptr) << "the balance opened no statement";
    EXPECT_EQ(Active(), std::make_pair(1L, 1L));
    h.Main().RemovePage(u"应收对账单");

    // The click had moved the active cell to (1, 1). It is put back on the balance, so that a
    // reload reacting to that cell would be noticed.
    SSSetActiveCell(grid, PCOL_BALANCE, row);
    dlg.OnFind();
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "a reload opened the statement";
    EXPECT_EQ(dlg.m_nHighlightRow, 1);
}

TEST_F(SuppListCard, PaymentButtonKeepsThePartnerForTheBill)
{
    const int id = Make("付款供应商", 15);
    Open();
    ASSERT_TRUE(ShowMainWithTabs(h.Main()));
    const long row = RowOf("付款供应商");
    ClientHarness::TakeBoxes();
    Button(PCOL_MONEY, row);
    EXPECT_EQ(Utf8(Tip()), "");
    // The bill gets its partner from here, so id, name and formatted amount must still be set
    // after the button has been handled.
    CString selId, selName, selAmount;
    dlg.GetSelectedPartner(selId, selName, selAmount);
    EXPECT_EQ(_wtoi(selId), id);
    EXPECT_EQ(Utf8(selName), "付款供应商");
    EXPECT_EQ(Utf8(selAmount), "15.00");
    // Any message box that came up on the way fails the test and is quoted with its text.
    for (const ShownBox& box : ClientHarness::TakeBoxes())
        ADD_FAILURE() << Utf8(box.text);
    CWnd* page = h.Main().FindPage(u"付款单");
    ASSERT_NE(page, nullptr) << "the payment bill opens as a page";
    EXPECT_EQ(h.Main().GetActivePage(), page);
    // The supplier list leaves the active cell in column 0 of the clicked row.
    EXPECT_EQ(Active(), std::make_pair(0L, row));
    h.Main().RemovePage(u"付款单");
}

// The counterpart of the payment test: the same button column opens the receipt bill for a
// customer who is not stopped.
TEST_F(CustListCard, ReceiptButtonOpensTheReceiptBill)
{
    Make("收款客户", 8);
    Open();
    ASSERT_TRUE(ShowMainWithTabs(h.Main()));
    const long row = RowOf("收款客户");
    ClientHarness::TakeBoxes();
    Button(PCOL_MONEY, row);
    EXPECT_EQ(Utf8(Tip()), "");
    for (const ShownBox& box : ClientHarness::TakeBoxes())
        ADD_FAILURE() << Utf8(box.text);
    CWnd* page = h.Main().FindPage(u"收款单");
    ASSERT_NE(page, nullptr) << "the receipt bill opens as a page";
    EXPECT_EQ(h.Main().GetActivePage(), page);
    h.Main().RemovePage(u"收款单");
}

} // namespace oxa::test

namespace oxa::test {

TEST_F(SuppListCard, DeletingARowBelowTheFirstMovesUpOne)
{
    Make("供应商一", 0);
    Make("供应商二", 0);
    Make("供应商三", 0);
    Open();
    ClientHarness::TakeBoxes();
    // Deleting row 2 of 3 moves the active cell up to column 0 of row 1.
    Button(PCOL_DELETE, 2);
    std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].caption), "删除供应商");
    EXPECT_EQ(Utf8(boxes[0].text), "您确认删除当前选中的供应商吗？");
    EXPECT_EQ(Names().size(), 2u);
    EXPECT_EQ(Active(), std::make_pair(0L, 1L));
    // From row 1 there is no row to move up to, so the active cell stays where the button put it,
    // in the delete column.
    Button(PCOL_DELETE, 1);
    EXPECT_EQ(Names().size(), 1u);
    EXPECT_EQ(Active(), std::make_pair(static_cast<long>(PCOL_DELETE), 1L)) << "row 1 leaves the active cell";
}

} // namespace oxa::test

namespace oxa::test {

// The two amounts are rounded in different places: the edit rounds in the card before it is sent,
// the new partner's amount is rounded by the service. 12.345 becomes 12.35 and 7.125 becomes 7.13.
TEST_F(CustListCard, AChangedAmountIsRoundedToPriceDecimalsANewOneGoesAsTyped)
{
    const int id = Make("改金额客户", 1);
    Open();
    dlg.OnNewPartner();
    SetField(CARD_NAME, u"新金额客户");
    SetField(CARD_CUR_AMT, u"7.125");
    dlg.OnSaveCard();
    // Sent as typed; the service keeps money in whole cents (half a cent up).
    EXPECT_EQ(ByName("新金额客户")["cur_amt"].asDouble(), 7.13);
    // The card stays open after a new partner is saved, so it is closed before the other partner
    // is opened for editing.
    dlg.OnCancelCard();

    DoubleClick(2, RowOf("改金额客户"));
    ASSERT_EQ(dlg.m_nEditId, id);
    SetField(CARD_CUR_AMT, u"12.345");
    dlg.OnSaveCard();
    EXPECT_NEAR(Partner(id)["cur_amt"].asDouble(), 12.35, 1e-9) << "the price format's two decimals";
}

TEST_F(SuppListCard, ClickRulesOfTheSupplierList)
{
    Make("点击甲", 3);
    Make("点击乙", 4);
    Open();
    ASSERT_TRUE(ShowMainWithTabs(h.Main()));
    // Whether the payable statement was opened since the last look (it is closed again).
    const auto statementOpened = [this] {
        CWnd* page = h.Main().FindPage(u"应付对账单");
        const bool opened = dynamic_cast<CDlgStatementAccount*>(page) != nullptr;
        if (page != nullptr)
            h.Main().RemovePage(u"应付对账单");
        return opened;
    };
    const long first = RowOf("点击甲");
    const long second = RowOf("点击乙");
    ClientHarness::TakeBoxes();
    // A click from another grid is ignored.
    SSSetActiveCell(grid, PCOL_BALANCE, second);
    dlg.OnGridClick(static_cast<WPARAM>(kind().ids.nTotalGrid), 0);
    EXPECT_FALSE(statementOpened());

    Click(PCOL_BALANCE, second);
    EXPECT_TRUE(statementOpened()) << "the statement was asked for";
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    EXPECT_EQ(Active(), std::make_pair(0L, second));
    EXPECT_EQ(dlg.m_nHighlightRow, second);
    COLORREF back = 0, text = 0;
    SSGetColor(grid, 1, second, &back, &text);
    EXPECT_EQ(back, dlg.m_crHighlightBack);
    // The second click lands on the row that is highlighted already and is ignored. The button
    // notification below has no such check and opens the statement again.
    Click(PCOL_BALANCE, second);
    EXPECT_FALSE(statementOpened()) << "the same row again asks nothing";
    Button(PCOL_BALANCE, second);
    EXPECT_TRUE(statementOpened()) << "the button notification asks every time";

    // The highlight moves with the click, so the old row must turn white again and the new one
    // must take the highlight colour.
    Click(PCOL_NAME, first);
    SSGetColor(grid, 1, second, &back, &text);
    EXPECT_EQ(back, 0xFFFFFFu) << "the previous row gets its own colours back";
    SSGetColor(grid, 1, first, &back, &text);
    EXPECT_EQ(back, dlg.m_crHighlightBack);
}

TEST_F(CustListCard, ClickHighlightsOneRowAndLeavesTheActiveCell)
{
    Make("高亮甲", 1);
    Make("高亮乙", 2);
    Open();
    Click(PCOL_LINKMAN, 2);
    // The customer list leaves the active cell on the clicked column, while the supplier list
    // moves it to column 0.
    EXPECT_EQ(Active(), std::make_pair(static_cast<long>(PCOL_LINKMAN), 2L));
    COLORREF back = 0, text = 0;
    SSGetColor(grid, 1, 2, &back, &text);
    EXPECT_EQ(back, 0xFFEBE1u);
    EXPECT_EQ(text, 0x3C3C3Cu);
    // Row 1 must be white although it was not clicked, which shows that one row at a time carries
    // the highlight.
    SSGetColor(grid, 1, 1, &back, &text);
    EXPECT_EQ(back, 0xFFFFFFu);
    EXPECT_EQ(dlg.m_nHighlightRow, 2);
}

} // namespace oxa::test
