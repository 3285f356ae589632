// The save of a bill: the window-free checks over the snapshot, the snapshot
// read from the screen, the stops a screen save makes, and the requests a new
// bill sends to a real store (counted by a recorder in front of it).
#include "BillSaveRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

using billsave::SaveStop;

// ---- the checks over a snapshot ----

struct HeaderCase {
    const char* label;
    double total;
    const char16_t* due;  // 2097 as typed
    const char16_t* paid; // 2099 as typed
    const char16_t* account;
    SaveStop stop;
    const char16_t* text;            // the tooltip's text of the stop
    double billAmt, discAmt, payAmt; // what the request carries when nothing stopped
    const char16_t* disc;
};

// The checks in the save's order, as the save runs them over one snapshot.
void CheckHeader(const HeaderCase& c)
{
    BillSaveSnapshot snap;
    snap.lines = {NamedLine(1, u"可乐")};
    snap.strAccount = c.account;
    billsave::ReadHeaderAmounts(snap, c.total, c.due, c.paid);

    billsave::SaveCheck check = billsave::CheckLinesAndSigns(snap);
    if (!check.Stopped())
        check = billsave::CheckAccountAndPaid(snap);
    EXPECT_EQ(check.stop, c.stop) << c.label;
    if (c.stop != SaveStop::None) {
        EXPECT_EQ(check.text, CString(c.text)) << c.label;
        return;
    }
    snap.strRatio = billsave::DiscountRatio(snap.strTotal, snap.strDue);
    billsave::ZeroAmountsWithoutTotal(snap);
    EXPECT_EQ(snap.strRatio, CString(c.disc)) << c.label;
    const billsave::BillRequestArgs args = billsave::RequestArgs(snap);
    EXPECT_DOUBLE_EQ(args.dBillAmt, c.billAmt) << c.label;
    EXPECT_DOUBLE_EQ(args.dDiscAmt, c.discAmt) << c.label;
    EXPECT_DOUBLE_EQ(args.dPayAmt, c.payAmt) << c.label;
    EXPECT_DOUBLE_EQ(args.dDisc, wcstod(c.disc, nullptr)) << c.label;
    EXPECT_EQ(args.nAcctId, 0) << c.label; // no account id found in these cases
}

TEST_F(BillSave, SnapshotReadsHeaderAndRows)
{
    Open(u"销售");
    dlg.m_strBillId = u"0";
    SetItem(CBillEditDlg::IDC_PARTNER, u" 张三 "); // cleaned
    SetItem(CBillEditDlg::IDC_REMARK, u"加急");
    SetItem(CBillEditDlg::IDC_ACCOUNT, u"请输入账户名称");
    SetItem(CBillEditDlg::IDC_TRACKING, u"SF123");
    SetItem(CBillEditDlg::IDC_DUE, u"");
    SetItem(CBillEditDlg::IDC_PAID, u"");
    SetCell(CBillEditDlg::kColName, 1, u"可乐");
    SetCell(CBillEditDlg::kColQty, 1, u"2");
    SetCell(CBillEditDlg::kColListPrice, 1, u"3");
    SetCell(CBillEditDlg::kColRate, 1, u"100");
    SetCell(CBillEditDlg::kColPrice, 1, u"3");
    SetCell(CBillEditDlg::kColAmount, 1, u"6");
    SetCell(CBillEditDlg::kColName, 3, u"雪碧");
    SetCell(CBillEditDlg::kColInPrice, 3, u"1.5");

    const BillSaveSnapshot snap = dlg.TakeSaveSnapshot(u"2026-03-05");
    EXPECT_TRUE(snap.bSale);
    EXPECT_EQ(snap.strDate, CString(u"2026-03-05"));
    EXPECT_EQ(snap.strPartner, CString(u"张三"));
    EXPECT_TRUE(snap.strAccount.IsEmpty());
    EXPECT_EQ(snap.strRemark, CString(u"加急"));
    EXPECT_EQ(snap.strTracking, CString(u"SF123"));
    ASSERT_EQ(snap.lines.size(), static_cast<std::size_t>(billcells::RowCount(grid)));
    EXPECT_EQ(snap.lines[0].strName, CString(u"可乐"));
    EXPECT_DOUBLE_EQ(snap.lines[0].dQty, 2);
    EXPECT_DOUBLE_EQ(snap.lines[0].dAmount, 6);
    EXPECT_DOUBLE_EQ(snap.lines[2].dPurchasePrice, 1.5);
    EXPECT_EQ(snap.lines[2].nRow, 3);
    // The totals were recomputed first; an empty due takes the total, an empty paid is 0.
    EXPECT_EQ(snap.strDue, snap.strTotal);
    const CString paid = Item(CBillEditDlg::IDC_PAID);
    EXPECT_EQ(snap.strPaid, paid.IsEmpty() ? CString(u"0") : paid);
    EXPECT_EQ(dlg.CountBillLines(), 2);
}

