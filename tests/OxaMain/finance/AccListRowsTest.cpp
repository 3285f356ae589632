// The bills behind the book's rows: 修改 and 删除 on each kind of row, their
// rights and questions, the pages they open (stand-ins under the main window's
// tabs catch what is sent), the active cell after a delete, and the grid's events.
// Then the plain rules of the row actions.
#include "AccListRig.h"

#include "MainWithTabs.h"

#include "client/TextRowTable.h"
#include "finance/MoneyFlowRules.h"
#include "shell/MVMainDlg.h"

#include <MVBLL/SysBLL.h>

#include <algorithm>
#include <tuple>

namespace oxa::test {
namespace {

using D = CAccListDlg;
using Message = std::tuple<UINT, WPARAM, LPARAM>;

// A page of the tab strip that keeps the page messages it is sent.
class StandInPage : public CWnd {
  public:
    std::vector<Message> got;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == D::WM_BILL_PAGE || message == D::WM_PAGE_LINK)
            got.emplace_back(message, wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class AccListRows : public AccListRig {
  protected:
    void SetUp() override
    {
        AccListRig::SetUp();
        today = CSysBLL().GetTimeNowShort();
        customer = NewPartner(1, "流水客户");
        product = NewProduct("流水货品");
    }
    void TearDown() override
    {
        // The strip posts its tab's node on activation: served before the tabs go.
        Settle();
        for (const CString& title : pages)
            h.Main().RemovePage(title);
        pages.clear();
        AccListRig::TearDown();
        CloseMainWindow(h.Main());
    }

    StandInPage& AddPage(const CString& title)
    {
        if (h.Main().GetSafeHwnd() == nullptr) {
            EXPECT_TRUE(ShowMainWithTabs(h.Main()));
        }
        auto* page = new StandInPage();
        EXPECT_TRUE(page->CreateEx(0, u"Static", title, WS_CHILD, CRect(0, 0, 10, 10), &h.Main(), 0));
        EXPECT_EQ(h.Main().m_tabCtrl.AddTab(title, title, page, 0, 0), 1);
        pages.push_back(title);
        return *page;
    }

    // ---- bills booked on 现金 today, so that the book of this month shows them ----
    int NewItem(const CString& name, int kind)
    {
        Json::Value reply;
        EXPECT_TRUE(client.AddProject(name, u"", kind, 1, reply)) << Utf8(ShownText());
        return JsonInt(JsonMember(reply, "id"));
    }
    int Entry(int item, const CString& amount, const CString& remark)
    {
        Json::Value reply;
        EXPECT_TRUE(client.AddIncomeExpense(item, today, customer, kCashAccount, amount, remark, reply))
            << Utf8(ShownText());
        return JsonInt(JsonMember(reply, "id"));
    }
    CString Transfer(const CString& amount)
    {
        Json::Value reply;
        EXPECT_TRUE(client.AddTransfer(today, bank, kCashAccount, amount, u"存入银行", reply)) << Utf8(ShownText());
        return JsonText(JsonMember(reply, "md"));
    }
    // A receipt (3) from the customer or a payment (4) to the supplier on 现金; its key.
    CString MoneyBill(int kind, const CString& amount)
    {
        const TextRowTable lines{{Num(kCashAccount), amount}};
        Json::Value reply;
        EXPECT_TRUE(client.WritePayment(today, kind, u"", u"", kind == 3 ? customer : kSupplier, lines, 1, reply))
            << Utf8(ShownText());
        return JsonText(JsonMember(reply, "md"));
    }
    int Sale(double qty, double paid, int orderId = 0)
    {
        const TextRowTable lines{Line(product, 1, 1, 10, 1, qty)};
        CString newId;
        Json::Value reply;
        EXPECT_TRUE(client.AddSaleBill(today, u"", 1, 10 * qty, 10 * qty, 1, paid, u"", customer, kCashAccount, 1,
                                       orderId, lines, 1, newId, reply))
            << Utf8(ShownText());
        return _wtoi(newId.GetString());
    }
    int Purchase(double qty, double paid)
    {
        const TextRowTable lines{Line(product, 1, 1, 5, 1, qty)};
        CString newId;
        Json::Value reply;
        EXPECT_TRUE(client.AddPurchaseBill(today, 1, 5 * qty, 5 * qty, 1, paid, u"", kSupplier, kCashAccount, u"",
                                           lines, 1, newId, reply))
            << Utf8(ShownText());
        return _wtoi(newId.GetString());
    }
    int Order(double deposit)
    {
        const TextRowTable lines{OrderLine(product, 1, 1, 10, u"10")};
        CString newId;
        Json::Value reply;
        EXPECT_TRUE(client.AddSaleOrder(today, 100, deposit, u"", customer, kCashAccount, lines, 1, newId, reply))
            << Utf8(ShownText());
        return _wtoi(newId.GetString());
    }

    // The first movement row whose number holds the prefix; 0 when none.
    long RowOf(const CString& prefix) const
    {
        const long rows = SSGetMaxRows(grid);
        for (long r = 3; r <= rows; ++r) {
            if (CellText(2, r).Find(prefix) == 0)
                return r;
        }
        return 0;
    }
    void Activate(long col, long row) { SSSetActiveCell(grid, col, row); }
    bool SentAny(const std::string& cmd) const
    {
        const std::vector<std::string> all = Sent();
        return std::find(all.begin(), all.end(), cmd) != all.end();
    }
    bool SentAnyDelete() const
    {
        for (const char* cmd : {"fund.szd.d", "fund.payment.d", "fund.zkd.d", "sorder.d", "sale.d", "pur.d"})
            if (SentAny(cmd))
                return true;
        return false;
    }
    void Button(long col, long row)
    {
        Activate(col, row);
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_GRID, SSN_BUTTONCLICKED), reinterpret_cast<LPARAM>(grid));
        Settle();
    }
    COLORREF BackOf(long col, long row) const
    {
        COLORREF back = 0, fore = 0;
        SSGetColor(grid, col, row, &back, &fore);
        return back;
    }