// A plain save runs on a worker and comes back: buttons enabled, the header unlocked.
TEST_F(BillSave, StopWithoutLinesFreesTheScreen)
{
    Open(u"销售");
    ASSERT_TRUE(dlg.OnSave());
    ASSERT_TRUE(SaveEnded());
    for (int id :
         {CBillEditDlg::IDC_SAVE_NEW, CBillEditDlg::IDC_PRINT, CBillEditDlg::IDC_PREVIEW, CBillEditDlg::IDC_CLEAR,
          CBillEditDlg::IDC_HISTORY, CBillEditDlg::IDC_PARTNER, CBillEditDlg::IDC_DUE, CBillEditDlg::IDC_ITEM_GRID})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_FALSE(CBillEditDlg::AnySaveRunning());
}

// While the worker runs (its end reaches the page only through the page's own messages) the page keeps
// still: the header and the grid are disabled, and it refuses to close.
TEST_F(BillSave, RunningSaveLocksThePageAndRefusesToClose)
{
    Open(u"销售");
    SetItem(CBillEditDlg::IDC_PARTNER, u"张三");
    ASSERT_TRUE(dlg.OnSave());
    ASSERT_TRUE(dlg.IsSaving());
    EXPECT_TRUE(CBillEditDlg::AnySaveRunning());
    for (int id : {CBillEditDlg::IDC_PARTNER, CBillEditDlg::IDC_DUE, CBillEditDlg::IDC_PAID,
                   CBillEditDlg::IDC_ITEM_GRID, CBillEditDlg::IDC_SAVE_NEW, CBillEditDlg::IDC_PREVIEW})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_FALSE(dlg.DestroyWindow());
    EXPECT_TRUE(IsWindow(dlg.m_hWnd));
    EXPECT_FALSE(dlg.OnSave()); // a second save does not start meanwhile
    ASSERT_TRUE(SaveEnded());
    EXPECT_TRUE(Enabled(CBillEditDlg::IDC_PARTNER));
    EXPECT_TRUE(Enabled(CBillEditDlg::IDC_ITEM_GRID));
    EXPECT_EQ(Item(CBillEditDlg::IDC_PARTNER), CString(u"张三")); // the bill stays on the screen
}

// A stop on the due amount's sign puts the focus there, after the lock is off.
TEST_F(BillSave, WrongSignFocusesTheField)
{
    Open(u"销售");
    dlg.ShowWindow(SW_SHOW); // a page takes its first focus only when shown
    // A new page puts the caret into the partner a moment after it opens: that comes first,
    // or on a loaded machine it could land after the stop's own focus.
    const HWND partner = GetDlgItem(dlg.m_hWnd, CBillEditDlg::IDC_PARTNER);
    ASSERT_TRUE(WaitFor([&] { return GetFocus() == partner; }));
    SetCell(CBillEditDlg::kColName, 1, u"可乐");
    SetCell(CBillEditDlg::kColQty, 1, u"1");
    SetCell(CBillEditDlg::kColPrice, 1, u"100");
    SetCell(CBillEditDlg::kColAmount, 1, u"100");
    SetItem(CBillEditDlg::IDC_PARTNER, u"张三");
    dlg.RecalcTotals(true); // the total is known before the due amount is typed
    SetItem(CBillEditDlg::IDC_DUE, u"-5");
    dlg.m_strBillId.Empty();
    ASSERT_TRUE(dlg.OnSave());
    ASSERT_TRUE(SaveEnded());
    EXPECT_TRUE(Enabled(CBillEditDlg::IDC_SAVE_NEW));
    const HWND due = GetDlgItem(dlg.m_hWnd, CBillEditDlg::IDC_DUE);
    EXPECT_TRUE(WaitFor([&] { return GetFocus() == due; })) << GetDlgCtrlID(GetFocus()) << Utf8(ShownText());
}

// Every stop clears the print and preview flags; print and preview saves run inline.
TEST_F(BillSave, StopClearsPrintAndPreviewFlags)
{
    Open(u"进货");
    dlg.m_nPrintAfterSave = 1;
    ASSERT_TRUE(dlg.OnSave());
    EXPECT_FALSE(dlg.IsSaving()); // ran on this thread
    Settle();
    EXPECT_EQ(dlg.m_nPrintAfterSave, 0);
    EXPECT_EQ(dlg.m_nPreviewAfterSave, 0);
    EXPECT_TRUE(Enabled(CBillEditDlg::IDC_PRINT));
}

// A new sale with a tracking number: the bill, then the partner's record, the shop and the delivery record.
TEST_F(BillSave, SaleWithTrackingNumberWritesItsDelivery)
{
    Open(u"销售");
    RequestRecorder recorder(h.Port());
    PointClientAt(recorder.Port());
    BillSaveSnapshot snap = Snapshot(true, u"SF123");
    ASSERT_EQ(dlg.StoreNewBill(snap), 1) << Utf8(ShownText());
    EXPECT_EQ(recorder.Commands(), (std::vector<std::string>{"sale.i", "rec.r", "shop.r", "express.i"}));
    const Json::Value sale = recorder.Request("sale.i");
    EXPECT_DOUBLE_EQ(sale["bill"]["bill_amt"].asDouble(), 10);
    EXPECT_DOUBLE_EQ(sale["bill"]["disc_amt"].asDouble(), 10);
    EXPECT_DOUBLE_EQ(sale["bill"]["pay_amt"].asDouble(), 4);
    EXPECT_EQ(sale["bill"]["company_id"].asInt(), customer);
    EXPECT_DOUBLE_EQ(sale["items"][0]["prc"].asDouble(), 2);
    const Json::Value express = recorder.Request("express.i");
    EXPECT_EQ(express["sale_id"].asInt(), _wtoi(snap.strBillId));
    EXPECT_EQ(express["express_num"].asString(), "SF123");
    EXPECT_EQ(express["state"].asInt(), 0);
}

TEST_F(BillSave, SaleWithoutTrackingNumberAndPurchasesSendOnlyTheBill)
{
    Open(u"销售");
    RequestRecorder recorder(h.Port());
    PointClientAt(recorder.Port());
    BillSaveSnapshot sale = Snapshot(true, u"");
    ASSERT_EQ(dlg.StoreNewBill(sale), 1) << Utf8(ShownText());
    BillSaveSnapshot purchase = Snapshot(false, u"SF999");
    ASSERT_EQ(dlg.StoreNewBill(purchase), 1) << Utf8(ShownText());
    EXPECT_EQ(recorder.Commands(), (std::vector<std::string>{"sale.i", "pur.i"}));
    EXPECT_FALSE(recorder.Request("pur.i")["bill"].isMember("user_id"));
    EXPECT_FALSE(recorder.Request("pur.i")["bill"].isMember("sorder_id"));
}

// The bill is stored once even when its delivery record cannot be written; the answer says so.
TEST_F(BillSave, DeliveryFailureKeepsTheStoredBill)
{
    Open(u"销售");
    BillSaveSnapshot snap = Snapshot(true, u"SF123");
    snap.strPartner = u"无此客户"; // no partner record by that name
    EXPECT_EQ(dlg.StoreNewBill(snap), 3);
    EXPECT_GT(_wtoi(snap.strBillId), 0);
    Json::Value reply;
    EXPECT_TRUE(client.ReadSaleBill(_wtoi(snap.strBillId), reply));
}

// ---- the checks over a snapshot, without the screen ----

TEST_F(BillSave, HeaderChecksAndRequestAmounts)
{
    const HeaderCase cases[] = {
        HeaderCase{"due empty takes the total", 100, u"", u"100", u"现金", SaveStop::None, u"", 100, 100, 100,
                   u"1.000000"},
        HeaderCase{"a discount", 100, u"80", u"80", u"现金", SaveStop::None, u"", 100, 80, 80, u"0.800000"},
        HeaderCase{"total 0 zeroes due and paid", 0, u"5", u"5", u"现金", SaveStop::None, u"", 0, 0, 0, u"1.000000"},
        HeaderCase{"no account and nothing paid", 100, u"", u"", u"", SaveStop::None, u"", 100, 100, 0, u"1.000000"},
        HeaderCase{"a return within its due", -100, u"-80", u"-80", u"现金", SaveStop::None, u"", -100, -80, -80,
                   u"0.800000"},
        HeaderCase{"due below 0 on an out bill", 100, u"-5", u"", u"", SaveStop::DueSign, u"请输入大于或等于0的数", 0,
                   0, 0, u""},
        HeaderCase{"paid above 0 on a return", -100, u"", u"10", u"现金", SaveStop::PaidSign, u"请输入小于或等于0的数",
                   0, 0, 0, u""},
        HeaderCase{"paid above due", 100, u"80", u"90", u"现金", SaveStop::PaidAboveDue,
                   u"请输入绝对值不超过折后金额的数值", 0, 0, 0, u""},
        HeaderCase{"paid without an account", 100, u"", u"10", u"", SaveStop::AccountMissing, u"请输入结算账户", 0, 0,
                   0, u""}};
    for (const HeaderCase& c : cases)
        CheckHeader(c);
}