    CString today;
    int customer = 0;
    int product = 0;
    std::vector<CString> pages;
};

// The header, totals and opening rows carry no bill: both actions refuse at the
// bill-number cell and send nothing; the row-header column of a movement row does
// nothing at all.
TEST_F(AccListRows, RowsWithoutABillAreRefusedAndTheRowHeaderColumnDoesNothing)
{
    Entry(NewItem(u"利息", 1), u"12", u"利息收入");
    Open();
    const long movement = RowOf(u"SZD");
    ASSERT_GT(movement, 2);
    recorder->Clear();

    for (long row : {1L, 2L}) {
        SCOPED_TRACE(row);
        Activate(3, row);
        dlg->OnModifyRow();
        EXPECT_EQ(Utf8(Balloon()), "请选择一条单据！\n") << "the balloon shows the line break as one";
        EXPECT_EQ(Active(), std::make_pair(2L, row));
        dlg->m_balloon.HideTooltip();
        Activate(3, row);
        dlg->OnDeleteRow();
        EXPECT_EQ(Utf8(Balloon()), "请选择一条单据！");
        EXPECT_EQ(Active(), std::make_pair(2L, row));
        dlg->m_balloon.HideTooltip();
    }
    EXPECT_TRUE(Sent().empty());

    Activate(0, movement);
    dlg->OnModifyRow();
    dlg->OnDeleteRow();
    EXPECT_TRUE(Balloon().IsEmpty()) << Utf8(Balloon());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(dlg->m_nEntryMode, 0);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// 修改 on a sale or a purchase looks its id up by the number and opens its page
// on it; an order's number is looked up in the sales and found there by no bill,
// and opens the order page (not the sales bill's), after which the book steps aside.
TEST_F(AccListRows, BillRowsOpenTheirPagesOnTheirBill)
{
    const int sale = Sale(3, 30);
    const int purchase = Purchase(2, 10);
    const int order = Order(40);
    StandInPage& sales = AddPage(u"销售单");
    StandInPage& purchases = AddPage(u"进货单");
    StandInPage& orders = AddPage(u"销售订单");
    Open();
    const long saleRow = RowOf(u"XSD2");
    const long purchaseRow = RowOf(u"JHD");
    const long orderRow = RowOf(u"XSDD");
    ASSERT_GT(saleRow, 2) << "the sale's payment is a line of the book";
    ASSERT_GT(purchaseRow, 2);
    ASSERT_GT(orderRow, 2) << "the order's deposit is a line of the book";

    Activate(14, saleRow);
    dlg->OnModifyRow();
    EXPECT_EQ(sales.got, (std::vector<Message>{{D::WM_BILL_PAGE, 0, sale}}));
    EXPECT_TRUE(SentAny("sele_sql"));
    EXPECT_EQ(Utf8(h.Main().GetActiveTitle()), "销售单");

    Activate(14, purchaseRow);
    dlg->OnModifyRow();
    EXPECT_EQ(purchases.got, (std::vector<Message>{{D::WM_BILL_PAGE, 0, purchase}}));
    EXPECT_EQ(Utf8(h.Main().GetActiveTitle()), "进货单");
    EXPECT_TRUE(dlg->IsWindowVisible());

    sales.got.clear();
    recorder->Clear();
    Activate(14, orderRow);
    dlg->OnModifyRow();
    EXPECT_TRUE(sales.got.empty()) << "an order is no sales bill";
    EXPECT_EQ(orders.got, (std::vector<Message>{{D::WM_BILL_PAGE, 0, order}}));
    EXPECT_NE(recorder->Request("sele_sql")["sql"].asString().find("from sales"), std::string::npos)
        << "looked up among the sales first: " << recorder->Request("sele_sql")["sql"].asString();
    EXPECT_EQ(Utf8(h.Main().GetActiveTitle()), "销售订单");
    EXPECT_EQ(Active(), std::make_pair(0L, orderRow));
    EXPECT_FALSE(dlg->IsWindowVisible()) << "the book hides until its tab is chosen";
}

// Without the right to view the bill, 修改 refuses at the bill-number cell and no page hears of it.
TEST_F(AccListRows, ModifyWithoutTheViewRightIsRefused)
{
    Sale(1, 10);
    MoneyBill(3, u"20");
    StandInPage& sales = AddPage(u"销售单");
    StandInPage& receipts = AddPage(u"收款单");
    Open();
    OnlyRights({u"2305", u"0200"});
    struct Case {
        const char16_t* prefix;
        const char* refusal;
    } cases[] = {{u"XSD2", "您没有查看销售单的权限！"}, {u"SKD", "您没有查看收款单的权限"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.prefix));
        const long row = RowOf(c.prefix);
        ASSERT_GT(row, 2);
        Activate(14, row);
        dlg->OnModifyRow();
        EXPECT_EQ(Utf8(Balloon()), c.refusal);
        EXPECT_EQ(Active(), std::make_pair(2L, row));
    }
    EXPECT_TRUE(sales.got.empty());
    EXPECT_TRUE(receipts.got.empty());
}

// A row whose id cell is empty starts a new income entry instead.
TEST_F(AccListRows, AnEmptyIdOpensANewIncomeEntry)
{
    Entry(NewItem(u"房租", 2), u"300", u"");
    Open();
    const long row = RowOf(u"SZD");
    ASSERT_GT(row, 2);
    SetCell(9, row, u"");
    Activate(14, row);
    dlg->OnModifyRow();
    EXPECT_EQ(dlg->m_nEntryMode, 1);
    EXPECT_EQ(dlg->m_nChangeId, 0);
}

// 修改 on a receipt hands the receipt page the row: its id, number, partner,
// amount with two decimals and no separator, and account; a payment goes to the
// payment page. The window's hot keys are on again afterwards.
TEST_F(AccListRows, ReceiptAndPaymentRowsHandTheRowToTheirPage)
{
    MoneyBill(3, u"1234.5");
    MoneyBill(4, u"80");
    StandInPage& receipts = AddPage(u"收款单");
    StandInPage& payments = AddPage(u"付款单");
    Open();
    const long receiptRow = RowOf(u"SKD");
    const long paymentRow = RowOf(u"FKD");
    ASSERT_GT(receiptRow, 2);
    ASSERT_GT(paymentRow, 2);
    h.Main().m_bHotKeysActive = 0;

    Activate(14, receiptRow);
    dlg->OnModifyRow();
    EXPECT_EQ(receipts.got, (std::vector<Message>{{D::WM_PAGE_LINK, 2, 1}}));
    int id = 0;
    CString number, partner, amount, account;
    dlg->GetSelectedFlow(id, number, partner, amount, account);
    EXPECT_EQ(id, _wtoi(CellText(9, receiptRow).GetString()));
    EXPECT_EQ(number, CellText(2, receiptRow));
    EXPECT_EQ(Utf8(partner), "流水客户");
    EXPECT_EQ(Utf8(amount), "1234.50");
    EXPECT_EQ(Utf8(account), "现金");
    EXPECT_EQ(Utf8(h.Main().GetActiveTitle()), "收款单");
    EXPECT_EQ(h.Main().m_bHotKeysActive, 1);

    Activate(14, paymentRow);
    dlg->OnModifyRow();
    EXPECT_EQ(payments.got, (std::vector<Message>{{D::WM_PAGE_LINK, 2, 1}}));
    dlg->GetSelectedFlow(id, number, partner, amount, account);
    EXPECT_EQ(Utf8(amount), "80.00");
    EXPECT_EQ(number, CellText(2, paymentRow));
}

// 修改 on an entry loads it into the panel for change; on a transfer the transfer
// panel gets both accounts and the amount read from the transfer itself.
TEST_F(AccListRows, EntryAndTransferRowsLoadIntoThePanelForChange)
{
    const int entry = Entry(NewItem(u"利息", 1), u"1200", u"利息收入");
    Transfer(u"100");
    Open();
    const long entryRow = RowOf(u"SZD");
    const long transferRow = RowOf(u"ZKD");
    ASSERT_GT(entryRow, 2);
    ASSERT_GT(transferRow, 2);

    Activate(14, entryRow);
    dlg->OnModifyRow();
    EXPECT_EQ(dlg->m_nEntryMode, 1);
    EXPECT_EQ(dlg->m_nChangeId, entry);
    EXPECT_EQ(Utf8(dlg->m_strKind), "收入");
    EXPECT_FALSE(Enabled(D::IDC_EXPENSE));
    EXPECT_EQ(Utf8(ItemText(D::IDC_AMOUNT)), "1200.00") << "the book's separators stay out of the amount";
    EXPECT_EQ(Utf8(ItemText(D::IDC_ITEM)), "利息");
    EXPECT_EQ(Utf8(ItemText(D::IDC_REMARK)), "利息收入");

    Activate(14, transferRow);
    dlg->OnModifyRow();
    EXPECT_EQ(dlg->m_nEntryMode, 3);
    EXPECT_EQ(dlg->m_nChangeId, _wtoi(CellText(9, transferRow).GetString()));
    EXPECT_FALSE(Enabled(D::IDC_INCOME));
    EXPECT_FALSE(Enabled(D::IDC_EXPENSE));
    EXPECT_TRUE(SentAny("fund.zkd.r"));
    EXPECT_EQ(Utf8(ItemText(D::IDC_TRANSFER_AMOUNT)), "100.00");
    EXPECT_EQ(Utf8(ItemText(D::IDC_IN_ACCOUNT)), "银行存款");
    EXPECT_EQ(Utf8(ItemText(D::IDC_OUT_ACCOUNT)), "现金");
}

// 删除 asks with the row kind's question and sends a transfer's and a receipt's
// key, an entry's id; the balances follow and the book is reloaded.
TEST_F(AccListRows, DeleteSendsTheKeyOfMoneyBillsAndTheIdOfEntries)
{
    const int entry = Entry(NewItem(u"房租", 2), u"50", u"");
    const CString transfer = Transfer(u"100");
    const CString receipt = MoneyBill(3, u"30");
    Open();
    const double cashBefore = Direct([&] { return AccountBalance(kCashAccount); });
    const double bankBefore = Direct([&] { return AccountBalance(bank); });

    Activate(13, RowOf(u"ZKD"));
    ClientHarness::TakeBoxes();
    recorder->Clear();
    dlg->OnDeleteRow();
    std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].caption), "删除收支记录");
    EXPECT_EQ(Utf8(boxes[0].text), "您确认删除当前选中的资金转账记录吗?");
    EXPECT_EQ(boxes[0].iconKind, 32);
    EXPECT_EQ(boxes[0].buttonMode, 289);
    EXPECT_EQ(recorder->Request("fund.zkd.d")["md"].asString(), Utf8(transfer));
    EXPECT_TRUE(SentAny("fund.q")) << "the book is reloaded";
    EXPECT_EQ(RowOf(u"ZKD"), 0);
    EXPECT_DOUBLE_EQ(Direct([&] { return AccountBalance(kCashAccount); }), cashBefore + 100);
    EXPECT_DOUBLE_EQ(Direct([&] { return AccountBalance(bank); }), bankBefore - 100);

    Activate(13, RowOf(u"SKD"));
    recorder->Clear();
    dlg->OnDeleteRow();
    EXPECT_EQ(recorder->Request("fund.payment.d")["md"].asString(), Utf8(receipt));
    EXPECT_EQ(RowOf(u"SKD"), 0);

    Activate(13, RowOf(u"SZD"));
    recorder->Clear();
    dlg->m_nChangeId = entry;
    dlg->OnDeleteRow();
    EXPECT_EQ(recorder->Request("fund.szd.d")["id"].asInt(), entry);
    EXPECT_EQ(dlg->m_nChangeId, 0) << "a panel that held the entry saves a new one";
    EXPECT_EQ(RowOf(u"SZD"), 0);
}