TEST_F(BillSave, OnlyRowsWithANameCount)
{
    BillSaveSnapshot snap;
    snap.lines = {NamedLine(1, u"  "), NamedLine(2, u""), NamedLine(3, u" ")};
    billsave::ReadHeaderAmounts(snap, 100, u"", u"");
    const billsave::SaveCheck check = billsave::CheckLinesAndSigns(snap);
    EXPECT_EQ(check.stop, SaveStop::NoLines);
    EXPECT_EQ(check.text, CString(u"请输入单据货品明细"));
    snap.lines.push_back(NamedLine(4, u"可乐 "));
    EXPECT_EQ(billsave::CountNamedLines(snap.lines), 1);
}

TEST_F(BillSave, QuantityThatRoundsToZeroIsRefused)
{
    const BillSaveLine line = NamedLine(3, u"可乐", 0.001, 1);
    const billsave::SaveCheck atTwo = billsave::CheckQuantity(line, 2);
    EXPECT_EQ(atTwo.stop, SaveStop::ZeroQty);
    EXPECT_EQ(atTwo.text, CString(u"请输入非零数值"));
    EXPECT_EQ(atTwo.nRow, 3);
    EXPECT_FALSE(billsave::CheckQuantity(line, 3).Stopped());
}

TEST_F(BillSave, RecordTextsOfALine)
{
    BillSaveLine line = NamedLine(1, u"可乐", 3, 10);
    line.dListPrice = 4;
    line.dDiscountPct = 83.3333;
    line.strRemark = u"备注'";
    const BillLineRecord record = billsave::MakeRecord(line, u"7", u"2", u"12", 2, 2);
    EXPECT_EQ(record[BillLineRecord::kProductId], CString(u"7"));
    EXPECT_EQ(record[BillLineRecord::kUnitKind], CString(u"2"));
    EXPECT_EQ(record[BillLineRecord::kRatio], CString(u"12"));
    EXPECT_EQ(record[BillLineRecord::kListPrice], CString(u"4.000000"));
    EXPECT_EQ(record[BillLineRecord::kDiscount], CString(u"0.833333"));
    EXPECT_EQ(record[BillLineRecord::kPrice], CString(u"3.333333")); // amount ÷ quantity
    EXPECT_EQ(record[BillLineRecord::kQty], CString(u"3.00"));
    EXPECT_EQ(record[BillLineRecord::kAmount], CString(u"10.00"));
}

TEST_F(BillSave, NameCleanedAndOrdinalReadAsO)
{
    BillSaveLine line = NamedLine(1, u"N\u00BA5");
    EXPECT_EQ(billsave::CleanLine(line).strName, CString(u"No5"));
}

TEST_F(BillSave, SalesBelowPurchasePriceOnlyWithTheCheckOn)
{
    BillSaveSnapshot snap;
    snap.lines = {NamedLine(1, u"可乐"), NamedLine(2, u"雪碧", 1, 2)};
    snap.lines[1].dPurchasePrice = 3;
    EXPECT_FALSE(billsave::CheckPurchasePrices(snap).Stopped());
    snap.bCheckPrice = true;
    const billsave::SaveCheck check = billsave::CheckPurchasePrices(snap);
    EXPECT_EQ(check.stop, SaveStop::PriceBelowCost);
    EXPECT_EQ(check.nRow, 2);
    snap.bSale = false;
    EXPECT_FALSE(billsave::CheckPurchasePrices(snap).Stopped());
}

TEST_F(BillSave, TrackingAddressNeedsItsHost)
{
    EXPECT_TRUE(billsave::TrackingAddress(u" ", u"shunfeng", u"SF123").IsEmpty());
    EXPECT_EQ(billsave::TrackingAddress(u"track.example.com", u"shunfeng", u"SF123"),
              CString(u"https://track.example.com/result.jsp?com=shunfeng&nu=SF123"));
    // What reaches the query cannot start another parameter.
    EXPECT_EQ(billsave::TrackingAddress(u"t.example.com", u"a&b", u"1 2"),
              CString(u"https://t.example.com/result.jsp?com=a%26b&nu=1%202"));
}

} // namespace
} // namespace oxa::test