// A payment row is deleted under the payments' delete right 2302; 2203 alone does not do.
TEST_F(AccListRows, PaymentDeleteNeedsThePaymentDeleteRight)
{
    MoneyBill(4, u"60");
    Open();
    const long row = RowOf(u"FKD");
    ASSERT_GT(row, 2);
    OnlyRights({u"2203", u"0800"});
    ClientHarness::TakeBoxes();
    Activate(13, row);
    recorder->Clear();
    dlg->OnDeleteRow();
    EXPECT_EQ(Utf8(Balloon()), "您没删除付款单的权限！");
    EXPECT_EQ(Active(), std::make_pair(2L, row));
    EXPECT_FALSE(SentAny("fund.payment.d"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "nothing is asked";

    OnlyRights({u"2302", u"0800"});
    Activate(13, row);
    dlg->OnDeleteRow();
    EXPECT_TRUE(SentAny("fund.payment.d"));
    EXPECT_EQ(RowOf(u"FKD"), 0);
}

// Declining a question keeps the bill: an order's close box ends without a reload,
// any other kind's 取消 reloads. An order that sales were made from is refused.
TEST_F(AccListRows, DeclinedQuestionsDeleteNothing)
{
    Order(40);
    Entry(NewItem(u"房租", 2), u"50", u"");
    Open();
    const long orderRow = RowOf(u"XSDD");
    ASSERT_GT(orderRow, 2);

    ClientHarness::AnswerBoxesWith(8);
    Activate(13, orderRow);
    recorder->Clear();
    dlg->OnDeleteRow();
    EXPECT_FALSE(SentAnyDelete());
    EXPECT_FALSE(SentAny("fund.q")) << "no reload after the order's question";
    EXPECT_EQ(Active(), std::make_pair(2L, orderRow));
    EXPECT_GT(RowOf(u"XSDD"), 2);

    ClientHarness::AnswerBoxesWith(2);
    Activate(13, RowOf(u"SZD"));
    recorder->Clear();
    dlg->OnDeleteRow();
    EXPECT_FALSE(SentAnyDelete());
    EXPECT_TRUE(SentAny("fund.q"));
    EXPECT_GT(RowOf(u"SZD"), 2);
}

TEST_F(AccListRows, AnOrderThatSalesWereMadeFromStays)
{
    const int order = Order(40);
    Sale(2, 0, order);
    Open();
    const long orderRow = RowOf(u"XSDD");
    ASSERT_GT(orderRow, 2);
    EXPECT_TRUE(dlg->CountSalesOfOrder(CellText(9, orderRow)));
    EXPECT_FALSE(dlg->CountSalesOfOrder(u"0"));
    ClientHarness::TakeBoxes();
    Activate(13, orderRow);
    recorder->Clear();
    dlg->OnDeleteRow();
    EXPECT_EQ(Utf8(Balloon()), "该单据已经关联生成销售单，不能删除！");
    EXPECT_FALSE(SentAny("sorder.d"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// Deleting the movement of row 5 leaves row 4 active in the same column and highlighted;
// through the 删除 button the row header of row 4.
TEST_F(AccListRows, DeletingRowFiveLeavesRowFourActive)
{
    const int item = NewItem(u"杂费", 2);
    for (const char16_t* remark : {u"一", u"二", u"三", u"四"})
        Entry(item, u"5", remark);
    Open();
    ASSERT_EQ(Utf8(CellText(3, 6)), "四");

    Activate(3, 5);
    dlg->OnDeleteRow();
    EXPECT_EQ(Active(), std::make_pair(3L, 4L));
    EXPECT_EQ(dlg->m_nCurRow, 4);
    EXPECT_EQ(BackOf(3, 4), 0xFFEBE1u);
    EXPECT_EQ(BackOf(3, 3), 0xFFFFFFu);
    EXPECT_EQ(Utf8(CellText(3, 5)), "四");

    Button(13, 5);
    EXPECT_EQ(Active(), std::make_pair(0L, 4L));
    EXPECT_EQ(Utf8(CellText(3, 4)), "二");
    EXPECT_TRUE(CellText(3, 5).IsEmpty());
}

// The grid's events: a click remembers the cell and highlights its line (the
// totals line keeps its look), on an amount or a button the row header takes the
// cell; Enter goes one row down; a double click on an amount acts as 修改; the
// grid losing the focus hides the balloon.
TEST_F(AccListRows, GridEventsLeadToTheActions)
{
    MoneyBill(3, u"25");
    StandInPage& receipts = AddPage(u"收款单");
    Open();
    const long row = RowOf(u"SKD");
    ASSERT_GT(row, 2);
    COLORREF totalsBack = BackOf(3, 1);

    Activate(3, row);
    dlg->SendMessage(SSM_CLICK, D::IDC_GRID, 0);
    EXPECT_EQ(dlg->m_nCurRow, row);
    EXPECT_EQ(dlg->m_nCurCol, 3);
    EXPECT_EQ(BackOf(5, row), 0xFFEBE1u);
    EXPECT_EQ(BackOf(5, 2), 0xFFFFFFu);
    EXPECT_EQ(BackOf(3, 1), totalsBack);
    EXPECT_EQ(Active(), std::make_pair(3L, row));

    Activate(6, row);
    dlg->SendMessage(SSM_CLICK, D::IDC_GRID, 0);
    EXPECT_EQ(Active(), std::make_pair(0L, row));

    dlg->m_nCurCol = 3;
    dlg->m_nCurRow = 2;
    dlg->SendMessage(SSM_KEYDOWN, D::IDC_GRID, 'A');
    EXPECT_EQ(Active(), std::make_pair(0L, row)) << "other keys are left alone";
    dlg->SendMessage(SSM_KEYDOWN, D::IDC_GRID, VK_RETURN);
    EXPECT_EQ(Active(), std::make_pair(3L, 3L));

    Activate(7, row);
    dlg->SendMessage(SSM_DBLCLK, D::IDC_GRID, 0);
    EXPECT_EQ(receipts.got, (std::vector<Message>{{D::WM_PAGE_LINK, 2, 1}}));

    Activate(3, 1);
    dlg->OnModifyRow();
    ASSERT_FALSE(Balloon().IsEmpty());
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_GRID, SSN_KILLFOCUS), reinterpret_cast<LPARAM>(grid));
    EXPECT_TRUE(Balloon().IsEmpty());
}

// ---- the plain rules ----

TEST(MoneyFlowRules, ANumberNamesItsBillByThePrefixItHolds)
{
    using moneyflow::FlowBill;
    const std::pair<const char16_t*, FlowBill> cases[] = {
        {u"XSDD20261217001", FlowBill::SaleOrder},
        {u"XSD20261217001", FlowBill::Sale},
        {u"JHD20261217001", FlowBill::Purchase},
        {u"SKD20261217001", FlowBill::Receipt},
        {u"FKD20261217001", FlowBill::Payment},
        {u"SZD20261217001", FlowBill::Entry},
        {u"ZKD20261217001", FlowBill::Transfer},
        {u"旧XSDD01", FlowBill::SaleOrder},
        {u"", FlowBill::None},
        {u"QT20261217", FlowBill::None},
    };
    for (const auto& [number, bill] : cases)
        EXPECT_EQ(moneyflow::BillOfNumber(number), bill) << platform::WideToUtf8(number);

    EXPECT_EQ(moneyflow::OwnIdTable(u"XSD1"), u"sales");
    EXPECT_EQ(moneyflow::OwnIdTable(u"XSDD1"), u"sales");
    EXPECT_EQ(moneyflow::OwnIdTable(u"JHD1"), u"purs");
    EXPECT_TRUE(moneyflow::OwnIdTable(u"SKD1").IsEmpty());
    EXPECT_EQ(moneyflow::OwnIdSql(u"sales", u"XSD1' or '1'='1"),
              u"select id from sales where code = 'XSD1'' or ''1''=''1'");
}

TEST(MoneyFlowRules, ModifyOpensByKindAndDirection)
{
    using moneyflow::ModifyOpens;
    struct Case {
        const char16_t* number;
        const char16_t* direction;
        const char16_t* rights;
        ModifyOpens opens;
        const char16_t* page;
        int mode;
    } cases[] = {
        {u"XSDD1", u"", u"2700", ModifyOpens::BillPage, u"销售订单", 0},
        {u"XSD1", u"", u"0300", ModifyOpens::BillPage, u"销售单", 0},
        {u"JHD1", u"支出", u"0400", ModifyOpens::BillPage, u"进货单", 0},
        {u"SKD1", u"收入", u"2205", ModifyOpens::MoneyPage, u"收款单", 0},
        {u"FKD1", u"收入", u"2205", ModifyOpens::MoneyPage, u"收款单", 0},
        {u"SKD1", u"支出", u"2305", ModifyOpens::MoneyPage, u"付款单", 0},
        {u"SZD1", u"收入", u"0805", ModifyOpens::EntryPanel, nullptr, 1},
        {u"SZD1", u"支出", u"0810", ModifyOpens::EntryPanel, nullptr, 2},
        {u"ZKD1", u"", u"0806", ModifyOpens::TransferPanel, nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.number) + " " + platform::WideToUtf8(c.direction));
        const moneyflow::ModifyAction* action = moneyflow::ModifyActionFor(c.number, c.direction);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(CString(action->pszRights), c.rights);
        EXPECT_EQ(action->opens, c.opens);
        EXPECT_EQ(CString(action->pszPage), CString(c.page));
        if (c.mode != 0) {
            EXPECT_EQ(action->nEntryMode, c.mode);
        }
    }
    for (const char16_t* number : {u"SKD1", u"FKD1", u"SZD1"})
        EXPECT_EQ(moneyflow::ModifyActionFor(number, u""), nullptr) << "no direction, nothing opens";
    EXPECT_EQ(moneyflow::ModifyActionFor(u"QT1", u"收入"), nullptr);
}

TEST(MoneyFlowRules, DeleteAsksAndSendsByKind)
{
    using moneyflow::DeleteKey;
    struct Case {
        const char16_t* number;
        const char16_t* direction;
        const char16_t* rights;
        const char16_t* refusal;
        const char16_t* command;
        DeleteKey key;
    } cases[] = {
        {u"SZD1", u"收入", u"0802", u"您没有删除收支单的权限！", u"fund.szd.d", DeleteKey::RowId},
        {u"SZD1", u"支出", u"0811", u"您没有删除收支单的权限！", u"fund.szd.d", DeleteKey::RowId},
        {u"SZD1", u"", u"0802|0811", u"您没有删除收支单的权限！", u"fund.szd.d", DeleteKey::RowId},
        {u"SKD1", u"收入", u"2202", u"您没有删除收款单的权限！", u"fund.payment.d", DeleteKey::BillKey},
        {u"FKD1", u"支出", u"2302", u"您没删除付款单的权限！", u"fund.payment.d", DeleteKey::BillKey},
        {u"ZKD1", u"", u"0807", u"您没有删除资金转账单的权限！", u"fund.zkd.d", DeleteKey::BillKey},
        {u"XSDD1", u"", u"2702", u"您没有删除销售订单的权限！", u"sorder.d", DeleteKey::RowId},
        {u"XSD1", u"", u"0302", u"您没有删除销售单的权限！", u"sale.d", DeleteKey::RowId},
        {u"JHD1", u"", u"0402", u"您没有删除进货单的权限！", u"pur.d", DeleteKey::RowId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.number) + " " + platform::WideToUtf8(c.direction));
        const moneyflow::DeleteAction* action = moneyflow::DeleteActionFor(c.number, c.direction);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(CString(action->pszRights), c.rights);
        EXPECT_EQ(CString(action->pszRefusal), c.refusal);
        EXPECT_EQ(CString(action->pszCommand), c.command);
        EXPECT_EQ(action->key, c.key);
    }
    EXPECT_EQ(CString(moneyflow::DeleteActionFor(u"XSDD1", u"")->pszCaption), u"删除销售订单记录");
    EXPECT_EQ(CString(moneyflow::DeleteActionFor(u"JHD1", u"")->pszQuestion), u"您确认删除当前选中的进货记录吗?");
    EXPECT_EQ(moneyflow::DeleteActionFor(u"QT1", u""), nullptr);
}

TEST(MoneyFlowRules, AmountsHandedOnAndTheCellAfterADelete)
{
    EXPECT_EQ(moneyflow::FlowAmountText(1234.5, u"%.02f"), u"1234.50");
    EXPECT_EQ(moneyflow::FlowAmountText(-80, u"%.02f"), u"-80.00");
    EXPECT_EQ(moneyflow::FlowAmountText(12, u""), u"12.00");
    EXPECT_EQ(moneyflow::RowAmountText(u"￥1,200.00"), u"1200.00");
    EXPECT_EQ(moneyflow::RowAmountText(u"$5"), u"5");
    EXPECT_EQ(moneyflow::RowAmountText(u"€3.10"), u"3.10");

    const std::pair<long, long> rows[] = {{5, 4}, {4, 3}, {3, 0}, {2, 0}};
    for (const auto& [deleted, active] : rows)
        EXPECT_EQ(moneyflow::ActiveRowAfterDelete(deleted), active) << deleted;
}

} // namespace
} // namespace oxa::test
